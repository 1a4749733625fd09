/*
 * Converts between host times and packed DOS date and time words, going through the C library's
 * local time in both directions. Times outside the years the date word can hold are clamped when
 * packing, and field values that name no real date or time are refused when unpacking.
 */
#include "platform/dos/dos_time.h"

namespace platform::dos {

DosDateTime ToDosDateTime(time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {0x21, 0};  // 1 January 1980
  int year = local.tm_year + 1900;
  if (year < 1980) return {static_cast<uint16_t>((1 << 5) | 1), 0};
  if (year > 2107) {
    return {static_cast<uint16_t>((127 << 9) | (12 << 5) | 31),
            static_cast<uint16_t>((23 << 11) | (59 << 5) | 29)};
  }
  DosDateTime out;
  // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 0x586F.
  out.date =
      static_cast<uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  // Second 60 would pack as 30, which FromDosDateTime refuses.
  int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  out.time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (seconds / 2));
  return out;
}

uint64_t WrittenStamp(const struct stat& st) {
  return static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000u +
         static_cast<uint64_t>(st.st_mtim.tv_nsec);
}

bool FromDosDateTime(uint16_t date, uint16_t time, time_t& when) {
  int day = date & 0x1F;
  int month = (date >> 5) & 0x0F;
  int year = 1980 + (date >> 9);
  int seconds = (time & 0x1F) * 2;
  int minute = (time >> 5) & 0x3F;
  int hour = time >> 11;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked first because it indexes kDays.
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return false;
  if (hour > 23 || minute > 59 || seconds > 58) return false;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = seconds;
  // Lets mktime decide whether daylight saving applies.
  local.tm_isdst = -1;
  when = mktime(&local);
  return when != static_cast<time_t>(-1);
}

}  // namespace platform::dos
