// The frame timer.
#include <gtest/gtest.h>

#include "framework/TavrelTimer.h"
#include "platform/fake/fake_clock.h"

namespace {

TEST(TavrelTimer, TicksMeasureTheTimeBetweenThemAndNothingWhilePaused) {
  platform::ScopedFakeClock fake;
  fake.clock.milliseconds = 1000;
  TavrelTimer t;
  t.Tick();  // paused after construction
  EXPECT_EQ(t.Elapsed, 0u);
  t.Start();
  t.Tick();
  EXPECT_EQ(t.GetElapsed(), 0.0f);  // start and tick at once
  fake.clock.Advance(16);
  t.Tick();
  EXPECT_EQ(t.GetElapsed(), 16.0f);

  t.Pause();
  EXPECT_EQ(t.Elapsed, 0u);
  fake.clock.Advance(5000);
  t.Tick();
  EXPECT_EQ(t.Elapsed, 0u);
  t.Resume();
  EXPECT_EQ(t.StartTime, 1000u + 5000u);  // moved forward by the paused span
  fake.clock.Advance(7);
  t.Tick();
  EXPECT_EQ(t.GetElapsed(), 7.0f);  // the pause never shows as one long frame
}

TEST(TavrelTimer, TheClockWrappingAroundIsHarmless) {
  platform::ScopedFakeClock fake;
  fake.clock.milliseconds = 0xFFFFFFF0u;
  TavrelTimer t;
  t.Start();
  fake.clock.Advance(0x20);  // wraps to 0x10
  t.Tick();
  EXPECT_EQ(t.Elapsed, 0x20u);
}

TEST(TavrelTimer, ClearStopsIt) {
  platform::ScopedFakeClock fake;
  TavrelTimer t;
  t.Start();
  t.Clear();
  EXPECT_EQ(t.Paused, 1);
  EXPECT_EQ(t.StartTime, 0u);
  EXPECT_EQ(t.LastTick, 0u);
}

}  // namespace
