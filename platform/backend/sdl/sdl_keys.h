// SDL keys to Windows virtual-key codes. The host layout decides letters, digits and the OEM
// punctuation keys where it gives a key we know; other layouts fall back to the key's position on
// a US keyboard, as Windows does for keys a layout leaves unnamed.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace platform::backend {

// 0 for keys that have no virtual-key code here (media keys and the like).
WORD VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

// SDL modifier state to kModShift | kModCtrl | kModAlt.
WORD ModifiersFromSdl(Uint16 mod);

}  // namespace platform::backend
