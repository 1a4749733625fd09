/*
 * Checks how keys reported by SDL become Windows virtual keys and modifier bits. VirtualKeyFromSdl
 * is given the layout's key, the physical position and the Num Lock state, and ModifiersFromSdl
 * turns SDL's modifier mask into the backend's own bits. Both are tested as plain functions,
 * without a window or an event queue.
 */
#include "platform/backend/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "platform/backend/backend.h"

namespace platform::backend {
namespace {

// The layout's key is tried first, and the physical position only decides when that key is
// unknown: Cyrillic ef on the A position gives 'A'. Left and right modifier keys share one code,
// as do the two Enter keys. Keypad 7 is the digit key 0x67 with Num Lock on and Home (0x24) with
// it off. A key without a match gives 0, which callers must be ready for.
TEST(SdlKeys, HostKeysToVirtualKeys) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    bool numLock;
    WORD vk;
  } cases[] = {
      {SDLK_a, SDL_SCANCODE_A, false, 'A'},
      {SDLK_z, SDL_SCANCODE_Y, false, 'Z'},  // German layout: the layout names the letter
      {SDLK_5, SDL_SCANCODE_5, false, '5'},
      {SDLK_F1, SDL_SCANCODE_F1, false, 0x70},
      {SDLK_F12, SDL_SCANCODE_F12, false, 0x7B},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, false, 0x0D},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false, 0x0D},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, 0x1B},
      {SDLK_TAB, SDL_SCANCODE_TAB, false, 0x09},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, false, 0x2E},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, false, 0x2D},
      {SDLK_HOME, SDL_SCANCODE_HOME, false, 0x24},
      {SDLK_END, SDL_SCANCODE_END, false, 0x23},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, false, 0x21},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, false, 0x22},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, false, 0x25},
      {SDLK_UP, SDL_SCANCODE_UP, false, 0x26},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, false, 0x27},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, false, 0x28},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false, 0x08},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, false, 0x20},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false, 0x10},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, false, 0x11},
      {SDLK_LALT, SDL_SCANCODE_LALT, false, 0x12},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, false, 0xBA},
      {SDLK_EQUALS, SDL_SCANCODE_EQUALS, false, 0xBB},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, false, 0xBC},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, false, 0xBD},
      {SDLK_PERIOD, SDL_SCANCODE_PERIOD, false, 0xBE},
      {SDLK_SLASH, SDL_SCANCODE_SLASH, false, 0xBF},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, false, 0xC0},
      {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, false, 0xDB},
      {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, false, 0xDC},
      {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, false, 0xDD},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, false, 0xDE},
      // A layout character we do not know falls back to the US position of the key.
      {0xFC /* u umlaut */, SDL_SCANCODE_LEFTBRACKET, false, 0xDB},
      {0x0444 /* Cyrillic ef */, SDL_SCANCODE_A, false, 'A'},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, true, 0x67},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, false, 0x24},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false, 0x2E},
      {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, false, 0},
  };
  for (const Case& c : cases) {
    // The rows have no names, so the message prints both SDL codes to show which one failed.
    EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scancode, c.numLock), c.vk)
        << "key " << c.key << " scancode " << c.scancode;
  }
}

// SDL has separate bits for the left and right keys, and either one must set the single backend
// bit. Num Lock and Caps Lock are states, not held modifiers, and leave the result at 0.
TEST(SdlKeys, Modifiers) {
  EXPECT_EQ(ModifiersFromSdl(KMOD_LSHIFT), kModShift);
  EXPECT_EQ(ModifiersFromSdl(KMOD_RCTRL | KMOD_LALT), kModCtrl | kModAlt);
  EXPECT_EQ(ModifiersFromSdl(KMOD_NUM | KMOD_CAPS), 0);
}

}  // namespace
}  // namespace platform::backend
