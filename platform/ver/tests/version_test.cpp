/*
 * Checks that the version numbers put into a program file come back through the VER calls, and
 * that damaged data is refused. The builders assemble 16-bit and 32-bit version blocks byte by
 * byte; the fixture wraps them in small NE and PE files on an emulated drive and asks for them by
 * DOS path. Other tests hand blocks and ELF bytes straight to the parsers, using this test
 * program's own file as the ELF sample. The patches and cuts rely on the exact layout the builders
 * produce, so the two must change together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/dos/host_paths.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "platform/shellapi/tests/shell_fixture.h"
#include "platform/ver/ver.h"
#include "platform/ver/version_resource.h"

namespace {

using namespace platform::testing;

// Thirteen words, 52 bytes: signature, structure version, the two halves of the file version, and
// nine fields left at zero.
std::vector<uint8_t> FixedInfo(uint32_t ms, uint32_t ls) {
  std::vector<uint8_t> b;
  Put32(b, VS_FFI_SIGNATURE);
  Put32(b, VS_FFI_STRUCVERSION);
  Put32(b, ms);
  Put32(b, ls);
  for (int i = 0; i < 9; ++i) Put32(b, 0);
  return b;
}

// The 16-bit block of an NE resource: lengths, the key in single bytes, the fixed information
// and a child block after it.
std::vector<uint8_t> Block16(uint32_t ms, uint32_t ls) {
  // Room for the two length words, which are filled in at the end. With the 16 bytes of the key
  // and its zero, the fixed information starts at 20, already on a 4-byte boundary.
  std::vector<uint8_t> b(4, 0);
  for (char c : std::string("VS_VERSION_INFO")) b.push_back(uint8_t(c));
  b.push_back(0);
  std::vector<uint8_t> info = FixedInfo(ms, ls);
  b.insert(b.end(), info.begin(), info.end());
  // A child with no value: 4 bytes of lengths and 8 of key make its length of 12. The whole block
  // comes to 20 + 52 + 12 = 84 bytes.
  const uint8_t child[] = {12, 0, 0, 0, 'V', 'a', 'r', 'F', 'i', 'l', 'e', 0};
  b.insert(b.end(), std::begin(child), std::end(child));
  Set16(b, 0, uint32_t(b.size()));
  Set16(b, 2, 52);
  return b;
}

// The 32-bit block of a PE resource: lengths, type, the key in UTF-16, padding, fixed info.
std::vector<uint8_t> Block32(uint32_t ms, uint32_t ls) {
  // Three words of head, 32 bytes of key with its zero and 2 of padding put the fixed information
  // at 40.
  std::vector<uint8_t> b(6, 0);
  for (char c : std::string("VS_VERSION_INFO")) Put16(b, uint8_t(c));
  Put16(b, 0);
  Put16(b, 0);  // to a 4-byte boundary
  std::vector<uint8_t> info = FixedInfo(ms, ls);
  b.insert(b.end(), info.begin(), info.end());
  Set16(b, 0, uint32_t(b.size()));
  Set16(b, 2, 52);
  return b;
}

std::string SelfPath() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, size_t(n)) : std::string();
}

// E: is the directory of this test program, which the build gave the version 3.14.15.92.
class VersionTest : public ShellTest {
 protected:
  std::string MoreDrives() const override {
    return "[E]\nroot = " + std::filesystem::path(SelfPath()).parent_path().string() + "\n";
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    MakeFile(relative, std::string(bytes.begin(), bytes.end()));
  }
  // The file version of a DOS path through the API, or "" with a reason.
  std::string Version(const std::string& dos) {
    // Starts at 99 so that the check below notices if the call fails to set it to 0.
    DWORD handle = 99;
    DWORD size = GetFileVersionInfoSize(dos.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    if (size == 0) return "none";
    std::vector<uint8_t> block(size);
    if (!GetFileVersionInfo(dos.c_str(), 0, size, block.data())) return "unable";
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(block.data(), "\\", &value, &length)) return "no fixed info";
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
    return std::to_string(info->dwFileVersionMS >> 16) + "." +
           std::to_string(info->dwFileVersionMS & 0xFFFF) + "." +
           std::to_string(info->dwFileVersionLS >> 16) + "." +
           std::to_string(info->dwFileVersionLS & 0xFFFF);
  }
};

TEST_F(VersionTest, NePeAndOwnProgram) {
  Write("d/old.exe", BuildNe({{16, 1, Block16(0x00030000, 0x000A0002)}}, "Old Program"));
  // The resource of type 3 ahead of the version, type 16, makes the reader pass over another type.
  // 0x1DB1 is 7601 and 0x0106 is 262, hence the expected 6.1.7601.262.
  Write("d/new.exe", BuildPe({{3, 1, {1, 2, 3}}, {16, 1, Block32(0x00060001, 0x1DB10106)}}));
  Write("d/plain.exe", BuildNe({}, "No version"));
  MakeFile("d/text.txt", "hello");
  EXPECT_EQ(Version("D:\\OLD.EXE"), "3.0.10.2");
  EXPECT_EQ(Version("D:\\NEW.EXE"), "6.1.7601.262");
  EXPECT_EQ(Version("D:\\PLAIN.EXE"), "none");
  EXPECT_EQ(Version("D:\\TEXT.TXT"), "none");
  EXPECT_EQ(Version("D:\\MISSING.EXE"), "none");

  std::string self;
  ASSERT_EQ(platform::dos::HostToDosPath(SelfPath(), self), 0);
  EXPECT_EQ(Version(self), "3.14.15.92");
}

TEST_F(VersionTest, ACutCopyOfTheBlockIsNeverReadPastItsEnd) {
  Write("d/old.exe", BuildNe({{16, 1, Block16(0x00030000, 0x000A0002)}}, "Old Program"));
  // 40 bytes reach into the fixed information, which runs from 20 to 72. The shortened length word
  // has to make the query fail, although more bytes were stated in the file.
  std::vector<uint8_t> block(40, 0xEE);
  ASSERT_TRUE(GetFileVersionInfo("D:\\OLD.EXE", 0, 40, block.data()));
  void* value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValue(block.data(), "\\", &value, &length));
  // A buffer larger than the block is fine: the copy stops at the block's own end.
  std::vector<uint8_t> whole(200);
  ASSERT_TRUE(GetFileVersionInfo("D:\\OLD.EXE", 0, 200, whole.data()));
  EXPECT_TRUE(VerQueryValue(whole.data(), "\\", &value, &length));
  EXPECT_FALSE(
      VerQueryValue(whole.data(), "\\StringFileInfo\\040904E4\\FileVersion", &value, &length));
}

TEST(VersionBlock, HostileBlocksAndFiles) {
  size_t offset = 0;
  ASSERT_TRUE(platform::ver::FindFixedInfo(Block16(1, 2), offset));
  EXPECT_EQ(offset, 20u);
  ASSERT_TRUE(platform::ver::FindFixedInfo(Block32(1, 2), offset));
  EXPECT_EQ(offset, 40u);
  struct Patch {
    size_t at;
    uint32_t value;
    const char* what;
  };
  // Each patch breaks one field of a good block: the total length, the value length, the signature
  // at 20, or the fifth letter of the key, which starts at 4.
  const Patch patches[] = {
      {0, 0xFFFF, "block length past the end"},
      {2, 10, "value shorter than the fixed information"},
      {20, 0x12345678, "wrong signature"},
      {8, 'X', "another key"},
  };
  for (const Patch& p : patches) {
    std::vector<uint8_t> b = Block16(1, 2);
    // The signature is a 32-bit field; the other patches write 16 bits.
    p.at == 20 ? Set32(b, p.at, p.value) : Set16(b, p.at, p.value);
    EXPECT_FALSE(platform::ver::FindFixedInfo(b, offset)) << p.what;
  }
  std::vector<uint8_t> b = Block16(1, 2);
  // The fixed information ends at 20 + 52 = 72, so any shorter piece must be refused, even an
  // empty one.
  for (size_t n = 0; n < 72; ++n) {
    std::vector<uint8_t> cut(b.begin(), b.begin() + n);
    EXPECT_FALSE(platform::ver::FindFixedInfo(cut, offset)) << n;
  }

  // Our own program file, whole, cut, and with its section table moved out of the file.
  std::ifstream in(SelfPath(), std::ios::binary);
  std::vector<uint8_t> self((std::istreambuf_iterator<char>(in)), {});
  VS_FIXEDFILEINFO info;
  ASSERT_TRUE(platform::ver::ReadElfVersion(self, info));
  EXPECT_EQ(info.dwFileVersionMS, (3u << 16) | 14);
  // The section headers lie near the end of the file, so the first half no longer holds them.
  std::vector<uint8_t> cut(self.begin(), self.begin() + self.size() / 2);
  EXPECT_FALSE(platform::ver::ReadElfVersion(cut, info));
  std::vector<uint8_t> moved = self;
  // In a 64-bit ELF header the section table's offset is the 8 bytes at 0x28. The two halves make
  // 0x7FFFFFFFFFFFFF00, far outside the file.
  Set32(moved, 0x28, 0xFFFFFF00);
  Set32(moved, 0x2C, 0x7FFFFFFF);
  EXPECT_FALSE(platform::ver::ReadElfVersion(moved, info));
  std::vector<uint8_t> block;
  // Two bytes that begin like a program, with no header behind them.
  EXPECT_FALSE(platform::ver::ReadVersionBlock(std::vector<uint8_t>{'M', 'Z'}, block));
}

}  // namespace
