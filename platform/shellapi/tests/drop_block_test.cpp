/*
 * Checks the drop block from both ends: the encoder against bytes written by hand, and the Drag
 * functions reading well-formed, altered and malformed blocks. The last test adds the step before
 * it, where host paths become the DOS paths that go into a block. Blocks live in global memory,
 * and the tests free them with DragFinish.
 */
#include "platform/shellapi/drop_block.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/kernel.h"
#include "platform/shellapi/shellapi.h"
#include "platform/shellapi/tests/shell_fixture.h"

namespace platform::shell {
namespace {

// Copies the bytes into a global block without the encoder, so a test can also make blocks the
// encoder would not write. The copy is skipped for an empty vector, whose data pointer may be
// null. The caller frees the block with DragFinish.
HDROP BlockOf(const std::vector<uint8_t>& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(bytes.size()));
  if (!bytes.empty()) std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

TEST(DropBlock, LayoutOfTheShell) {
  // Two paths dropped at (10, -5) outside the client area, written byte by byte.
  const std::vector<uint8_t> bytes = {8,    0,   10, 0,   0xFB, 0xFF, 1,   0,   'C', ':',
                                      '\\', 'A', 0,  'D', ':',  '\\', 'B', 'C', 0,   0};
  // The header is four little-endian words: the offset of the list (8), x (10), y (0xFFFB, which
  // is -5) and 1 for a point outside the client area. The paths follow, each with its zero, and
  // one more zero ends the list.
  const std::vector<std::string> paths = {"C:\\A", "D:\\BC"};
  EXPECT_EQ(EncodeDropBlock(paths, {10, -5}, true), bytes);
  // Eight header bytes and the zero that ends the list.
  EXPECT_EQ(EncodeDropBlock({}, {0, 0}, false).size(), 9u);  // the empty block

  HDROP h = BlockOf(bytes);
  EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), 2u);
  char buffer[256];
  EXPECT_EQ(DragQueryFile(h, 1, buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "D:\\BC");
  EXPECT_EQ(DragQueryFile(h, 1, nullptr, 0), 5u);  // the length needed
  // A buffer of 3 holds two characters and the ending zero, and the result counts only the
  // characters.
  EXPECT_EQ(DragQueryFile(h, 1, buffer, 3), 2u);   // cut to the buffer
  EXPECT_STREQ(buffer, "D:");
  EXPECT_EQ(DragQueryFile(h, 2, buffer, sizeof buffer), 0u);
  POINT pt;
  EXPECT_EQ(DragQueryPoint(h, &pt), FALSE);  // outside the client area
  EXPECT_EQ(pt.x, 10);
  EXPECT_EQ(pt.y, -5);
  DragFinish(h);
  EXPECT_EQ(GlobalSize(h), 0u);  // freed
  EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), 0u);
}

TEST(DropBlock, BuiltBlocksReadBack) {
  // The byte 0xC9 is a letter of Windows-1252, above the ASCII range; it must come back unchanged
  // and count as one character.
  const std::vector<std::string> paths = {"C:\\WINDOWS\\WIN.INI", "D:\\\xC9T\xC9.TXT"};
  HDROP h = BuildDropBlock(paths, {100, 200}, false);
  ASSERT_NE(h, HDROP{0});
  EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), 2u);
  char buffer[256];
  for (UINT i = 0; i < 2; ++i) {
    EXPECT_EQ(DragQueryFile(h, i, buffer, sizeof buffer), paths[i].size());
    EXPECT_EQ(std::string(buffer), paths[i]);
  }
  POINT pt;
  EXPECT_EQ(DragQueryPoint(h, &pt), TRUE);
  EXPECT_EQ(pt.x, 100);
  EXPECT_EQ(pt.y, 200);
  DragFinish(h);
}

// A receiver reads a large drop path by path; each path is what the bytes hold at that moment,
// also when the receiver changed the block between two reads.
TEST(DropBlock, PathsReadOneByOneAreTheBlocksOwnAtEachRead) {
  std::vector<std::string> paths;
  // Numbers from 10000 to 12999 keep each path at 17 characters.
  for (int i = 0; i < 3000; ++i) paths.push_back("C:\\SRC\\F" + std::to_string(10000 + i) + ".DAT");
  HDROP h = BuildDropBlock(paths, {1, 2}, false);
  ASSERT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), paths.size());
  char buffer[256];
  for (UINT i = 0; i < paths.size(); ++i) {
    ASSERT_EQ(DragQueryFile(h, i, buffer, sizeof buffer), paths[i].size());
    ASSERT_EQ(std::string(buffer), paths[i]);
  }
  // The second path is cut in two in place: the list now holds one path more.
  auto* bytes = static_cast<char*>(GlobalLock(h));
  // Start of the second path: 8 header bytes, 17 characters and a zero make offset 26.
  const size_t second = 8 + paths[0].size() + 1;
  // Character 6 of "C:\\SRC\\F10001.DAT" is its second backslash. A zero there leaves "C:\\SRC" (6
  // characters) and "F10001.DAT" (17 - 7 = 10) as two entries.
  bytes[second + 6] = '\0';
  GlobalUnlock(h);
  EXPECT_EQ(DragQueryFile(h, 1, buffer, sizeof buffer), 6u);
  EXPECT_STREQ(buffer, "C:\\SRC");
  EXPECT_EQ(DragQueryFile(h, 2, buffer, sizeof buffer), paths[1].size() - 7);
  // The former third path has moved from index 2 to index 3, so an index or position remembered
  // from the earlier reads would give a wrong answer here.
  EXPECT_EQ(DragQueryFile(h, 3, buffer, sizeof buffer), paths[2].size());
  EXPECT_EQ(std::string(buffer), paths[2]);
  EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), paths.size() + 1);
  DragFinish(h);
}

TEST(DropBlock, MalformedBlocksHoldNoFiles) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* what;
  };
  // Each case breaks one rule of the layout; the parser must refuse the whole block and not return
  // the paths that could still be read.
  const Case cases[] = {
      {{}, "empty"},
      {{8, 0, 0, 0}, "header cut short"},
      {{200, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 0}, "list offset past the end"},
      {{4, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 0}, "list offset inside the header"},
      {{8, 0, 0, 0, 0, 0, 0, 0, 'A', 'B'}, "a path without its zero"},
      {{8, 0, 0, 0, 0, 0, 0, 0, 'A', 0}, "no zero after the last path"},
      {{8, 0, 0, 0, 0, 0, 0, 0}, "no list at all"},
  };
  for (const Case& c : cases) {
    DropContents contents;
    EXPECT_FALSE(ParseDropBlock(c.bytes, contents)) << c.what;
    HDROP h = BlockOf(c.bytes);
    EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), 0u) << c.what;
    // The preset text shows that a refused read writes nothing to the buffer, not even an ending
    // zero.
    char buffer[16] = "unchanged";
    EXPECT_EQ(DragQueryFile(h, 0, buffer, sizeof buffer), 0u) << c.what;
    EXPECT_STREQ(buffer, "unchanged");
    DragFinish(h);
  }
  EXPECT_EQ(DragQueryFile(HDROP{0}, 0xFFFF, nullptr, 0), 0u);
  // A handle that was not allocated here must give 0 files, just like the null handle.
  EXPECT_EQ(DragQueryFile(HDROP{0x7777}, 0xFFFF, nullptr, 0), 0u);
}

using HostDropTest = ShellTest;

TEST_F(HostDropTest, HostPathsBecomeDosPathsOrAreLeftOut) {
  MakeFile("d/Report 2024.txt", "x");
  MakeFile("c/windows/win.ini", "");
  std::string deep = "d";
  // Thirty levels add 320 characters, so this file exists on a drive but its path is very long; it
  // is expected to be left out.
  for (int i = 0; i < 30; ++i) deep += "/level" + std::to_string(i) + "dir";
  MakeDir(deep);
  MakeFile(deep + "/f.txt", "x");

  const std::vector<std::string> host = {Host("d/Report 2024.txt"), "/definitely/not/a/drive",
                                         Host("c/windows/win.ini"), Host(deep + "/f.txt")};
  std::vector<std::string> dos = DropPathsFromHost(host);
  // Of the four host paths the second, outside the drives, and the last, too deep, are dropped.
  // The other two keep their order.
  ASSERT_EQ(dos.size(), 2u);
  EXPECT_EQ(dos[0], Dos("d/Report 2024.txt"));
  EXPECT_EQ(dos[1], "C:\\WINDOWS\\WIN.INI");

  HDROP h = BuildHostDrop(host, {3, 4}, false);
  ASSERT_NE(h, HDROP{0});
  EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), 2u);
  DragFinish(h);
  const std::vector<std::string> outside = {"/definitely/not/a/drive"};
  // When no path is left the result is a null handle, not a block with an empty list, so there is
  // nothing to free.
  EXPECT_EQ(BuildHostDrop(outside, {0, 0}, false), HDROP{0});
}

}  // namespace
}  // namespace platform::shell
