// The replay's clock and cursor, and the machine set up for a replay.
#include "ReplayMachine.h"

#include <cstdlib>
#include <ctime>

#include "platform/graphics_device.h"
#include "platform/sound.h"

namespace {
// Every replay starts on Thursday 1 January 2026 at 12:00:00 (the local time is taken as UTC):
// the start-up seed and the logs' headers are the same on every run.
constexpr int64_t kCalendarSeconds = 1767268800;
}  // namespace

int64_t ReplayClock::CalendarSeconds() { return kCalendarSeconds + milliseconds / 1000; }

platform::CalendarTime ReplayClock::LocalTime() {
  const time_t now = static_cast<time_t>(CalendarSeconds());
  std::tm fields{};
  gmtime_r(&now, &fields);
  platform::CalendarTime t;
  t.year = fields.tm_year + 1900;
  t.month = fields.tm_mon + 1;
  t.day = fields.tm_mday;
  t.hour = fields.tm_hour;
  t.minute = fields.tm_min;
  t.second = fields.tm_sec;
  t.millisecond = static_cast<int>(milliseconds % 1000);
  t.weekday = fields.tm_wday;
  return t;
}

void ReplayWindowSystem::SetCursorPos(int x, int y) {
  const platform::Rect r = machine_.WindowRect(window_);
  x_ = x - r.left;
  y_ = y - r.top;
}

bool ReplayWindowSystem::GetCursorPos(int* x, int* y) {
  const platform::Rect r = machine_.WindowRect(window_);
  *x = r.left + x_;
  *y = r.top + y_;
  return true;
}

void UseReplayMachine(ReplayClock* clock, platform::FakeInputSystem* input) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  platform::SetPresentPacing(false);
  platform::SetClock(clock);
  platform::SetSoundDeviceOpener([] { return platform::CreateSilentSoundDevice(); });
  input->pads_available = false;
  platform::SetInputSystem(input);
}
