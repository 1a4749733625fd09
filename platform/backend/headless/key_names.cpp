/*
 * Turns script key names into virtual-key codes with modifier bits, and such codes back into the
 * text a US keyboard types. ParseKeyChord peels the modifiers off with ParseModifierPrefix and
 * hands the remaining name to ParseKeyName; a failure in either yields nullopt for the whole
 * chord. KeyText goes the other way, from code and modifiers to text. Everything works on constant
 * tables, so no call depends on an earlier one.
 */
#include "platform/backend/headless/key_names.h"

#include <array>
#include <charconv>

#include "platform/backend/backend.h"
#include "platform/backend/virtual_keys.h"

namespace platform::backend {
namespace {

struct NamedKey {
  std::string_view name;
  WORD vk;
};

constexpr std::array<NamedKey, 19> kNamedKeys = {{
    {"enter", kVkReturn},  {"esc", kVkEscape},   {"tab", kVkTab},        {"delete", kVkDelete},
    {"insert", kVkInsert}, {"up", kVkUp},        {"down", kVkDown},      {"left", kVkLeft},
    {"right", kVkRight},   {"pageup", kVkPrior}, {"pagedown", kVkNext},  {"home", kVkHome},
    {"end", kVkEnd},       {"space", kVkSpace},  {"backspace", kVkBack}, {"escape", kVkEscape},
    {"return", kVkReturn}, {"del", kVkDelete},   {"ins", kVkInsert},
}};

// Unshifted and shifted characters of the OEM keys on a US layout.
struct OemKey {
  WORD vk;
  char plain;
  char shifted;
};

constexpr std::array<OemKey, 11> kOemKeys = {{
    {kVkOemSemicolon, ';', ':'},
    {kVkOemPlus, '=', '+'},
    {kVkOemComma, ',', '<'},
    {kVkOemMinus, '-', '_'},
    {kVkOemPeriod, '.', '>'},
    {kVkOemSlash, '/', '?'},
    {kVkOemTilde, '`', '~'},
    {kVkOemOpenBracket, '[', '{'},
    {kVkOemBackslash, '\\', '|'},
    {kVkOemCloseBracket, ']', '}'},
    {kVkOemQuote, '\'', '"'},
}};

// Indexed by digit value, so the order matters: shift+7 takes index 7, '&'.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<WORD> ParseKeyName(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    // Letter key codes equal the uppercase ASCII codes, so "c" and "C" both give 0x43; an
    // uppercase name does not imply Shift.
    if (c >= 'a' && c <= 'z') return static_cast<WORD>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<WORD>(c);
    return std::nullopt;
  }
  if (name.size() >= 3 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    unsigned value = 0;
    // from_chars accepts no "0x" prefix, hence the skip of two characters. Comparing end with the
    // end of the name rejects trailing junk such as "0x1G".
    auto [end, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), value, 16);
    if (ec != std::errc() || end != name.data() + name.size() || value < 0x01 || value > 0xFE)
      return std::nullopt;
    return static_cast<WORD>(value);
  }
  if ((name[0] == 'f' || name[0] == 'F') && name.size() <= 3) {
    unsigned number = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    // "F12" gives kVkF1 + 11. "F0" and "F13" fail the range, "F05" the leading-zero test; a lone
    // "f" was already taken as a letter.
    if (ec == std::errc() && end == name.data() + name.size() && number >= 1 && number <= 12 &&
        name[1] != '0')
      return static_cast<WORD>(kVkF1 + number - 1);
    return std::nullopt;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (EqualNoCase(name, key.name)) return key.vk;
  }
  return std::nullopt;
}

std::optional<WORD> ParseModifierPrefix(std::string_view text, std::string_view& rest) {
  WORD modifiers = 0;
  for (;;) {
    size_t plus = text.find('+');
    // A leading '+' ends the loop too, so "ctrl++" leaves "+", which ParseKeyName then rejects.
    if (plus == std::string_view::npos || plus == 0) break;
    std::string_view part = text.substr(0, plus);
    WORD bit = 0;
    if (EqualNoCase(part, "ctrl")) {
      bit = kModCtrl;
    } else if (EqualNoCase(part, "alt")) {
      bit = kModAlt;
    } else if (EqualNoCase(part, "shift")) {
      bit = kModShift;
    } else {
      return std::nullopt;
    }
    if (modifiers & bit) return std::nullopt;
    modifiers |= bit;
    text.remove_prefix(plus + 1);
  }
  // Set only on success, and a view into the caller's text, which must outlive it.
  rest = text;
  return modifiers;
}

std::optional<KeyChord> ParseKeyChord(std::string_view text) {
  std::string_view name;
  std::optional<WORD> modifiers = ParseModifierPrefix(text, name);
  // "ctrl+" leaves an empty name, stopped here because ParseKeyName reads the first character.
  if (!modifiers || name.empty()) return std::nullopt;
  std::optional<WORD> vk = ParseKeyName(name);
  if (!vk) return std::nullopt;
  return KeyChord{*vk, *modifiers};
}

std::string KeyText(WORD vk, WORD modifiers) {
  if (modifiers & (kModCtrl | kModAlt)) return {};
  bool shift = (modifiers & kModShift) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Unshifted 'C' (67) becomes 67 - 65 + 97 = 99, 'c'.
    return std::string(1, static_cast<char>(shift ? vk : vk - 'A' + 'a'));
  }
  if (vk >= '0' && vk <= '9') {
    return std::string(1, shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk));
  }
  if (vk == kVkSpace) return " ";
  for (const OemKey& key : kOemKeys) {
    if (key.vk == vk) return std::string(1, shift ? key.shifted : key.plain);
  }
  return {};
}

}  // namespace platform::backend
