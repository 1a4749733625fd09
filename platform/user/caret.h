// The caret as the screen shows it. It is never painted into the screen the program draws on:
// USER inverts it into the picture only while presenting, so painting, scrolling and moving
// windows never have to hide it or can leave half of it behind. It blinks between presents,
// and the idle wait wakes for its next change.
#pragma once

#include <cstdint>

#include "platform/gdi/region.h"
#include "platform/types.h"

namespace platform::user {

// The screen pixels the caret covers in this phase of its blink: empty when there is none, it
// is hidden, its window is not shown, or the blink is in its off half.
Region CaretShownArea(uint64_t now);
// Inverts those pixels of the screen (twice puts them back).
void InvertCaret(const Region& area, uint64_t now);
// How long until the caret's picture changes (ms), -1 when it never will by itself.
int CaretTimeout(uint64_t now);
// The window was destroyed: its caret goes with it.
void CaretWindowGone(HWND hwnd);

}  // namespace platform::user
