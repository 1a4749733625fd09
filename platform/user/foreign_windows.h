// Windows of another process: in a second instance of a program, the windows of the instance
// already running, reached through the handlers the runtime sets (user_internal.h). Each one
// found gets a stand-in handle here, so it never collides with a window of this process.
#pragma once

#include "platform/types.h"

namespace platform::user {

// A stand-in for the other instance's window that matches, or 0 (no handlers, no match).
HWND FindForeignWindow(LPCSTR className, LPCSTR windowName);
// Posts to the window behind a stand-in; FALSE for any other handle, or when it did not arrive.
BOOL PostToForeignWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace platform::user
