// DOS date and time words and host times, in local time.
//
// date = (year - 1980) << 9 | month << 5 | day, time = hour << 11 | minute << 5 | seconds / 2.
// Host times before 1980 show as 1 January 1980 00:00:00, after 2107 as 31 December 2107
// 23:59:58; odd seconds round down.
#pragma once

#include <cstdint>
#include <ctime>

#include <sys/stat.h>

namespace platform::dos {

struct DosDateTime {
  uint16_t date = 0;
  uint16_t time = 0;
};

DosDateTime ToDosDateTime(time_t when);

// The last write of a host file in nanoseconds since 1970, as file identities carry it.
uint64_t WrittenStamp(const struct stat& st);

// False for words that name no moment (month 13, day 0, hour 24, minute 60, seconds 60...).
// A local time that does not exist (skipped by a clock change) comes out an hour off, as
// mktime normalises it.
bool FromDosDateTime(uint16_t date, uint16_t time, time_t& when);

}  // namespace platform::dos
