// The game's frame draws through the graphics device: the clear colour reaches the back buffer
// and the screenshot key saves it without touching screenshots of earlier runs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ZRGame.h"
#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_window.h"
#include "platform/images.h"
#include "support/StartUpFiles.h"
#include "support/TempFolder.h"

namespace {

constexpr int kF12 = 88;

TEST(ZRGameScreenshot, TheKeySavesTheFrameUnderTheNextFreeNumber) {
  zrtest::TempFolder dir;
  zrtest::WriteStartUpFiles(dir);
  dir.Write("SS0.bmp", "an earlier run's picture");
  platform::ScopedFakeClock clock;
  clock.clock.milliseconds = 1000;
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem graphics;
  platform::ScopedFakeInputSystem input;
  {
    ZRGame game;
    platform::WindowHandle window = windows.system.CreateWindow("TavrelDev", "ZI2", 0, 0, 640, 480);
    ASSERT_TRUE(game.Init(windows.system.Instance(), window));
    game.Resources.ClearColor[0] = 1.0f;  // red
    game.Resources.ClearColor[1] = 0.0f;
    game.Resources.ClearColor[2] = 0.0f;
    game.Frame();  // starts the timer and draws a red frame
    SetScreenshotCounter(0);
    input.system.Key(kF12, true);
    clock.clock.Advance(15);
    ASSERT_EQ(game.Frame(), 1);
    EXPECT_EQ(GetScreenshotCounter(), 2);
    EXPECT_EQ(graphics->last_device->clears.back().color, 0xFFFF0000u);
  }
  EXPECT_EQ(dir.Read("SS0.bmp"), "an earlier run's picture");
  platform::Image img;
  std::string error;
  ASSERT_TRUE(platform::LoadImageFile("SS1.bmp", &img, &error)) << error;
  EXPECT_EQ(img.width, 800u);  // the fake device's window size
  EXPECT_EQ(std::set<uint32_t>(img.pixels.begin(), img.pixels.end()), std::set<uint32_t>{0xFFFF0000u});
  ResetEngineGlobals();
  SetZRGameResources(nullptr);
}

}  // namespace
