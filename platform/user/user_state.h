// USER's module state: the window tree behind the HWND handles, with the records of windows and
// their classes. One UserState serves the desktop; every call reaches it through State(), and
// ResetForTests starts it afresh. Every other concern keeps its state in the one file that
// changes it (activation and focus, the queue, host input, cursors, the caret, the classes, the
// DCs handed out, resources, accelerators, colours); Reset starts each of them afresh too.
//
// Coordinates: a window's `rect` and `client` are both in its parent's client coordinates
// (screen coordinates for top-level windows, whose parent is the desktop). Update regions are in
// the window's own client coordinates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gdi/region.h"
#include "platform/kernel/handle_table.h"
#include "platform/user/user.h"

namespace platform::user {

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance{};
  HICON icon{};
  HCURSOR cursor{};
  HBRUSH background{};
  std::string menuName;  // empty with menuId 0: no class menu
  WORD menuId = 0;
  std::vector<BYTE> extra;
  int windowCount = 0;  // a class in use cannot be unregistered
};

// The scroll bar of a window with WS_VSCROLL or WS_HSCROLL.
struct ScrollBar {
  int min = 0;
  int max = 100;
  int pos = 0;
  bool shown = false;  // occupies non-client space
};

struct Window {
  HWND handle{};
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE instance{};
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent{};  // 0 for top-level windows
  HWND owner{};   // top-level windows only
  WORD id = 0;    // a child's id, a top-level window's menu
  std::string text;
  std::vector<BYTE> extra;
  RECT rect;                   // the whole window, parent client coordinates
  RECT client;                 // the client area, parent client coordinates
  std::vector<HWND> children;  // front to back

  // Where the window goes when restored, maximised and minimised (parent coordinates).
  RECT normalRect;
  POINT minPos{-1, -1};
  bool hasMinPos = false;
  POINT maxPos{-1, -1};
  bool hasMaxPos = false;
  bool restoreToMaximized = false;

  Region update;  // client coordinates
  bool erasePending = false;
  bool internalPaint = false;
  // The frame waits for the window's next paint: its parent paints over it first.
  bool framePending = false;
  bool sizeMoveSent = false;  // the first WM_SIZE / WM_MOVE waits for the first show

  ScrollBar vscroll;
  ScrollBar hscroll;

  // The icon title's measured size, for the text it was measured for.
  std::string titleMeasuredFor;
  SIZE titleSize;
  bool titleMeasured = false;

  bool ncActive = false;  // the caption shows the active colours (WM_NCACTIVATE)
  bool destroying = false;
  bool traced = false;  // reported as created to the trace
  HMENU sysMenu{};      // the window's own copy of the system menu, made by the menu code
  // Not 0: the record only keeps this handle taken for a window of another process (the
  // instance already running), whose handle there this is. Find never returns such a record.
  WORD foreign = 0;
};

class UserState {
 public:
  UserState();
  ~UserState();
  UserState(const UserState&) = delete;
  UserState& operator=(const UserState&) = delete;

  HandleTable<HWND, Window> windows{"windows"};
  HWND desktop{};
  int cascade = 0;  // next CW_USEDEFAULT position

  void Reset();
};

UserState& State();

// The owners that keep their state in their own file, where alone it is written; Reset starts
// each afresh.
void ResetInputTargets();  // focus.cpp: the active window, the focus, the capture
void ResetQueue();         // queue.cpp: posted messages, host events, timers, quit, the clock
void ResetHostInput();     // input.cpp: the key state, the cursor position, the host's quit
void ResetCursors();       // cursors.cpp: the cursor shown, the system's cursors and icons
void ResetCaret();         // caret.cpp
void ResetClasses();       // classes.cpp: the window classes and the atom table
void ResetPainting();      // painting.cpp: the DCs handed out, the first full paint
void ResetResources();     // resources.cpp: the resource tables by instance
void ResetAccelerators();  // accelerators.cpp
void ResetSystemColors();  // metrics.cpp

// The window record, or nullptr for 0, stale or unknown handles. Records stay valid while
// other windows are created, but a call into a window procedure may destroy any window: look
// the record up again after every SendMessage.
Window* Find(HWND hwnd);
// Stores a new window record; its handle is never one of the special values (HWND_BROADCAST,
// HWND_NOTOPMOST). 0 when the table is full.
HWND AddWindowRecord(Window w);

}  // namespace platform::user
