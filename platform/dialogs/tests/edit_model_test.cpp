#include "platform/dialogs/edit_model.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::dialogs {
namespace {

void TypeAll(EditModel& m, const std::string& text) {
  for (char c : text) m.TypeChar(c);
}

TEST(EditModel, CaseConversionOfTypedText) {
  struct Case {
    EditCase mode;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {EditCase::kLower, "C:\\Dos\\NEW", "c:\\dos\\new"},
      {EditCase::kUpper, "txt", "TXT"},
      {EditCase::kKeep, "MiXeD", "MiXeD"},
      // Accented capitals of Windows-1252 convert as well.
      {EditCase::kLower, "\xC9T\xC9", "\xE9t\xE9"},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.SetCase(c.mode);
    TypeAll(m, c.typed);
    EXPECT_EQ(m.Text(), c.expected) << c.typed;
  }
}

TEST(EditModel, SetTextIsNotConvertedNorLimited) {
  EditModel m;
  m.SetCase(EditCase::kLower);
  m.SetLimit(3);
  m.SetText("ABCDEF");
  EXPECT_EQ(m.Text(), "ABCDEF");
  EXPECT_EQ(m.Caret(), 0u);
  // Typing into text that is already past the limit is refused.
  m.End(false);
  EXPECT_FALSE(m.TypeChar('x'));
  EXPECT_EQ(m.Text(), "ABCDEF");
}

TEST(EditModel, LimitStopsTypingAt255) {
  EditModel m;
  m.SetLimit(255);
  int refused = 0;
  for (int i = 0; i < 300; ++i) {
    if (!m.TypeChar(static_cast<char>('a' + i % 26))) ++refused;
  }
  EXPECT_EQ(m.Length(), 255u);
  EXPECT_EQ(refused, 45);
  // With the whole text selected a typed character replaces it, limit or not.
  m.SetSelection(0, -1);
  EXPECT_TRUE(m.TypeChar('z'));
  EXPECT_EQ(m.Text(), "z");
}

TEST(EditModel, ReplaceSelectionCutsAtLimit) {
  EditModel m;
  m.SetLimit(5);
  m.SetText("abc");
  m.End(false);
  EXPECT_FALSE(m.ReplaceSelection("defgh"));
  EXPECT_EQ(m.Text(), "abcde");
  EXPECT_EQ(m.Caret(), 5u);
  m.SetSelection(1, 2);
  // One character replaced by two would make six: only the first goes in.
  EXPECT_FALSE(m.ReplaceSelection("XY"));
  EXPECT_EQ(m.Text(), "aXcde");
}

TEST(EditModel, BackspaceDeleteAndSelection) {
  EditModel m;
  m.SetText("hello world");
  m.End(false);
  EXPECT_TRUE(m.Backspace());
  EXPECT_EQ(m.Text(), "hello worl");
  m.Home(false);
  EXPECT_FALSE(m.Backspace());
  EXPECT_TRUE(m.DeleteForward());
  EXPECT_EQ(m.Text(), "ello worl");
  // Shift+Right twice selects two characters; Delete removes them.
  m.MoveRight(true);
  m.MoveRight(true);
  EXPECT_EQ(m.SelectedText(), "el");
  EXPECT_TRUE(m.DeleteForward());
  EXPECT_EQ(m.Text(), "lo worl");
  m.End(false);
  EXPECT_FALSE(m.DeleteForward());
}

TEST(EditModel, SelectionRangesAsEmSetSelGivesThem) {
  EditModel m;
  m.SetText("abcdef");
  m.SetSelection(2, 100);
  EXPECT_EQ(m.SelStart(), 2u);
  EXPECT_EQ(m.SelEnd(), 6u);
  m.SetSelection(4, 1);  // backwards: the caret at 1
  EXPECT_EQ(m.SelStart(), 1u);
  EXPECT_EQ(m.SelEnd(), 4u);
  EXPECT_EQ(m.Caret(), 1u);
  m.SetSelection(-1, 0);  // removes the selection, the caret stays
  EXPECT_FALSE(m.HasSelection());
  EXPECT_EQ(m.Caret(), 1u);
  // Left without Shift collapses a selection to its start.
  m.SetSelection(1, 4);
  m.MoveLeft(false);
  EXPECT_EQ(m.Caret(), 1u);
  EXPECT_FALSE(m.HasSelection());
}

TEST(EditModel, WordMoves) {
  EditModel m;
  m.SetText("c:\\dos\\readme.txt");
  m.End(false);
  m.MoveWordLeft(false);
  EXPECT_EQ(m.Caret(), 14u);  // before "txt"
  m.MoveWordLeft(false);
  EXPECT_EQ(m.Caret(), 7u);  // before "readme"
  m.Home(false);
  m.MoveWordRight(false);
  EXPECT_EQ(m.Caret(), 3u);  // after "c:\"
}

}  // namespace
}  // namespace platform::dialogs
