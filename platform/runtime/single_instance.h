// One instance per Windows directory. Before the program starts, the runtime takes a lock on
// a file in the Windows directory (.kadu.lock, held with flock, so it goes away with the
// process however it ends). The holder is the first instance: it listens on a local socket
// beside the lock (.kadu.sock): a thread of its own sleeps in poll on the socket and reads each
// request whole, then wakes the message loop, which answers from USER's queue service. The loop
// is never blocked by a peer and never woken but by a request. A start that finds the lock held is
// a second instance: its hPrevInstance is not 0, and FindWindow and PostMessage reach the first
// instance's windows over the socket (see instance_protocol.h), and GlobalAddAtom its atom table,
// so it can hand the running instance a text and tell it to come forward, and end.
#pragma once

#include <string>

namespace platform::runtime {

enum class InstanceRole {
  kFirst,      // holds the lock and answers on the socket
  kSecond,     // another process holds the lock
  kUnguarded,  // no lock could be made (an unwritable directory): runs alone, answering no one
};

// Claims the Windows directory (its host path) for this process and wires USER to the role.
InstanceRole ClaimInstance(const std::string& windowsHostDir);
// Stops answering, removes the socket and releases the lock: at the end of the run, and before
// the program is started again in this process.
void ReleaseInstance();
InstanceRole CurrentInstanceRole();

}  // namespace platform::runtime
