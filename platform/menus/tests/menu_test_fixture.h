// A desktop for menu tests: the headless backend, a window that records the menu messages it
// gets, and steps that point at the items of the popups open when the step runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_internal.h"
#include "platform/testing/test_desktop.h"
#include "platform/user/user.h"

namespace platform::menus {

struct Recorded {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class MenuDesktop : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  void SetUp() override;
  void TearDown() override;

  // A visible overlapped window of the recording class; style as CreateWindow takes it.
  HWND MakeWindow(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT at = {40, 40, 440, 340});

  // Steps run while the menu waits for input. `level` counts popups from the root.
  void MoveToItem(int level, int item);
  void PressItem(int level, int item, int button = 1);
  void ReleaseItem(int level, int item, int button = 1);
  void ClickItem(int level, int item, int button = 1);
  void Key(const std::string& chord) { desktop_->Key(chord); }
  void Type(const std::string& text) { desktop_->Type(text); }
  void Step(std::function<void()> check) { desktop_->Check(std::move(check)); }
  void PostAt(InputKind kind, POINT pt, int button, int clicks = 1);

  // Hands out every posted message, as the program's loop would.
  void Pump();
  // The recorded messages of these kinds, in order.
  std::vector<Recorded> Messages(std::initializer_list<UINT> kinds) const;

  static POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  testing::TestDesktop& Desktop() { return *desktop_; }

  std::unique_ptr<testing::TestDesktop> desktop_;
  HWND hwnd_{};

  // What the window procedure does besides recording; set by a test.
  static inline std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> react;
  static inline std::vector<Recorded> recorded;

 private:
  static LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

}  // namespace platform::menus
