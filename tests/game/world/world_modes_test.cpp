// The game modes and a zone's start and end: entering and leaving the modes, the start menu and
// the world map, the avatar's rewards and difficulty at the start of a zone, zones that cannot
// start.
#include <gtest/gtest.h>

#include "app/ZRDisplayLookup.h"
#include "framework/TavrelError.h"
#include "game/world/WorldFixture.h"
#include "support/ToneOgg.h"
#include "ui/TavrelDisplayItemCheckBox.h"

namespace {

using zrtest::WorldFixture;

TEST(WorldModes, EnteringAndLeavingTheMenuModes) {
  WorldFixture f;
  // The editor modes have no entry of their own: the start menu comes back.
  f.res.GameMode = 2;
  f.world.GoToMode();
  EXPECT_EQ(f.res.GameMode, 0);
  EXPECT_STREQ(f.res.FrontEndDisplay.ActiveMenu->Name, "StartMenu_ReleaseEx");
  f.res.MenuSystem = ZR_DEVELOPER_CODE;
  f.world.SetMode(0);
  EXPECT_STREQ(f.res.FrontEndDisplay.ActiveMenu->Name, "StartMenuEx");

  // Leaving the start menu changes nothing; leaving the map hides its display and the cursor.
  SetCursorState(10);
  f.world.LeaveMode();
  EXPECT_EQ(f.res.FrontEndDisplay.Shown, 1);
  EXPECT_EQ(GetCursorState(), 10);
  f.res.Profiles[2].Difficulty = 3;
  f.res.CurrentProfile = 2;
  f.world.SetMode(300);
  EXPECT_EQ(GetCursorState(), 20);
  EXPECT_STREQ(f.res.FrontEndDisplay.ActiveMenu->Name, "WorldMenuEx");
  for (int i = 1; i <= 4; ++i) {
    std::string d = "Difficulty" + std::to_string(i), p = "Profile" + std::to_string(i);
    EXPECT_EQ(FindMenuItem<TavrelDisplayItemCheckBox>(f.res.FrontEndDisplay, "WorldMenuEx", d.c_str())->Checked,
              i == 3);
    EXPECT_EQ(FindMenuItem<TavrelDisplayItemCheckBox>(f.res.FrontEndDisplay, "WorldMenuEx", p.c_str())->Checked,
              i == 3);
  }
  f.world.LeaveMode();
  EXPECT_EQ(f.res.FrontEndDisplay.Shown, 0);
  EXPECT_EQ(GetCursorState(), 40);
}

TEST(WorldModes, TheStartMenuDimsTheMapAndPlaysTheFirstSong) {
  WorldFixture f;
  // Without a world map the start menu still comes.
  f.world.SetMode(0);
  EXPECT_EQ(f.res.FrontEndDisplay.Shown, 1);

  f.folder.Write("Music/Theme.ogg", zrtest::ToneOgg(1, 22050, 22050));
  ZRSoundEntry songs[1];
  songs[0].Sound = f.sound.LoadSound("Music\\Theme.ogg", 0, 0, 255);
  songs[0].Active = 1;
  f.res.Songs = songs;
  f.res.SongCount = 1;
  Tavrel3DMenu* map = f.MakeAdventureMenu({"LST", "LS4_C", "Other"});
  map->Idle = 0;
  map->WaypointIndex = 3;
  map->Zoomed = 1;
  map->HoveredItem = map->Items[0];
  map->Items[0]->Hovered = 1;
  map->SelectedItem = map->Items[2];
  map->Items[2]->Selected = 1;
  f.res.HDR.TrailOn = 1;
  f.world.SetMode(0);
  EXPECT_EQ(map->Idle, 1);
  EXPECT_EQ(map->WaypointIndex, 0);
  EXPECT_EQ(map->Zoomed, 0);
  EXPECT_FLOAT_EQ(map->Items[0]->Fade, 0.15f);
  EXPECT_FLOAT_EQ(map->Items[1]->Fade, 0.15f);
  EXPECT_FLOAT_EQ(map->Items[2]->Fade, 1.0f);
  EXPECT_EQ(map->Items[0]->Hovered, 0);
  EXPECT_EQ(map->Items[2]->Selected, 0);
  EXPECT_EQ(map->HoveredItem, nullptr);
  EXPECT_EQ(f.res.HDR.TrailOn, 0);
  EXPECT_EQ(f.res.SkyBox.Color, 0xFFFF0000u);
  EXPECT_EQ(f.world.MusicSound, songs[0].Sound);
  EXPECT_EQ(f.sound.IsSoundPlaying(f.world.MusicSound, f.world.MusicChannel), 1);

  // The map leaves its tour when it becomes the current menu.
  f.world.SetMode(300);
  EXPECT_EQ(map->Idle, 0);
  EXPECT_EQ(f.res.AdventureMenuSet.CurrentMenu, 0);
  f.res.Songs = nullptr;
  f.res.SongCount = 0;
}

TEST(WorldZone, AZoneStartsAtWorldStartWithTheProfilesRewardsAndDifficulty) {
  struct Case {
    int32_t blade, deadly, armor, difficulty;
    float energy;
    int32_t type;
    const char* mesh;
    float damage_factor, expected_energy;
  } cases[] = {
      {1, 0, 1, 2, 3.0f, 96, "blade.tvm", 1.0f, 3.0f},    // the blade first, its factor unchanged
      {0, 1, 1, 2, 3.0f, 89, "player.tvm", 1.0f, 3.0f},   // template 89's mesh is missing: kept
      {0, 0, 1, 2, 3.0f, 87, "armor.tvm", 0.5f, 3.0f},
      {0, 0, 0, 1, 1.0f, 0, "player.tvm", 0.5f, 4.0f},    // Easy: at least 4 from below 2
      {0, 0, 0, 1, 3.0f, 0, "player.tvm", 0.5f, 3.0f},
      {0, 0, 1, 3, 3.0f, 87, "armor.tvm", 0.5f, 3.0f},    // Hard lifts only factors below 0.5
      {0, 0, 0, 4, 5.0f, 0, "player.tvm", 1.0f, 0.0f},    // Insane: no energy
  };
  for (const Case& c : cases) {
    WorldFixture f;
    f.WriteWorld("adv_Test.zrw");
    f.world.Gravity = 40.0f;
    f.world.AvatarDrag = 0.99f;
    f.world.Brake = 3;
    ZRProfile& p = f.Profile();
    p.BladeReward = c.blade;
    p.DeadlyArmorReward = c.deadly;
    p.ArmorReward = c.armor;
    p.Difficulty = c.difficulty;
    p.Energy = c.energy;
    f.input.Keys[57] = TavrelInput::KeyHeld;
    f.StartZone("adv_Test.zrw");

    ASSERT_EQ(f.res.GameMode, 201);
    ZRAvatar* a = f.res.Avatar;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->AvatarType, c.type) << c.type;
    ASSERT_NE(a->Mesh, nullptr);
    EXPECT_STREQ(a->Mesh->Name, c.mesh) << c.type;
    EXPECT_FLOAT_EQ(a->DamageFactor, c.damage_factor) << c.type << " " << c.difficulty;
    EXPECT_FLOAT_EQ(a->Energy, c.expected_energy) << c.difficulty;
    EXPECT_EQ(f.res.Difficulty, c.difficulty);
    EXPECT_FLOAT_EQ(a->Health, a->MaxHealth);
    EXPECT_EQ(a->PulseCharges, 3);
    EXPECT_EQ(a->Body.Position.x, 20.0f);
    EXPECT_EQ(a->Body.Position.y, 30.0f);
    EXPECT_EQ(f.res.AdventureStarted, 1);
    EXPECT_EQ(f.input.Keys[57], TavrelInput::KeyUp);  // the input's state was cleared
    ZRRoom* room = f.CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Objects, a);  // started, the avatar at the head of its objects
    EXPECT_EQ(room->GravityFactor, 40.0f);
    EXPECT_EQ(room->AvatarDrag, 0.99f);
    EXPECT_EQ(room->Brake, 3);
    EXPECT_EQ(f.world.CurrentLevel->PlayClock, 0.0f);

    // Leaving the zone takes it all down again; a second stop of the room is harmless.
    room->Stop();
    f.world.SetMode(0);
    EXPECT_EQ(f.world.Levels, nullptr);
    EXPECT_EQ(f.world.CurrentLevel, nullptr);
    EXPECT_EQ(f.res.Avatar, nullptr);
    EXPECT_EQ(f.res.MusicLevel, 255);
  }
}

TEST(WorldZone, AZoneThatCannotStartBringsTheStartMenuBack) {
  WorldFixture f;
  f.WriteWorld("adv_NoStart.zrw", "Start");
  f.WriteWorld("adv_Whole.zrw");
  std::string bytes = f.folder.Read("Worlds/adv_Whole.zrw");
  f.folder.Write("Worlds/adv_Short.zrw", bytes.substr(0, 40));
  for (const char* file : {"adv_NoStart.zrw", "adv_Missing.zrw"}) {
    f.res.FrontEndDisplay.ShowOnlyMenu("Spare");
    f.StartZone(file);
    EXPECT_EQ(f.res.GameMode, 0) << file;
    EXPECT_EQ(f.world.Levels, nullptr) << file;
    EXPECT_EQ(f.res.Avatar, nullptr) << file;
    EXPECT_STREQ(f.res.FrontEndDisplay.ActiveMenu->Name, "StartMenu_ReleaseEx") << file;
  }
  // A damaged file's error goes on to the frame, which ends the game; it started nothing that
  // leaving the mode could not end.
  try {
    f.StartZone("adv_Short.zrw");
    ADD_FAILURE() << "a damaged world file started";
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, TavrelError::kFailed);
    EXPECT_NE(std::string(e.GetMessage()).find("adv_Short.zrw"), std::string::npos) << e.GetMessage();
  }
  EXPECT_EQ(f.world.Levels, nullptr);
  EXPECT_EQ(f.res.Avatar, nullptr);
  f.world.LeaveMode();
  EXPECT_EQ(f.world.CurrentLevel, nullptr);
}

}  // namespace
