/*
 * Checks the text wsprintf produces, its return value and its bounds. The first test sends its
 * formats through Format, which writes to a 256-byte array. The second calls wsprintf directly,
 * first with a small array and then with a bare pointer, to reach both limits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel/kernel.h"

namespace {

// The count must equal strlen, so a format that stores a zero byte through %c would fail here.
template <class... A>
std::string Format(const char* format, const A&... args) {
  char buffer[256];
  int n = wsprintf(buffer, format, args...);
  EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
  return buffer;
}

TEST(Wsprintf, WindowsConversions) {
  const char* none = nullptr;
  EXPECT_EQ(Format("%d|%i|%u", -5, 7, -1), "-5|7|4294967295");
  EXPECT_EQ(Format("%x %X %lx", 255, 255, 0x2f5a1c3eL), "ff FF 2f5a1c3e");
  EXPECT_EQ(Format("%lx %d", 0x2f5a1c3eL, 0), "2f5a1c3e 0");
  EXPECT_EQ(Format("%ld, rc=%ld", 1234567L, -2L), "1234567, rc=-2");
  EXPECT_EQ(Format("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]");
  EXPECT_EQ(Format("%2.2d/%02.2d/%02.2d", 3, 7, 94), "03/07/94");
  EXPECT_EQ(Format("[%s][%.3s][%6s][%-6s]", "ab", "abcdef", "ab", "ab"),
            "[ab][abc][    ab][ab    ]");
  EXPECT_EQ(Format("%s", none), "(null)");
  EXPECT_EQ(Format("%c%c", 'o', 'k'), "ok");
  EXPECT_EQ(Format("%d%% Complete", 50), "50% Complete");
  EXPECT_EQ(Format("%#x %#X %#x", 255, 255, 0), "0xff 0XFF 0");
  EXPECT_EQ(Format("%s lpFaces->hbitfont = %X", "Arial", static_cast<HBITMAP>(0x2A)),
            "Arial lpFaces->hbitfont = 2A");
  EXPECT_EQ(Format("Created on:%2.2d/%02.2d/%02.2d At %2.2d:%02.2d %cm  %s Bytes", 12, 5, 94, 9, 3,
                   'p', "1,024"),
            "Created on:12/05/94 At 09:03 pm  1,024 Bytes");
  // Wrong or missing arguments write nothing for their conversion; unknown letters stand.
  EXPECT_EQ(Format("[%s][%d][%d]", 5, "x", 1), "[][][1]");
  EXPECT_EQ(Format("%d %d", 1), "1 ");
  // The letter q stands for itself, and the lone '%' at the end stops the formatting.
  EXPECT_EQ(Format("%q%"), "q");
}

TEST(Wsprintf, NeverWritesPastTheBufferOrTheWindowsLimit) {
  std::string longText(3000, 'x');
  // The guard follows the buffer directly, so a write past the end would change its G bytes.
  struct {
    char buffer[16];
    char guard[16];
  } small;
  std::memset(small.guard, 'G', sizeof small.guard);
  EXPECT_EQ(wsprintf(small.buffer, "%s%s", longText.c_str(), "tail"), 15);
  EXPECT_EQ(small.buffer[15], '\0');
  EXPECT_EQ(std::string(small.guard, 16), std::string(16, 'G'));

  std::string big(2048, 'Z');
  // A pointer carries no array size, so the 1024-byte limit applies: 1023 characters, the zero at
  // index 1023, and index 1024 untouched.
  char* pointer = big.data();
  EXPECT_EQ(wsprintf(pointer, "%s", longText.c_str()), 1023);
  EXPECT_EQ(big[1023], '\0');
  EXPECT_EQ(big[1024], 'Z');
  EXPECT_EQ(wsprintf(pointer, "%2000d", 1), 1023);
}

}  // namespace
