// Present's own pacing: when a device paces itself, and how long it waits between frames.
#include <gtest/gtest.h>

#include "platform/graphics_device.h"

using platform::FramePacer;
using platform::NeedsOwnPacing;

TEST(PresentPacingTest, OnlyAnIntervalOfOneWithoutARetraceIsPacedByTheDevice) {
  struct Case {
    uint32_t interval;
    const char* video, *renderer;
    bool swap_waits, paced;
  } cases[] = {
      {1, "x11", "AMD Radeon RX 6600", true, false},  // the driver waits for the retrace
      {1, "x11", "AMD Radeon RX 6600", false, true},  // it refused to
      {1, "offscreen", "llvmpipe (LLVM 15.0.6, 256 bits)", true, true},
      {1, "x11", "llvmpipe (LLVM 15.0.6, 256 bits)", true, true},  // a virtual X server
      {1, "wayland", "softpipe", true, true},
      {1, "dummy", "Mesa Intel(R) UHD Graphics", true, true},
      {1, nullptr, nullptr, true, false},
      {0, "offscreen", "llvmpipe", false, false},  // immediate presentation is never paced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << (c.video ? c.video : "-") << " "
                                    << (c.renderer ? c.renderer : "-") << " " << c.swap_waits);
    EXPECT_EQ(NeedsOwnPacing(c.interval, c.video, c.renderer, c.swap_waits), c.paced);
  }
}

TEST(PresentPacingTest, FramesAreHeldOneRefreshApartAndLateOnesStartAgain) {
  FramePacer pacer(50);  // 20 ms
  EXPECT_EQ(pacer.period_us(), 20000u);
  EXPECT_EQ(pacer.Delay(1000000), 0u);       // the first frame shows at once
  EXPECT_EQ(pacer.Delay(1005000), 15000u);   // 5 ms later: waits for the rest of the period
  EXPECT_EQ(pacer.Delay(1021000), 19000u);   // counted from where the last one was shown
  EXPECT_EQ(pacer.Delay(1100000), 0u);       // late: no wait, and no burst to catch up
  EXPECT_EQ(pacer.Delay(1101000), 19000u);
  EXPECT_EQ(pacer.Delay(500), 0u);           // a clock that went back starts anew
  EXPECT_EQ(FramePacer(0).period_us(), 16666u);  // an unknown rate counts as 60 Hz
}
