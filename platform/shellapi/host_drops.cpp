// The host's drop as the 16-bit shell delivers a drag: a drop block in global memory, handed to
// the window that accepts files with WM_DROPFILES (wParam the HDROP); the receiver frees it with
// DragFinish. Paths outside every drive are left out, and a drop with none left is not sent;
// the person who dropped them is told which were left out, in a message box owned by the
// window they were dropped on.
#include "platform/shellapi/host_drops.h"

#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_paths.h"
#include "platform/kernel/ansi.h"
#include "platform/shellapi/drop_block.h"
#include "platform/shellapi/shell_trace.h"
#include "platform/shellapi/shellapi.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace platform::shell {

namespace {

bool InsideSomeDrive(const std::string& hostPath) {
  for (const auto& entry : dos::DriveRoots()) {
    if (dos::HostPathInside(entry.second, hostPath)) return true;
  }
  return false;
}

// One box for a drop, however many of its paths were left out: it names the first.
void TellLeftOut(HWND target, const std::vector<std::string>& leftOut) {
  bool outside = true;
  for (const std::string& path : leftOut) outside = outside && !InsideSomeDrive(path);
  std::string text = Utf8ToAnsi(leftOut.front());
  if (leftOut.size() > 1) text += " and " + std::to_string(leftOut.size() - 1) + " more";
  const bool one = leftOut.size() == 1;
  if (outside) {
    text += one ? " is outside every drive, so it was not dropped."
                : " are outside every drive, so they were not dropped.";
  } else {
    text += one ? " has no DOS path, so it was not dropped."
                : " have no DOS path on a drive, so they were not dropped.";
  }
  MessageBox(target, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// What was left out is told before the rest is handed over, so that the receiver's work (a
// copy with its own dialogs) starts only once the box is answered.
void DeliverHostDrop(HWND target, POINT screenPt, const std::vector<std::string>& files) {
  POINT pt = screenPt;
  ScreenToClient(target, &pt);
  RECT client;
  GetClientRect(target, &client);
  std::vector<std::string> leftOut;
  HDROP drop = BuildHostDrop(files, pt, !PtInRect(&client, pt), &leftOut);
  if (!leftOut.empty()) TellLeftOut(target, leftOut);
  if (drop == HDROP{}) return;
  if (!IsWindow(target) || !PostMessage(target, WM_DROPFILES, static_cast<WPARAM>(drop), 0))
    DragFinish(drop);
}

void TraceDrop(HWND target, WPARAM drop) {
  TraceDropPosted(target, static_cast<HDROP>(drop));
}

}  // namespace

void InstallHostDrops() {
  user::SetDropFilesHandler(&DeliverHostDrop);
  user::SetDropPostedObserver(&TraceDrop);
}

}  // namespace platform::shell
