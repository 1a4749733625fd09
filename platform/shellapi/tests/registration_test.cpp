/*
 * Tests the registration database both through the Reg calls and through its text file, regdb.txt
 * in the Windows directory. The tests move between the two sides: a change made by a call is
 * looked up in the file, a change made in the file is looked up by a call, and a failed write has
 * to leave both as they were. Query folds status and value into one string, so one comparison
 * covers both. The last test works on the file format alone, through FormatRegFile and
 * ParseRegFile.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/shellapi/registration_db.h"
#include "platform/shellapi/shell_state.h"
#include "platform/shellapi/shellapi.h"
#include "platform/shellapi/tests/shell_fixture.h"

namespace platform::shell {
namespace {

using RegistrationTest = ShellTest;

// Returns the value, or the status in angle brackets on failure. A key without a value gives ""
// and a missing key gives "<2>", so the two cannot be confused.
std::string Query(HKEY key, const char* sub, LONG* status = nullptr) {
  char value[256] = "";
  // The size goes in as the room in the buffer, terminating NUL included, and comes back as the
  // size of the value.
  LONG size = sizeof value;
  LONG rc = RegQueryValue(key, sub, value, &size);
  if (status) *status = rc;
  return rc == ERROR_SUCCESS ? value : "<" + std::to_string(rc) + ">";
}

TEST_F(RegistrationTest, KeysValuesAndTheFile) {
  // The count 7 is the length of "txtfile"; the later calls pass 0 and still store their whole
  // text.
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "txtfile", 7), ERROR_SUCCESS);
  HKEY open = HKEY{0};
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "txtfile\\shell\\open", &open), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValue(open, "command", REG_SZ, "notepad.exe %1", 0), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(open), ERROR_SUCCESS);
  // The key already exists as a parent of the path created above, so this gives it a value instead
  // of adding a second key in capitals.
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "TXTFILE", REG_SZ, "Text Document", 0), ERROR_SUCCESS);

  // Names match without regard to case; the first spelling stays.
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, ".TXT"), "txtfile");
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "TxtFile\\Shell\\Open\\Command"), "notepad.exe %1");
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "txtfile\\shell"), "");  // a key without a value
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "nothing"), "<2>");
  // shell and open have no values and get no lines of their own, since the line of the command key
  // below them already implies them.
  EXPECT_EQ(Contents("c/windows/regdb.txt"),
            "REGEDIT\r\n"
            "HKEY_CLASSES_ROOT\\.txt = txtfile\r\n"
            "HKEY_CLASSES_ROOT\\txtfile = Text Document\r\n"
            "HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command = notepad.exe %1\r\n");

  // A fresh process reads the same back.
  ResetShellForTests();
  // The reset drops what is held in memory, so this answer can only come from the file.
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "txtfile\\shell\\open\\command"), "notepad.exe %1");

  char name[64];
  EXPECT_EQ(RegEnumKey(HKEY_CLASSES_ROOT, 0, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, ".txt");
  EXPECT_EQ(RegEnumKey(HKEY_CLASSES_ROOT, 1, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "txtfile");
  EXPECT_EQ(RegEnumKey(HKEY_CLASSES_ROOT, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
  // "txtfile" needs 8 bytes with its NUL, so a buffer of 4 is refused.
  EXPECT_EQ(RegEnumKey(HKEY_CLASSES_ROOT, 1, name, 4), ERROR_MORE_DATA);
}

TEST_F(RegistrationTest, OpenDeleteAndBadHandles) {
  HKEY key;
  EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "missing", &key), ERROR_BADKEY);
  // A failed open sets the handle to zero, so the caller is not left with an uninitialized one.
  EXPECT_EQ(key, HKEY{0});
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "a\\b\\c", REG_SZ, "deep", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "a\\b", &key), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "c"), "deep");
  // A null subkey asks for the value of the key itself; a\b was only made on the way to c and has
  // none.
  EXPECT_EQ(Query(key, nullptr), "");

  // Deleting takes the subkeys; the handle to the deleted key then fails cleanly.
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "a"), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "a\\b\\c"), "<2>");
  EXPECT_EQ(Query(key, "c"), "<2>");
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "a"), ERROR_BADKEY);
  // The handle outlives its key and still has to be closed: the first close succeeds, the second
  // finds no such handle.
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_BADKEY);
  EXPECT_EQ(Query(HKEY{0x4242}, "x"), "<2>");

  const std::string tooLong(300, 'x');
  // An empty part in the middle, at the front or at the end makes a path invalid, and so does a
  // part of 300 characters.
  for (const char* path : {"a\\\\b", "\\a", "a\\", tooLong.c_str()}) {
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, path, REG_SZ, "v", 0), ERROR_BADKEY) << path;
  }
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "x", 3, "v", 0), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, ""), ERROR_BADKEY);  // never the root

  // A value longer than the buffer is cut and said to be.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "long", REG_SZ, "0123456789", 0), ERROR_SUCCESS);
  char small[5];
  LONG size = sizeof small;
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "long", small, &size), ERROR_MORE_DATA);
  EXPECT_STREQ(small, "0123");
  // The size reported is the full one, ten characters and the NUL, although only four characters
  // fit. The null buffer below asks for that size alone.
  EXPECT_EQ(size, 11);
  size = 0;
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "long", nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 11);
}

TEST_F(RegistrationTest, FileChangedByOthersIsReadAgain) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".doc", REG_SZ, "old", 0), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, ".doc"), "old");
  MakeFile("c/windows/regdb.txt",
           "REGEDIT\n; edited by hand\nHKEY_CLASSES_ROOT\\.doc = new\nsomething else\n");
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, ".doc"), "new");
  // A change keeps the lines that are not keys.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".wri", REG_SZ, "write", 0), ERROR_SUCCESS);
  // Rewriting puts the keys first and the other lines after them, and turns the line ends into CR
  // LF.
  EXPECT_EQ(Contents("c/windows/regdb.txt"),
            "REGEDIT\r\nHKEY_CLASSES_ROOT\\.doc = new\r\nHKEY_CLASSES_ROOT\\.wri = write\r\n"
            "; edited by hand\r\nsomething else\r\n");
}

TEST_F(RegistrationTest, FailedWritesChangeNothing) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "txtfile", 0), ERROR_SUCCESS);
  const std::string before = Contents("c/windows/regdb.txt");
  // The temporary file's name taken by a directory: the replacement cannot be written, even
  // for a user who may write anywhere.
  MakeDir("c/windows/regdb.txt.tmp" + std::to_string(getpid()));
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "other", 0), ERROR_CANTWRITE);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, ".txt"), ERROR_CANTWRITE);
  HKEY key;
  EXPECT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "new", &key), ERROR_CANTWRITE);
  // The change must be undone in memory too, not just be missing from the file.
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, ".txt"), "txtfile");
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "new"), "<2>");
  EXPECT_EQ(Contents("c/windows/regdb.txt"), before);

  // A database that cannot be read is never written over.
  std::filesystem::remove_all(Host("c/windows/regdb.txt.tmp" + std::to_string(getpid())));
  std::filesystem::remove(Host("c/windows/regdb.txt"));
  MakeDir("c/windows/regdb.txt");
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "other", 0), ERROR_CANTREAD);
  EXPECT_TRUE(std::filesystem::is_directory(Host("c/windows/regdb.txt")));
}

TEST(RegFile, EscapesRoundTrip) {
  RegFile file;
  // Children are stored under the name in capitals, which makes lookups ignore case; the spelling
  // to write out is kept in name.
  RegKey& key = file.root.children["A=B "];
  key.name = "a=b ";
  // A percent sign is escaped only where two hex digits follow, as it would otherwise be read back
  // as an escape: %41 becomes %2541, while "%1 " and "100% " stay as they are.
  key.value = "line\r\nbreak %1 %41 100% \x7F";
  RegKey& plain = file.root.children["PLAIN"];
  plain.name = "plain";
  file.keptLines = {"; note"};
  std::string text = FormatRegFile(file);
  EXPECT_EQ(text,
            "REGEDIT\r\n"
            "HKEY_CLASSES_ROOT\\a%3Db%20 = line%0D%0Abreak %1 %2541 100% %7F\r\n"
            "HKEY_CLASSES_ROOT\\plain\r\n"
            "; note\r\n");
  RegFile back = ParseRegFile(text);
  ASSERT_EQ(back.root.children.size(), 2u);
  EXPECT_EQ(back.root.children["A=B "].name, "a=b ");
  EXPECT_EQ(back.root.children["A=B "].value, key.value);
  EXPECT_EQ(back.root.children["PLAIN"].value, "");
  EXPECT_EQ(back.keptLines, file.keptLines);
}

}  // namespace
}  // namespace platform::shell
