// The frame timer on the platform's millisecond clock.
#include "framework/TavrelTimer.h"

#include "platform/clock.h"

namespace {
uint32_t Now() { return platform::GetClock().Milliseconds(); }
}

TavrelTimer::~TavrelTimer() = default;

void TavrelTimer::Tick() {
  if (Paused) return;
  uint32_t now = Now();
  Elapsed = now - LastTick;
  LastTick = now;
}

void TavrelTimer::Start() {
  StartTime = LastTick = Now();
  Paused = 0;
}

void TavrelTimer::Pause() {
  Paused = 1;
  // Tick does nothing while paused, so without this GetElapsed would go on reporting the last
  // frame's time.
  Elapsed = 0;
  PauseTime = Now();
}

void TavrelTimer::Resume() {
  uint32_t now = Now();
  LastTick = now;
  // Shifts the start by the length of the pause: started at 1000, paused at 5000 and resumed at
  // 7000, StartTime becomes 3000.
  StartTime += now - PauseTime;
  Paused = 0;
}

void TavrelTimer::Clear() {
  StartTime = LastTick = 0;
  Paused = 1;
}
