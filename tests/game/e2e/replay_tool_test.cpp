// The replay tool: its script's faults, a run that repeats itself exactly and shuts down as a
// closed window does, its step count and an early quit, and a data folder missing a file the
// game needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ReplayRun.h"
#include "platform/images.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ReplayTool, AFaultInTheScriptIsNamedWithItsLineAndNothingStarts) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"4 jump", "unknown verb 'jump'"},
      {"-1 digest", "the step '-1' is not a whole number from 0"},
      {"x digest", "the step 'x' is not a whole number from 0"},
      {"3 press a", "'a' is not a key or mouse button name"},
      {"3 release", "'' is not a key or mouse button name"},
      {"3 mouse 10", "mouse takes two whole numbers, X and Y"},
      {"3 mouse 10 20 30", "mouse takes two whole numbers, X and Y"},
      {"3 command |L0Z1", "command takes NAME|ARGUMENT|ARGUMENT2 with a name"},
      {"3 command A|B|C|D", "command takes NAME|ARGUMENT|ARGUMENT2 with a name"},
      {"3 digest now", "digest takes nothing more"},
      {"3 screenshot", "screenshot needs a file name"},
  };
  zrtest::TempFolder dir;
  for (const Case& c : cases) {
    zrtest::ReplayResult run = zrtest::RunReplay(dir.path(), std::string("# a comment\n0 press SPACE  # fine\n") + c.line + "\n");
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_NE(run.errors.find("replay.zrs:3: " + std::string(c.says)), std::string::npos) << c.line << "\n" << run.errors;
    // The folder is shared by all the cases and never given a log, so a log found here means that
    // the game was started.
    EXPECT_FALSE(dir.Exists("tavrel_log.txt")) << c.line;
  }
  // A --steps without a number, or with a negative one, ends with the same status 2 as a faulty
  // script.
  EXPECT_EQ(zrtest::RunReplay(dir.path(), "", "--steps").status, 2);
  EXPECT_EQ(zrtest::RunReplay(dir.path(), "", "--steps -3").status, 2);
}

TEST(ReplayTool, ARunOnTheStartMenuRepeatsItselfAndShutsDownAsAClosedWindowDoes) {
  zrtest::TempFolder dir;
  zrtest::CopyDataFolder(dir.path());
  // Over "New Game", a click, and a command of the script's own.
  const std::string script =
      "0 digest\n"
      "3 mouse 190 173\n"
      "5 press LMB\n"
      "7 release LMB\n"
      "9 command Go To Room Start|Nowhere\n"
      "12 digest\n"
      "12 screenshot shot.bmp\n"
      "20 digest   # beyond the steps asked for\n";
  // Thirteen steps are 0 to 12, so the digest and the screenshot at 12 are still made and the
  // digest at 20 is not.
  zrtest::ReplayResult first = zrtest::RunReplay(dir.path(), script, "--trace --steps 13");
  ASSERT_EQ(first.status, 0) << first.errors;
  ASSERT_FALSE(first.lines.empty());
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(first.lines[0].c_str(), "client %d %d", &width, &height), 2) << first.lines[0];
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_EQ(first.With("mode "), std::vector<std::string>{"mode 0 0"});
  // The press at step 5 is enough: its command is handled at step 6, before the release at 7. An
  // argument not given is printed as NULL, and the second one as nothing.
  EXPECT_EQ(first.With("command "),
            (std::vector<std::string>{"command 6 NewAdventure|NULL|", "command 9 Go To Room Start|Nowhere|"}));
  ASSERT_EQ(first.With("digest ").size(), 2u);
  EXPECT_EQ(first.With("digest 0 ").size(), 1u);
  // The digest itself is 16 characters long.
  EXPECT_EQ(first.With("digest ")[1].size(), std::string("digest 12 ").size() + 16);
  // 9 and 10 are the lengths of "digest 0 " and "digest 12 ", so the digests are compared without
  // their step numbers. They must differ, or the digest would not show that the menu had changed.
  EXPECT_NE(first.With("digest ")[0].substr(9), first.With("digest ")[1].substr(10));

  platform::Image shot;
  ASSERT_TRUE(platform::LoadImageFile("shot.bmp", &shot, nullptr));
  // The screenshot has the size of the client area that the run's first line gave.
  EXPECT_EQ(shot.width, static_cast<uint32_t>(width));
  EXPECT_EQ(shot.height, static_cast<uint32_t>(height));
  // Shut down as a closed window is: the options and the four profiles are written.
  EXPECT_TRUE(dir.Exists("Options.tvi"));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(dir.Exists("Profiles/Profile" + std::to_string(i) + ".tvp"));

  // The second run uses the same folder, which now holds the options and profiles written by the
  // first, and must still print the same lines.
  zrtest::ReplayResult second = zrtest::RunReplay(dir.path(), script, "--trace --steps 13");
  EXPECT_EQ(second.lines, first.lines);
}

TEST(ReplayTool, TheScriptsLastStepEndsTheRunUnlessTheGameQuitsFirst) {
  zrtest::TempFolder dir;
  zrtest::CopyDataFolder(dir.path());
  // Without --steps, the run goes on to the script's last action, here at step 2.
  zrtest::ReplayResult run = zrtest::RunReplay(dir.path(), "2 digest\n", "--trace");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.With("digest ").size(), 1u);
  // "Exit" posts the quit: the run stops before the next frame, with the usual shutdown.
  run = zrtest::RunReplay(dir.path(), "1 command Exit\n1 digest\n2 digest\n9 digest\n", "--trace");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.With("command "), std::vector<std::string>{"command 1 Exit|NULL|"});
  // The digest at step 1 is still taken, as it belongs to the step that handles the quit; those at
  // 2 and 9 are never reached.
  EXPECT_EQ(run.With("digest ").size(), 1u);
}

TEST(ReplayTool, ADataFolderWithoutAFileTheGameNeedsEndsStartUpWithTheLoggedError) {
  zrtest::TempFolder dir;
  zrtest::CopyDataFolder(dir.path());
  fs::remove(fs::path(dir.path()) / "StartDisplay.tvd");
  zrtest::ReplayResult run = zrtest::RunReplay(dir.path(), "5 digest\n");
  // Status 1 is a failure in the game, apart from the 2 given for a faulty script or option.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.With("digest ").empty());
  EXPECT_NE(dir.Read("tavrel_log.txt").find("Function Failed\nFailed to open display text file\n"), std::string::npos)
      << dir.Read("tavrel_log.txt");
  EXPECT_FALSE(dir.Exists("Options.tvi"));  // start-up ended: nothing was shut down
}

}  // namespace
