// The demo's menus: the bitmaps of the Pictures popup, drawn at start with GDI; the two popups
// added to the text window's system menu and what their WM_SYSCOMMAND does; the popup a right
// click opens.
#include <string>

#include "platform/examples/demo.h"

// Draws the six menu pictures, builds the popups and turns system menu commands into changes of
// the text window. One index from 0 to 5 ties a shape in kShapes, its bitmap and its command id
// together. MakeDemoMenuPictures has to run before AddDemoSystemMenuItems, because the items show
// the bitmaps by handle. A choice changes nDemoShownPicture or an option flag and invalidates the
// window, whose painting reads them.
HBITMAP hDemoMenuPictures[kDemoPictureCount]{};
int nDemoShownPicture = -1;
BOOL bDemoRuled = TRUE;
BOOL bDemoWideMargin = FALSE;

namespace {

constexpr int kMenuPictureSide = 24;
// The Pictures popup starts its second column at this item.
constexpr int kSecondColumn = 3;

struct PictureShape {
  const char* name;
  COLORREF colour;
  enum Kind { kDisc, kSquare, kCross, kRing, kFrame, kStripes } kind;
};

constexpr PictureShape kShapes[kDemoPictureCount] = {
    {"red disc", RGB(220, 0, 0), PictureShape::kDisc},
    {"green square", RGB(0, 160, 0), PictureShape::kSquare},
    {"blue cross", RGB(0, 0, 220), PictureShape::kCross},
    {"orange ring", RGB(240, 130, 0), PictureShape::kRing},
    {"purple frame", RGB(150, 0, 150), PictureShape::kFrame},
    {"teal stripes", RGB(0, 140, 140), PictureShape::kStripes},
};

void DrawShape(HDC hdc, const PictureShape& shape) {
  const int s = kMenuPictureSide;
  RECT all = {0, 0, s, s};
  // A new bitmap has undefined contents, so the whole square is painted white first.
  FillRect(hdc, &all, GetStockBrush(WHITE_BRUSH));
  HBRUSH brush = CreateSolidBrush(shape.colour);
  HPEN pen = CreatePen(PS_SOLID, 3, shape.colour);
  HBRUSH oldBrush = SelectObject(hdc, brush);
  HPEN oldPen = SelectObject(hdc, pen);
  switch (shape.kind) {
    case PictureShape::kDisc: Ellipse(hdc, 3, 3, s - 3, s - 3); break;
    case PictureShape::kSquare: Rectangle(hdc, 4, 4, s - 4, s - 4); break;
    case PictureShape::kCross:
      MoveTo(hdc, 4, 4);
      LineTo(hdc, s - 4, s - 4);
      MoveTo(hdc, s - 5, 4);
      LineTo(hdc, 3, s - 4);
      break;
    case PictureShape::kRing:
      // A white inside leaves just the 3-pixel pen outline as the ring. The white brush is a stock
      // object, so it is not among those deleted below.
      SelectObject(hdc, GetStockBrush(WHITE_BRUSH));
      Ellipse(hdc, 3, 3, s - 3, s - 3);
      break;
    case PictureShape::kFrame: {
      RECT outer = {3, 3, s - 3, s - 3};
      // FrameRect draws a border one pixel wide, so three passes, each one pixel further in, make
      // it three wide.
      for (int i = 0; i < 3; ++i) {
        FrameRect(hdc, &outer, brush);
        InflateRect(&outer, -1, -1);
      }
      break;
    }
    case PictureShape::kStripes:
      // With s = 24 the stripes start at y = 4, 10 and 16; 22 is past the limit of 21.
      for (int y = 4; y < s - 3; y += 6) {
        RECT stripe = {3, y, s - 3, y + 3};
        FillRect(hdc, &stripe, brush);
      }
      break;
  }
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

HMENU MakePicturesPopup() {
  HMENU popup = CreatePopupMenu();
  for (int i = 0; i < kDemoPictureCount; ++i) {
    UINT flags = MF_BITMAP | (i == kSecondColumn ? MF_MENUBREAK : 0);
    // Item 3, the orange ring, gets id 0x0130 and opens the second column. The menu does not own
    // the bitmap, which therefore has to outlive it.
    AppendMenu(popup, flags, IDM_PICTURE_FIRST + 0x10 * static_cast<UINT>(i), hDemoMenuPictures[i]);
  }
  return popup;
}

HMENU MakeOptionsPopup() {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING | (bDemoRuled ? MF_CHECKED : MF_UNCHECKED), IDM_RULED,
             "&Ruled lines");
  AppendMenu(popup, MF_STRING | (bDemoWideMargin ? MF_CHECKED : MF_UNCHECKED), IDM_WIDE_MARGIN,
             "&Wide margin");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(popup, MF_STRING | MF_GRAYED, IDM_NETWORK, "&Network drives");
  return popup;
}

// The index is used unchecked and must be 0 to 5; OnDemoSysCommand tests the id range first.
void ShowPicture(HWND hwnd, int index) {
  nDemoShownPicture = index;
  std::string caption = std::string("Platform demo: text - ") + kShapes[index].name;
  SetWindowText(hwnd, caption.c_str());
  AddDemoLine(std::string("System menu: picture ") + kShapes[index].name);
  // The erase removes the old picture and lines, since PaintText does not fill the background
  // itself.
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Flips an option and its check mark; the text window is drawn again with it.
void ToggleOption(HWND hwnd, UINT id, BOOL& option, const char* name) {
  option = !option;
  CheckMenuItem(GetSystemMenu(hwnd, FALSE), id, MF_BYCOMMAND | (option ? MF_CHECKED : 0));
  AddDemoLine(std::string("System menu: ") + name + (option ? " on" : " off"));
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

BOOL MakeDemoMenuPictures() {
  HDC screen = GetDC(HWND{0});
  HDC memory = CreateCompatibleDC(screen);
  BOOL ok = memory != HDC{0};
  for (int i = 0; ok && i < kDemoPictureCount; ++i) {
    // Made from the screen, not from memory: a fresh memory context holds a monochrome bitmap, and
    // one compatible with it would be monochrome too.
    hDemoMenuPictures[i] = CreateCompatibleBitmap(screen, kMenuPictureSide, kMenuPictureSide);
    if (hDemoMenuPictures[i] == HBITMAP{0}) {
      ok = FALSE;
      break;
    }
    HBITMAP old = SelectObject(memory, hDemoMenuPictures[i]);
    DrawShape(memory, kShapes[i]);
    SelectObject(memory, old);
  }
  if (memory != HDC{0}) DeleteDC(memory);
  ReleaseDC(HWND{0}, screen);
  return ok;
}

void FreeDemoMenuPictures() {
  for (HBITMAP& bitmap : hDemoMenuPictures) {
    if (bitmap != HBITMAP{0}) DeleteObject(bitmap);
    bitmap = HBITMAP{0};
  }
}

const char* DemoPictureName(int index) {
  return index >= 0 && index < kDemoPictureCount ? kShapes[index].name : "";
}

void AddDemoSystemMenuItems(HWND hwnd) {
  // FALSE returns the window's own copy to change; TRUE would reset it to the standard menu. Each
  // call adds another set of items, so a window needs exactly one.
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_POPUP, MakePicturesPopup(), "&Pictures");
  AppendMenu(menu, MF_POPUP, MakeOptionsPopup(), "&Options");
}

BOOL OnDemoSysCommand(HWND hwnd, WPARAM wParam) {
  // The low four bits are dropped: 0x0132 becomes 0x0130, which gives picture (0x0130 - 0x0100) /
  // 0x10 = 3.
  const UINT id = static_cast<UINT>(wParam & 0xFFF0);
  if (id >= IDM_PICTURE_FIRST && id < IDM_PICTURE_FIRST + 0x10 * kDemoPictureCount) {
    ShowPicture(hwnd, static_cast<int>((id - IDM_PICTURE_FIRST) / 0x10));
    return TRUE;
  }
  switch (id) {
    case IDM_RULED: ToggleOption(hwnd, id, bDemoRuled, "ruled lines"); return TRUE;
    case IDM_WIDE_MARGIN: ToggleOption(hwnd, id, bDemoWideMargin, "wide margin"); return TRUE;
  }
  // FALSE makes TEXTPROC pass the command to DefWindowProc, which the system's own ones, such as
  // move and close, need.
  return FALSE;
}

void ShowDemoPopup(HWND hwnd, POINT clientPoint) {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, IDM_DIALOG, "&Dialog...");
  AppendMenu(popup, MF_STRING, IDM_QUESTION, "&Message box...");
  AppendMenu(popup, MF_STRING, IDM_OPEN_FILE, "&Open file...");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(popup, MF_STRING | (DemoLines().empty() ? MF_GRAYED : 0), IDM_CLEAR, "&Clear the log");
  POINT screen = clientPoint;
  ClientToScreen(hwnd, &screen);
  // The command comes back as a posted WM_COMMAND, after the popup is gone.
  TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd, nullptr);
  // The popup belongs to no window, so nothing else would free it.
  DestroyMenu(popup);
}
