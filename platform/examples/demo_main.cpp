// The demo's start: the resource table, classes, the shared font and pictures, the four
// windows and the text window's system menu, and the one message loop.
#include "platform/examples/demo.h"

HINSTANCE hDemoInstance{};
HWND hwndDemoText{};
HFONT hDemoArial{};
HBITMAP hDemoPicture{};

namespace {

bool RegisterDemoClass(LPCSTR name, WNDPROC proc, int extraBytes) {
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extraBytes;
  wc.hInstance = hDemoInstance;
  wc.hIcon = LoadIcon(HINSTANCE{0}, IDI_APPLICATION);
  wc.hCursor = LoadCursor(HINSTANCE{0}, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

HWND OpenWindow(LPCSTR className, LPCSTR caption, const RECT& r, int show) {
  HWND hwnd = CreateWindow(className, caption, WS_OVERLAPPEDWINDOW, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, HWND{0}, HMENU{0}, hDemoInstance, nullptr);
  if (hwnd != HWND{0}) {
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
  }
  return hwnd;
}

// A run starts from the same state whether or not one ran before in this process (tests).
void ResetDemoState() {
  hwndDemoText = HWND{0};
  nDemoShownPicture = -1;
  bDemoRuled = TRUE;
  bDemoWideMargin = FALSE;
  demoChoice = DemoChoice{};
  ClearDemoLines();
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  hDemoInstance = hInstance;
  ResetDemoState();
  RegisterDemoResources(hInstance);
  // The drawing window keeps its background colour in its first window word.
  if (!RegisterDemoClass("DemoText", TEXTPROC, 0) ||
      !RegisterDemoClass("DemoDrawing", DRAWINGPROC, 2) ||
      !RegisterDemoClass("DemoColours", COLOURSPROC, 0))
    return 1;
  hDemoArial = CreateFont(24, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  hDemoPicture = MakeDemoPicture();
  if (!MakeDemoMenuPictures()) return 1;

  OpenWindow("DemoText", "Iconic demo", RECT{0, 0, 300, 200}, SW_SHOWMINNOACTIVE);
  OpenWindow("DemoColours", "Platform demo: colours", kDemoColoursRect, SW_SHOWNOACTIVATE);
  OpenWindow("DemoDrawing", "Platform demo: drawing", kDemoDrawingRect, SW_SHOWNOACTIVATE);
  hwndDemoText = OpenWindow("DemoText", "Platform demo: text", kDemoTextRect, nCmdShow);
  if (hwndDemoText == HWND{0}) return 1;
  AddDemoSystemMenuItems(hwndDemoText);

  MSG msg;
  while (GetMessage(&msg, HWND{0}, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  DeleteObject(hDemoArial);
  DeleteObject(hDemoPicture);
  FreeDemoMenuPictures();
  return static_cast<int>(msg.wParam);
}
