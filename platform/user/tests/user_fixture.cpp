/*
 * Gives tests a fresh USER and GDI, a window procedure that records its messages, and two message
 * pumps. SetUp resets the state and installs a fake backend before a test creates windows.
 * LoggingProc appends to the static log, then lets the static handler answer or falls back to
 * DefWindowProc. Tests clear the log, act, pump with Drain or RunLoop, and search what was
 * recorded.
 */
#include "platform/user/tests/user_fixture.h"

namespace platform::user::testing {

// Static because a window procedure is a plain function with no fixture object to reach.
std::vector<Logged> UserTest::log;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> UserTest::handler;

LRESULT UserTest::LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Logged before it is answered, so messages sent while handling this one come after it in the
  // log.
  log.push_back(Logged{hwnd, msg, wParam, lParam});
  LRESULT answer = 0;
  if (handler && handler(hwnd, msg, wParam, lParam, answer)) return answer;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void UserTest::SetUp() {
  gdi::ResetGdi();
  ResetForTests();
  StartTraceCapture();
  auto b = std::make_unique<FakeBackend>();
  // The pointer is taken before ownership moves away, and it must not be used once the backend is
  // replaced.
  backend = b.get();
  SetActiveBackend(std::move(b));
  log.clear();
  handler = nullptr;
}

void UserTest::TearDown() {
  // A handler may capture locals of the finished test, so it goes before the reset can reach it.
  handler = nullptr;
  ResetForTests();
  SetActiveBackend(nullptr);
  StopTrace();
}

void UserTest::RegisterLoggingClass(const char* name, UINT style, int wndExtra) {
  WNDCLASS wc;
  wc.style = style;
  wc.lpfnWndProc = LoggingProc;
  wc.cbWndExtra = wndExtra;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
  wc.lpszClassName = name;
  ASSERT_NE(RegisterClass(&wc), 0);
}

HWND UserTest::Create(const char* cls, const char* caption, DWORD style, int x, int y, int w, int h,
                      HWND parent, WORD id) {
  return CreateWindow(cls, caption, style, x, y, w, h, parent, static_cast<HMENU>(id), HINSTANCE{},
                      nullptr);
}

void UserTest::RunLoop(HACCEL accel) {
  MSG m;
  int guard = 0;
  while (GetMessage(&m, HWND{}, 0, 0)) {
    ASSERT_LT(++guard, 100000) << "the message loop does not end";
    if (accel != HACCEL{} && TranslateAccelerator(m.hwnd, accel, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

void UserTest::Drain() {
  MSG m;
  int guard = 0;
  while (PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)) {
    ASSERT_LT(++guard, 100000) << "messages keep coming";
    // PeekMessage hands out WM_QUIT like other messages, whereas GetMessage returns 0 for it and
    // so ends RunLoop.
    if (m.message == WM_QUIT) break;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

std::vector<Logged> UserTest::LogOf(UINT msg) const {
  std::vector<Logged> out;
  for (const Logged& l : log)
    if (l.msg == msg) out.push_back(l);
  return out;
}

std::vector<Logged> UserTest::LogFor(HWND hwnd) const {
  std::vector<Logged> out;
  for (const Logged& l : log)
    if (l.hwnd == hwnd) out.push_back(l);
  return out;
}

int UserTest::Find(UINT msg, HWND hwnd, size_t from) const {
  for (size_t i = from; i < log.size(); ++i) {
    if (log[i].msg == msg && (hwnd == HWND{} || log[i].hwnd == hwnd)) return static_cast<int>(i);
  }
  return -1;
}

uint32_t ScreenPixel(int x, int y) {
  return gdi::Screen().Pixel(x, y);
}

}  // namespace platform::user::testing
