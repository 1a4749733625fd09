// groupThousands: every byte count the program shows.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/number_text.h"

namespace {

TEST(GroupThousands, PutsACommaBetweenGroupsOfThreeDigitsFromTheRight) {
  const struct {
    int64_t number;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {3500, "3,500"},
      {65536, "65,536"},
      {999999, "999,999"},
      {1000000, "1,000,000"},
      {1234567, "1,234,567"},
      {1000000000, "1,000,000,000"},
      {2147483647, "2,147,483,647"},
      {4294967295LL, "4,294,967,295"},
      // Free space of a large disk, in thousands of bytes and in bytes.
      {70368744177LL, "70,368,744,177"},
      {INT64_MAX, "9,223,372,036,854,775,807"},
      // Negative numbers are written plainly.
      {-5, "-5"},
      {-5000, "-5000"},
      {-2147483648LL, "-2147483648"},
      {INT64_MIN, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_STREQ(groupThousands(c.number), c.text) << c.number;
}

}  // namespace
