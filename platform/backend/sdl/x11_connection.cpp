#include "platform/backend/sdl/x11_connection.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::backend {
namespace {

std::atomic<bool> lost{false};
std::atomic<Display*> watched{nullptr};
std::atomic<bool> closing{false};
// Made before the display is opened: the handler may run where nothing should be allocated.
char lostLine[160] = "the X display was lost: ending without it\n";

// Called by Xlib for every failed call on a dead connection, from whichever thread met it; in
// place of Xlib's own handler, which ends the process.
int OnIoError(Display* display) {
  NoteDisplayLost();
  // While SDL takes the window down it waits for the host to unmap it, for ever on a dead
  // connection; the program is done by then, so the process ends here.
  if (closing.load()) std::_Exit(0);
  if (display == watched.load()) return 0;  // OnConnectionLost follows and returns
  // Xlib would end the process from here; it is ended now, before any destructor can call
  // into the dead display.
  std::_Exit(1);
}

// Called by Xlib after OnIoError for the watched connection; returning leaves the connection
// marked dead, and every later call on it fails at once.
void OnConnectionLost(Display*, void*) {}

}  // namespace

void TakeOverDisplayErrors(const std::string& programName) {
  std::snprintf(lostLine, sizeof lostLine, "%s: the X display was lost; ending without it\n",
                programName.c_str());
  watched = nullptr;
  lost = false;
  closing = false;
  XSetIOErrorHandler(&OnIoError);
}

int WatchForDisplayLoss(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return -1;
  if (info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) return -1;
  Display* display = info.info.x11.display;
  watched = display;
  XSetIOErrorHandler(&OnIoError);  // again, should the video driver have set its own
  XSetIOErrorExitHandler(display, &OnConnectionLost, nullptr);
  return ConnectionNumber(display);
}

bool ConnectionHasInput() {
  Display* display = watched.load();
  if (display == nullptr || lost.load()) return true;
  // Xlib's flush reads the socket as well; SDL's pump flushes at least once a frame.
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return ::poll(&connection, 1, 0) != 0;
}

void NoteHostClosing() {
  closing = true;
}

void NoteDisplayLost() {
  if (!lost.exchange(true)) (void)!::write(STDERR_FILENO, lostLine, std::strlen(lostLine));
}

bool DisplayLost() {
  return lost.load();
}

}  // namespace platform::backend
