// The machine's clocks on the C++ steady and system clocks.
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

// Reads the steady clock for elapsed milliseconds and the system clock for calendar times, and
// turns a C library time into a CalendarTime. GetClock hands out the clock set with SetClock, or
// else a single machine clock made when first needed. Here the C library's years from 1900 and
// months from 0 are shifted, so 126 and 11 become 2026 and 12.
CalendarTime FromTm(const std::tm& tm, int millisecond) {
  CalendarTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = millisecond;
  t.weekday = tm.tm_wday;
  return t;
}

class MachineClock final : public Clock {
 public:
  MachineClock() : start_(std::chrono::steady_clock::now()) {}

  uint32_t Milliseconds() override {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_).count();
    // Keeps the low 32 bits, so a count of 4294967301 comes out as 5.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
  }

  int64_t CalendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }

  CalendarTime LocalTime() override { return Now(true); }
  CalendarTime UniversalTime() override { return Now(false); }

 private:
  static CalendarTime Now(bool local) {
    // Seconds and milliseconds both come from this one reading, so they belong to the same
    // instant.
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    if (local) {
      // The _r forms fill the caller's structure instead of one shared by the whole process.
      localtime_r(&secs, &tm);
    } else {
      gmtime_r(&secs, &tm);
    }
    return FromTm(tm, ms);
  }

  std::chrono::steady_clock::time_point start_;
};

MachineClock& Machine() {
  // Built on the first call, which is the moment Milliseconds counts from.
  static MachineClock clock;
  return clock;
}

Clock* g_clock = nullptr;

}  // namespace

Clock& GetClock() { return g_clock ? *g_clock : Machine(); }

// Only the pointer is kept, so a clock must be unset before it is destroyed.
void SetClock(Clock* clock) { g_clock = clock; }

std::string DateText(const CalendarTime& t) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A weekday or month out of range prints as question marks instead of reading past its table.
  const char* day = (t.weekday >= 0 && t.weekday < 7) ? kDays[t.weekday] : "???";
  const char* month = (t.month >= 1 && t.month <= 12) ? kMonths[t.month - 1] : "???";
  char text[64];
  // The day is padded with blanks to three places and the time with zeros: day 5 at 3:08:09 gives
  // "Dec  5 03:08:09".
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", day, month, t.day, t.hour,
                t.minute, t.second, t.year);
  return text;
}

}  // namespace platform
