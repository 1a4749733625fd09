// Backend: what the desktop needs of the host display. Two implementations: sdl (a real host
// window) and headless (memory only, scripted input, for tests and snapshots). Nothing above
// this interface knows which one runs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/image/image.h"
#include "platform/types.h"

namespace platform {

enum class InputKind {
  kMouseMove,
  kButtonDown,  // button, clicks (2 for a double click as the host reports it)
  kButtonUp,
  kKeyDown,  // vk, modifiers
  kKeyUp,
  kText,       // text, UTF-8
  kDropFiles,  // files (host paths, UTF-8) at x, y
  kFocusIn,    // the host window became active
  kFocusOut,
  kResize,  // width, height
  kWheel,   // the wheel turned with the pointer at x, y: wheelDelta, 120 a notch, + away from
            // the user (up), - towards the user (down)
  kQuit,    // the host window was closed, or a headless script ended
};

enum : WORD { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

struct InputEvent {
  InputKind kind = InputKind::kMouseMove;
  int x = 0, y = 0;  // screen coordinates
  int button = 0;    // 1 left, 2 right, 3 middle
  int clicks = 1;
  WORD vk = 0;
  WORD modifiers = 0;
  std::string text;
  std::vector<std::string> files;
  int width = 0, height = 0;
  int wheelDelta = 0;
};

// One notch of the wheel, as the hosts and Windows count it.
constexpr int kWheelNotch = 120;

// The wait of a program that polls the host in a loop of its own after finding nothing twice.
constexpr int kBusyPollMs = 1;

struct MessageBoxRequest {
  std::string caption;  // Windows-1252, as the program gave it
  std::string text;
  UINT style = 0;  // MB_ flags: buttons and icon
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::string_view Name() const = 0;

  // Opens the display with the desktop at the given size; false when there is no display, with
  // the host's reason in OpenError. A backend with a host window may be given 0 x 0: it then
  // chooses (most of the host screen), and HostSize tells what it chose.
  virtual bool Open(int width, int height) = 0;
  virtual std::string OpenError() const { return {}; }
  virtual void Close() = 0;
  // The size of the host window now; false for a backend without one (the desktop keeps the
  // size it was opened at until a resize event says otherwise).
  virtual bool HostSize(int& width, int& height) const { return false; }
  // The host window's title (UTF-8) and icon (nullptr: the host's own), which the platform
  // takes from the program's first top-level window.
  virtual void NameHostWindow(std::string_view title, const IconImage* icon) {}
  // Brings the host window above the host's other windows and gives it the keyboard, when the
  // program is asked from outside to come forward.
  virtual void RaiseHostWindow() {}

  // Shows the changed part of the desktop.
  virtual void Present(const Surface& screen, const Region& dirty) = 0;

  // The next host event, waiting at most timeoutMs (0 polls, -1 waits without limit).
  // USER calls this with -1 only when no message is queued and nothing needs painting, so the
  // headless backend takes that moment to run the next step of its script.
  // A wait ends early (false) when Wake was called since the last event was taken.
  // kBusyPollMs is the wait of a busy program that polls the mouse and the keys (a drag, a
  // copy): a script step may run then, but the program is not idle.
  virtual bool NextEvent(InputEvent& out, int timeoutMs) = 0;
  // Ends the wait of NextEvent, now or at its next call. Safe from any thread: another thread
  // of the platform calls it when it has work for the message loop (through WakeActiveBackend).
  virtual void Wake() {}

  virtual void SetCursor(const IconImage* cursor) = 0;  // nullptr: the host's arrow
  virtual void Beep(UINT type) = 0;                     // MessageBeep's kind, recorded by both

  // A message box answered without showing it (headless: from the script). std::nullopt: the
  // platform shows the box and runs it modally.
  virtual std::optional<int> AnswerMessageBox(const MessageBoxRequest&) { return std::nullopt; }
};

// The backend of this run, chosen once at start (option --backend or KADU_BACKEND).
// ActiveBackend stops the process with a message when none was set; SetActiveBackend(nullptr)
// removes it (tests between runs).
Backend& ActiveBackend();
void SetActiveBackend(std::unique_ptr<Backend> backend);
bool HasActiveBackend();
// Wakes the active backend's wait, if there is a backend; safe from any thread, also while
// another sets the backend.
void WakeActiveBackend();

}  // namespace platform
