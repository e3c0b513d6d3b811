// What a person does in the window: opens the editor from the start menu, makes a world from a
// level file, builds in its room a trigger that ends the zone, saves the world and the room,
// goes back to the start menu, and plays the world as the first zone of the world map, where
// a key press ends the zone.
#include <gtest/gtest.h>

#include "game/triggereditor/EditorFixture.h"
#include "game/world/WorldFixture.h"
#include "room/ZRTrigger.h"

namespace {

// "Levels\Sample.zrl": one walled room with a "World Start" in its middle.
void WriteSampleLevel() {
  ZRLevel level;
  CopyText(level.Name, "Sample");
  level.CellsX = level.CellsY = 1;
  ZRRoom* room = roomtest::AddRoom(level, "Sample Room");
  room->SetNameAndBounds("Sample Room", 112, 112, 0, 112, 0, 112);
  roomtest::AddWall(*room, "South", 0, 0, 112, 0);
  roomtest::AddWall(*room, "East", 112, 0, 112, 112);
  roomtest::AddWall(*room, "North", 112, 112, 0, 112);
  roomtest::AddWall(*room, "West", 0, 112, 0, 0);
  CopyText(room->StartPoints[0].Name, ZRWorld::kWorldStartName);
  room->StartPoints[0].Position = {56, 56, 0};
  platform::CreateFolder("Levels");
  ASSERT_TRUE(level.SaveLevelFile("Sample"));
}

TEST(BuildAndPlay, ATriggerThatEndsTheZoneIsBuiltSavedAndPlayed) {
  zrtest::WorldFixture f;
  f.res.EditorDisplay.LoadText(editortest::DataFile("EditorDisplay.tvd").c_str(), &f.res.MenuTexts, 0, 0);
  editortest::EditorDriver ui(f.world, f.res.EditorDisplay, f.queue);
  auto press_escape = [&] {
    f.input.Keys[1] = TavrelInput::KeyPressed;
    f.world.UpdateEditor(&f.input, &f.queue, 0.0f, 0.01f);
    f.input.Keys[1] = TavrelInput::KeyUp;
  };
  WriteSampleLevel();

  // The start menu's "Editor" button; a new world named after the first zone of the map.
  f.res.GameMode = ZRWorld::kModeFrontEnd;
  ui.Run("GoToWorldMenu");
  ui.Press("WorldMenu", "NewWorld");
  ui.Type("NameMenu", "NameBox", "adv_L0Z1");
  ui.Press("NameMenu", "OkButton");
  ui.Press("LevelSelectionMenu", "LoadLevel");
  ui.Pick("PrefabLevelMenu", "PrefabLB", "Sample.zrl");
  ui.Press("PrefabLevelMenu", "Load");
  ui.Pick("LevelSelectionMenu", "LevelsListBox", "Sample");
  ui.Press("LevelSelectionMenu", "EditLevel");
  ASSERT_EQ(f.res.GameMode, 2);

  // The trigger: when any key is pressed, wait a fifth of a second and end the zone.
  press_escape();
  ui.Press("RoomHotMenu", "Triggers");
  ui.Type("TriggerMenu", "NameEB", "Finish");
  ui.Press("TriggerMenu", "AddTrigger");
  ui.Pick("TriggerMenu", "TriggersListBox", "Finish");
  ui.Press("TriggerMenu", "EditTrigger");
  ui.Press("EditTriggerMenu", "AddCondition");
  ui.Press("EditTriggerMenu", "Condition0");
  ui.Pick("EditConditionMenu", "ConditionsListBox", "Any Key Pressed");
  ui.Press("EditConditionMenu", "SelectCondition");
  ui.Press("EditConditionMenu", "SaveCondition");
  for (const auto& r : editortest::kZoneEndReactions) {
    ui.Press("EditTriggerMenu", "AddReaction");
    ui.Press("EditTriggerMenu", r.button);
    ui.Pick("EditReactionMenu", "ReactionsListBox", r.kind);
    ui.Press("EditReactionMenu", "SelectReaction");
    if (r.value) ui.Type("EditReactionMenu", "ReactEB0", r.value);
    ui.Press("EditReactionMenu", "SaveReaction");
  }
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Condition0"), "Any Key Pressed");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Reaction0"), "Wait Seconds : 0.200000");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Reaction1"), "End Adventure Zone");
  ui.Press("EditTriggerMenu", "SaveTrigger");
  ui.Press("TriggerMenu", "ExitTriggerEditor");
  EXPECT_EQ(f.res.EditorDisplay.Shown, 0);

  // Saved: the world, and the room on its own.
  press_escape();
  ui.Press("RoomHotMenu", "SaveButton");
  EXPECT_STREQ(ui.Caption("RoomHotMenu", "SaveButton"), "Save Complete!");
  ui.Press("RoomHotMenu", "SaveRoom");
  ui.Type("NameMenu", "NameBox", "Finish");
  ui.Press("NameMenu", "OkButton");
  ZRRoom saved;
  ASSERT_TRUE(saved.LoadFile("Finish"));
  const ZRTrigger* stored = saved.FindTrigger("Finish");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->CountConditions(), 1);
  EXPECT_EQ(stored->CountReactions(), 2);

  // Back to the start menu, by the levels and the world menu.
  press_escape();
  ui.Press("RoomHotMenu", "Levels");
  ui.Press("LevelSelectionMenu", "Back");
  ui.Press("WorldMenu", "Back");
  ASSERT_EQ(f.res.GameMode, ZRWorld::kModeFrontEnd);
  EXPECT_EQ(f.world.Levels, nullptr);

  // A new game on Normal, then the first zone on the world map.
  f.MakeAdventureMenu();
  f.res.CurrentProfile = 0;
  ui.Run("ChooseDifficulty", "2");
  ASSERT_EQ(f.res.GameMode, ZRWorld::kModeWorldMap);
  ui.Run("3D Menu LMB", "L0Z1");
  ASSERT_EQ(f.res.GameMode, ZRWorld::kModePlay);
  ZRRoom* room = f.CurrentRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_STREQ(room->Name, "Sample Room");
  ASSERT_NE(room->FindTrigger("Finish"), nullptr);

  int steps = 0;
  for (; steps < 50; ++steps) {
    f.Step();
    f.ProcessCommands();
  }
  EXPECT_EQ(f.res.GameMode, ZRWorld::kModePlay);  // no key yet
  f.input.Keys[30] = TavrelInput::KeyPressed;
  f.Step();
  f.input.Keys[30] = TavrelInput::KeyUp;
  f.ProcessCommands();
  for (steps = 0; steps < 2000 && f.res.GameMode == ZRWorld::kModePlay; ++steps) {
    f.Step();
    f.ProcessCommands();
  }
  EXPECT_EQ(f.res.GameMode, ZRWorld::kModeWorldMap);
  EXPECT_EQ(f.res.Profiles[0].ZoneComplete[ZRProfile::kL0Z1], 1);
  EXPECT_GT(f.res.Profiles[0].LastTime[ZRProfile::kL0Z1], 0.5f);  // the wait, and the steps before the key
}

}  // namespace
