// The whole road of one zone in the game itself, run by the replay tool on the sample data:
// the start menu clicked through to a new profile and a difficulty, L0Z1 picked on the world
// map with the mouse, played to its end with the gravity and anti-gravity buttons, and the
// world map back. Its modes, its commands, the profile it saved and its digests, which a second
// run repeats exactly; and a damaged world file picked on the map.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string RoadScript() {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/tests/game/e2e/road.zrs", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "mode STEP N" lines as N, "command STEP NAME|ARG|ARG2" lines as NAME|ARG.
std::vector<std::string> Values(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    size_t first = line.find(' '), second = line.find(' ', first + 1);
    std::string value = line.substr(second + 1);
    if (line.rfind("command ", 0) == 0) value = value.substr(0, value.rfind('|'));
    out.push_back(value);
  }
  return out;
}

int32_t Int(const std::string& bytes, size_t at) {
  int32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}
float Float(const std::string& bytes, size_t at) {
  float v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

TEST(Road, FromTheStartMenuThroughTheFirstZoneToTheMapWithTheProfileSaved) {
  // Two runs of the same script side by side, each in its own copy of the data folder.
  zrtest::TempFolder dir, again;
  zrtest::CopyDataFolder(dir.path());
  zrtest::CopyDataFolder(again.path());
  const std::string script = RoadScript();
  ASSERT_FALSE(script.empty());
  auto second_run =
      std::async(std::launch::async, [&] { return zrtest::RunReplay(again.path(), script, "--trace"); });
  zrtest::ReplayResult run = zrtest::RunReplay(dir.path(), script, "--trace");
  zrtest::ReplayResult second = second_run.get();
  ASSERT_EQ(run.status, 0) << run.errors << dir.Read("tavrel_log.txt");

  // The start menu, the world map, the zone, the world map again.
  EXPECT_EQ(Values(run.With("mode ")), (std::vector<std::string>{"0", "300", "201", "300"}));
  EXPECT_EQ(Values(run.With("command ")),
            (std::vector<std::string>{"NewAdventure|NULL", "NewProfile|1", "ChooseDifficulty|2",
                                      "3D Menu LMB|L0Z1", "EndAdventureZone|YES"}));
  // The zone started with its pick and ended a few hundred steps after "EndAdventureZone",
  // when the slow motion had run out.
  std::vector<std::string> modes = run.With("mode "), commands = run.With("command ");
  ASSERT_EQ(modes.size(), 4u);
  ASSERT_EQ(commands.size(), 5u);
  auto step = [](const std::string& line) { return std::stoi(line.substr(line.find(' ') + 1)); };
  EXPECT_EQ(step(modes[2]), step(commands[3]));
  EXPECT_GT(step(modes[3]) - step(commands[4]), 250);
  EXPECT_LT(step(modes[3]) - step(commands[4]), 350);

  // Slot 0 holds the player: Normal, in use, zone 0 done with its record and last time, and
  // the zone's time as the play time.
  const std::string profile = dir.Read("Profiles/Profile0.tvp");
  ASSERT_EQ(profile.size(), 426u);
  EXPECT_EQ(Int(profile, 0), 1005);
  EXPECT_EQ(Int(profile, 4), 0);
  EXPECT_STREQ(profile.c_str() + 8, "Default Profile");
  for (int z = 0; z < 26; ++z) {
    EXPECT_EQ(Int(profile, 58 + 4 * z), z == 0 ? 1 : 0) << z;
    if (z == 0) continue;
    EXPECT_EQ(Float(profile, 162 + 4 * z), 0.0f) << z;  // no record
    EXPECT_EQ(Float(profile, 310 + 4 * z), 0.0f) << z;  // no last time
  }
  const float time = Float(profile, 162);
  const float seconds_played = (step(commands[4]) - step(commands[3])) * 0.01f;
  EXPECT_NEAR(time, seconds_played, 0.05f);
  EXPECT_EQ(Float(profile, 310), time);  // the last time
  EXPECT_EQ(Float(profile, 306), time);  // the play time
  EXPECT_EQ(Int(profile, 266 + 32), 2);  // Normal
  EXPECT_EQ(Int(profile, 302), 1);       // in use
  EXPECT_EQ(Int(profile, 270 + 12), 0);  // no armour won
  EXPECT_EQ(Int(profile, 414), 0);       // the Damage option was on
  EXPECT_EQ(Int(profile, 418), 0);       // not one-switch
  for (int slot = 1; slot < 4; ++slot) {
    const std::string other = dir.Read("Profiles/Profile" + std::to_string(slot) + ".tvp");
    ASSERT_EQ(other.size(), 426u);
    EXPECT_EQ(Int(other, 302), 0) << slot;
  }
  EXPECT_TRUE(dir.Exists("zone_end.bmp"));

  // The same script gives the same digests.
  ASSERT_EQ(run.With("digest ").size(), 8u);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.With("digest "), run.With("digest "));
  EXPECT_EQ(second.lines, run.lines);
}

TEST(Road, ADamagedWorldFilePickedOnTheMapEndsTheGameWithTheErrorLoggedAndTheProfilesWhole) {
  zrtest::TempFolder dir;
  zrtest::CopyDataFolder(dir.path());
  fs::resize_file(fs::path(dir.path()) / "Worlds/adv_L0Z1.zrw", 40);
  // The road as far as the pick, and further steps that never come.
  std::string script = RoadScript();
  script = script.substr(0, script.find("\n# L0Z1")) + "\n320 digest\n";
  zrtest::ReplayResult run = zrtest::RunReplay(dir.path(), script, "--trace");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Values(run.With("command ")).back(), "3D Menu LMB|L0Z1");
  EXPECT_TRUE(run.With("digest 320").empty());
  const std::string log = dir.Read("tavrel_log.txt");
  EXPECT_NE(log.find("Function Failed\n"), std::string::npos) << log;
  EXPECT_NE(log.find("adv_L0Z1.zrw"), std::string::npos) << log;
  // The game ended in order: the options written, every profile whole, the new player kept.
  EXPECT_TRUE(dir.Exists("Options.tvi"));
  for (int slot = 0; slot < 4; ++slot) {
    const std::string profile = dir.Read("Profiles/Profile" + std::to_string(slot) + ".tvp");
    ASSERT_EQ(profile.size(), 426u) << slot;
    EXPECT_EQ(Int(profile, 0), 1005) << slot;
    EXPECT_EQ(Int(profile, 302), slot == 0 ? 1 : 0) << slot;
  }
}

}  // namespace
