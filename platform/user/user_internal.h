// What USER offers the rest of the platform (menus, dialogs, controls, SHELL, the runtime and
// the tests) beyond the public API: hooks where other modules take over a part of the window
// manager, the host input queue for modal loops of their own, the resource table, and a reset
// for tests. The program never includes this header.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gdi/region.h"
#include "platform/user/resources.h"
#include "platform/user/user.h"

namespace platform::user {

// ---- Hooks ---------------------------------------------------------------------------------

// Opens and tracks the system menu of hwnd. DefWindowProc calls it for WM_SYSCOMMAND
// SC_MOUSEMENU (a click on the system-menu box, a click on an icon; pt is the click in screen
// coordinates) and SC_KEYMENU (Alt+Space and F10; keyboard true, pt the menu's corner). While it
// runs it reads host input through NextHostEvent. A button-down with clicks == 2 on the same box
// or icon must end the menu and be handed back with UngetHostEvent: it becomes the
// WM_NCLBUTTONDBLCLK that closes the window or restores the icon.
using SystemMenuHandler = void (*)(HWND hwnd, POINT pt, bool keyboard);
void SetSystemMenuHandler(SystemMenuHandler handler);

// Delivers files dropped from the host desktop: target is the deepest window under the point
// that accepts files (WS_EX_ACCEPTFILES, itself or its nearest such ancestor), pt the drop in
// screen coordinates, files the host paths in UTF-8. Without a handler drops are ignored.
using DropFilesHandler = void (*)(HWND target, POINT pt, const std::vector<std::string>& files);
void SetDropFilesHandler(DropFilesHandler handler);

// Sees every WM_DROPFILES posted to a window of this process (from the host or from the
// program's own drag), just before it is queued: SHELL traces the drop block.
using DropPostedObserver = void (*)(HWND target, WPARAM drop);
void SetDropPostedObserver(DropPostedObserver observer);

// ---- The instance already running ----------------------------------------------------------

// A second instance of a program reaches the first one's windows through these; the runtime
// sets them when another process holds the Windows directory. FindWindow calls `find` when no
// window of this process matches (the other process's handle, 0 for none) and returns a
// stand-in handle for the answer; PostMessage on a stand-in calls `post`. Nothing else crosses:
// SendMessage on a stand-in returns 0 and IsWindow says FALSE.
struct ForeignWindowHandlers {
  WORD (*find)(LPCSTR className, LPCSTR windowName) = nullptr;
  bool (*post)(WORD hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = nullptr;
};
void SetForeignWindowHandlers(const ForeignWindowHandlers& handlers);

// Work that must go on while the program waits for messages or looks at its queue, such as the
// first instance answering a second one. Another thread that has such work calls
// WakeQueueService (safe from any thread); USER then calls the hook on its own thread the next
// time it looks at the host, ending a wait for it. Nothing wakes an idle program otherwise. The
// hook may find windows and post messages, nothing more. nullptr removes it.
using QueueServiceHook = void (*)();
void SetQueueServiceHook(QueueServiceHook hook);
void WakeQueueService();

// The host is asked from outside to end (a signal): the next look at the host takes it as the
// host's quit, as a closed host window. Only sets a flag, so a signal handler may call it; a
// wait already begun ends when a thread then calls WakeActiveBackend.
void RequestHostQuit();

// ---- Host input for modal loops ------------------------------------------------------------

// The next host event, from the events USER already holds or from the backend, waiting at most
// timeoutMs (-1 without limit). The physical key and button state follows it. The screen is
// presented before any wait. false when nothing came (or there is no backend).
bool NextHostEvent(InputEvent& ev, int timeoutMs);
// Puts an event back in front, so the message loop turns it into a message.
void UngetHostEvent(const InputEvent& ev);
// Shows what changed on the screen now (a drag outline, a menu), without waiting.
void PresentScreen();

// ---- Scroll bar controls -------------------------------------------------------------------

// SetScrollRange, SetScrollPos, GetScrollPos and GetScrollRange with SB_CTL send these to the
// scroll bar control, which keeps its own range and position:
//   SBM_SETPOS    wParam the position, lParam redraw; returns the previous position
//   SBM_GETPOS    returns the position
//   SBM_SETRANGE  wParam redraw, lParam MAKELPARAM(min, max)
//   SBM_GETRANGE  returns MAKELONG(min, max)
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;

// ---- Resources -----------------------------------------------------------------------------

// The entry of that type and name (a string matched without regard to case, "#123", or
// MAKEINTRESOURCE(123)) in the table registered for hInstance; nullptr when there is none.
const ResourceEntry* FindResourceEntry(HINSTANCE hInstance, ResourceType type, LPCSTR name);

// ---- Drawing helpers shared with menus and controls ----------------------------------------

// Screen rectangle of a window's system-menu box (empty when it has none); for an icon, the
// icon itself. Menus open below it.
RECT SystemMenuBoxRect(HWND hwnd);
// The visible part of a window (client area only, or the whole window) in screen coordinates,
// as GetDC and GetWindowDC clip to it.
Region VisibleRegionOf(HWND hwnd, bool clientOnly);

// ---- The desktop dump ----------------------------------------------------------------------

// Installs USER's writer of the desktop dump (platform/backend/trace.h) and starts recording the
// text that paints draw when the run traces or said it will dump (ScreenRecordingWanted); stops
// recording otherwise. Called when the platform starts, after tracing was set up.
void InstallDesktopDump();
// What the screen shows now, one line per item (the format is at the top of desktop_dump.cpp).
std::vector<std::string> DumpDesktop();

// ---- Session and tests ---------------------------------------------------------------------

// Ends the session as Windows does on shutdown: WM_QUERYENDSESSION to every top-level window,
// then WM_ENDSESSION with the outcome; when all agree, WM_QUIT is posted. Returns whether all
// agreed. The backend's kQuit (host window closed, script ended) runs this.
bool EndSession();

// What ends the process after ExitWindows succeeded (the runtime's): called once every window
// was told, before WM_QUIT is posted; restart with EW_RESTARTWINDOWS. Without a handler the
// message loop simply ends.
using SessionEndHandler = void (*)(bool restart);
void SetSessionEndHandler(SessionEndHandler handler);

// Forgets every window, class, message, timer and resource table; the desktop comes back empty.
// The hooks stay: they are how the modules are wired together, installed once. GDI's state is
// not touched (tests reset it first).
void ResetForTests();

// Adds ms to the message clock (timers and message times), for tests that wait for timers.
void AdvanceClockForTests(uint64_t ms);

}  // namespace platform::user
