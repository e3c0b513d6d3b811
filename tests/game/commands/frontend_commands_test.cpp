// The command dispatcher and the front-end commands, on the game's own start display: every
// button's command is handled; the world map's zone pick with its open rule and world files;
// the rewards; the profiles; the options with the display mode; the modes the menus move
// between, with the zone's play time booked once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "graphics/TavrelGraphics.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_sound.h"
#include "platform/fake/fake_window.h"
#include "room/ZRAvatar.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLevel.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "support/ToneOgg.h"
#include "ui/TavrelCursorState.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

// Returns the bytes of a file in the source tree's data folder. The open is not checked: a missing
// file gives an empty string, which shows up later as a display without menus.
std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A resources object that notes its device hooks with the device resets seen at each.
class RecordingResources : public ZRGameResources {
 public:
  // Notes the call before handing on to the base class, so the number is the count of device
  // resets made up to then. The pair "lost:0", "reset:1" therefore proves that one reset ran
  // between the two hooks.
  void OnLostDevice() override {
    calls.push_back("lost:" + std::to_string(Resets()));
    ZRGameResources::OnLostDevice();
  }
  void OnResetDevice() override {
    calls.push_back("reset:" + std::to_string(Resets()));
    ZRGameResources::OnResetDevice();
  }
  // Gives 0 while no device is set, so a hook that fires during the renderer's start does not go
  // through a null pointer.
  size_t Resets() const { return graphics_device ? graphics_device->resets.size() : 0; }
  std::vector<std::string> calls;
  platform::FakeGraphicsDevice* graphics_device = nullptr;
};

// Each test gets a fresh fixture, so menus, profiles and globals do not carry over from one test
// to the next. The global pointers refer to members of this object and hold just for its lifetime.
class FrontEndCommandsTest : public ::testing::Test {
 protected:
  FrontEndCommandsTest() {
    SaveWorkingDirectory();
    // The placeholder makes the Profiles folder exist, so that commands which save a profile have
    // somewhere to write.
    folder.Write("Profiles/.keep", "");
    sound.Init(nullptr, 64);
    SetSoundController(&sound);
    folder.Write("Sounds/Song.ogg", zrtest::ToneOgg(1, 22050, 441));
    song_slot = sound.LoadSound("Sounds\\Song.ogg", 0, 0, 255);

    // The desktop size feeds the window placement checked in the options test: 90 % of 1920 x 1080
    // is 1728 x 972.
    windows.system.desktop = {0, 0, 1920, 1080};
    window = windows.system.CreateWindow("TavrelDev", "ZI2", 0, 0, 800, 600);
    graphics.Settings = &res;
    graphics.InitializeRenderer(window, 0, 0, 32, 32, 0, 0);
    // Taken after InitializeRenderer, because the fake's last device is the one that call made.
    // From here on the recorded calls carry real reset counts.
    res.graphics_device = fake->last_device;
    SetGraphics(&graphics);

    // The display is the game's real one, so the menu and item names used in the tests must exist
    // in StartDisplay.tvd.
    res.FrontEndDisplay.LoadText(ReadSource("StartDisplay.tvd").c_str(), nullptr, 1, 1);
    SetZRGameResources(&res);
    SetDamageTable(&damage);
    res.GameMode = ZRWorld::kModeFrontEnd;
  }
  // This body runs before the members are destroyed, so no global is left pointing at a dead
  // object while the sound, graphics and resources are torn down.
  ~FrontEndCommandsTest() override {
    SetZRGameResources(nullptr);
    SetGraphics(nullptr);
    SetSoundController(nullptr);
    SetDamageTable(nullptr);
  }

  // Runs the queue as the game's frame does: every command from the head, follow-ups
  // appended on the way included, then the queue emptied.
  void Drain() {
    // Next is read after the handler has returned, so a command the handler links in behind c is
    // still reached in this pass. Clearing inside the loop would take the nodes away from under
    // it.
    for (TavrelCommand* c = queue.Head; c; c = c->Next) world.HandleCommand(c, &queue);
    queue.Clear();
  }
  // The queue is empty again on return, so the checks after a Post see the command's whole effect,
  // follow-ups included.
  void Post(const char* name, const char* argument = "NULL") {
    queue.AddCommand(name, argument);
    Drain();
  }

  TavrelDisplayMenu* Menu(const char* name) { return res.FrontEndDisplay.FindMenu(name); }
  // Keeps the order of the visible list, so a comparison also checks which menu comes before
  // which.
  std::vector<std::string> Visible() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < res.FrontEndDisplay.VisibleCount; ++i) names.push_back(res.FrontEndDisplay.VisibleMenus[i]->Name);
    return names;
  }
  TavrelDisplayItemCheckBox* Check(const char* name) {
    return FindMenuItem<TavrelDisplayItemCheckBox>(res.FrontEndDisplay, "OptionsMenuEx", name);
  }
  TavrelDisplayItemListBox* Resolutions() {
    return FindMenuItem<TavrelDisplayItemListBox>(res.FrontEndDisplay, "OptionsMenuEx", "ResolutionLB");
  }
  // A world file with no levels under "Worlds".
  void WriteWorld(const std::string& file) {
    const char bytes[12] = {0x01, 0x04, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    // The length is passed because the array holds zero bytes; a string built from the bare
    // pointer would end at the first of them.
    folder.Write("Worlds/" + file, std::string(bytes, sizeof bytes));
  }
  // A level in play: the world's current level, with `seconds` on its clock.
  void PlayingLevel(float seconds) {
    // Points both Levels and CurrentLevel at the new level without freeing what they held, so a
    // second call belongs after the zone has been left, as in the loop over the zone's end.
    auto* level = new ZRLevel;
    level->PlayClock = seconds;
    world.Levels = world.CurrentLevel = level;
  }

  // Members are destroyed in reverse order, so the queue, world, graphics, resources and sound
  // controller go before the fakes and the folder they work on. Keep the fakes above their users.
  zrtest::TempFolder folder;
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem fake;
  platform::ScopedFakeSound fake_sound;
  TavrelSoundController sound;
  int32_t song_slot = -1;
  platform::WindowHandle window = nullptr;
  ZRDamageTable damage;
  RecordingResources res;
  TavrelGraphics graphics;
  ZRWorld world;
  TavrelCommandLine queue;
};

// Collects the distinct command names from the buttons of every menu, then offers each to the
// handlers directly instead of through Drain, since the return value is what counts here.
TEST_F(FrontEndCommandsTest, EveryButtonOfTheStartDisplayPostsAHandledCommand) {
  std::set<std::string> names;
  for (int32_t m = 0; m < res.FrontEndDisplay.MenuExCount; ++m) {
    const TavrelDisplayMenu& menu = res.FrontEndDisplay.MenuExes[m];
    for (int32_t i = 0; i < menu.ItemCount; ++i) {
      // The cast gives null for items that are not buttons, and the inner loop's condition then
      // skips them.
      auto* button = dynamic_cast<TavrelDisplayItemButton*>(menu.Items[i]);
      for (int32_t k = 0; button && k < button->CommandCount; ++k) names.insert(button->Commands[k].Name);
    }
  }
  // Guards against an empty pass: if the display failed to load there would be no names, and the
  // loop below would succeed without checking anything.
  ASSERT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    // The commands run one after another on the same world, in the set's alphabetical order.
    // Follow-ups go to the queue and are not run, and the "or" stops at the first handler that
    // accepts the name.
    TavrelCommand c;
    CopyText(c.Name, name.c_str());
    CopyText(c.Argument, "NULL");
    // The developer start menu's "Editor" button opens the editor's world menu.
    EXPECT_TRUE(world.HandleFrontEndCommand(&c, &queue) || world.HandleLevelCommand(&c, &queue) ||
                world.HandleEditorCommand(&c, &queue))
        << name;
  }
  TavrelCommand unknown;
  // The same word as the real "Exit" command but in lower case, so this also shows that names are
  // matched with their case.
  CopyText(unknown.Name, "exit");
  EXPECT_FALSE(world.HandleFrontEndCommand(&unknown, &queue) || world.HandleLevelCommand(&unknown, &queue));
}

// Each case marks some zones complete, picks a zone and checks whether it started. The table
// spells out the rule: L1Z2 needs all three L0 zones, L2Z3 opens with L1Z1 and L1Z3 although L1Z2
// is open work, and L4Z1 stays closed with all of L3 done but opens with LC1 alone.
TEST_F(FrontEndCommandsTest, AZoneOnTheMapStartsOnlyWhenItsRuleHolds) {
  using Z = ZRProfile::Zone;
  struct Case {
    const char* name;
    std::vector<Z> done;
    bool starts;
    // True by default, so a closed zone is refused by its rule while its world file is there.
    // "Nowhere" has a file too and fails for want of a zone code.
    bool file = true;
  } cases[] = {
      {"L0Z1", {}, true},
      {"L0Z2", {}, false},
      {"L0Z2", {Z::kL0Z1}, true},
      {"L1Z2", {Z::kL0Z1, Z::kL0Z2}, false},
      {"L1Z2", {Z::kL0Z1, Z::kL0Z2, Z::kL0Z3}, true},
      {"L2Z3", {Z::kL1Z2}, false},
      {"L2Z3", {Z::kL1Z1, Z::kL1Z3}, true},
      {"LC1", {Z::kL3Z3}, false},
      {"LC1", {Z::kL3Z1, Z::kL3Z3}, true},
      {"L4Z1", {Z::kL3Z1, Z::kL3Z2, Z::kL3Z3}, false},
      {"L4Z1", {Z::kLC1}, true},
      {"LF", {Z::kL7Z2}, false},
      {"LF", {Z::kL7Z1, Z::kL7Z2}, true},
      {"L0Z1Covers", {}, false, false},  // holds a zone code, but there is no such world file
      {"Nowhere", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files from earlier cases stay on disk. When "L0Z1Covers" is tried, adv_L0Z1.zrw is still
    // there from the first case, so its refusal shows that the whole name is looked up and not
    // just the code inside it.
    if (c.file) WriteWorld(std::string("adv_") + c.name + ".zrw");
    // Init wipes the zones of the previous case; without it the completed zones would add up and
    // open zones that should be closed.
    res.Profiles[0].Init(0);
    for (Z z : c.done) res.Profiles[0].ZoneComplete[z] = 1;
    res.CurrentProfile = 0;
    res.GameMode = ZRWorld::kModeWorldMap;
    // AdventureStarted and ZoneFile are reset by hand because a refused pick is judged by their
    // staying 0 and empty.
    res.AdventureStarted = 0;
    world.ZoneFile[0] = '\0';
    Post("3D Menu LMB", c.name);
    const std::string file = std::string("adv_") + c.name + ".zrw";
    EXPECT_EQ(res.AdventureStarted, c.starts ? 1 : 0);
    EXPECT_EQ(world.ZoneFile, c.starts ? file : std::string());
    if (c.starts) {
      EXPECT_STREQ(world.WorldName, file.c_str());
    }
    // A started zone without "World Start" goes back to the start menu; a closed one leaves
    // the map as it was.
    EXPECT_EQ(res.GameMode, c.starts ? ZRWorld::kModeFrontEnd : ZRWorld::kModeWorldMap);
  }
}

// L0Z1 has both files and takes the one with "_OS"; L0Z2 has just the plain one and takes that;
// L0Z3 has neither and leaves ZoneFile empty. The fixture's front-end mode stands here, so the
// pick does not depend on being in world map mode.
TEST_F(FrontEndCommandsTest, OneSwitchPlayTakesTheOneSwitchFileFirstAndFallsBackToThePlainOne) {
  WriteWorld("adv_L0Z1.zrw");
  WriteWorld("adv_L0Z1_OS.zrw");
  WriteWorld("adv_L0Z2.zrw");
  res.OneSwitch = 1;
  // L0Z2 needs L0Z1 complete to be open at all. Marking L0Z2 as well keeps the open rule from
  // being the reason why L0Z3 gives no file.
  res.Profiles[0].ZoneComplete[ZRProfile::kL0Z1] = 1;
  res.Profiles[0].ZoneComplete[ZRProfile::kL0Z2] = 1;
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {{"L0Z1", "adv_L0Z1_OS.zrw"}, {"L0Z2", "adv_L0Z2.zrw"}, {"L0Z3", ""}};
  for (const Case& c : cases) {
    world.ZoneFile[0] = '\0';
    Post("3D Menu LMB", c.name);
    EXPECT_STREQ(world.ZoneFile, c.file) << c.name;
  }
}

TEST_F(FrontEndCommandsTest, NamesThatLeaveTheWorldsFolderAreRefused) {
  // The data folder is a folder of the temporary one; a file lies beside it.
  folder.Write("data/Worlds/.keep", "");
  // Both files really exist outside the Worlds folder, so a refusal cannot be put down to a
  // missing target. Read as text from data/Worlds, "adv_L0Z1/../../../evil.zrw" climbs to Worlds,
  // then data, then the temporary folder, where evil.zrw lies.
  folder.Write("evil.zrw", "x");
  folder.Write("data/adv_L0Z1.zrw", "x");
  // An assert and not an expect, since the rest would mean nothing from another folder.
  ASSERT_EQ(::chdir((folder.path() + "/data").c_str()), 0);
  // Has to follow the move, so that the data folder replaces the one noted in the fixture's
  // constructor.
  SaveWorkingDirectory();
  // Covers both kinds of slash, a name that begins by going up, and a colon with no slash at all.
  for (const char* name : {"L0Z1\\..\\..\\..\\evil", "L0Z1/../../../evil", "..\\adv_L0Z1", "L0Z1:"}) {
    res.GameMode = ZRWorld::kModeWorldMap;
    Post("3D Menu LMB", name);
    EXPECT_STREQ(world.ZoneFile, "") << name;
    EXPECT_EQ(res.AdventureStarted, 0) << name;
  }
  auto* tests = FindMenuItem<TavrelDisplayItemListBox>(res.FrontEndDisplay, "TestWorldsMenu", "TestWorldsListBox");
  ASSERT_NE(tests, nullptr);
  // The list box is the second way in: its text is used as the file name as it stands, without the
  // "adv_" prefix or an added extension, so it needs the same check.
  tests->AddItem("..\\evil.zrw", nullptr);
  tests->SelectItem("..\\evil.zrw");
  Post("StartTest");
  EXPECT_STREQ(world.ZoneFile, "");
  EXPECT_EQ(res.AdventureStarted, 0);
}

// A test world needs no zone code and no completed zones: the selected text goes unchanged into
// both ZoneFile and WorldName.
TEST_F(FrontEndCommandsTest, StartTestPlaysTheSelectedTestWorld) {
  auto* tests = FindMenuItem<TavrelDisplayItemListBox>(res.FrontEndDisplay, "TestWorldsMenu", "TestWorldsListBox");
  ASSERT_NE(tests, nullptr);
  Post("StartTest");  // nothing listed: nothing happens
  EXPECT_EQ(res.AdventureStarted, 0);
  WriteWorld("Caves.zrw");
  tests->AddItem("Caves.zrw", nullptr);
  tests->SelectItem("Caves.zrw");
  Post("StartTest");
  EXPECT_STREQ(world.ZoneFile, "Caves.zrw");
  EXPECT_STREQ(world.WorldName, "Caves.zrw");
  EXPECT_EQ(res.AdventureStarted, 1);
}

// The outcome depends on the difficulty, on whether the "No Damage" cheat was used and on the
// avatar's present type. The texts are compared letter for letter with what the command writes
// into the first text line.
TEST_F(FrontEndCommandsTest, RewardPlayerWritesTheWinTextOfTheDifficultyAndSavesTheProfiles) {
  const std::string plain = "Congratulations!! You Win!";
  const std::string easy =
      "Congratulations!! You Win! - You've beaten the game on 'Easy'. Try 'Normal' or 'Hard' for a more "
      "challenging experience, and maybe you'll even be rewarded!";
  const std::string normal =
      "Congratulations!! You Win! - You're becoming quite the master of Gravity. For your efforts, we present a "
      "stylish new set of armor!";
  const std::string hard =
      "Congratulations!! You Win! - You've nearly achieved complete dominance over the force of gravity. For your "
      "efforts, we present a deadly new set of armor!";
  const std::string insane_cheat =
      "Congratulations!! You Win! - You used the 'No Damage' cheat, but who can blame you, this difficulty level "
      "is impossile otherwise... right?";
  const std::string insane =
      "Congratulations!! You Win! - It must be nice to have the laws of physics under your complete control. You "
      "don't really need an upgrade at this point, but we think you'll have some fun with the Slash Blade!";
  // A marker that no reward writes. Finding it afterwards proves that the command left the text
  // alone, for example when the avatar already wears the reward.
  const std::string old = "(the old text)";
  struct Case {
    int32_t difficulty;
    int32_t no_damage;
    int32_t type;  // -1: no avatar
    std::string text;
    // The three reward flags and the avatar type expected afterwards. With difficulty 4, no cheat
    // and type 88, the armor and blade flags are set and the type becomes 91; the deadly flag
    // stays 0 because the profile starts afresh. With the cheat and type 0, the deadly armor is
    // given instead and the type becomes 88.
    int32_t armor, deadly, blade, new_type;
  } cases[] = {
      {1, 0, 0, easy, 0, 0, 0, 0},       {1, 1, 87, easy, 0, 0, 0, 87},
      {2, 1, 0, plain, 0, 0, 0, 0},      {2, 0, 0, normal, 1, 0, 0, 87},
      {2, 0, 87, old, 0, 0, 0, 87},      {2, 0, -1, old, 0, 0, 0, -1},
      {3, 1, 0, plain, 0, 0, 0, 0},      {3, 0, 0, hard, 1, 1, 0, 88},
      {3, 0, 87, old, 0, 0, 0, 87},      {4, 1, 0, insane_cheat, 1, 1, 0, 88},
      {4, 1, 88, old, 0, 0, 0, 88},      {4, 0, 88, insane, 1, 0, 1, 91},
      {4, 0, 91, old, 0, 0, 0, 91},      {4, 0, -1, old, 0, 0, 0, -1},
      {5, 0, 0, old, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.difficulty) + "/" + std::to_string(c.no_damage) + "/" + std::to_string(c.type));
    ZRProfile& p = res.Profiles[0];
    p.Init(0);
    p.Difficulty = c.difficulty;
    p.NoDamageUsed = c.no_damage;
    ZRAvatar avatar;
    avatar.AvatarType = c.type;
    res.Avatar = c.type >= 0 ? &avatar : nullptr;
    CopyText(res.TextLines[0], old.c_str());
    // Removes the file of the previous case, so that its presence below proves this case saved it.
    // The save is expected even where no reward is given.
    std::remove("Profiles/Profile0.tvp");
    Post("Reward Player", "");
    EXPECT_EQ(res.TextLines[0], c.text);
    EXPECT_EQ(p.ArmorReward, c.armor);
    EXPECT_EQ(p.DeadlyArmorReward, c.deadly);
    EXPECT_EQ(p.BladeReward, c.blade);
    if (c.type >= 0) {
      EXPECT_EQ(avatar.AvatarType, c.new_type);
    }
    EXPECT_TRUE(folder.Exists("Profiles/Profile0.tvp"));
    // The avatar is local to the loop body, so the resources must let go of it before it is
    // destroyed.
    res.Avatar = nullptr;
  }
}

// Follows a new game through its steps: NewProfile picks a slot, OverwriteYes confirms a used one,
// ChooseDifficulty starts it. Commands count slots from 1 and the array from 0, so "2" means
// Profiles[1], the item "Profile2" and the file Profile1.tvp.
TEST_F(FrontEndCommandsTest, ANewProfileOverAUsedSlotAsksFirstAndTheAnswerStartsItAfresh) {
  ZRProfile& used = res.Profiles[1];
  used.InUse = 1;
  used.Difficulty = 4;
  used.ZoneComplete[ZRProfile::kL0Z1] = 1;
  Post("NewAdventure");
  auto item = [&](const char* name) { return FindMenuItem<TavrelDisplayItem>(res.FrontEndDisplay, "NewProfilesEx", name); };
  // The unused first slot is drawn grey and the used second one white.
  EXPECT_EQ(item("Profile1")->Color, 0xFF4B4B4Bu);
  EXPECT_EQ(item("Profile2")->Color, 0xFFFFFFFFu);
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("NewProfilesEx"));

  // Slots run from 1 to 4, so 0, 5 and -1 are out of range and "two" is no number. None of them
  // may change the profile, the pending slot or the menu.
  for (const char* bad : {"0", "5", "-1", "two"}) Post("NewProfile", bad);
  EXPECT_EQ(res.CurrentProfile, 0);
  EXPECT_EQ(res.PendingProfile, -1);
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("NewProfilesEx"));

  Post("NewProfile", "2");
  // The chosen slot waits in PendingProfile while the question is open; CurrentProfile moves on a
  // yes alone.
  EXPECT_EQ(res.PendingProfile, 1);
  EXPECT_EQ(res.CurrentProfile, 0);
  EXPECT_EQ(Visible(), (std::vector<std::string>{"NewProfilesEx", "OverwriteMenu"}));
  EXPECT_EQ(res.FrontEndDisplay.FocusMenu, Menu("OverwriteMenu"));
  Post("OverwriteNo");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"NewProfilesEx"}));
  EXPECT_EQ(res.FrontEndDisplay.FocusMenu, Menu("NewProfilesEx"));

  Post("NewProfile", "2");
  Post("OverwriteYes");
  EXPECT_EQ(res.CurrentProfile, 1);
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("DifficultyEx"));

  for (const char* bad : {"0", "5", "hard"}) Post("ChooseDifficulty", bad);
  // The old difficulty is still there after OverwriteYes. The slot is not wiped until a valid
  // difficulty arrives, so refused values leave the old game's data whole.
  EXPECT_EQ(used.Difficulty, 4);
  EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
  // This is the step that wipes the slot, marks it used, saves it and moves to the map.
  Post("ChooseDifficulty", "3");
  EXPECT_EQ(used.Number, 1);
  EXPECT_EQ(used.InUse, 1);
  EXPECT_EQ(used.Difficulty, 3);
  EXPECT_EQ(used.ZoneComplete[ZRProfile::kL0Z1], 0);
  EXPECT_STREQ(used.Name, "Default Profile");
  EXPECT_TRUE(folder.Exists("Profiles/Profile1.tvp"));
  EXPECT_EQ(res.GameMode, ZRWorld::kModeWorldMap);

  // A free slot is taken at once; "OverwriteYes" with nothing pending only closes the question.
  res.GameMode = ZRWorld::kModeFrontEnd;
  Post("NewProfile", "4");
  EXPECT_EQ(res.CurrentProfile, 3);
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("DifficultyEx"));
  res.PendingProfile = -1;
  Post("OverwriteYes");
  EXPECT_EQ(res.CurrentProfile, 3);
  EXPECT_EQ(res.FrontEndDisplay.FocusMenu, Menu("NewProfilesEx"));
}

TEST_F(FrontEndCommandsTest, ResumeProfileGoesToTheMapOnlyForASlotInUse) {
  res.Profiles[2].InUse = 1;
  // "2" is a slot within range but not in use, while 9 and 0 lie outside the slots.
  for (const char* arg : {"2", "9", "0"}) Post("ResumeProfile", arg);
  EXPECT_EQ(res.CurrentProfile, 0);
  EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
  Post("ResumeProfile", "3");
  EXPECT_EQ(res.CurrentProfile, 2);
  EXPECT_EQ(res.GameMode, ZRWorld::kModeWorldMap);
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("WorldMenuEx"));
}

TEST_F(FrontEndCommandsTest, GoToOptionsListsTheModesNewestFirstUnderWindowedAndTakesTheOptions) {
  // Neighbouring options get opposite values, so a check box wired to the wrong field is likely to
  // show.
  res.Glow = 0;
  res.Damage = 1;
  res.Sound = 0;
  res.Music = 1;
  res.Scream = 0;
  res.OneSwitch = 1;
  Post("GoToOptions");
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("OptionsMenuEx"));
  std::vector<std::string> texts;
  for (TavrelListBoxEntry* e = Resolutions()->Entries; e; e = e->Next) texts.push_back(e->Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Windowed", "1920 X 1200 - 60 Refresh", "1024 X 768 - 60 Refresh",
                                             "800 X 600 - 60 Refresh", "640 X 480 - 60 Refresh"}));
  EXPECT_STREQ(Resolutions()->GetSelectedItem()->Text, "Windowed");
  EXPECT_EQ(Check("GlowCheck")->Checked, 0);
  EXPECT_EQ(Check("DamageCheck")->Checked, 1);
  EXPECT_EQ(Check("SoundCheck")->Checked, 0);
  EXPECT_EQ(Check("MusicCheck")->Checked, 1);
  EXPECT_EQ(Check("ScreamCheck")->Checked, 0);
  EXPECT_EQ(Check("OneSwitchCheck")->Checked, 1);

  // Full screen: the list is made again and the mode in use is selected.
  res.Windowed = 0;
  res.Width = 800;
  res.Height = 600;
  res.Refresh = 60;
  Post("GoToOptions");
  // Five and not ten entries: the second visit empties the list before filling it.
  EXPECT_EQ(Resolutions()->CountItems(), 5);
  EXPECT_STREQ(Resolutions()->GetSelectedItem()->Text, "800 X 600 - 60 Refresh");
}

TEST_F(FrontEndCommandsTest, OptionsOkTakesTheMenuThenAppliesTheModeInTheSamePass) {
  Post("GoToOptions");
  Check("GlowCheck")->Checked = 0;
  Check("DamageCheck")->Checked = 0;
  Check("ScreamCheck")->Checked = 0;
  Check("OneSwitchCheck")->Checked = 0;
  // Set after the menu was filled, so the 0 found later can only have come from the unchecked box.
  res.OneSwitch = 1;
  SetCursorState(10);
  Resolutions()->SelectItem("1024 X 768 - 60 Refresh");
  // The OK button posts "SaveOptions" then "OptionsOk"; the second is handled first.
  queue.AddCommand("SaveOptions", "NULL");
  queue.AddCommand("OptionsOk", "NULL");
  Drain();
  EXPECT_EQ(res.Glow, 0);
  EXPECT_EQ(res.Damage, 0);
  // The damage switch also lives outside the resources, and applying the options must keep the two
  // in step.
  EXPECT_EQ(GetDamageOn(), 0);
  EXPECT_EQ(res.Scream, 0);
  EXPECT_EQ(res.OneSwitch, 0);
  EXPECT_EQ(GetCursorState(), 20);
  EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
  // One mode change makes one pair of calls: the lost hook before the device reset, the reset hook
  // after it.
  EXPECT_EQ(res.calls, (std::vector<std::string>{"lost:0", "reset:1"}));
  EXPECT_EQ(res.Windowed, 0);
  EXPECT_EQ(res.Width, 1024);
  EXPECT_EQ(res.Height, 768);
  EXPECT_EQ(res.Refresh, 60);
  EXPECT_FALSE(res.graphics_device->resets.back().windowed);
  EXPECT_EQ(windows.system.Find(window)->style, platform::WindowStyle::Popup);
  EXPECT_TRUE(folder.Exists("Options.tvi"));

  // The same mode again resets nothing.
  Post("GoToOptions");
  Post("OptionsOk");
  EXPECT_EQ(res.calls.size(), 2u);

  // Back to a window: it gets its frame again, at 90 % of the desktop and centred.
  Post("GoToOptions");
  Resolutions()->SelectItem("Windowed");
  Post("OptionsOk");
  EXPECT_EQ(res.calls, (std::vector<std::string>{"lost:0", "reset:1", "lost:1", "reset:2"}));
  EXPECT_EQ(res.Windowed, 1);
  EXPECT_EQ(res.Width, 0);
  EXPECT_TRUE(res.graphics_device->resets.back().windowed);
  const platform::FakeWindowSystem::Window* w = windows.system.Find(window);
  EXPECT_EQ(w->style, platform::WindowStyle::Overlapped);
  // A width of 1728 leaves 192 over, half of it 96 on the left; a height of 972 leaves 108, half
  // of it 54 at the top.
  EXPECT_EQ(w->rect.left, 96);
  EXPECT_EQ(w->rect.top, 54);
  EXPECT_EQ(w->rect.Width(), 1728);
  EXPECT_EQ(w->rect.Height(), 972);

  // "Windowed" while windowed, and no selection at all, reset nothing.
  Post("GoToOptions");
  Post("OptionsOk");
  Post("GoToOptions");
  Resolutions()->ClearSelection();
  Post("SetResolution");
  // Still the four calls of the two real changes, two for each.
  EXPECT_EQ(res.calls.size(), 4u);
}

// Music is compared with the check box at OK: a change to on starts the song, a change to off
// stops it, and no change leaves the playing copy alone.
TEST_F(FrontEndCommandsTest, OptionsOkStartsAndStopsTheFrontEndSongOnlyWhenMusicChanges) {
  ZRSoundEntry songs[1];
  songs[0].Sound = song_slot;
  songs[0].MaxVolume = 255;
  res.Songs = songs;
  res.SongCount = 1;
  auto ok_with_music = [&](int32_t checked) {
    Post("GoToOptions");
    Check("MusicCheck")->Checked = checked;
    Post("OptionsOk");
  };

  res.Music = 0;
  ok_with_music(1);  // the song is inactive: nothing plays, nothing is stored
  EXPECT_EQ(world.MusicSound, -1);
  EXPECT_EQ(world.MusicChannel, -1);

  songs[0].Active = 1;
  // Put back to 0 so that the next OK is again a change from off to on; otherwise the song, now
  // active, would not be started.
  res.Music = 0;
  ok_with_music(1);
  EXPECT_EQ(world.MusicSound, song_slot);
  // Kept aside because the world's own fields go back to -1 when the song stops, and the channel
  // is still needed to ask whether it plays.
  const int32_t copy = world.MusicChannel;
  ASSERT_NE(copy, -1);
  EXPECT_TRUE(sound.IsSoundPlaying(song_slot, copy));

  ok_with_music(1);  // unchanged: the song plays on
  EXPECT_EQ(world.MusicChannel, copy);
  EXPECT_TRUE(sound.IsSoundPlaying(song_slot, copy));

  ok_with_music(0);
  EXPECT_EQ(world.MusicSound, -1);
  EXPECT_EQ(world.MusicChannel, -1);
  EXPECT_FALSE(sound.IsSoundPlaying(song_slot, copy));
  // The songs array lives on this function's stack while the resources outlive it, so the pointer
  // is taken back.
  res.Songs = nullptr;
  res.SongCount = 0;
}

TEST_F(FrontEndCommandsTest, GoToMainMenuByMode) {
  // Sets the end-game values to something other than zero, so that cleared() cannot pass on values
  // that were never set.
  auto end_game = [&] {
    res.CreditTextTimer = 4.0f;
    res.FlameRoomMode = res.EndGame = 1;
    res.CreditIndex = 7;
  };
  auto cleared = [&] {
    return res.CreditTextTimer == 0.0f && res.FlameRoomMode == 0 && res.EndGame == 0 && res.CreditIndex == 0;
  };

  // On the world map only the end-game values go.
  res.GameMode = ZRWorld::kModeWorldMap;
  res.FrontEndDisplay.ShowOnlyMenu("WorldMenuEx");
  end_game();
  Post("GoToMainMenu");
  EXPECT_TRUE(cleared());
  EXPECT_EQ(res.GameMode, ZRWorld::kModeWorldMap);
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("WorldMenuEx"));

  // On the start screens the start menu comes back.
  res.GameMode = ZRWorld::kModeFrontEnd;
  Post("GoToOptions");
  Post("GoToMainMenu");
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("StartMenu_ReleaseEx"));

  // From a zone: its time goes to the profile, the zone ends.
  res.Profiles[0].Playtime = 100.0f;
  PlayingLevel(5.0f);
  res.GameMode = ZRWorld::kModePaused;
  end_game();
  Post("GoToMainMenu");
  EXPECT_TRUE(cleared());
  // The 100 seconds already in the profile plus the 5 on the level's clock.
  EXPECT_FLOAT_EQ(res.Profiles[0].Playtime, 105.0f);
  EXPECT_EQ(world.CurrentLevel, nullptr);
  EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("StartMenu_ReleaseEx"));
}

// ZoneEndSlowMotion says that an end is under way and ZoneComplete that its time is still to be
// booked. Leaving with both set adds the 5 seconds, giving 105; leaving with ZoneComplete already
// back at 0 adds nothing, so the 100 stands.
TEST_F(FrontEndCommandsTest, LeavingAZoneDuringItsEndBooksItsTimeOnceAndLeavesNoEndForTheNextZone) {
  struct Case {
    int32_t booked;  // the zone end's bookkeeping has run
    float playtime;
  } cases[] = {{0, 105.0f}, {1, 100.0f}};
  for (const Case& c : cases) {
    res.Profiles[0].Playtime = 100.0f;
    PlayingLevel(5.0f);
    res.GameMode = ZRWorld::kModePlay;
    Post("EndAdventureZone", "YES");
    EXPECT_EQ(res.ZoneComplete, 1);
    EXPECT_EQ(res.ZoneEndSlowMotion, 1);
    EXPECT_FLOAT_EQ(res.ZoneEndTimer, 0.3f);
    if (c.booked) {
      res.ZoneComplete = 0;  // as the play update leaves it
      res.GameSpeed = 0.1f;
      // ZoneEndSlowMotion is still 1 here, which is what holds the second trigger off. Were
      // ZoneComplete raised again, the same time would be booked twice.
      Post("EndAdventureZone", "YES");  // a trigger firing again changes nothing
      EXPECT_EQ(res.ZoneComplete, 0);
    }
    Post("GoToWarningMenu");
    EXPECT_EQ(res.GameMode, ZRWorld::kModePaused);
    EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("WarningMenuEx"));
    Post("GoToMainMenu");
    EXPECT_FLOAT_EQ(res.Profiles[0].Playtime, c.playtime);
    EXPECT_EQ(res.ZoneComplete, 0);
    EXPECT_EQ(res.ZoneEndSlowMotion, 0);
    // The slowed speed must not carry over into the next zone, so leaving puts it back to 1.
    EXPECT_FLOAT_EQ(res.GameSpeed, 1.0f);
  }
}

TEST_F(FrontEndCommandsTest, PauseAndWarningMenusOnlyWhileAZoneIsInPlay) {
  struct Case {
    int32_t mode;
    const char* command;
    int32_t after;
  } cases[] = {
      {ZRWorld::kModeFrontEnd, "GoToWarningMenu", ZRWorld::kModeFrontEnd},
      {ZRWorld::kModeWorldMap, "GoToWarningMenu", ZRWorld::kModeWorldMap},
      {ZRWorld::kModePlay, "GoToWarningMenu", ZRWorld::kModePaused},
      {ZRWorld::kModePaused, "GoToWarningMenu", ZRWorld::kModePaused},
      {ZRWorld::kModePaused, "ResumeGame", ZRWorld::kModePlay},
      {ZRWorld::kModePlay, "ResumeGame", ZRWorld::kModePlay},
      {ZRWorld::kModeFrontEnd, "ResumeGame", ZRWorld::kModeFrontEnd},
  };
  for (const Case& c : cases) {
    res.GameMode = c.mode;
    // A known menu to start from, so that a command which should do nothing can be seen to leave
    // it in place.
    res.FrontEndDisplay.ShowOnlyMenu("PauseMenuEx");
    Post(c.command);
    EXPECT_EQ(res.GameMode, c.after) << c.mode << " " << c.command;
    // The warning menu is expected wherever the command ends in paused mode, also when the game
    // was paused before. ResumeGame changes the mode and leaves the active menu as it is.
    const bool warned = std::strcmp(c.command, "GoToWarningMenu") == 0 && c.after == ZRWorld::kModePaused;
    EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu(warned ? "WarningMenuEx" : "PauseMenuEx"));
  }
}

TEST_F(FrontEndCommandsTest, ExitBooksTheZoneAndQuitsAlsoFromTheEditorWithNothingLoaded) {
  res.GameMode = 2;
  PlayingLevel(0.0f);  // the editor's level: no room, no avatar
  Post("Exit");
  EXPECT_EQ(windows.system.quit_posts, 1);

  res.Profiles[0].Playtime = 10.0f;
  world.CurrentLevel->PlayClock = 2.5f;
  res.GameMode = ZRWorld::kModePlay;
  // -1 is no index into Profiles, so the booking must be skipped while the quit still goes
  // through.
  res.CurrentProfile = -1;  // no profile: nothing is booked
  Post("Exit");
  EXPECT_FLOAT_EQ(res.Profiles[0].Playtime, 10.0f);
  res.CurrentProfile = 0;
  Post("Exit");
  // 10 plus the 2.5 on the clock. Exit leaves the level in place, so the same clock serves this
  // second call.
  EXPECT_FLOAT_EQ(res.Profiles[0].Playtime, 12.5f);
  // Each of the three exits posted its quit, whether or not any time was booked.
  EXPECT_EQ(windows.system.quit_posts, 3);
}

TEST_F(FrontEndCommandsTest, ModesKeysAndTheDeadPlayersReturn) {
  Post("SetMode", "Editor");  // the editor has no screen of its own: the start menu
  EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
  res.GameMode = ZRWorld::kModeWorldMap;
  Post("SetMode", "Nowhere");
  EXPECT_EQ(res.GameMode, ZRWorld::kModeWorldMap);
  Post("SetMode", "Start");
  EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
  EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("StartMenu_ReleaseEx"));

  // MappedKey is compared as an address: each command points it at the buffer of the key to be set
  // and opens the key menu. It is set to null before each command, so a leftover from the last one
  // cannot pass.
  struct Key {
    const char* command;
    char* field;
  } keys[] = {{"MapGravityKey", res.GravityKey},
              {"MapAntiGravityKey", res.AntiGravityKey},
              {"MapExitKey", res.ExitKey},
              {"MapSelectKey", res.SelectKey}};
  for (const Key& k : keys) {
    res.MappedKey = nullptr;
    Post(k.command);
    EXPECT_EQ(res.MappedKey, k.field) << k.command;
    EXPECT_EQ(res.FrontEndDisplay.ActiveMenu, Menu("GetKeyMenuEx"));
  }

  // Moved off the origin first, so that the return to zero is the command's doing.
  world.Transform.SetPosition(3.0f, 4.0f, 5.0f);
  res.GameMode = ZRWorld::kModePlay;
  Post("Players Dead GoToMainMenu");
  EXPECT_EQ(world.Transform.Position, Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
}

}  // namespace
