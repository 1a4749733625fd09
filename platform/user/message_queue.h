// The message clock and the host side of the queue: bringing host events in from the backend,
// presenting the screen, and the idle wait.
#pragma once

#include <cstdint>

#include "platform/backend/backend.h"

namespace platform::user {

uint64_t NowMs();  // the message clock (GetTickCount, message times, timers)

// Takes host events from the backend into USER's raw queue: waits up to timeoutMs for the
// first (0 polls) and then takes whatever else is already there. The screen is presented
// before a wait. Returns whether anything came.
bool PumpHost(int timeoutMs);
// A read of the physical state (GetAsyncKeyState, GetCursorPos): polls, and when a loop keeps
// reading without anything arriving, waits a moment so the host (or the headless script) can
// move on.
void PumpForPolling();
// Presents the screen's damage to the backend.
void Present();

// Whether a WM_QUIT waits in the queue.
bool QuitPending();
// A window record is freed: its timers and the messages waiting for it go.
void ForgetWindowMessages(HWND hwnd);

}  // namespace platform::user
