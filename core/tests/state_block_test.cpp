// The Window state block: fields of real windows, windows without a record, and freeing.
#include "shell/tests/program_fixture.h"

namespace kadu_test {
namespace {

using platform::testing::TestDesktop;

TEST(StateBlock, ANewRecordReadsZeroAndKeepsEveryFieldApart) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\WORK ");
    ASSERT_NE(hwnd, HWND{});
    for (int field = 1; field <= kStateFieldCount; ++field) {
      EXPECT_EQ(GetStateField(hwnd, static_cast<StateField>(field)), 0) << "field " << field;
    }
    // All fields are written before any is read back, each with its own value from 1001 to 1035,
    // so two fields sharing a word would show up as a wrong number in the next loop.
    for (int field = 1; field <= kStateFieldCount; ++field) {
      SetStateField(hwnd, static_cast<StateField>(field), static_cast<WORD>(1000 + field));
    }
    for (int field = 1; field <= kStateFieldCount; ++field) {
      EXPECT_EQ(GetStateField(hwnd, static_cast<StateField>(field)), 1000 + field);
    }
    // Words 1 and 2 are one word each, under the name of the window's kind.
    SetStateField(hwnd, driveLetter, 'D');
    EXPECT_EQ(GetStateField(hwnd, hwndOpener), 'D');
    SetStateField(hwnd, openerIndex, 0xFFFF);
    EXPECT_EQ(GetStateField(hwnd, hwndLinked), 0xFFFF);
    // Numbers outside the record neither read nor write anything.
    SetStateField(hwnd, static_cast<StateField>(0), 7);
    // 41 is the first number past the block; 36 to 40 have no name but are still accepted by the
    // accessors.
    SetStateField(hwnd, static_cast<StateField>(kStateBlockWords + 1), 7);
    EXPECT_EQ(GetStateField(hwnd, static_cast<StateField>(0)), 0);
    EXPECT_EQ(GetStateField(hwnd, static_cast<StateField>(-3)), 0);
    // Field 15 still holds 1015 from the loop above, untouched by the refused writes.
    EXPECT_EQ(GetStateField(hwnd, fontSize), 1000 + fontSize);
    DestroyWindow(hwnd);
  });
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(StateBlock, AnyWindowReachesAnotherWindowsRecord) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    HWND opener = CreateStateWindow("C:\\ ");
    HWND opened = CreateStateWindow("C:\\WORK ");
    SetStateField(opened, hwndOpener, static_cast<WORD>(opener));
    // The opener's handle is taken from the opened window's record and then used to write into the
    // opener's own record, so the link runs both ways.
    SetStateField(static_cast<HWND>(GetStateField(opened, hwndOpener)), hwndLinked,
                  static_cast<WORD>(opened));
    EXPECT_EQ(static_cast<HWND>(GetStateField(opener, hwndLinked)), opened);
    // Word 1 of the opener stays 0, which shows that the link went into word 2 and that the first
    // write reached only the opened window's block.
    EXPECT_EQ(GetStateField(opener, hwndOpener), 0);
    DestroyWindow(opened);
    DestroyWindow(opener);
  });
}

TEST(StateBlock, AWindowWithoutARecordOrWithADeadBlockReadsZeroAndIgnoresWrites) {
  TestDesktop desktop;
  // Answers the one message box of this test, shown when the dead block cannot be freed.
  desktop.Answer(IDOK);
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\WORK ");
    ASSERT_TRUE(freeStateBlock(hwnd));
    EXPECT_EQ(GetWindowWord(hwnd, 0), 0) << "a freed record is no longer named";
    SetStateField(hwnd, fontSize, 12);
    EXPECT_EQ(GetStateField(hwnd, fontSize), 0);
    EXPECT_TRUE(freeStateBlock(hwnd)) << "nothing to free is no failure";

    // A word naming no block (damaged, or freed behind the window's back).
    SetWindowWord(hwnd, 0, 0x7777);
    // The word is not zero, so the accessors get past their check for a missing block and stop
    // only when GlobalLock fails.
    SetStateField(hwnd, fontSize, 12);
    EXPECT_EQ(GetStateField(hwnd, fontSize), 0);
    EXPECT_FALSE(freeStateBlock(hwnd));
    // The word is cleared before GlobalFree is tried, so it reads 0 even though the free failed.
    EXPECT_EQ(GetWindowWord(hwnd, 0), 0);
    DestroyWindow(hwnd);

    // Not a window at all.
    EXPECT_EQ(GetStateField(HWND{}, fontSize), 0);
    SetStateField(HWND{0x4321}, fontSize, 3);
  });
  // Freeing a window whose word was already 0 returned early and added no box. The assertion also
  // guards the indexing below.
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "Unable To Free needed memory");
  // freeStateBlock passes a null caption, for which MessageBox uses its default title.
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Error");
}

}  // namespace
}  // namespace kadu_test
