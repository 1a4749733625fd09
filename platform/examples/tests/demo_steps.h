// Steps of the demo tests that point at what is painted: a menu item, a button, the system
// menu box. Their places are read when the step runs, so a step may aim at a popup that an
// earlier step opened. Each gives a function for TestDesktop::Check (or a kCall step) that
// hands the backend the events of a hand on the mouse: move there, press, release.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/headless/headless_backend.h"
#include "platform/menus/menus_internal.h"
#include "platform/user/user.h"

namespace demo_tests {

inline POINT Centre(const RECT& r) {
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A point of the window's client area, on the screen.
inline POINT OnScreen(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  return pt;
}

// The centre of an item of an open popup (level 0 the root).
inline POINT MenuItem(size_t level, int item) {
  std::vector<platform::menus::OpenMenuView> open = platform::menus::OpenMenus();
  if (level >= open.size() || item < 0 || static_cast<size_t>(item) >= open[level].items.size()) {
    ADD_FAILURE() << "no item " << item << " in open popup " << level << " (" << open.size()
                  << " open)";
    return POINT{0, 0};
  }
  return Centre(open[level].items[static_cast<size_t>(item)]);
}

// The centre of a dialog's control, on the screen.
inline POINT Control(LPCSTR dialogCaption, int id) {
  HWND control = GetDlgItem(FindWindow(nullptr, dialogCaption), id);
  RECT r{};
  GetWindowRect(control, &r);
  EXPECT_NE(control, HWND{0}) << "no control " << id << " in \"" << dialogCaption << "\"";
  return Centre(r);
}

enum class Hand { kMove, kPress, kRelease, kClick };

// button: 1 left, 2 right.
inline std::function<void()> Pointer(platform::backend::HeadlessBackend& backend,
                                     std::function<POINT()> where, Hand hand, int button = 1) {
  return [&backend, where, hand, button] {
    POINT pt = where();
    platform::InputEvent event;
    event.kind = platform::InputKind::kMouseMove;
    event.x = pt.x;
    event.y = pt.y;
    backend.PostEvent(event);
    event.button = button;
    if (hand == Hand::kPress || hand == Hand::kClick) {
      event.kind = platform::InputKind::kButtonDown;
      backend.PostEvent(event);
    }
    if (hand == Hand::kRelease || hand == Hand::kClick) {
      event.kind = platform::InputKind::kButtonUp;
      backend.PostEvent(event);
    }
  };
}

}  // namespace demo_tests
