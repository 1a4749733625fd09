// Windows virtual-key codes, as both backends report keys (InputEvent::vk). Letters and digits
// are their upper-case ASCII codes ('A' 0x41, '0' 0x30).
#pragma once

#include "platform/types.h"

namespace platform::backend {

enum : WORD {
  kVkBack = 0x08,
  kVkTab = 0x09,
  kVkReturn = 0x0D,
  kVkShift = 0x10,
  kVkControl = 0x11,
  kVkMenu = 0x12,  // Alt
  kVkPause = 0x13,
  kVkCapital = 0x14,
  kVkEscape = 0x1B,
  kVkSpace = 0x20,
  kVkPrior = 0x21,  // Page Up
  kVkNext = 0x22,   // Page Down
  kVkEnd = 0x23,
  kVkHome = 0x24,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVkInsert = 0x2D,
  kVkDelete = 0x2E,
  kVkNumpad0 = 0x60,
  kVkMultiply = 0x6A,
  kVkAdd = 0x6B,
  kVkSubtract = 0x6D,
  kVkDecimal = 0x6E,
  kVkDivide = 0x6F,
  kVkF1 = 0x70,  // F2..F24 follow
  kVkNumLock = 0x90,
  kVkScroll = 0x91,
  kVkOemSemicolon = 0xBA,  // ; :
  kVkOemPlus = 0xBB,       // = +
  kVkOemComma = 0xBC,      // , <
  kVkOemMinus = 0xBD,      // - _
  kVkOemPeriod = 0xBE,     // . >
  kVkOemSlash = 0xBF,      // / ?
  kVkOemTilde = 0xC0,      // ` ~
  kVkOemOpenBracket = 0xDB,
  kVkOemBackslash = 0xDC,
  kVkOemCloseBracket = 0xDD,
  kVkOemQuote = 0xDE,
};

}  // namespace platform::backend
