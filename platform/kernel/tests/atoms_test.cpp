/*
 * Drives the global atom table through the API calls and checks how names are counted, found,
 * limited in length and rerouted to a hook. The table outlives a single test, so the fixture
 * resets the kernel before and after each one. That is why a test can expect a particular atom
 * number.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/services.h"

namespace {

class GlobalAtoms : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetKernelForTests(); }
  void TearDown() override { platform::ResetKernelForTests(); }
};

std::string NameOf(ATOM atom) {
  char buffer[256] = "";
  GlobalGetAtomName(atom, buffer, sizeof buffer);
  return buffer;
}

TEST_F(GlobalAtoms, OneNameOneAtomCountedAndFreedAtItsLastDelete) {
  ATOM a = GlobalAddAtom("D:\\DOCS");
  ASSERT_GE(a, 0xC000);
  EXPECT_EQ(GlobalAddAtom("d:\\docs"), a);  // without regard to case
  EXPECT_EQ(NameOf(a), "D:\\DOCS");         // the first spelling stays
  EXPECT_EQ(GlobalFindAtom("D:\\Docs"), a);
  EXPECT_NE(GlobalAddAtom("E:\\"), a);

  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(NameOf(a), "D:\\DOCS");  // added twice, so still there
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalGetAtomName(a, nullptr, 0), 0u);
  EXPECT_EQ(GlobalFindAtom("D:\\DOCS"), 0);
  EXPECT_EQ(GlobalDeleteAtom(a), a);    // no such atom any more
  // "E:\" still holds its own number, so getting a again shows that the freed number is reused.
  EXPECT_EQ(GlobalAddAtom("C:\\"), a);  // its number is free again
}

TEST_F(GlobalAtoms, BadNamesGetNoAtomAndNamesAreCutToTheBuffer) {
  EXPECT_EQ(GlobalAddAtom(nullptr), 0);
  EXPECT_EQ(GlobalAddAtom(""), 0);
  EXPECT_EQ(GlobalAddAtom(std::string(256, 'A').c_str()), 0);
  ATOM longest = GlobalAddAtom(std::string(255, 'A').c_str());
  EXPECT_NE(longest, 0);
  char small[4];
  EXPECT_EQ(GlobalGetAtomName(longest, small, sizeof small), 3u);
  EXPECT_STREQ(small, "AAA");
}

TEST_F(GlobalAtoms, ASecondInstanceAddsThroughItsHookOnly) {
  std::string sent;
  platform::SetForeignAtomAdder([&](const std::string& name) {
    sent = name;
    return ATOM{0xC123};
  });
  EXPECT_EQ(GlobalAddAtom("D:\\DOCS"), 0xC123);
  EXPECT_EQ(sent, "D:\\DOCS");
  EXPECT_EQ(GlobalFindAtom("D:\\DOCS"), 0);  // nothing was added here
  // The hook refers to the local sent, so it is removed before that goes out of scope.
  platform::SetForeignAtomAdder({});
  // This is the first number of a fresh table: the hooked add used none up here.
  EXPECT_EQ(GlobalAddAtom("D:\\DOCS"), 0xC000);
}

}  // namespace
