/*
 * Checks that DragAcceptFiles switches one extended style bit of a real window and leaves the
 * others alone. Each test runs on freshly reset GDI and USER state with a fake backend, so no
 * display is needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/shellapi/shellapi.h"
#include "platform/user/tests/fake_backend.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace {

class DragAcceptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::gdi::ResetGdi();
    platform::user::ResetForTests();
    platform::SetActiveBackend(std::make_unique<platform::user::testing::FakeBackend>());
  }
  void TearDown() override {
    // USER is reset while the fake backend is still active; only then is the backend taken away.
    platform::user::ResetForTests();
    platform::SetActiveBackend(nullptr);
  }
};

TEST_F(DragAcceptTest, SetsAndClearsTheExtendedStyle) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "dropper";
  ASSERT_NE(RegisterClass(&wc), 0);
  // WS_EX_TOPMOST gives the window a second extended bit, so a call that overwrote the whole style
  // word would show.
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, "dropper", "x", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                             HWND{0}, HMENU{0}, HINSTANCE{0}, nullptr);
  ASSERT_NE(hwnd, HWND{0});
  DragAcceptFiles(hwnd, TRUE);
  LONG style = GetWindowLong(hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(style & WS_EX_TOPMOST);  // the other bits stay
  DragAcceptFiles(hwnd, FALSE);
  style = GetWindowLong(hwnd, GWL_EXSTYLE);
  EXPECT_FALSE(style & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(style & WS_EX_TOPMOST);
  // There is no result to compare: the test passes when the call returns normally.
  DragAcceptFiles(HWND{0x7777}, TRUE);  // not a window: nothing happens
}

}  // namespace
