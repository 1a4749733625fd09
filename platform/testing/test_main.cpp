// The main of every test executable: a home of its own, then the test cases.
#include <gtest/gtest.h>

#include "platform/testing/isolated_home.h"

int main(int argc, char** argv) {
  platform::testing::IsolateHome();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
