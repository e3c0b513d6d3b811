// The machine's clocks: a millisecond counter for frame timing and the calendar clock.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A broken-down calendar time.
struct CalendarTime {
  int year = 1970;
  int month = 1;       // 1..12
  int day = 1;         // 1..31
  int hour = 0;        // 0..23
  int minute = 0;      // 0..59
  int second = 0;      // 0..59
  int millisecond = 0; // 0..999
  int weekday = 4;     // 0 Sunday .. 6 Saturday
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the program started. Unsigned 32-bit: it wraps after about 49.7 days,
  // so callers take differences in unsigned arithmetic.
  virtual uint32_t Milliseconds() = 0;
  // Seconds since 1970-01-01 UTC, as the C library's time(0).
  virtual int64_t CalendarSeconds() = 0;
  // The calendar time now, in local time and in UTC.
  virtual CalendarTime LocalTime() = 0;
  virtual CalendarTime UniversalTime() = 0;
};

// The clock the program uses: the machine's, unless a test set another. Not owned.
Clock& GetClock();
// Replaces the clock; null restores the machine's.
void SetClock(Clock* clock);

// The C library's 25-character date text of a time: "Sat Dec 19 03:38:40 2026\n".
std::string DateText(const CalendarTime& time);

}  // namespace platform
