// Zone play per step: the zone's end from the command to the world map, the bookkeeping on the
// profile, pausing, the zone's songs and the developer keys.
#include <gtest/gtest.h>

#include <set>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGame.h"
#include "game/world/WorldFixture.h"
#include "mesh/TavrelHue.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_window.h"
#include "platform/random.h"
#include "support/StartUpFiles.h"
#include "support/ToneOgg.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

using zrtest::WorldFixture;

TEST(ZonePlay, AZoneEndsInSlowMotionAndTheMapComesBack) {
  WorldFixture f;
  f.WriteWorld("adv_L0Z1.zrw");
  f.StartZone("adv_L0Z1.zrw");
  ASSERT_EQ(f.res.GameMode, 201);
  for (int i = 0; i < 100; ++i) f.Step();
  f.world.CurrentLevel->PlayClock = 61.5f;  // as the room's rules count it
  const float played = 61.5f;

  f.Post("EndAdventureZone");
  EXPECT_EQ(f.res.ZoneComplete, 1);
  EXPECT_FLOAT_EQ(f.res.ZoneEndTimer, 0.3f);
  EXPECT_EQ(f.res.FrontEndDisplay.Shown, 1);
  int steps = 0;
  while (f.res.GameMode == 201 && steps < 1000) {
    f.Step();
    ++steps;
    if (steps == 1) {
      // The bookkeeping comes at once, and the profile is saved.
      EXPECT_EQ(f.res.ZoneComplete, 0);
      EXPECT_EQ(f.Profile().ZoneComplete[0], 1);
      EXPECT_NEAR(f.Profile().LastTime[0], played, 0.02f);
      EXPECT_NEAR(f.Profile().RecordTime[0], played, 0.02f);
      EXPECT_NEAR(f.Profile().Playtime, played, 0.02f);
      EXPECT_TRUE(f.folder.Exists("Profiles/Profile0.tvp"));
    }
    if (steps == 50) {
      // A trigger that fires again while the zone ends changes nothing.
      const float left = f.res.ZoneEndTimer;
      f.Post("EndAdventureZone");
      EXPECT_EQ(f.res.ZoneComplete, 0);
      EXPECT_FLOAT_EQ(f.res.ZoneEndTimer, left);
    }
  }
  // 0.3 s of game time at about a tenth of the speed: close to 300 steps.
  EXPECT_GE(steps, 280);
  EXPECT_LE(steps, 300);
  EXPECT_EQ(f.res.GameMode, 300);
  EXPECT_EQ(f.res.ZoneEndSlowMotion, 0);
  EXPECT_FLOAT_EQ(f.res.GameSpeed, 1.0f);
  EXPECT_EQ(f.res.FrontEndDisplay.Shown, 1);
  EXPECT_STREQ(f.res.FrontEndDisplay.ActiveMenu->Name, "WorldMenuEx");
  EXPECT_EQ(f.world.Levels, nullptr);
  EXPECT_EQ(f.res.Avatar, nullptr);
  EXPECT_FLOAT_EQ(f.Profile().Playtime, f.Profile().LastTime[0]);  // added once
}

TEST(ZonePlay, TheZoneEndKeepsRecordAndLastTimes) {
  struct Case {
    float record, played, expected_record;
  } cases[] = {{0.0f, 50.0f, 50.0f}, {40.0f, 50.0f, 40.0f}, {60.0f, 50.0f, 50.0f}};
  for (const Case& c : cases) {
    WorldFixture f;
    CopyText(f.world.WorldName, "adv_L2Z3.zrw");
    f.world.CurrentLevel = f.world.Levels = new ZRLevel;
    f.world.CurrentLevel->PlayClock = c.played;
    f.Profile().RecordTime[8] = c.record;
    f.Profile().LastTime[8] = 7.0f;
    f.world.RecordZoneEnd();
    EXPECT_FLOAT_EQ(f.Profile().RecordTime[8], c.expected_record) << c.record;
    EXPECT_FLOAT_EQ(f.Profile().LastTime[8], c.played);
    EXPECT_EQ(f.Profile().ZoneComplete[8], 1);
  }
}

TEST(ZonePlay, TheMapResetsWhenFurtherZonesOpen) {
  WorldFixture f;
  Tavrel3DMenu* map = f.MakeAdventureMenu();
  f.Profile().ZoneComplete[3] = 1;  // L1Z1
  struct Step {
    const char* world;
    bool resets;
  } steps[] = {
      {"adv_L1Z2.zrw", true},    // two of three L1 zones: L2 opens
      {"adv_L1Z3.zrw", false},   // three of three opens nothing more
      {"adv_L1Z2.zrw", false},   // completed again
      {"adv_LC1.zrw", true},     // the single zones always reset
      {"adv_LC1.zrw", true},
      {"adv_L0Z1.zrw", false},   // L0 resets only with all three
      {"adv_L0Z2.zrw", false},
      {"adv_L0Z3.zrw", true},
      {"test_world.zrw", false},  // no zone at all
      {"adv_L5.zrw", false},      // a group without a zone of its own
  };
  for (const Step& s : steps) {
    CopyText(f.world.WorldName, s.world);
    map->Zoomed = 1;
    f.world.RecordZoneEnd();
    EXPECT_EQ(map->Zoomed, s.resets ? 0 : 1) << s.world;
  }
  int complete = 0;
  for (int z = 0; z < 26; ++z) complete += f.Profile().ZoneComplete[z];
  EXPECT_EQ(complete, 7);  // L0Z1-3, L1Z1-3, LC1
  EXPECT_EQ(f.Profile().ZoneComplete[12], 1);
}

TEST(ZonePlay, TheZoneEndTakesRewardsEnergyAndUsageFromThePlay) {
  struct Case {
    int32_t type, armor, blade;
  } cases[] = {{0, 0, 0}, {87, 1, 0}, {88, 1, 1}, {96, 0, 1}, {91, 0, 0}};
  for (const Case& c : cases) {
    WorldFixture f;
    CopyText(f.world.WorldName, "developer_test.zrw");
    ZRAvatar avatar;
    avatar.AvatarType = c.type;
    avatar.Energy = 6.5f;
    f.res.Avatar = &avatar;
    f.res.Damage = 0;
    f.res.OneSwitch = 1;
    f.Profile().ArmorReward = f.Profile().BladeReward = 1 - c.armor;
    f.world.CurrentLevel = f.world.Levels = new ZRLevel;
    f.world.CurrentLevel->PlayClock = 12.0f;
    f.world.RecordZoneEnd();
    EXPECT_EQ(f.Profile().ArmorReward, c.armor) << c.type;
    EXPECT_EQ(f.Profile().BladeReward, c.blade) << c.type;
    EXPECT_FLOAT_EQ(f.Profile().Energy, 6.5f);
    EXPECT_EQ(f.Profile().NoDamageUsed, 1);
    EXPECT_EQ(f.Profile().OneSwitchUsed, 1);
    EXPECT_FLOAT_EQ(f.Profile().Playtime, 12.0f);
    EXPECT_TRUE(f.folder.Exists("Profiles/Profile0.tvp"));
    f.res.Avatar = nullptr;
  }
}

TEST(ZonePlay, EscapeAndThePadsStartButtonPauseBeforeAnythingElse) {
  WorldFixture f;
  f.WriteWorld("adv_L0Z1.zrw");
  for (int pad : {0, 1}) {
    f.StartZone("adv_L0Z1.zrw");
    f.res.ZoneComplete = 1;
    if (pad) {
      f.input.XInputLoaded = 1;
      f.input.PadPresent[0] = 1;
      f.input.Pads[0].Current.buttons = platform::kPadStart;
    } else {
      f.input.Keys[1] = TavrelInput::KeyPressed;
    }
    f.Step();
    EXPECT_EQ(f.res.GameMode, 101) << pad;
    EXPECT_STREQ(f.res.FrontEndDisplay.ActiveMenu->Name, "PauseMenuEx");
    // The key pauses before the zone-end bookkeeping; the pad after it. Neither ticks the room.
    EXPECT_EQ(f.res.ZoneComplete, pad ? 0 : 1) << pad;
    EXPECT_FLOAT_EQ(f.CurrentRoom()->FpsTime, 0.0f) << pad;
    // While paused only the front display runs.
    f.Step();
    EXPECT_EQ(f.res.GameMode, 101);
    f.input.ClearState();
    f.input.XInputLoaded = 0;
    f.res.ZoneComplete = 0;
    f.world.SetMode(0);
  }
}

class ZoneSongs : public ::testing::Test {
 protected:
  void SetUp() override {
    f.WriteWorld("adv_L0Z1.zrw");
    f.StartZone("adv_L0Z1.zrw");
  }
  void TearDown() override {
    f.world.SetMode(0);
    f.res.Songs = nullptr;
    f.res.SongCount = 0;
  }
  // `count` songs, the first two buffered, the rest streamed, each a second long.
  void MakeSongs(int count) {
    const std::string tone = zrtest::ToneOgg(1, 22050, 22050);
    songs.assign(static_cast<size_t>(count), ZRSoundEntry());
    for (int i = 0; i < count; ++i) {
      std::string name = "Music\\S" + std::to_string(i) + ".ogg";
      f.folder.Write("Music/S" + std::to_string(i) + ".ogg", tone);
      songs[i].Sound = f.sound.LoadSound(name.c_str(), 0, i >= 2 ? 1 : 0, 255);
      songs[i].Active = 1;
      songs[i].MaxVolume = 200;
      std::snprintf(songs[i].Name, sizeof songs[i].Name, "Song %d", i);
    }
    f.res.Songs = songs.data();
    f.res.SongCount = count;
  }
  // The song picked now, stopped at once; -1 when none was.
  int PickAndStop() {
    f.world.MusicDelay = 0.0f;
    f.world.PlayZoneSongs(0.01f);
    int picked = -1;
    for (size_t i = 0; i < songs.size(); ++i)
      if (f.world.MusicSound != -1 && songs[i].Sound == f.world.MusicSound) picked = static_cast<int>(i);
    f.sound.StopSound(f.world.MusicSound, f.world.MusicChannel);
    f.world.MusicSound = f.world.MusicChannel = -1;
    return picked;
  }

  WorldFixture f;
  std::vector<ZRSoundEntry> songs;
};

TEST_F(ZoneSongs, PicksSkipTheFirstTwoSongsAndTheLastOnePlayed) {
  MakeSongs(2);
  EXPECT_EQ(PickAndStop(), -1);  // fewer than three: no song in a zone
  MakeSongs(3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PickAndStop(), 2);  // the one candidate, every time
  EXPECT_STREQ(f.res.CurrentSongName, "Song 2");
  MakeSongs(5);
  int last = -1;
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    int picked = PickAndStop();
    EXPECT_GE(picked, 2);
    EXPECT_NE(picked, last);
    seen.insert(picked);
    last = picked;
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ZoneSongs, ASongThatEndsLeavesAPauseOfWholeSeconds) {
  MakeSongs(3);
  f.world.MusicDelay = 0.0f;
  f.Step();
  ASSERT_EQ(f.world.MusicSound, songs[2].Sound);
  EXPECT_EQ(f.world.LastSong, 2);
  EXPECT_EQ(f.sound.IsSoundPlaying(f.world.MusicSound, f.world.MusicChannel), 1);
  f.sound.StopSound(f.world.MusicSound, f.world.MusicChannel);
  f.Step();
  EXPECT_EQ(f.world.MusicSound, -1);
  EXPECT_EQ(f.world.MusicChannel, -1);
  EXPECT_GE(f.world.MusicDelay, 0.0f);
  EXPECT_LE(f.world.MusicDelay, 9.0f);
  EXPECT_EQ(f.world.MusicDelay, static_cast<float>(static_cast<int>(f.world.MusicDelay)));
  // With the music option off nothing is picked.
  f.res.Music = 0;
  f.world.MusicDelay = 0.0f;
  f.Step();
  EXPECT_EQ(f.world.MusicSound, -1);
}

TEST(ZonePlay, TheHueKeysTurnTheSharedColours) {
  WorldFixture f;
  f.WriteWorld("adv_L0Z1.zrw");
  f.StartZone("adv_L0Z1.zrw");
  f.res.MenuSystem = ZR_DEVELOPER_CODE;
  float before[ZRGameResources::kGraphicsColorCount][4];
  std::memcpy(before, f.res.GraphicsColors, sizeof before);
  // The room's start turned the colours to the room's hue 0 already; hold H for ten steps.
  f.input.Keys[0x23] = TavrelInput::KeyHeld;
  for (int i = 0; i < 10; ++i) f.Step();
  f.input.Keys[0x23] = TavrelInput::KeyUp;
  EXPECT_FLOAT_EQ(f.res.GlobalHue, 10.0f);
  auto turned = [&](int entry, int degrees, bool keep_alpha) {
    float c[4];
    std::memcpy(c, before[entry], sizeof c);
    for (int d = 0; d < degrees; ++d) ShiftHue(c, 1.0f, c);
    if (keep_alpha) c[3] = before[entry][3];
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(f.res.GraphicsColors[entry][k], c[k], 1e-4f) << entry << " " << k;
  };
  turned(1, 10, true);
  turned(7, 10, false);
  turned(12, 20, false);
  turned(13, 20, false);
  turned(18, 10, false);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(f.res.GraphicsColors[14][k], before[14][k]);
  // G turns every entry back by one degree a step, 12 and 13 included.
  f.input.Keys[0x22] = TavrelInput::KeyHeld;
  f.Step();
  EXPECT_FLOAT_EQ(f.res.GlobalHue, 9.0f);
}

TEST(ZonePlay, TheCheatMenuListsTheStartsAndTheOtherDeveloperKeys) {
  WorldFixture f;
  f.WriteWorld("adv_L0Z1.zrw");
  f.StartZone("adv_L0Z1.zrw");
  f.CurrentRoom()->StartPoints[0].Position = {};
  CopyText(f.CurrentRoom()->StartPoints[7].Name, "Side Door");
  f.world.Gravity = 40.0f;
  // Nothing without the developer code.
  f.input.Keys[0x41] = TavrelInput::KeyPressed;
  f.Step();
  EXPECT_EQ(f.res.GameMode, 201);

  f.res.MenuSystem = ZR_DEVELOPER_CODE;
  f.input.Keys[0x0D] = TavrelInput::KeyPressed;  // equals
  const float fps_time = f.CurrentRoom()->FpsTime;
  f.Step();
  EXPECT_EQ(f.res.GameMode, 101);
  EXPECT_STREQ(f.res.FrontEndDisplay.ActiveMenu->Name, "CheatMenu");
  auto* list = FindMenuItem<TavrelDisplayItemListBox>(f.res.FrontEndDisplay, "CheatMenu", "CheatStartsLB");
  ASSERT_EQ(list->CountItems(), 2);
  EXPECT_NE(list->FindItem("World Start"), nullptr);
  EXPECT_NE(list->FindItem("Side Door"), nullptr);
  EXPECT_GT(f.CurrentRoom()->FpsTime, fps_time);  // the room still ticked in that step
  EXPECT_FLOAT_EQ(f.world.Gravity, 42.0f);
  EXPECT_FLOAT_EQ(f.CurrentRoom()->GravityFactor, 42.0f);
}

// The whole game: a zone started, its end posted as a trigger posts it, played to the world
// map through the game's frames.
TEST(ZonePlay, AZoneEndedByCommandPlaysToTheWorldMapInTheGame) {
  zrtest::TempFolder dir;
  zrtest::WriteStartUpFiles(dir);
  platform::ScopedFakeClock clock;
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem graphics;
  clock.clock.milliseconds = 1000;
  platform::WindowHandle window = windows.system.CreateWindow("TavrelDev", "ZI2", 0, 0, 640, 480);
  dir.Write("Objects.tvi", "[OBJECT_INFO]\nObjectDefCount=1\nPlayerObjectDef=0\n[OBJECTDEF0]\nName=Player\n");
  platform::CreateFolder("Profiles");
  {
    ZRGame game;
    ASSERT_TRUE(game.Init(windows.system.Instance(), window));
    EXPECT_EQ(game.Resources.GameMode, 0);
    auto* level = new ZRLevel;
    auto* room = new ZRRoom;
    room->SetNameAndBounds("Room", 100.0f, 100.0f, 0.0f, 100.0f, 0.0f, 100.0f);
    CopyText(room->StartPoints[0].Name, "World Start");
    room->StartPoints[0].Position = {50.0f, 50.0f, 0.0f};
    level->Rooms = room;
    platform::CreateFolder("Worlds");
    {
      ZRWorld writer;
      writer.Levels = level;
      ASSERT_TRUE(writer.SaveWorld("adv_L0Z2.zrw"));
      writer.UnloadLevels();
    }
    CopyText(game.World.ZoneFile, "adv_L0Z2.zrw");
    game.World.SetMode(201);
    ASSERT_EQ(game.Resources.GameMode, 201);
    game.Frame();
    int frames = 0;
    for (; frames < 100; ++frames) {
      clock.clock.Advance(11);
      ASSERT_EQ(game.Frame(), 1);
    }
    game.World.CurrentLevel->PlayClock = 42.0f;  // as the room's rules count it
    game.CommandLine.AddCommand("EndAdventureZone", "NULL");
    for (; game.Resources.GameMode == 201 && frames < 2000; ++frames) {
      clock.clock.Advance(11);
      ASSERT_EQ(game.Frame(), 1);
    }
    EXPECT_EQ(game.Resources.GameMode, 300);
    EXPECT_EQ(game.Resources.Profiles[0].ZoneComplete[1], 1);
    EXPECT_GE(game.Resources.Profiles[0].RecordTime[1], 42.0f);
    EXPECT_EQ(game.World.Levels, nullptr);
    game.Shutdown();
  }
  ResetEngineGlobals();
  SetZRGameResources(nullptr);
}

}  // namespace
