// The clocks and the random generator.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/fake/fake_clock.h"
#include "platform/random.h"

namespace {

TEST(Random, IsTheClassicRunTimeSequence) {
  platform::Srand(1);
  // The first numbers of the classic generator with seed 1.
  EXPECT_EQ(platform::Rand(), 41);
  EXPECT_EQ(platform::Rand(), 18467);
  EXPECT_EQ(platform::Rand(), 6334);
  // Seeding again with the same number must restart the sequence, whatever was drawn in between.
  platform::Srand(15);
  int a = platform::Rand();
  platform::Srand(15);
  EXPECT_EQ(platform::Rand(), a);
  for (int i = 0; i < 10000; ++i) {
    int r = platform::Rand();
    // Both ends of the range are allowed: 0 and kRandMax itself.
    ASSERT_GE(r, 0);
    ASSERT_LE(r, platform::kRandMax);
  }
}

TEST(Clock, DateTextHasTheCLibraryForm) {
  platform::CalendarTime t;
  t.year = 2026;
  t.month = 12;
  t.day = 5;
  t.hour = 3;
  t.minute = 8;
  t.second = 9;
  t.weekday = 6;
  // The day is padded with a blank and the time with zeros; months count from 1 and weekday 6 is
  // Saturday. That makes 24 characters and the newline, 25 in all.
  EXPECT_EQ(platform::DateText(t), "Sat Dec  5 03:08:09 2026\n");
  EXPECT_EQ(platform::DateText(t).size(), 25u);
}

TEST(Clock, TheFakeReplacesTheMachineClock) {
  uint32_t before = platform::GetClock().Milliseconds();
  {
    platform::ScopedFakeClock fake;
    fake.clock.milliseconds = 123;
    EXPECT_EQ(platform::GetClock().Milliseconds(), 123u);
  }
  // The fake's scope has ended, so the machine clock answers again; both readings may fall in the
  // same millisecond.
  EXPECT_GE(platform::GetClock().Milliseconds(), before);
}

}  // namespace
