// The game's step polls the input and handles the screenshot and developer keys.
#include <gtest/gtest.h>

#include "app/ZRGame.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_window.h"
#include "support/StartUpFiles.h"
#include "support/TempFolder.h"

namespace {

// Feeds key states to a running game through the fake input system and watches what its steps do
// with them. The fixture starts the game on a fake clock; a test sets keys, advances time with
// FrameAfter, and the 10 ms steps inside Frame poll the keys. What a step sees depends on the
// state at the poll, so the timing of presses matters.
constexpr int kF1 = 59, kF10 = 68, kF12 = 88, kSysRq = 183;

class ZRGameInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zrtest::WriteStartUpFiles(dir);
    clock.clock.milliseconds = 1000;
    platform::WindowHandle window = windows.system.CreateWindow("TavrelDev", "ZI2", 0, 0, 640, 480);
    ASSERT_TRUE(game.Init(windows.system.Instance(), window));
    game.Frame();  // starts the timer
  }
  void TearDown() override {
    ResetEngineGlobals();
    SetZRGameResources(nullptr);
  }
  void FrameAfter(uint32_t ms) {
    clock.clock.Advance(ms);
    ASSERT_EQ(game.Frame(), 1);
  }
  // Both changes happen before the next poll, so no step ever finds the key down.
  void Tap(int code) {
    keys().Key(code, true);
    keys().Key(code, false);
  }
  platform::FakeInputSystem& keys() { return input.system; }

  zrtest::TempFolder dir;
  platform::ScopedFakeClock clock;
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem graphics;
  platform::ScopedFakeInputSystem input;
  // Declared last so that it is destroyed first, while the fakes it uses are still installed.
  ZRGame game;
};

TEST_F(ZRGameInputTest, ScreenshotKeysWorkInEveryMode) {
  SetScreenshotCounter(0);
  keys().Key(kF12, true);
  FrameAfter(25);  // two steps: the key is pressed in the first only
  EXPECT_EQ(game.StepCount, 2u);
  EXPECT_EQ(GetScreenshotCounter(), 1);
  EXPECT_EQ(game.Input->Keys[kF12], TavrelInput::KeyHeld);
  // The 5 ms left over make this 15 ms, enough for one more step; the key is merely held in it.
  FrameAfter(10);
  EXPECT_EQ(GetScreenshotCounter(), 1);
  // A tap between two steps reads as released: no screenshot.
  keys().Key(kF12, false);
  Tap(kSysRq);
  FrameAfter(10);
  EXPECT_EQ(GetScreenshotCounter(), 1);
  keys().Key(kSysRq, true);
  FrameAfter(10);
  EXPECT_EQ(GetScreenshotCounter(), 2);
}

TEST_F(ZRGameInputTest, DeveloperKeysNeedTheAccessCode) {
  int32_t glow = game.Resources.Glow;
  keys().Key(kF1, true);
  keys().Key(kF10, true);
  // One step runs and 5 ms stay over. That remainder matters, since exactly 10 ms would run no
  // step.
  FrameAfter(15);
  EXPECT_EQ(game.Resources.Glow, glow);
  EXPECT_EQ(windows.system.quit_posts, 0);

  game.Resources.MenuSystem = ZR_DEVELOPER_CODE;
  keys().Key(kF1, false);
  keys().Key(kF10, false);
  // A step must see the keys up, or F1 would count as still held and not as a new press.
  FrameAfter(10);
  keys().Key(kF1, true);
  FrameAfter(25);  // held over two steps: flips once
  EXPECT_EQ(game.Resources.Glow, glow ? 0 : 1);
  keys().Key(kF10, true);
  FrameAfter(10);
  EXPECT_EQ(windows.system.quit_posts, 1);
}

TEST_F(ZRGameInputTest, LosingTheWindowLetsGoOfTheKeys) {
  keys().Key(kF12, true);
  FrameAfter(15);
  ASSERT_EQ(game.Input->IsKeyDown(kF12), 1);
  game.OnDeactivate(nullptr);
  // The fake key is still down; it is the game's own copy of the key states that was cleared.
  EXPECT_EQ(game.Input->IsKeyDown(kF12), 0);
  EXPECT_FALSE(keys().devices[platform::FakeInputSystem::kKeyboard].acquired);
  game.OnActivate(nullptr);
  EXPECT_TRUE(keys().devices[platform::FakeInputSystem::kKeyboard].acquired);
}

}  // namespace
