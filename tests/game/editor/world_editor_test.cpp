// The editor's commands for worlds, levels and saving, on the game's own editor display: the
// name dialog and what its answer does, levels added, deleted and edited, the level grid,
// loading level, room and area files, and worlds built by its buttons, saved and loaded again.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "game/rooms/RoomFixtures.h"
#include "input/TavrelInput.h"
#include "platform/fake/fake_clock.h"
#include "room/ZRLevelArea.h"
#include "support/FakeDevice.h"
#include "support/TempFolder.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

std::string SourceFile(const char* name) {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WorldEditorTest : public ::testing::Test {
 protected:
  WorldEditorTest() {
    SaveWorkingDirectory();
    dir.Write("Worlds/.keep", "");
    editor.LoadText(SourceFile("EditorDisplay.tvd").c_str(), &res.MenuTexts, 0, 0);
    editor.ShowOnlyMenu("WorldMenu");
    SetZRGameResources(&res);
  }
  ~WorldEditorTest() override {
    world.UnloadLevels();
    SetZRGameResources(nullptr);
  }

  // Handles a command and the follow-ups it appends, as a frame does.
  void Run(const char* name, const char* argument = "NULL") {
    queue.AddCommand(name, argument);
    Drain();
  }
  void Drain() {
    for (TavrelCommand* c = queue.Head; c; c = c->Next) world.HandleCommand(c, &queue);
    queue.Clear();
  }
  // A click on a button of the focused menu: its commands, last first.
  void Press(const char* menu, const char* button) {
    ASSERT_NE(editor.FocusMenu, nullptr);
    ASSERT_STREQ(editor.FocusMenu->Name, menu);
    auto* b = FindMenuItem<TavrelDisplayItemButton>(editor, menu, button);
    ASSERT_NE(b, nullptr) << button;
    b->Activate(0.0f, 0.0f, &queue);
    Drain();
  }
  void Type(const char* menu, const char* box, const char* text) {
    auto* edit = FindMenuItem<TavrelDisplayItemEditBox>(editor, menu, box);
    ASSERT_NE(edit, nullptr) << box;
    edit->SetText(text);
  }
  TavrelDisplayItemListBox* List(const char* menu, const char* list) {
    return FindMenuItem<TavrelDisplayItemListBox>(editor, menu, list);
  }
  void Pick(const char* menu, const char* list, const char* entry) {
    ASSERT_NE(List(menu, list), nullptr);
    ASSERT_NE(List(menu, list)->FindItem(entry), nullptr) << entry;
    List(menu, list)->SelectItem(entry);
  }
  std::string Entries(const char* menu, const char* list) {
    std::string out;
    for (TavrelListBoxEntry* e = List(menu, list)->Entries; e; e = e->Next)
      out += std::string(out.empty() ? "" : ",") + e->Text;
    return out;
  }
  std::string Levels() const {
    return roomtest::Names(world.Levels, [](ZRLevel* l) { return l->Next; });
  }
  const char* Focus() const { return editor.FocusMenu ? editor.FocusMenu->Name : ""; }
  const char* Caption(const char* button) {
    return FindMenuItem<TavrelDisplayItemButton>(editor, "RoomHotMenu", button)->Caption;
  }
  // A new world named `name` in the level selection, by the world menu's buttons.
  void NewWorld(const char* name) {
    Run("GoToWorldMenu");
    Press("WorldMenu", "NewWorld");
    Type("NameMenu", "NameBox", name);
    Press("NameMenu", "OkButton");
  }
  void AddLevel(const char* name, const char* x = "10", const char* y = "10") {
    Type("LevelSelectionMenu", "NameEB", name);
    Type("LevelSelectionMenu", "CellXEB", x);
    Type("LevelSelectionMenu", "CellYEB", y);
    Press("LevelSelectionMenu", "AddLevel");
  }
  // "Levels\Sample.zrl": one level of one room ("Hall", in area "East", with a wall and an
  // object) and its area.
  void WriteSampleLevel() {
    ZRLevel level;
    CopyText(level.Name, "Sample");
    level.CellsX = 2;
    level.CellsY = 1;
    ZRRoom* room = roomtest::AddRoom(level, "Hall", "East");
    room->SetNameAndBounds("Hall", 120, 120, 0, 120, 0, 120);
    roomtest::AddWall(*room, "North", 0, 120, 120, 120);
    roomtest::AddObject(*room, 0, 5, "Crate", {60, 60, 0});
    CopyText(room->StartPoints[0].Name, "World Start");
    level.AddArea("East")->ReqStars = 3;
    level.LinkRoomsToAreas();
    dir.Write("Levels/.keep", "");
    ASSERT_TRUE(level.SaveLevelFile("Sample"));
  }

  zrtest::TempFolder dir;
  roomtest::ScopedTemplates templates;
  platform::ScopedFakeClock clock;
  ZRGameResources res;
  TavrelDisplay& editor = res.EditorDisplay;
  ZRWorld world;
  TavrelCommandLine queue;
};

TEST_F(WorldEditorTest, TheEditorOpensFromTheFrontEndWithTheWorldsOnDisk) {
  dir.Write("Worlds/Caves.zrw", "");
  res.FrontEndDisplay.Shown = 1;
  editor.Shown = 0;
  Run("GoToWorldMenu");
  EXPECT_EQ(res.GameMode, 1);
  EXPECT_EQ(res.FrontEndDisplay.Shown, 0);
  EXPECT_EQ(editor.Shown, 1);
  EXPECT_STREQ(Focus(), "WorldMenu");
  EXPECT_EQ(Entries("WorldMenu", "WorldLB"), "Caves.zrw");

  // The buttons the other menus come from.
  Press("WorldMenu", "NewWorld");
  EXPECT_STREQ(Focus(), "NameMenu");
  EXPECT_EQ(editor.VisibleCount, 2);  // the world menu stays behind the dialog
  Press("NameMenu", "CancelButton");
  EXPECT_STREQ(Focus(), "WorldMenu");
  Run("StartCreateWorld");
  EXPECT_STREQ(Focus(), "CreateWorldMenu");
  Press("CreateWorldMenu", "Back");
  EXPECT_STREQ(Focus(), "WorldMenu");
}

TEST_F(WorldEditorTest, ANewWorldIsNamedFromTheDialogAndRefusesNamesThatLeaveItsFolder) {
  const struct {
    const char* typed;
    const char* world_name;
  } cases[] = {{"Caves", "Caves.zrw"}, {"Caves.zrw", "Caves.zrw"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    NewWorld(c.typed);
    EXPECT_STREQ(world.WorldName, c.world_name);
    EXPECT_STREQ(Focus(), "LevelSelectionMenu");
    EXPECT_STREQ(FindMenuItem<TavrelDisplayItemEditBox>(editor, "LevelSelectionMenu", "NameEB")->InputText, "Default");
    EXPECT_STREQ(FindMenuItem<TavrelDisplayItemEditBox>(editor, "LevelSelectionMenu", "CellXEB")->InputText, "10");
    EXPECT_EQ(List("LevelSelectionMenu", "LevelsListBox")->CountItems(), 0);
  }
  // A new world starts without the levels of the world edited before.
  AddLevel("Old");
  NewWorld("Lake");
  EXPECT_EQ(world.Levels, nullptr);

  for (const char* refused : {"", "..", "..\\Options", "Up/Caves", "Up\\Caves", "C:Caves"}) {
    SCOPED_TRACE(refused);
    NewWorld(refused);
    EXPECT_STREQ(world.WorldName, "Lake.zrw");
    EXPECT_STREQ(Focus(), "NameMenu");  // the dialog waits for another name
  }
}

TEST_F(WorldEditorTest, TheNameDialogCarriesItsPurposeInItsButtons) {
  Run("SaveRoom");
  auto* ok = FindMenuItem<TavrelDisplayItemButton>(editor, "NameMenu", "OkButton");
  auto* cancel = FindMenuItem<TavrelDisplayItemButton>(editor, "NameMenu", "CancelButton");
  EXPECT_STREQ(ok->Commands[0].Argument, "SaveRoom");
  EXPECT_STREQ(cancel->Commands[0].Argument, "SaveRoom");
  EXPECT_EQ(editor.Shown, 1);
  Press("NameMenu", "CancelButton");
  EXPECT_EQ(editor.VisibleCount, 0);  // closed
  EXPECT_EQ(editor.Shown, 0);

  // "SaveWorldAs" keeps the cancel button's purpose; cancelling a save of the world or of a
  // level changes nothing.
  Run("SaveWorldAs");
  EXPECT_STREQ(ok->Commands[0].Argument, "SaveWorldAs");
  EXPECT_STREQ(cancel->Commands[0].Argument, "SaveRoom");
  for (const char* purpose : {"SaveWorldAs", "SaveLevel"}) {
    SCOPED_TRACE(purpose);
    Run("NameCancel", purpose);
    EXPECT_STREQ(Focus(), "NameMenu");
    EXPECT_EQ(editor.Shown, 1);
  }
}

TEST_F(WorldEditorTest, LevelsAreAddedByUnusedNamesWithBoundedSizes) {
  EXPECT_TRUE(world.IsNameUsed(""));
  EXPECT_TRUE(world.IsNameUsed(nullptr));
  NewWorld("Caves");
  AddLevel("Default");
  EXPECT_TRUE(world.IsNameUsed("Default"));
  EXPECT_FALSE(world.IsNameUsed("default"));
  AddLevel("Default", "3", "3");  // refused
  AddLevel("");                   // refused
  EXPECT_EQ(Levels(), "Default");

  const struct {
    const char* x;
    const char* y;
    int32_t cells_x, cells_y;
  } sizes[] = {{"3", "2", 3, 2}, {"0", "-4", 1, 1}, {"abc", "99999", 1, 100}};
  int n = 0;
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.x);
    const std::string name = "L" + std::to_string(n++);
    AddLevel(name.c_str(), s.x, s.y);
    ASSERT_STREQ(world.Levels->Name, name.c_str());
    EXPECT_EQ(world.Levels->CellsX, s.cells_x);
    EXPECT_EQ(world.Levels->CellsY, s.cells_y);
  }
  EXPECT_EQ(Levels(), "L2,L1,L0,Default");
  EXPECT_EQ(Entries("LevelSelectionMenu", "LevelsListBox"), "Default,L0,L1,L2");  // sorted, ignoring case
}

TEST_F(WorldEditorTest, EditingALevelBuildsItsGridCellByCell) {
  platform::FakeGraphicsSystem graphics;
  std::unique_ptr<platform::FakeGraphicsDevice> device(zrtest::MakeFakeDevice(graphics));
  ASSERT_NE(device, nullptr);
  world.InitDev(device.get());
  NewWorld("Caves");
  AddLevel("Other");
  AddLevel("Yard", "3", "2");
  world.EditorZoom = 3.0f;
  world.EditorOffsetX = 9.0f;
  Pick("LevelSelectionMenu", "LevelsListBox", "Yard");
  Press("LevelSelectionMenu", "EditLevel");

  EXPECT_STREQ(world.CurrentLevel->Name, "Yard");
  EXPECT_EQ(res.GameMode, 2);
  EXPECT_EQ(editor.Shown, 0);
  EXPECT_EQ(world.CurrentLevel->Device, device.get());
  EXPECT_EQ(world.EditorZoom, 15.0f);
  EXPECT_EQ(world.EditorOffsetX, 0.0f);

  TavrelVertexBuffer& grid = res.VertexBuffers[ZRWorld::kEditorGridBuffer];
  ASSERT_EQ(grid.VertexCount, 49);  // 8 x 3 x 2 + 1
  EXPECT_EQ(grid.Stride, 16);
  EXPECT_EQ(grid.VertexFormat, 0x42u);
  struct Vertex {
    float x, y, z;
    uint32_t color;
  };
  const auto* v = static_cast<const Vertex*>(grid.Lock());
  for (int i = 0; i < 49; ++i) ASSERT_EQ(v[i].color, 0xFFFF0000u) << i;  // opaque red
  // Column by column; each cell's top, left, right and bottom edges.
  const float first[8][2] = {{0, 120}, {120, 120}, {0, 120}, {0, 0}, {120, 120}, {120, 0}, {0, 0}, {120, 0}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(v[i].x, first[i][0]) << i;
    EXPECT_EQ(v[i].y, first[i][1]) << i;
    EXPECT_EQ(v[i].z, 0.0f);
  }
  EXPECT_EQ(v[8].y, 240.0f);   // the second cell lies above the first
  EXPECT_EQ(v[16].x, 120.0f);  // the third begins the second column
  EXPECT_EQ(v[40].x, 240.0f);
  EXPECT_EQ(v[47].y, 120.0f);  // the last cell's bottom edge
  EXPECT_EQ(v[48].x, 0.0f);    // the spare vertex has only its colour
  grid.Unlock();

  // Sizes that are not whole cells never write past the buffer.
  world.BuildGridVertices(&grid, 120, 120, 250, 130, 0.5f, 2.0f, -1.0f, 1.0f);
  EXPECT_EQ(grid.VertexCount, 1 + 18);  // the integer part of 8 x 2.08 x 1.08
  EXPECT_EQ(static_cast<const Vertex*>(grid.Lock())[0].color, 0xFF80FF00u);
  grid.Unlock();
  world.BuildGridVertices(&grid, 0, 120, 250, 130, 1, 1, 1, 1);
  EXPECT_EQ(grid.VertexCount, 1);

  // Escape brings the room's hot menu back.
  TavrelInput input;
  input.Keys[1] = 3;
  world.UpdateEditor(&input, &queue, 0.0f, 0.01f);
  EXPECT_EQ(editor.Shown, 1);
  EXPECT_STREQ(Focus(), "RoomHotMenu");
  Press("RoomHotMenu", "Levels");
  EXPECT_STREQ(Focus(), "LevelSelectionMenu");
  world.ReleaseDev();
}

TEST_F(WorldEditorTest, DeletingAndEditingLevelsGoByTheSelectedName) {
  NewWorld("Caves");
  AddLevel("A");
  AddLevel("B");
  Pick("LevelSelectionMenu", "LevelsListBox", "A");
  Press("LevelSelectionMenu", "EditLevel");
  ASSERT_STREQ(world.CurrentLevel->Name, "A");

  // A selection that names no level edits the level that was current.
  res.GameMode = 1;
  List("LevelSelectionMenu", "LevelsListBox")->AddItem("Gone", nullptr);
  Pick("LevelSelectionMenu", "LevelsListBox", "Gone");
  Run("EditLevel");
  EXPECT_STREQ(world.CurrentLevel->Name, "A");
  EXPECT_EQ(res.GameMode, 2);

  // Deleting the level being edited leaves no current level.
  Pick("LevelSelectionMenu", "LevelsListBox", "A");
  Run("DeleteLevel");
  EXPECT_EQ(world.CurrentLevel, nullptr);
  EXPECT_EQ(Levels(), "B");
  EXPECT_EQ(Entries("LevelSelectionMenu", "LevelsListBox"), "B,Gone");
  List("LevelSelectionMenu", "LevelsListBox")->ClearSelection();
  Run("DeleteLevel");  // nothing selected: nothing happens
  Run("EditLevel");
  EXPECT_EQ(Levels(), "B");
  EXPECT_EQ(world.CurrentLevel, nullptr);

  // The room and level commands do nothing without a current level or room.
  for (const char* purpose : {"SaveRoom", "SaveLevel", "SaveArea"}) {
    Type("NameMenu", "NameBox", "Nothing");
    Run("NameOk", purpose);
  }
  Run("LoadPrefabRoom");
  EXPECT_FALSE(dir.Exists("Rooms/Nothing.zrr"));
  EXPECT_FALSE(dir.Exists("Levels/Nothing.zrl"));
  EXPECT_FALSE(dir.Exists("Areas/Nothing.zra"));
}

TEST_F(WorldEditorTest, SavingWithTheTimeNamesTheFileAndKeepsTheWorldsName) {
  NewWorld("Test");
  AddLevel("Only");
  clock.clock.universal = {2008, 5, 12, 13, 45, 1};
  Run("SaveWithTime");
  EXPECT_TRUE(dir.Exists("Worlds/20080512_134501_Test.zrw"));
  EXPECT_STREQ(Caption("SaveWithTimeButton"), "Save Complete!");
  clock.clock.universal = {2008, 5, 12, 9, 5, 3};
  Run("SaveWithTime");
  EXPECT_TRUE(dir.Exists("Worlds/20080512_90503_Test.zrw"));
  EXPECT_STREQ(world.WorldName, "Test.zrw");
  EXPECT_STREQ(Caption("SaveButton"), "Save");
  Run("SaveWorld");
  EXPECT_TRUE(dir.Exists("Worlds/Test.zrw"));
  EXPECT_STREQ(Caption("SaveButton"), "Save Complete!");
}

TEST_F(WorldEditorTest, SaveCompleteIsShownOnlyWhenTheFileWasWritten) {
  NewWorld("Test");
  std::filesystem::remove_all(dir.path() + "/Worlds");
  dir.Write("Worlds", "a file where the folder should be");
  Run("SaveWorld");
  Run("SaveWithTime");
  EXPECT_STREQ(Caption("SaveButton"), "Save");
  EXPECT_STREQ(Caption("SaveWithTimeButton"), "Save With Time");
}

TEST_F(WorldEditorTest, LevelRoomAndAreaFilesAreLoadedIntoTheWorld) {
  WriteSampleLevel();
  NewWorld("Caves");
  AddLevel("First");
  Press("LevelSelectionMenu", "LoadLevel");
  EXPECT_STREQ(Focus(), "PrefabLevelMenu");
  EXPECT_EQ(Entries("PrefabLevelMenu", "PrefabLB"), "Sample.zrl");
  Type("LevelSelectionMenu", "NameEB", "Typed");
  Pick("PrefabLevelMenu", "PrefabLB", "Sample.zrl");
  Press("PrefabLevelMenu", "Load");
  EXPECT_EQ(Levels(), "Sample,First");  // the loaded level first
  EXPECT_STREQ(world.Levels->Rooms->Name, "Hall");
  EXPECT_EQ(List("PrefabLevelMenu", "PrefabLB")->CountItems(), 0);
  EXPECT_STREQ(Focus(), "LevelSelectionMenu");
  EXPECT_STREQ(FindMenuItem<TavrelDisplayItemEditBox>(editor, "LevelSelectionMenu", "NameEB")->InputText, "Typed");

  // Edit it and save its room and its area; a room file loaded twice replaces the first.
  Pick("LevelSelectionMenu", "LevelsListBox", "Sample");
  Press("LevelSelectionMenu", "EditLevel");
  ASSERT_NE(world.CurrentLevel->CurrentRoom, nullptr);
  for (const char* purpose : {"SaveRoom", "SaveArea"}) {
    Run(purpose);
    Type("NameMenu", "NameBox", "Hall");
    Press("NameMenu", "OkButton");
    EXPECT_EQ(editor.Shown, 0);
  }
  ASSERT_TRUE(dir.Exists("Rooms/Hall.zrr"));
  ASSERT_TRUE(dir.Exists("Areas/Hall.zra"));
  for (int i = 0; i < 2; ++i) {
    List("PrefabRoomMenu", "PrefabLB")->AddItem("Hall.zrr", nullptr)->Selected = 1;
    Run("LoadPrefabRoom");
    ASSERT_NE(world.CurrentLevel->PrefabRoom, nullptr);
    EXPECT_STREQ(world.CurrentLevel->PrefabRoom->Name, "Hall");
    EXPECT_EQ(List("PrefabRoomMenu", "PrefabLB")->CountItems(), 0);
  }
  List("PrefabAreaMenu", "PrefabLB")->AddItem("Hall.zra", nullptr)->Selected = 1;
  Run("LoadArea");
  EXPECT_EQ(roomtest::Names(world.CurrentLevel->Rooms), "Hall,Hall");
  Run("LoadArea");  // no selection: the list is cleared and the menus closed all the same
  EXPECT_EQ(editor.Shown, 0);

  // File names from the lists are taken only when plain.
  List("PrefabRoomMenu", "PrefabLB")->AddItem("..\\Rooms\\Hall.zrr", nullptr)->Selected = 1;
  ZRRoom* prefab = world.CurrentLevel->PrefabRoom;
  Run("LoadPrefabRoom");
  EXPECT_EQ(world.CurrentLevel->PrefabRoom, prefab);
}

TEST_F(WorldEditorTest, AWorldBuiltByTheButtonsIsSavedAndLoadedAgain) {
  WriteSampleLevel();
  // Only the sample level: one level of one room, which a load and a save give back as it was.
  NewWorld("Caves");
  Press("LevelSelectionMenu", "LoadLevel");
  Pick("PrefabLevelMenu", "PrefabLB", "Sample.zrl");
  Press("PrefabLevelMenu", "Load");
  Press("LevelSelectionMenu", "SaveWorld");
  const std::string saved = dir.Read("Worlds/Caves.zrw");
  ASSERT_FALSE(saved.empty());

  Press("LevelSelectionMenu", "Back");
  EXPECT_EQ(Entries("WorldMenu", "WorldLB"), "Caves.zrw");
  Pick("WorldMenu", "WorldLB", "Caves.zrw");
  Press("WorldMenu", "LoadWorld");
  EXPECT_STREQ(Focus(), "LevelSelectionMenu");
  EXPECT_EQ(Entries("LevelSelectionMenu", "LevelsListBox"), "Sample");
  ASSERT_EQ(Levels(), "Sample");  // loading replaces the levels in memory
  ZRRoom* hall = world.Levels->Rooms;
  ASSERT_NE(hall, nullptr);
  EXPECT_STREQ(hall->Name, "Hall");
  EXPECT_STREQ(hall->StartPoints[0].Name, "World Start");
  ASSERT_NE(hall->LevelArea, nullptr);
  EXPECT_EQ(hall->LevelArea->ReqStars, 3);
  Press("LevelSelectionMenu", "SaveWorld");
  EXPECT_EQ(dir.Read("Worlds/Caves.zrw"), saved);

  // With a second level the file lists them the other way round after a load; a second load
  // and save restores the first file.
  AddLevel("Yard", "3", "2");
  Press("LevelSelectionMenu", "SaveWorld");
  const std::string two = dir.Read("Worlds/Caves.zrw");
  for (int i = 0; i < 2; ++i) {
    Press("LevelSelectionMenu", "Back");
    Pick("WorldMenu", "WorldLB", "Caves.zrw");
    Press("WorldMenu", "LoadWorld");
    EXPECT_EQ(Levels(), i == 0 ? "Sample,Yard" : "Yard,Sample");
    Press("LevelSelectionMenu", "SaveWorld");
    EXPECT_EQ(dir.Read("Worlds/Caves.zrw") == two, i == 1);
  }

  // "Save World As" writes a copy under a new name and keeps it as the world's name.
  Run("SaveWorldAs");
  Type("NameMenu", "NameBox", "Copy");
  Press("NameMenu", "OkButton");
  EXPECT_STREQ(world.WorldName, "Copy.zrw");
  EXPECT_EQ(dir.Read("Worlds/Copy.zrw"), two);
}

TEST_F(WorldEditorTest, ADamagedWorldFileIsReportedAndLoadsNothing) {
  NewWorld("Caves");
  AddLevel("Kept");
  dir.Write("Worlds/Broken.zrw", std::string("\x01\x04\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 12));
  Run("GoToWorldMenu");
  Pick("WorldMenu", "WorldLB", "Broken.zrw");
  Press("WorldMenu", "LoadWorld");
  EXPECT_EQ(Levels(), "Kept");  // the world in memory stays
  EXPECT_STREQ(world.WorldName, "Caves.zrw");
  EXPECT_STREQ(Focus(), "WorldMenu");

}

}  // namespace

namespace {

// The data folder's sample level: a world made from it in the editor holds a walled room with
// a "World Start".
TEST_F(WorldEditorTest, TheDataFoldersSampleLevelMakesAWorldWithARoom) {
  const std::string built = std::string(ZR_BINARY_DIR) + "/data";
  if (!std::filesystem::exists(built + "/ZR.tvi")) GTEST_SKIP() << "the data folder is not built";
  std::ifstream in(built + "/Levels/Sample.zrl", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ASSERT_FALSE(bytes.str().empty());
  dir.Write("Levels/Sample.zrl", bytes.str());
  NewWorld("Made");
  Press("LevelSelectionMenu", "LoadLevel");
  Pick("PrefabLevelMenu", "PrefabLB", "Sample.zrl");
  Press("PrefabLevelMenu", "Load");
  Press("LevelSelectionMenu", "SaveWorld");
  world.UnloadLevels();
  ASSERT_TRUE(world.LoadWorld("Made.zrw"));
  ASSERT_NE(world.Levels, nullptr);
  ZRRoom* room = world.Levels->Rooms;
  ASSERT_NE(room, nullptr);
  EXPECT_STREQ(room->Name, "Sample Room");
  EXPECT_STREQ(room->StartPoints[0].Name, "World Start");
  int walls = 0;
  for (ZRWall* w = room->Walls; w; w = w->Next) ++walls;
  EXPECT_EQ(walls, 28);  // seven pieces a side
  EXPECT_NE(room->LevelArea, nullptr);
}

}  // namespace
