// Key names of the headless script ("ctrl+F5", "Enter", "0xBF") and the text a US keyboard
// types with a key, so that a scripted key press brings the same events a host keyboard does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::backend {

struct KeyChord {
  WORD vk = 0;
  WORD modifiers = 0;  // kModShift | kModCtrl | kModAlt
};

// NAME is a letter, a digit, F1..F12, Enter, Esc, Tab, Delete, Insert, Up, Down, Left, Right,
// PageUp, PageDown, Home, End, Space, Backspace, or a virtual-key code in hex (0x01..0xFE);
// names are case-insensitive.
std::optional<WORD> ParseKeyName(std::string_view name);

// "[ctrl+][alt+][shift+]NAME", the modifiers in any order, each at most once.
std::optional<KeyChord> ParseKeyChord(std::string_view text);

// Splits leading modifiers ("ctrl+shift+left" -> kModCtrl|kModShift, "left"); nullopt when a
// prefix is not a modifier or repeats.
std::optional<WORD> ParseModifierPrefix(std::string_view text, std::string_view& rest);

// The UTF-8 text the key types on a US layout, empty for keys that type nothing or when Ctrl or
// Alt is held (hosts report no text then).
std::string KeyText(WORD vk, WORD modifiers);

}  // namespace platform::backend
