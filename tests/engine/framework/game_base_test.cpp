// The engine's application object: start-up, frames, activation, resizes and the engine's
// own commands.
#include <gtest/gtest.h>

#include <string>

#include "framework/TavrelGame.h"
#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_window.h"
#include "support/TempFolder.h"

namespace {

// Runs the application object on a fake clock and a fake window system, so that frame times, quit
// messages and log dates are exact. CountingGame counts the calls of ProcessCommands and still
// runs the base version, which shows whether a frame did its work, and CountingSettings notes the
// device hooks in their order. InitEngine makes the game's graphics, input and sound reachable
// through globals, so each test ends by resetting them.
class CountingGame : public TavrelGame {
 public:
  void ProcessCommands() override {
    ++process_calls;
    TavrelGame::ProcessCommands();
  }
  int process_calls = 0;
};

class CountingSettings : public TavrelGameResources {
 public:
  void OnLostDevice() override { events += "lost;"; }
  void OnResetDevice() override { events += "reset;"; }
  std::string events;
};

class TavrelGameTest : public ::testing::Test {
 protected:
  // The game is a local of the test body and is already destroyed here, so without the reset the
  // globals could carry stale pointers into the next test.
  void TearDown() override { ResetEngineGlobals(); }
  zrtest::TempFolder dir;
  platform::ScopedFakeClock clock;
  platform::ScopedFakeWindowSystem windows;
  platform::WindowHandle MakeWindow() { return windows.system.CreateWindow("TavrelDev", "ZI2", 0, 0, 64, 48); }
};

TEST_F(TavrelGameTest, InitEngineWritesTheStartUpLines) {
  clock.clock.local = {2026, 1, 2, 3, 4, 5, 0, 5};
  CountingGame game;
  EXPECT_EQ(game.Active, 0);
  ASSERT_EQ(game.InitEngine(windows.system.Instance(), MakeWindow(), 1), 1);
  EXPECT_EQ(game.Active, 1);
  EXPECT_NE(GetGraphics(), nullptr);
  EXPECT_EQ(GetInput(), game.Input);
  EXPECT_EQ(GetSoundController(), game.SoundController);
  GetGlobalLog()->Close();
  EXPECT_EQ(dir.Read("GlobalLog.txt"),
            "Log file created on Fri Jan  2 03:04:05 2026\n\n"
            "Version: 2.0.09.5.08\nGraphics Initialized\nInput Initialized\nSound Initialized\n");
  game.ShutdownEngine();
  // The game log holds just its header: the start-up lines went to GlobalLog.txt.
  EXPECT_EQ(dir.Read("tavrel_log.txt"), "Log file created on Fri Jan  2 03:04:05 2026\n\n");
  EXPECT_EQ(game.Graphics, nullptr);
  EXPECT_EQ(GetGraphics(), nullptr);
}

TEST_F(TavrelGameTest, InitEngineRefusesAMissingWindow) {
  CountingGame game;
  EXPECT_EQ(game.InitEngine(windows.system.Instance(), nullptr, 1), 0);
  EXPECT_EQ(game.Graphics, nullptr);
  // Start-up failed and ShutdownEngine is not called, so the test closes the log itself before
  // reading the file.
  game.Log.Close();
  std::string log = dir.Read("tavrel_log.txt");
  EXPECT_NE(log.find("Error: Invalid 'hInstance' or 'hWnd'\n"), std::string::npos);
}

TEST_F(TavrelGameTest, WithoutTheGameLogFlagTheGameLogStaysClosed) {
  CountingGame game;
  ASSERT_EQ(game.InitEngine(windows.system.Instance(), MakeWindow(), 0), 1);
  EXPECT_FALSE(game.Log.IsOpen());
  game.Log.Write("nothing");
  EXPECT_FALSE(dir.Exists("tavrel_log.txt"));
}

TEST_F(TavrelGameTest, FramesDoNothingWhileInactiveAndMeasureOnlyActiveTime) {
  CountingGame game;
  ASSERT_EQ(game.InitEngine(windows.system.Instance(), MakeWindow(), 0), 1);
  // The clock already stands at 500 when the first frame runs, yet that frame measures 0.
  clock.clock.milliseconds = 500;
  game.Frame();
  EXPECT_EQ(game.Timer.GetElapsed(), 0.0f);  // the first active frame
  EXPECT_EQ(game.process_calls, 1);
  clock.clock.Advance(20);
  game.Frame();
  EXPECT_EQ(game.Timer.GetElapsed(), 20.0f);

  game.OnDeactivate(nullptr);
  // This frame is skipped, so the count stays at 2, and the frame after activation measures 12 and
  // not 3012.
  clock.clock.Advance(3000);
  game.Frame();
  EXPECT_EQ(game.process_calls, 2);
  game.OnActivate(nullptr);
  clock.clock.Advance(12);
  game.Frame();
  EXPECT_EQ(game.Timer.GetElapsed(), 12.0f);
  EXPECT_EQ(game.process_calls, 3);
}

TEST_F(TavrelGameTest, ForceExitPostsOneQuitPerCopyAndTheQueueEmpties) {
  CountingGame game;
  game.CommandLine.AddCommand("ForceExit", "NULL");
  game.CommandLine.AddCommand("Other", "NULL");
  game.CommandLine.AddCommand("ForceExit", "NULL");
  // The name is compared with its case, so this one posts no quit but still leaves the queue.
  game.CommandLine.AddCommand("forceexit", "NULL");
  game.ProcessCommands();
  EXPECT_EQ(windows.system.quit_posts, 2);
  EXPECT_EQ(game.CommandLine.Head, nullptr);
}

TEST_F(TavrelGameTest, ResizeResetsTheDeviceOnlyWhenWindowed) {
  CountingGame game;
  CountingSettings settings;
  ASSERT_EQ(game.InitEngine(windows.system.Instance(), MakeWindow(), 0), 1);
  SetGameResources(&settings);
  settings.Width = 800;
  // Full screen keeps Width at 800 and calls no hook; windowed, the lost hook comes before the
  // reset hook and Width drops to 0.
  settings.Windowed = 0;
  game.OnResize(nullptr, 0, 0);
  EXPECT_EQ(settings.events, "");
  EXPECT_EQ(settings.Width, 800);
  settings.Windowed = 1;
  game.OnResize(nullptr, 0, 0);
  EXPECT_EQ(settings.events, "lost;reset;");
  EXPECT_EQ(settings.Width, 0);
}

}  // namespace
