/*
 * Turns SDL key presses and modifier bits into virtual-key codes and modifier flags, using
 * constant tables and no stored state. A key is looked up first by the keycode the host layout
 * gives it, through contiguous ranges and then tables; only if that fails does its physical
 * scancode decide. The order matters, because a position tried earlier would override the
 * character the layout assigns.
 */
#include "platform/backend/sdl/sdl_keys.h"

#include "platform/backend/backend.h"
#include "platform/backend/virtual_keys.h"

namespace platform::backend {
namespace {

struct KeyMapping {
  SDL_Keycode key;
  WORD vk;
};

// Left and right Shift, Ctrl and Alt share one code, as do both Enter keys, so the side is lost
// here. Num Lock has no effect on the keypad operators listed here.
constexpr KeyMapping kFixedKeys[] = {
    {SDLK_RETURN, kVkReturn},
    {SDLK_KP_ENTER, kVkReturn},
    {SDLK_ESCAPE, kVkEscape},
    {SDLK_TAB, kVkTab},
    {SDLK_BACKSPACE, kVkBack},
    {SDLK_SPACE, kVkSpace},
    {SDLK_DELETE, kVkDelete},
    {SDLK_INSERT, kVkInsert},
    {SDLK_HOME, kVkHome},
    {SDLK_END, kVkEnd},
    {SDLK_PAGEUP, kVkPrior},
    {SDLK_PAGEDOWN, kVkNext},
    {SDLK_LEFT, kVkLeft},
    {SDLK_RIGHT, kVkRight},
    {SDLK_UP, kVkUp},
    {SDLK_DOWN, kVkDown},
    {SDLK_LSHIFT, kVkShift},
    {SDLK_RSHIFT, kVkShift},
    {SDLK_LCTRL, kVkControl},
    {SDLK_RCTRL, kVkControl},
    {SDLK_LALT, kVkMenu},
    {SDLK_RALT, kVkMenu},
    {SDLK_CAPSLOCK, kVkCapital},
    {SDLK_NUMLOCKCLEAR, kVkNumLock},
    {SDLK_SCROLLLOCK, kVkScroll},
    {SDLK_PAUSE, kVkPause},
    {SDLK_PRINTSCREEN, 0x2C},
    {SDLK_KP_MULTIPLY, kVkMultiply},
    {SDLK_KP_PLUS, kVkAdd},
    {SDLK_KP_MINUS, kVkSubtract},
    {SDLK_KP_DIVIDE, kVkDivide},
    {SDLK_APPLICATION, 0x5D},
};

// The punctuation keys by the character the layout gives them...
constexpr KeyMapping kOemKeys[] = {
    {SDLK_SEMICOLON, kVkOemSemicolon}, {SDLK_EQUALS, kVkOemPlus},
    {SDLK_COMMA, kVkOemComma},         {SDLK_MINUS, kVkOemMinus},
    {SDLK_PERIOD, kVkOemPeriod},       {SDLK_SLASH, kVkOemSlash},
    {SDLK_BACKQUOTE, kVkOemTilde},     {SDLK_LEFTBRACKET, kVkOemOpenBracket},
    {SDLK_BACKSLASH, kVkOemBackslash}, {SDLK_RIGHTBRACKET, kVkOemCloseBracket},
    {SDLK_QUOTE, kVkOemQuote},
};

// ...and by their place on a US keyboard, for layouts that put other characters there.
struct ScancodeMapping {
  SDL_Scancode scancode;
  WORD vk;
};

constexpr ScancodeMapping kOemPositions[] = {
    {SDL_SCANCODE_SEMICOLON, kVkOemSemicolon}, {SDL_SCANCODE_EQUALS, kVkOemPlus},
    {SDL_SCANCODE_COMMA, kVkOemComma},         {SDL_SCANCODE_MINUS, kVkOemMinus},
    {SDL_SCANCODE_PERIOD, kVkOemPeriod},       {SDL_SCANCODE_SLASH, kVkOemSlash},
    {SDL_SCANCODE_GRAVE, kVkOemTilde},         {SDL_SCANCODE_LEFTBRACKET, kVkOemOpenBracket},
    {SDL_SCANCODE_BACKSLASH, kVkOemBackslash}, {SDL_SCANCODE_RIGHTBRACKET, kVkOemCloseBracket},
    {SDL_SCANCODE_APOSTROPHE, kVkOemQuote},    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

// Keypad keys: the number with Num Lock on, the navigation key with it off.
struct KeypadMapping {
  SDL_Keycode key;
  WORD number;
  WORD navigation;
};

constexpr KeypadMapping kKeypad[] = {
    {SDLK_KP_0, kVkNumpad0 + 0, kVkInsert},  {SDLK_KP_1, kVkNumpad0 + 1, kVkEnd},
    {SDLK_KP_2, kVkNumpad0 + 2, kVkDown},    {SDLK_KP_3, kVkNumpad0 + 3, kVkNext},
    {SDLK_KP_4, kVkNumpad0 + 4, kVkLeft},    {SDLK_KP_5, kVkNumpad0 + 5, 0x0C},
    {SDLK_KP_6, kVkNumpad0 + 6, kVkRight},   {SDLK_KP_7, kVkNumpad0 + 7, kVkHome},
    {SDLK_KP_8, kVkNumpad0 + 8, kVkUp},      {SDLK_KP_9, kVkNumpad0 + 9, kVkPrior},
    {SDLK_KP_PERIOD, kVkDecimal, kVkDelete},
};

}  // namespace

WORD VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock) {
  // SDL names letter keys by their lowercase character, while the virtual-key code is the
  // uppercase one: SDLK_c gives 'A' + 2, which is 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<WORD>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WORD>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<WORD>(kVkF1 + (key - SDLK_F1));
  // SDL's F13 keycode does not follow F12 directly, so this block needs its own range; F13 becomes
  // kVkF1 + 12, one past F12.
  if (key >= SDLK_F13 && key <= SDLK_F24) return static_cast<WORD>(kVkF1 + 12 + (key - SDLK_F13));
  for (const KeyMapping& m : kFixedKeys) {
    if (m.key == key) return m.vk;
  }
  for (const KeypadMapping& m : kKeypad) {
    if (m.key == key) return numLock ? m.number : m.navigation;
  }
  // Matching the character before the position means that on a German layout the key at the US
  // slash position, which types a minus, gives kVkOemMinus and not kVkOemSlash.
  for (const KeyMapping& m : kOemKeys) {
    if (m.key == key) return m.vk;
  }
  // A layout character we do not know: the key's US position names it.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<WORD>('A' + (scancode - SDL_SCANCODE_A));
  // SDL places scancode 0 after 9, so zero can't join this range and is tested by itself. On a
  // French layout the unshifted 2 key yields an accented e, matches nothing above, and becomes '2'
  // here.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<WORD>('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  for (const ScancodeMapping& m : kOemPositions) {
    if (m.scancode == scancode) return m.vk;
  }
  return 0;
}

// The KMOD masks cover both the left and right keys, so either side sets the flag. Other bits,
// such as Caps Lock and Num Lock, are dropped.
WORD ModifiersFromSdl(Uint16 mod) {
  WORD modifiers = 0;
  if (mod & KMOD_SHIFT) modifiers |= kModShift;
  if (mod & KMOD_CTRL) modifiers |= kModCtrl;
  if (mod & KMOD_ALT) modifiers |= kModAlt;
  return modifiers;
}

}  // namespace platform::backend
