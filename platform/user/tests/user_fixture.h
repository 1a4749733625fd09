// The fixture of USER's tests: fresh GDI and USER state, a fake backend, the trace captured,
// and a window procedure that logs what it gets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/trace.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/user/tests/fake_backend.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace platform::user::testing {

struct Logged {
  HWND hwnd{};
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers a class whose procedure is LoggingProc.
  void RegisterLoggingClass(const char* name, UINT style = 0, int wndExtra = 0);
  HWND Create(const char* cls, const char* caption, DWORD style, int x, int y, int w, int h,
              HWND parent = HWND{}, WORD id = 0);

  // Gets and dispatches messages until the fake backend's steps are used up and the session
  // has ended (GetMessage returned 0), translating keys; accel, when set, goes first.
  void RunLoop(HACCEL accel = HACCEL{});
  // Dispatches what is there now, without waiting.
  void Drain();

  std::vector<Logged> LogOf(UINT msg) const;
  std::vector<Logged> LogFor(HWND hwnd) const;
  // Index of the first entry from `from` on that matches, -1 when none.
  int Find(UINT msg, HWND hwnd = HWND{}, size_t from = 0) const;

  FakeBackend* backend = nullptr;

 public:
  static std::vector<Logged> log;
  // Answers a test sets for particular messages (the default procedure otherwise).
  static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handler;
  static LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

uint32_t ScreenPixel(int x, int y);

}  // namespace platform::user::testing
