#include "platform/dialogs/message_box_layout.h"

#include <gtest/gtest.h>

#include "platform/user/user.h"

namespace platform::dialogs {
namespace {

// Acts as a font in which every character is 8 pixels wide, so a width of 7 * 8 means room for
// seven characters.
int EightEach(std::string_view s) {
  return static_cast<int>(s.size()) * 8;
}

TEST(TextLayout, LineBreaksOfEveryKind) {
  // The copy prompt's "\n\r" pairs: each pair is one break, two pairs leave an empty line.
  EXPECT_EQ(SplitLines("Overwrite A\n\r\n\rWith"),
            (std::vector<std::string>{"Overwrite A", "", "With"}));
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(SplitLines(""), (std::vector<std::string>{""}));
}

TEST(TextLayout, WrapsAtBlanksAndCutsLongWords) {
  // "one two" takes exactly the 56 pixels allowed and still fits; the blank at the cut belongs to
  // neither line.
  EXPECT_EQ(WrapLines("one two three", 7 * 8, EightEach),
            (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(WrapLines("abcdefghij", 4 * 8, EightEach),
            (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(WrapLines("short", 0, EightEach), (std::vector<std::string>{"short"}));
}

TEST(TextLayout, Mnemonics) {
  int index = -2;
  EXPECT_EQ(StripMnemonic("E&xit", &index), "Exit");
  EXPECT_EQ(index, 1);
  // The index left from the call before is overwritten with -1, so a caller may reuse its
  // variable.
  EXPECT_EQ(StripMnemonic("Fish && Chips", &index), "Fish & Chips");
  EXPECT_EQ(index, -1);
  EXPECT_EQ(MnemonicOf("&ok"), 'O');
  EXPECT_EQ(MnemonicOf("Dri&ves:"), 'V');
  EXPECT_EQ(MnemonicOf("none"), '\0');
  // A last "&" has no character after it to mark, so it is ordinary text.
  EXPECT_EQ(MnemonicOf("trailing&"), '\0');
}

TEST(MessageBoxLayout, ButtonSetsDefaultsAndEscape) {
  struct Case {
    UINT style;
    std::vector<int> ids;
    // The answer Esc gives, or 0 where the set has neither a Cancel button nor a lone OK and Esc
    // has no meaning.
    int escape;
  };
  const Case cases[] = {
      {MB_OK, {IDOK}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO}, 0},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
  };
  for (const Case& c : cases) {
    std::vector<int> ids;
    // The icon bits share the style word with the button set and must not change which buttons
    // come out.
    for (const MessageBoxButton& b : MessageBoxButtons(c.style | MB_ICONQUESTION)) {
      ids.push_back(b.id);
    }
    EXPECT_EQ(ids, c.ids) << c.style;
    EXPECT_EQ(MessageBoxEscapeAnswer(c.style), c.escape) << c.style;
  }
  EXPECT_EQ(MessageBoxDefaultIndex(MB_YESNOCANCEL | MB_DEFBUTTON2, 3), 1);
  // A default button beyond the last one falls back to the first.
  EXPECT_EQ(MessageBoxDefaultIndex(MB_OK | MB_DEFBUTTON3, 1), 0);
  EXPECT_EQ(MessageBoxCaption(nullptr), "Error");
  EXPECT_EQ(MessageBoxCaption(""), "") << "only a missing caption means Error";
  EXPECT_EQ(MessageBoxCaption("Copy Warning"), "Copy Warning");
}

TEST(MessageBoxLayout, SizedToItsLines) {
  MessageBoxMetrics m;
  m.charWidth = 8;
  m.lineHeight = 16;
  m.iconSize = 32;
  std::string text = "Overwrite C:\\A.TXT\n\r\n\rYes to Overwrite, No To SKIP";
  MessageBoxLayout layout = LayoutMessageBox(text, 3, {24, 16, 48}, m, EightEach);
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_EQ(layout.lines[1], "");
  EXPECT_EQ(layout.text.bottom - layout.text.top, 3 * 16);
  // The text is as wide as its longest line, the third: 28 characters, 224 pixels.
  EXPECT_EQ(layout.text.right - layout.text.left, EightEach("Yes to Overwrite, No To SKIP"));
  // Text right of the icon, buttons below both, all inside the client area.
  EXPECT_GE(layout.text.left, layout.icon.right);
  ASSERT_EQ(layout.buttons.size(), 3u);
  for (const RECT& b : layout.buttons) {
    EXPECT_GE(b.top, layout.text.bottom);
    EXPECT_GE(b.top, layout.icon.bottom);
    EXPECT_LE(b.right, layout.client.cx);
    EXPECT_LE(b.bottom, layout.client.cy);
  }
  EXPECT_LT(layout.buttons[0].right, layout.buttons[1].left);
  // A long line wraps within the screen.
  MessageBoxLayout wide = LayoutMessageBox(std::string(300, 'x'), 1, {16}, m, EightEach);
  // The 300 characters hold no blank, so only cuts between characters can bring the line down to
  // the screen width.
  EXPECT_GT(wide.lines.size(), 1u);
  EXPECT_LE(wide.client.cx, m.screenWidth);
}

}  // namespace
}  // namespace platform::dialogs
