// The X connection of the SDL backend's window: whether input waits on it, and what happens
// when the display goes away under it.
//
// A busy program polls the host before every entry it works through; SDL's pump costs several
// reads of the socket each time, so a poll first asks the connection itself whether anything
// waits (one poll of its descriptor, nothing at all when Xlib holds events already), and pumps
// only then or once a display refresh (which also sends what Xlib still holds).
//
// When the display goes away under it (the server killed, the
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

// Before the display is opened: Xlib's handler of lost connections is replaced, so that a
// display lost while the window is still being made ends the process at once (as a display
// that could not be opened) instead of in Xlib's exit. `programName` begins the one line said
// when a display is lost.
void TakeOverDisplayErrors(const std::string& programName);
// The descriptor of the window's X connection, watched from now on; -1 (and nothing watched)
// when the window is not on X11.
int WatchForDisplayLoss(SDL_Window* window);
// The program is done with the display and the window is being taken down: a loss met from
// now on ends the process at once (with success, as nothing is left to save).
void NoteHostClosing();
// Whether input waits: events Xlib has read and not handed out, or bytes on the connection
// (or its hang-up). Reads nothing and sends nothing. The program's thread only.
bool ConnectionHasInput();
// Notes the loss found by the backend itself (its connection hung up), as Xlib's report does.
// Safe from any thread; said once.
void NoteDisplayLost();
// Whether the watched display was lost. Safe from any thread.
bool DisplayLost();

}  // namespace platform::backend
