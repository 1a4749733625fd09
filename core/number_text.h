// The texts of numbers that every room shows: byte counts with thousands separators.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// The decimal text of the number with a comma between groups of three digits ("1,234,567");
// numbers below 1000 and negative numbers are written plainly. The text lives in one
// program-wide buffer that the next call overwrites. Byte counts are taken in 64 bits because a
// directory's sizes and a drive's free space both pass what 32 bits hold.
LPCSTR groupThousands(int64_t number);
