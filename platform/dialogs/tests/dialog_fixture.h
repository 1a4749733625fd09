// The fixture of the dialog tests: a headless desktop with a fresh USER, GDI and dialog
// manager, and steps (keys, typed text, clicks on windows, checks) that the headless backend
// runs one at a time whenever the modal loop under test waits for input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/menus/menus_internal.h"
#include "platform/user/user_internal.h"

namespace platform::dialogs::testing {

// The headless backend, except that no message box is answered: every box is shown and run.
class ShowingBackend final : public Backend {
 public:
  explicit ShowingBackend(backend::HeadlessBackend* inner) : inner_(inner) {}
  std::string_view Name() const override { return "showing"; }
  bool Open(int w, int h) override { return inner_->Open(w, h); }
  void Close() override {}
  void Present(const Surface& s, const Region& d) override { inner_->Present(s, d); }
  bool NextEvent(InputEvent& out, int timeoutMs) override {
    return inner_->NextEvent(out, timeoutMs);
  }
  void SetCursor(const IconImage* c) override { inner_->SetCursor(c); }
  void Beep(UINT type) override { inner_->Beep(type); }

 private:
  backend::HeadlessBackend* inner_;
};

class DialogFixture : public ::testing::Test {
 protected:
  // showBoxes: message boxes are shown instead of answered from the steps.
  void StartDesktop(bool showBoxes) {
    headless_ = std::make_unique<backend::HeadlessBackend>();
    headless_->SetFailureHook([this](const std::string& m) { failures_.push_back(m); });
    if (showBoxes) {
      SetActiveBackend(std::make_unique<ShowingBackend>(headless_.get()));
      owned_ = true;
    } else {
      SetActiveBackend(std::unique_ptr<Backend>(headless_.release()));
      headlessRaw_ = static_cast<backend::HeadlessBackend*>(&ActiveBackend());
    }
    Headless().Open(800, 600);
    gdi::ResetGdi();
    user::ResetForTests();
    menus::InstallMenus();
    ResetDialogsForTests();
    RegisterDialogClasses();
  }
  void SetUp() override { StartDesktop(false); }
  void TearDown() override {
    user::ResetForTests();
    ResetDialogsForTests();
    SetActiveBackend(nullptr);
    EXPECT_TRUE(failures_.empty()) << failures_.front();
  }

  backend::HeadlessBackend& Headless() { return owned_ ? *headless_ : *headlessRaw_; }

  // Lines of the headless script language: "key Enter", "type abc", "answer No".
  void Script(const std::string& lines) {
    std::vector<backend::ScriptStep> steps;
    std::vector<std::string> errors;
    ASSERT_TRUE(backend::ParseScript(lines, "test", steps, errors)) << errors.front();
    Headless().AddSteps(std::move(steps));
  }
  void Call(std::function<void()> fn) {
    backend::ScriptStep step;
    step.kind = backend::StepKind::kCall;
    step.call = std::move(fn);
    Headless().AddStep(std::move(step));
  }
  // A click (or double click) at the centre of a window, or at a point of its client area
  // (read when the click runs, so an earlier step may compute it).
  void ClickOn(std::function<HWND()> which, int clicks = 1, const POINT* at = nullptr) {
    Call([this, which, clicks, at] {
      HWND hwnd = which();
      ASSERT_NE(hwnd, HWND{});
      POINT pt = at ? *at : POINT{-1, -1};
      if (pt.x < 0) {
        RECT r;
        GetClientRect(hwnd, &r);
        pt = {r.right / 2, r.bottom / 2};
      }
      ClientToScreen(hwnd, &pt);
      for (int i = 1; i <= clicks; ++i) {
        InputEvent move{};
        move.kind = InputKind::kMouseMove;
        move.x = pt.x;
        move.y = pt.y;
        Headless().PostEvent(move);
        InputEvent down = move;
        down.kind = InputKind::kButtonDown;
        down.button = 1;
        down.clicks = i;
        Headless().PostEvent(down);
        InputEvent up = down;
        up.kind = InputKind::kButtonUp;
        Headless().PostEvent(up);
      }
    });
  }

  // Runs the steps from a message loop of the test's own, until they are used up.
  void RunSteps() {
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  static std::string TextOf(HWND hwnd) {
    char text[1024] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }

  std::unique_ptr<backend::HeadlessBackend> headless_;
  backend::HeadlessBackend* headlessRaw_ = nullptr;
  bool owned_ = false;
  std::vector<std::string> failures_;
};

}  // namespace platform::dialogs::testing
