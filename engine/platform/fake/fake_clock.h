// A clock a test sets by hand.
#pragma once

#include "platform/clock.h"

namespace platform {

class FakeClock final : public Clock {
 public:
  uint32_t Milliseconds() override { return milliseconds; }
  int64_t CalendarSeconds() override { return calendar_seconds; }
  CalendarTime LocalTime() override { return local; }
  CalendarTime UniversalTime() override { return universal; }

  void Advance(uint32_t ms) { milliseconds += ms; }

  uint32_t milliseconds = 0;
  int64_t calendar_seconds = 0;
  CalendarTime local;
  CalendarTime universal;
};

// Installs a fake clock for the life of a scope.
class ScopedFakeClock {
 public:
  ScopedFakeClock() { SetClock(&clock); }
  ~ScopedFakeClock() { SetClock(nullptr); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
  FakeClock clock;
};

}  // namespace platform
