// What the SDL backend does when its X display goes away under it (the server killed, the
// connection cut). Xlib's own answer is to end the process on the spot from inside whatever call
// met the dead connection, which skips the program's ending and everything saved there, and
// whose exit handlers then call into the dead connection again. Here Xlib is told to return
// instead: the loss is noted, the backend stops calling the display and reports the host as
// quitting, and the program ends in order without a display.
//
// Only the connection of the program's window is watched. SDL keeps a second connection for
// waking a wait from other threads; the backend never waits through SDL on X11 (it waits on the
// connection's descriptor itself), so that connection is never used. A loss met on any other
// connection still ends the process at once, without the destructors that would call the dead
// display again.
#pragma once

#include <SDL.h>

#include <string>

namespace platform::backend {

// The descriptor of the window's X connection, watched from now on; -1 (and nothing watched)
// when the window is not on X11. `programName` begins the one line said when it is lost.
int WatchForDisplayLoss(SDL_Window* window, const std::string& programName);
// The program is done with the display and the window is being taken down: a loss met from
// now on ends the process at once (with success, as nothing is left to save).
void NoteHostClosing();
// Notes the loss found by the backend itself (its connection hung up), as Xlib's report does.
// Safe from any thread; said once.
void NoteDisplayLost();
// Whether the watched display was lost. Safe from any thread.
bool DisplayLost();

}  // namespace platform::backend
