/*
 * Checks both directions of the headless keyboard: ParseKeyChord turns a written chord into a
 * virtual key with modifier bits, and KeyText gives the characters such a key would type.
 */
#include "platform/backend/headless/key_names.h"

#include <gtest/gtest.h>

#include "platform/backend/backend.h"

namespace platform::backend {
namespace {

// The case of a letter does not matter: "Z" gives the same kind of code as "a" and does not imply
// Shift. Modifiers may come in any order, and a key without a name can be given as a hex code.
TEST(KeyNames, ChordsToVirtualKeys) {
  struct Case {
    const char* text;
    WORD vk;
    WORD modifiers;
  } cases[] = {
      {"a", 'A', 0},
      {"Z", 'Z', 0},
      {"7", '7', 0},
      {"F1", 0x70, 0},
      {"f12", 0x7B, 0},
      {"Enter", 0x0D, 0},
      {"esc", 0x1B, 0},
      {"Tab", 0x09, 0},
      {"Delete", 0x2E, 0},
      {"Insert", 0x2D, 0},
      {"Up", 0x26, 0},
      {"Down", 0x28, 0},
      {"Left", 0x25, 0},
      {"Right", 0x27, 0},
      {"PageUp", 0x21, 0},
      {"PageDown", 0x22, 0},
      {"Home", 0x24, 0},
      {"End", 0x23, 0},
      {"Space", 0x20, 0},
      {"Backspace", 0x08, 0},
      {"0xBF", 0xBF, 0},
      {"0xde", 0xDE, 0},
      {"ctrl+c", 'C', kModCtrl},
      {"alt+F4", 0x73, kModAlt},
      {"shift+Tab", 0x09, kModShift},
      {"ctrl+alt+shift+Delete", 0x2E, kModCtrl | kModAlt | kModShift},
      {"shift+ctrl+F5", 0x74, kModCtrl | kModShift},
  };
  for (const Case& c : cases) {
    std::optional<KeyChord> chord = ParseKeyChord(c.text);
    ASSERT_TRUE(chord) << c.text;
    EXPECT_EQ(chord->vk, c.vk) << c.text;
    EXPECT_EQ(chord->modifiers, c.modifiers) << c.text;
  }
}

// Near misses must fail, not be rounded to a key: function numbers outside 1 to 12 or with a
// leading zero, hex codes of zero or above one byte, a repeated modifier, and a chord with an
// empty part.
TEST(KeyNames, RejectsUnknownKeys) {
  const char* bad[] = {"",      "F0",          "F13",    "F01", "0x",     "0x100", "0x00", "0xZZ",
                       "ctrl+", "ctrl+ctrl+a", "meta+a", "+a",  "Enterr", "ab",    "%"};
  for (const char* text : bad) EXPECT_FALSE(ParseKeyChord(text)) << text;
}

// Keys that type nothing give an empty string, and so does a letter held with Ctrl. Enter counts
// as a key without text.
TEST(KeyNames, TextTypedByKeysOnAUsKeyboard) {
  EXPECT_EQ(KeyText('A', 0), "a");
  EXPECT_EQ(KeyText('A', kModShift), "A");
  EXPECT_EQ(KeyText('1', kModShift), "!");
  EXPECT_EQ(KeyText(0xBF, 0), "/");
  EXPECT_EQ(KeyText(0xDE, kModShift), "\"");
  EXPECT_EQ(KeyText(0x20, 0), " ");
  EXPECT_EQ(KeyText('C', kModCtrl), "");
  EXPECT_EQ(KeyText(0x0D, 0), "");
  EXPECT_EQ(KeyText(0x70, 0), "");
}

}  // namespace
}  // namespace platform::backend
