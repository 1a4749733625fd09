/*
 * Registers functions under a module name, an ordinal and an export name, then looks them up
 * through the calls a program would use. Registration is checked for clashes as well as success.
 * The other test covers the module that stands for the running program, whose name comes from its
 * executable. Both begin by resetting the kernel state.
 */
#include "platform/kernel/modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/services.h"

namespace {

// Shows that the pointer from GetProcAddress really reaches the stub.
int calls = 0;
void EndMenuStub() {
  ++calls;
}
int OtherExport(int x) {
  return x + 1;
}

TEST(Modules, FindsExportsByOrdinalAndName) {
  platform::ResetKernelForTests();
  ASSERT_TRUE(platform::RegisterModuleExport("USER", 187, "EndMenu", &EndMenuStub));
  ASSERT_TRUE(platform::RegisterModuleExport("user", 188, "Other", &OtherExport));
  HMODULE user = GetModuleHandle("USER");
  ASSERT_NE(static_cast<WORD>(user), 0);
  // Letter case, the .EXE ending and a leading directory do not count in the match.
  for (LPCSTR name : {"user", "USER.EXE", "C:\\WINDOWS\\SYSTEM\\User.exe"}) {
    EXPECT_EQ(GetModuleHandle(name), user) << name;
  }
  FARPROC end = GetProcAddress(user, MAKEINTRESOURCE(187));
  ASSERT_NE(end, nullptr);
  end();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GetProcAddress(user, "ENDMENU"), end);
  // FARPROC carries no argument list, so the pointer is cast back to the registered function's own
  // type before the call.
  auto other = reinterpret_cast<int (*)(int)>(GetProcAddress(user, MAKEINTRESOURCE(188)));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other(41), 42);

  EXPECT_EQ(GetProcAddress(user, MAKEINTRESOURCE(999)), nullptr);
  EXPECT_EQ(GetProcAddress(user, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetProcAddress(HMODULE{0}, MAKEINTRESOURCE(187)), nullptr);
  EXPECT_EQ(static_cast<WORD>(GetModuleHandle("GDI")), 0);
  EXPECT_EQ(static_cast<WORD>(GetModuleHandle(nullptr)), 0);
  // An ordinal or name taken by another function stays with the first.
  EXPECT_FALSE(platform::RegisterModuleExport("USER", 187, "Else", &OtherExport));
  EXPECT_FALSE(platform::RegisterModuleExport("USER", 300, "endmenu", &OtherExport));
  // Repeating a registration with the same function succeeds; only a different function is
  // refused.
  EXPECT_TRUE(platform::RegisterModuleExport("USER", 187, "EndMenu", &EndMenuStub));
  // The clash on the name also kept ordinal 300 from being added.
  EXPECT_EQ(GetProcAddress(user, MAKEINTRESOURCE(300)), nullptr);
}

TEST(Modules, ProgramModuleIsNamedAfterTheExecutable) {
  platform::ResetKernelForTests();
  HINSTANCE program = platform::ProgramModule();
  ASSERT_NE(static_cast<WORD>(program), 0);
  EXPECT_EQ(platform::ProgramModule(), program);
  std::string name = std::filesystem::read_symlink("/proc/self/exe").stem().string();
  EXPECT_EQ(platform::ModuleName(program), platform::AnsiFoldCase(name));
  EXPECT_EQ(GetModuleHandle(name.c_str()), program);
}

}  // namespace
