/*
 * Gives each test a headless desktop, records the menu messages its windows receive, and turns
 * requests about menu items into mouse input. The mouse helpers only queue steps, which run while
 * a menu waits for input, so a test queues them before it calls TrackPopupMenu. A step looks up
 * the open popups when it runs and posts events at the centre of the item. The window procedure
 * appends to the static recorded list, then lets the static react callback answer before default
 * handling. Posted messages such as WM_COMMAND reach that list only through Pump.
 */
#include "platform/menus/tests/menu_test_fixture.h"

namespace platform::menus {

void MenuDesktop::SetUp() {
  desktop_ = std::make_unique<testing::TestDesktop>(kWidth, kHeight);
  ResetMenus();
  InstallMenus();
  recorded.clear();
  react = nullptr;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &MenuDesktop::RecordingProc;
  // By Windows convention, a system colour index plus one serves as a class brush.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "MenuTestWindow";
  ASSERT_NE(RegisterClass(&wc), 0);
}

void MenuDesktop::TearDown() {
  // The menus are reset while the desktop still exists. Clearing react matters because its lambda
  // may refer to locals of a test that has ended.
  ResetMenus();
  react = nullptr;
  recorded.clear();
  desktop_.reset();
}

HWND MenuDesktop::MakeWindow(DWORD style, RECT at) {
  HWND hwnd = CreateWindow("MenuTestWindow", "Menus", style, at.left, at.top, at.right - at.left,
                           at.bottom - at.top, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  EXPECT_NE(hwnd, HWND{});
  UpdateWindow(hwnd);
  return hwnd;
}

LRESULT MenuDesktop::RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_NCLBUTTONDBLCLK:
    // Recording comes before react, so a message that react answers is still in the list.
    case WM_CLOSE: recorded.push_back({msg, wParam, lParam}); break;
    default: break;
  }
  if (react) {
    // An empty optional means react did not handle the message, and default handling goes on.
    if (std::optional<LRESULT> answer = react(hwnd, msg, wParam, lParam)) return *answer;
  }
  if (msg == WM_CLOSE) return 0;  // the tests look at the message, the window stays
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void MenuDesktop::PostAt(InputKind kind, POINT pt, int button, int clicks) {
  InputEvent ev;
  ev.kind = kind;
  ev.x = pt.x;
  ev.y = pt.y;
  ev.button = button;
  ev.clicks = clicks;
  desktop_->Backend().PostEvent(ev);
}

void MenuDesktop::MoveToItem(int level, int item) {
  Step([this, level, item] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_LT(static_cast<size_t>(level), open.size()) << "no popup open at level " << level;
    ASSERT_LT(static_cast<size_t>(item), open[static_cast<size_t>(level)].items.size());
    PostAt(InputKind::kMouseMove,
           Centre(open[static_cast<size_t>(level)].items[static_cast<size_t>(item)]), 0);
  });
}

void MenuDesktop::PressItem(int level, int item, int button) {
  Step([this, level, item, button] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_LT(static_cast<size_t>(level), open.size());
    POINT pt = Centre(open[static_cast<size_t>(level)].items[static_cast<size_t>(item)]);
    // The move comes first so that the pointer is on the item when the button changes.
    PostAt(InputKind::kMouseMove, pt, 0);
    PostAt(InputKind::kButtonDown, pt, button);
  });
}

void MenuDesktop::ReleaseItem(int level, int item, int button) {
  Step([this, level, item, button] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_LT(static_cast<size_t>(level), open.size());
    POINT pt = Centre(open[static_cast<size_t>(level)].items[static_cast<size_t>(item)]);
    PostAt(InputKind::kMouseMove, pt, 0);
    PostAt(InputKind::kButtonUp, pt, button);
  });
}

void MenuDesktop::ClickItem(int level, int item, int button) {
  // Press and release are separate steps, so the release finds the item's place afresh, even if
  // the press changed the layout.
  PressItem(level, item, button);
  ReleaseItem(level, item, button);
}

void MenuDesktop::Pump() {
  MSG msg;
  while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

std::vector<Recorded> MenuDesktop::Messages(std::initializer_list<UINT> kinds) const {
  std::vector<Recorded> out;
  for (const Recorded& r : recorded) {
    for (UINT k : kinds) {
      if (r.message == k) out.push_back(r);
    }
  }
  return out;
}

}  // namespace platform::menus
