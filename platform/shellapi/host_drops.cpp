// The host's drop as the 16-bit shell delivers a drag: a drop block in global memory, handed to
// the window that accepts files with WM_DROPFILES (wParam the HDROP); the receiver frees it with
// DragFinish. Paths outside every drive are left out, and a drop with none left is not sent.
#include "platform/shellapi/host_drops.h"

#include "platform/shellapi/drop_block.h"
#include "platform/shellapi/shell_trace.h"
#include "platform/shellapi/shellapi.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace platform::shell {

namespace {

void DeliverHostDrop(HWND target, POINT screenPt, const std::vector<std::string>& files) {
  POINT pt = screenPt;
  ScreenToClient(target, &pt);
  RECT client;
  GetClientRect(target, &client);
  HDROP drop = BuildHostDrop(files, pt, !PtInRect(&client, pt));
  if (drop == HDROP{}) return;
  if (!PostMessage(target, WM_DROPFILES, static_cast<WPARAM>(drop), 0)) DragFinish(drop);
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
