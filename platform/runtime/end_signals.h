// The signals that ask a process to end (SIGTERM from the session or `kill`, SIGHUP when its
// terminal goes, SIGINT from Ctrl+C) end the run as a closed host window does: the program is
// told that the session ends, saves what it saves at its end, and the process exits with its
// own code. A second such signal while that ending runs ends the process at once, as the
// signal's own action would. A signal the process was started with ignored stays ignored.
#pragma once

namespace platform::runtime {

// Installs the handlers and starts the thread that wakes the message loop for them.
void ListenForEndSignals();
// Gives the signals back their own actions and ends the thread.
void StopListeningForEndSignals();

}  // namespace platform::runtime
