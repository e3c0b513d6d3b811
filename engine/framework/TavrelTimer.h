// The frame timer: milliseconds between ticks, paused while the window is inactive.
#pragma once

#include <cstdint>

class TavrelTimer {
 public:
  TavrelTimer() = default;
  virtual void Tick();
  virtual ~TavrelTimer();

  float GetElapsed() const { return static_cast<float>(Elapsed); }
  void Start();
  void Pause();
  void Resume();
  void Clear();

  // Times are the platform clock's milliseconds; differences in unsigned arithmetic, so the
  // clock's wrap-around is harmless.
  uint32_t LastTick = 0;
  uint32_t Elapsed = 0;
  uint32_t StartTime = 0;
  uint32_t PauseTime = 0;
  int32_t Paused = 1;
};
