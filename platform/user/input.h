// Host input turned into messages: key state, mouse routing with hit testing, activation by
// click, capture, WM_SETCURSOR, double clicks, keys and characters, and the host events that
// make no message (focus, resize, drops, quit).
#pragma once

#include <vector>

#include "platform/backend/backend.h"
#include "platform/user/user_state.h"

namespace platform::user {

// The physical state follows an event as it arrives from the host.
void NotePhysicalInput(const InputEvent& ev);
// The messages one host event makes, with the side effects of getting them (activation,
// WM_NCHITTEST, WM_SETCURSOR, the logical key state); none for events handled here.
std::vector<MSG> MakeInputMessages(const InputEvent& ev);
// The logical state follows an event a modal loop took for itself.
void NoteLogicalInput(const InputEvent& ev);
// Where the cursor is as of the last host event (or SetCursorPos), without polling the host.
POINT CursorPosition();

}  // namespace platform::user
