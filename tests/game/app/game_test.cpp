// The game object: start-up, the fixed-step frame, command routing and error handling.
#include <gtest/gtest.h>

#include <string>

#include "app/ZREntry.h"
#include "app/ZRGame.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_window.h"
#include "platform/random.h"
#include "support/StartUpFiles.h"
#include "support/TempFolder.h"
#include "ui/TavrelCursorState.h"

namespace {

// Runs the whole game object, and WinMain around it, on fake windows, graphics and time. Each game
// test creates a ZRGame, calls Init, runs one Frame to start the timer and then moves the clock
// with FrameAfter, so the step count and the backlog in StepAccumulator can be predicted exactly.
// The ZREntry tests go through WinMain instead and steer it with posted window messages. Engine
// globals outlive a game, so they are reset after each test that starts one.
class ZRGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zrtest::WriteStartUpFiles(dir);
    clock.clock.milliseconds = 1000;
    window = windows.system.CreateWindow("TavrelDev", "ZI2", 0, 0, 640, 480);
  }
  // The game is a local of the test body and is already destroyed when this runs.
  void TearDown() override {
    ResetEngineGlobals();
    SetZRGameResources(nullptr);
  }
  // Runs one frame after `ms` of real time.
  void FrameAfter(ZRGame& game, uint32_t ms) {
    clock.clock.Advance(ms);
    ASSERT_EQ(game.Frame(), 1);
  }

  zrtest::TempFolder dir;
  platform::ScopedFakeClock clock;
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem graphics;
  platform::WindowHandle window = nullptr;
};

// A step runs while more than 10 ms are waiting, and at most twenty run in a frame. 25 ms gives
// two steps and leaves 5; 300 ms gives twenty, and the remaining 100 are dropped so that a stall
// is not caught up later.
TEST_F(ZRGameTest, FixedStepsFollowTheAccumulatedTime) {
  struct Case {
    float backlog;  // left from earlier frames
    uint32_t elapsed;
    uint32_t steps;
    float left;
  } cases[] = {
      {0.0f, 10, 0, 10.0f},   // exactly 10 ms runs no step
      {0.5f, 10, 1, 0.5f},    // 10.5 ms runs one and keeps 0.5
      {0.0f, 25, 2, 5.0f},
      {0.0f, 300, 20, 0.0f},  // a stall: twenty steps, then the rest is dropped
      {0.0f, 210, 20, 0.0f},  // exactly twenty steps' worth is also dropped after the twentieth
  };
  // A new game for each row, so no backlog or timer carries over from the one before.
  for (const auto& c : cases) {
    ZRGame game;
    ASSERT_TRUE(game.Init(windows.system.Instance(), window));
    game.Frame();  // the first active frame starts the timer
    game.StepAccumulator = c.backlog;
    uint32_t before = game.StepCount;
    FrameAfter(game, c.elapsed);
    EXPECT_EQ(game.StepCount - before, c.steps) << c.elapsed;
    EXPECT_FLOAT_EQ(game.StepAccumulator, c.left) << c.elapsed;
    // The world is updated exactly once per step.
    EXPECT_EQ(game.World.UpdateCount, game.StepCount);
  }
}

TEST_F(ZRGameTest, GameSpeedScalesTheStepTimeNotTheRealTime) {
  ZRGame game;
  ASSERT_TRUE(game.Init(windows.system.Instance(), window));
  game.Frame();
  game.Resources.GameSpeed = 0.5f;
  // At half speed 31 ms still give three steps with 1 ms over; it is the time handed to the world
  // that shrinks, from 0.01 s to 0.005 s.
  FrameAfter(game, 31);
  EXPECT_EQ(game.StepCount, 3u);
  EXPECT_FLOAT_EQ(game.World.LastStep, 0.005f);
  EXPECT_FLOAT_EQ(game.StepAccumulator, 1.0f);
}

TEST_F(ZRGameTest, AnInactiveWindowRunsNoStepsAndKeepsItsBacklog) {
  ZRGame game;
  ASSERT_TRUE(game.Init(windows.system.Instance(), window));
  game.Frame();
  FrameAfter(game, 15);
  EXPECT_EQ(game.StepCount, 1u);
  game.OnDeactivate(window);
  EXPECT_EQ(game.Resources.WindowActive, 0);
  FrameAfter(game, 500);
  EXPECT_EQ(game.StepCount, 1u);
  EXPECT_FLOAT_EQ(game.StepAccumulator, 5.0f);
  game.OnActivate(window);
  // The 5 ms kept from before plus 6 make 11, one step. The 500 ms spent inactive do not count, or
  // many more steps would run here.
  FrameAfter(game, 6);
  EXPECT_EQ(game.StepCount, 2u);
}

TEST_F(ZRGameTest, EachFrameSeedsTheGeneratorWithTheStepCount) {
  ZRGame game;
  ASSERT_TRUE(game.Init(windows.system.Instance(), window));
  game.Frame();
  FrameAfter(game, 35);  // three steps
  game.StepAccumulator = 0.0f;
  FrameAfter(game, 0);   // no step: the seed is the count after the last frame
  int drawn = platform::Rand();
  // Seeding with 3 and comparing the first number avoids any knowledge of the generator's
  // sequence. It also requires that the frame took no number after seeding.
  platform::Srand(3);
  EXPECT_EQ(drawn, platform::Rand());
}

TEST_F(ZRGameTest, CommandsGoToTheWorldThenTheEngine) {
  ZRGame game;
  ASSERT_TRUE(game.Init(windows.system.Instance(), window));
  game.CommandLine.AddCommand("Exit", "NULL");
  game.CommandLine.AddCommand("ForceExit", "NULL");
  game.ProcessCommands();
  EXPECT_EQ(windows.system.quit_posts, 2);
  // Handled commands leave the list, so they are not run again in the next frame.
  EXPECT_EQ(game.CommandLine.Head, nullptr);
}

TEST_F(ZRGameTest, ActivationRequestsTheHiddenCursorAgain) {
  ZRGame game;
  ASSERT_TRUE(game.Init(windows.system.Instance(), window));
  // State 30 is the hidden cursor and 40 the request to hide it. Losing the window shows the
  // cursor, activation merely sets the request, and UpdateCursor then carries it out. As with the
  // Windows cursor counter, below zero means hidden.
  SetCursorState(30);
  game.OnDeactivate(window);
  EXPECT_EQ(windows.system.cursor_counter, 1);
  game.OnActivate(window);
  EXPECT_EQ(GetCursorState(), 40);
  game.Resources.UpdateCursor();
  EXPECT_EQ(GetCursorState(), 30);
  EXPECT_LT(windows.system.cursor_counter, 0);
}

TEST_F(ZRGameTest, AFailedStartUpLogsTheError) {
  dir.Write("StartDisplay.tvd", "");
  // The temporary folder is the working directory, so the plain name reaches the file the fixture
  // wrote.
  std::remove("StartDisplay.tvd");
  ZRGame game;
  EXPECT_FALSE(game.Init(windows.system.Instance(), window));
  // Closed first so that everything logged is in the file before it is read.
  game.Log.Close();
  std::string log = dir.Read("tavrel_log.txt");
  EXPECT_NE(log.find("\n\nFunction Failed\nFailed to open display text file\n0\n"), std::string::npos) << log;
}

TEST_F(ZRGameTest, AFailedEngineStartEndsStartUp) {
  ZRGame game;
  EXPECT_FALSE(game.Init(windows.system.Instance(), nullptr));
  // After a failed start the global must not be left pointing at this game's resources.
  EXPECT_EQ(GetZRGameResources(), nullptr);
}

TEST_F(ZRGameTest, ClearColourWord) {
  float black[4] = {0, 0, 0, 1};
  // Red, green, blue and alpha go in, and alpha comes out in the top byte. Parts are clamped to 0
  // to 1 and rounded: 0.5 x 255 = 127.5 becomes 128, 1.5 becomes 255, -1 becomes 0, and 0.2
  // becomes 51.
  float mixed[4] = {0.5f, 1.5f, -1.0f, 0.2f};
  EXPECT_EQ(ClearColorWord(black), 0xFF000000u);
  EXPECT_EQ(ClearColorWord(mixed), (51u << 24) | (128u << 16) | (255u << 8) | 0u);
}

TEST(ZREntry, TheWindowIsNinetyPercentOfTheDesktopAndCentred) {
  // 1920 x 0.9 = 1728, and half of the remaining 192 is the left edge, 96. In height 1080 x 0.9 =
  // 972 leaves 54 above.
  platform::Rect r = InitialWindowRect({0, 0, 1920, 1080});
  EXPECT_EQ(r.left, 96);
  EXPECT_EQ(r.top, 54);
  EXPECT_EQ(r.Width(), 1728);
  EXPECT_EQ(r.Height(), 972);
  r = InitialWindowRect({0, 0, 1920, 1200});
  EXPECT_EQ(r.Width(), 1728);
  EXPECT_EQ(r.Height(), 1080);
  EXPECT_EQ(r.top, 60);
}

TEST(ZREntry, RunsUntilTheWindowIsClosedAndShutsDown) {
  zrtest::TempFolder dir;
  zrtest::WriteStartUpFiles(dir);
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem graphics;
  windows.system.Post(platform::MessageType::Activate, 1);
  // The window is closed once start-up is over (the loading screen has given its device back).
  bool closed = false;
  windows.system.on_empty = [&] {
    ZRGameResources* r = GetZRGameResources();
    // Loading pumps messages as well, so the queue can run empty before start-up is over. A close
    // sent then would abort loading, hence the wait until the device exists and the loading screen
    // has let go of it. The flag keeps it to a single close.
    if (closed || !r || !r->Device || r->LoadDisplay.Device) return;
    closed = true;
    windows.system.Post(platform::MessageType::Close);
  };
  EXPECT_EQ(WinMain(windows.system.Instance(), nullptr, "", 0), 0);
  EXPECT_EQ(windows.system.classes, (std::vector<std::string>{"TavrelDev"}));
  EXPECT_EQ(windows.system.quit_posts, 1);
  EXPECT_EQ(GetGame(), nullptr);
  ResetEngineGlobals();
  SetZRGameResources(nullptr);
}

TEST(ZREntry, ClosingTheWindowDuringLoadingEndsStartUpWithTheAbortError) {
  zrtest::TempFolder dir;
  zrtest::WriteStartUpFiles(dir);
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem graphics;
  // Posted before WinMain starts, so it is waiting when loading first pumps its messages.
  windows.system.Post(platform::MessageType::Close);
  EXPECT_EQ(WinMain(windows.system.Instance(), nullptr, "", 0), 1);
  EXPECT_EQ(windows.system.quit_posts, 1);  // the close went to the window procedure
  EXPECT_EQ(GetGame(), nullptr);
  ResetEngineGlobals();
  SetZRGameResources(nullptr);
  // WinMain has returned, so the log is complete.
  std::string log = dir.Read("tavrel_log.txt");
  EXPECT_NE(log.find("Generic error\nUser Aborted Loading Early\n"), std::string::npos) << log;
}

TEST(ZREntry, FailedRegistrationOrWindowEndsWithStatusOne) {
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem graphics;
  windows.system.fail_register = true;
  EXPECT_EQ(WinMain(windows.system.Instance(), nullptr, "", 0), 1);
  // Registration has to succeed this time, or the run would end before it reached the window's
  // creation.
  windows.system.fail_register = false;
  windows.system.fail_create = true;
  EXPECT_EQ(WinMain(windows.system.Instance(), nullptr, "", 0), 1);
}

}  // namespace
