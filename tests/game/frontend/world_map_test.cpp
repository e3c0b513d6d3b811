// The world map per step on the game's own map: what a profile's progress opens, the win tabs,
// the developer keys, the ways back to the start menu, and a zone clicked with the mouse.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FrontEndFixture.h"
#include "framework/TextCopy.h"

namespace {

using Strings = std::vector<std::string>;
using zrtest::Drain;
using zrtest::FrontEndTest;
using Z = ZRProfile;

// The fades a place shows when its group is open and when it is closed. The tests compare against
// them exactly, so the map has to set a fade within one step and not ease toward it.
constexpr float kOpen = 1.0f, kClosed = 0.15f;

class WorldMapTest : public FrontEndTest {
 protected:
  // A missing place fails the test and gives -1, which equals neither fade, so the caller's
  // comparison fails too and no null item is read.
  float Fade(const char* place) {
    const Tavrel3DMenuItem* item = map->FindItem(place);
    EXPECT_NE(item, nullptr) << place;
    return item ? item->Fade : -1.0f;
  }
  // A missing name fails the test and gives a shared dummy, so callers can read fields without a
  // null check. The dummy is static and outlives the call, so a value written to it would show in
  // later lookups.
  Tavrel3DMenuSubItem& Sub(const char* name) {
    Tavrel3DMenuSubItem* sub = map->FindSubItem(name);
    EXPECT_NE(sub, nullptr) << name;
    static Tavrel3DMenuSubItem none;
    return sub ? *sub : none;
  }
};

// Each gate looks only at the zones just before it and not at the whole chain. With only L1Z1 and
// L1Z3 done, LS2 opens at 1.0 while LS1 stays at 0.15, because L0 is not complete.
TEST_F(WorldMapTest, TheProfilesProgressOpensTheGroupsInTurn) {
  struct Case {
    const char* what;
    std::vector<int32_t> complete;
    std::vector<std::pair<const char*, float>> places;
    std::vector<std::pair<const char*, int32_t>> covers;  // FadesWithFocus
  } cases[] = {
      {"a fresh profile: only the first zone",
       {},
       {{"LST", kOpen}, {"LST_B", kOpen}, {"LST_P", kClosed}, {"LS1", kClosed}, {"LSC1", kClosed}, {"LSF", kClosed}},
       {{"L01Covers", 1}, {"L02Covers", 0}, {"L03Covers", 0}, {"L1Z1Covers", 0}, {"LF1Covers", 0}}},
      {"L0Z1 done uncovers L0Z2", {Z::kL0Z1}, {{"LS1", kClosed}}, {{"L02Covers", 1}, {"L03Covers", 0}}},
      {"two of L0 do not open L1", {Z::kL0Z1, Z::kL0Z2}, {{"LS1", kClosed}}, {{"L03Covers", 1}, {"L1Z1Covers", 0}}},
      {"all of L0 opens L1",
       {Z::kL0Z1, Z::kL0Z2, Z::kL0Z3},
       {{"LST_P", kOpen}, {"LS1", kOpen}, {"LS1_B", kOpen}, {"LS1_P", kClosed}, {"LS2", kClosed}},
       {{"L1Z1Covers", 1}, {"L1Z2Covers", 1}, {"L1Z3Covers", 1}, {"L2Z1Covers", 0}}},
      {"L1Z1 and L1Z3 open L2",
       {Z::kL1Z1, Z::kL1Z3},
       {{"LS1_P", kOpen}, {"LS1_C", kOpen}, {"LS2", kOpen}, {"LS2_B", kOpen}, {"LS1", kClosed}},
       {{"L2Z2Covers", 1}}},
      {"L1Z2 alone leaves L2 closed", {Z::kL1Z2}, {{"LS2", kClosed}, {"LS1_C", kClosed}}, {{"L2Z2Covers", 0}}},
      {"two of L3 open the crossing",
       {Z::kL3Z1, Z::kL3Z2},
       {{"LS3_P", kOpen}, {"LSC1", kOpen}, {"LC1_B", kOpen}, {"LS4", kClosed}},
       {{"LC1Covers", 1}, {"LC3Covers", 1}}},
      {"the crossing alone opens L4",
       {Z::kLC1},
       {{"LC1_P", kOpen}, {"LS4", kOpen}, {"LS4_B", kOpen}, {"LSC1", kClosed}, {"LS5", kClosed}},
       {{"L4Z1Covers", 1}, {"LC1Covers", 0}}},
      {"two of L4 open L5", {Z::kL4Z1, Z::kL4Z3}, {{"LS4_P", kOpen}, {"LS4_C", kOpen}, {"LS5", kOpen}}, {}},
      {"two of L6 open L7", {Z::kL6Z2, Z::kL6Z3}, {{"LS6_C", kOpen}, {"LS7", kOpen}, {"LS7_B", kOpen}}, {}},
      {"two of L7 open the last zone",
       {Z::kL7Z1, Z::kL7Z2},
       {{"LS7_P", kOpen}, {"LSF", kOpen}, {"LS7", kClosed}},
       {{"LF1Covers", 1}, {"LF2Covers", 1}, {"LF3Covers", 1}}},
  };
  // The map is entered once for all cases, so they also show that places close again: LS1 is open
  // in the fourth case and closed in the fifth.
  EnterWorldMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Profile().ClearAllZones();
    for (int32_t z : c.complete) Profile().ZoneComplete[z] = 1;
    Step();
    for (const auto& [place, fade] : c.places) EXPECT_FLOAT_EQ(Fade(place), fade) << place;
    for (const auto& [cover, fades] : c.covers) EXPECT_EQ(Sub(cover).FadesWithFocus, fades) << cover;
  }
}

// The completed look is refreshed only while a zone's group is open, but the win tab follows
// completion alone: L1Z1 shows its tab here while L1 is still closed.
TEST_F(WorldMapTest, ZonesShowTheirCompletedLookAndWinTabsWhileTheirGroupIsOpen) {
  EnterWorldMap();
  // L0 has one of its three zones done, so L1 stays closed. L1 has two done, which is enough to
  // open L2, so L2Z3 can take its completed look.
  Complete({Z::kL0Z1, Z::kL1Z1, Z::kL1Z2, Z::kL2Z3, Z::kLC1});
  Step();
  EXPECT_EQ(Sub("L0Z1").AltState, 1);
  EXPECT_EQ(Sub("L0Z2").AltState, 0);
  EXPECT_EQ(Sub("L2Z3").AltState, 1);
  EXPECT_EQ(Sub("L1Z1").AltState, 0);  // L1 is closed: its zones keep what they showed
  EXPECT_EQ(Sub("LC1").AltState, 0);   // the single zones' looks are not touched
  for (const char* tab : {"L0Z1WinTab", "L1Z1WinTab", "L1Z2WinTab", "L2Z3WinTab"}) EXPECT_EQ(Sub(tab).Visible, 1) << tab;
  for (const char* tab : {"L0Z2WinTab", "L1Z3WinTab", "L4Z1WinTab", "L7Z3WinTab"}) EXPECT_EQ(Sub(tab).Visible, 0) << tab;

  Complete({Z::kL0Z2, Z::kL0Z3});  // L1 opens
  Step();
  EXPECT_EQ(Sub("L1Z1").AltState, 1);
  Profile().ClearAllZones();  // closed again: the look stays, the tab goes
  Step();
  EXPECT_EQ(Sub("L1Z1").AltState, 1);
  EXPECT_EQ(Sub("L1Z1WinTab").Visible, 0);
  // The first group is open even on an empty profile, so its look is refreshed back to 0, unlike
  // that of L1Z1.
  EXPECT_EQ(Sub("L0Z1").AltState, 0);
}

TEST_F(WorldMapTest, InDeveloperModeTheNumberKeysCompleteAGroupAtOnce) {
  EnterWorldMap();
  constexpr int kKey4 = 0x05, kKeyL = 0x26, kKeyU = 0x16, kKey0 = 0x0B;
  inputs.system.Key(kKey4, true);
  Step();
  EXPECT_EQ(Profile().CountCompletedZones(), 0);  // not in developer mode
  // The release gets a step of its own, so the next press starts from a key already seen as up.
  inputs.system.Key(kKey4, false);
  Step();

  res.MenuSystem = ZR_DEVELOPER_CODE;
  Profile().ZoneComplete[Z::kLC1] = 1;
  inputs.system.Key(kKey4, true);
  // This one step has to handle the key before it works out which groups are open, or LS5 would
  // open a step late.
  Step();
  EXPECT_EQ(Profile().ZoneComplete[Z::kL4Z1], 1);
  EXPECT_EQ(Profile().ZoneComplete[Z::kL4Z3], 1);
  EXPECT_FLOAT_EQ(Fade("LS5"), kOpen);  // in the same step
  EXPECT_EQ(Sub("L4Z2WinTab").Visible, 1);
  inputs.system.Key(kKey4, false);
  Step();

  PressKey(kKey0);
  EXPECT_EQ(Profile().ZoneComplete[Z::kL0Z3], 1);
  // U completes every zone and L clears them all, whatever was done before.
  PressKey(kKeyU);
  EXPECT_EQ(Profile().CountCompletedZones(), ZRProfile::kZoneCount);
  PressKey(kKeyL);
  EXPECT_EQ(Profile().CountCompletedZones(), 0);
}

TEST_F(WorldMapTest, LeavingFirstLeavesTheSelectedPlaceThenTheMap) {
  struct Case {
    const char* what;
    int code;    // a key, or -1 with the right button
  } cases[] = {{"Escape", 1}, {"the exit key", 16}, {"the right button", -1}};
  // The exit key is matched by name, so this Q has to agree with code 16 in the table.
  CopyText(res.ExitKey, "Q");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before ended in the start menu, so the map is entered anew.
    EnterWorldMap();
    ASSERT_EQ(map->Idle, 0);
    map->Select(map->FindItem("LST"));
    auto leave = [&]() {
      if (c.code < 0) {
        Click(1);
      } else {
        PressKey(c.code);
      }
    };
    // The first press only drops the selection and the zoom. The mode changes on the second, when
    // nothing is selected any more.
    leave();
    EXPECT_EQ(res.GameMode, ZRWorld::kModeWorldMap);
    EXPECT_EQ(map->Zoomed, 0);
    EXPECT_EQ(map->SelectedItem, nullptr);
    leave();
    EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
    EXPECT_EQ(map->Idle, 1);  // back to the start menu's tour
  }
}

TEST_F(WorldMapTest, AZoneClickedWithTheMouseIsSentByName) {
  EnterWorldMap();
  Step(400);  // the camera comes to rest
  const Tavrel3DMenuItem* place = map->FindItem("LST");
  PointAtMap(place->X, place->Y);
  // Hovering is worked out in a step, from the pointer and the camera's current view.
  Step();
  EXPECT_EQ(map->HoveredItem, place);
  Click();
  ASSERT_EQ(map->SelectedItem, place);
  // Picking a place only moves the camera; a command is sent once a zone inside it is clicked.
  EXPECT_TRUE(Drain(queue).empty());
  Step(400);  // the camera flies to the place

  const Tavrel3DMenuSubItem& zone = Sub("L0Z1");
  // A zone's pick position is an offset from its place, so the two are added to get a point on the
  // map.
  PointAtMap(place->X + zone.PickX, place->Y + zone.PickY);
  Step();
  EXPECT_EQ(zone.Hovered, 1);
  Click();
  EXPECT_EQ(Drain(queue), Strings{"3D Menu LMB L0Z1"});

  // A closed place cannot be picked.
  map->Reset();
  Step(400);
  const Tavrel3DMenuItem* closed = map->FindItem("LS1");
  PointAtMap(closed->X, closed->Y);
  Click();
  EXPECT_EQ(map->SelectedItem, nullptr);
  EXPECT_EQ(map->HoveredItem, nullptr);
}

TEST_F(WorldMapTest, WithoutTheMapTheWorldMapStaysEmpty) {
  // The set now holds one menu with another name, so a lookup of the adventure menu finds nothing.
  // The fixture's pointer is cleared because it belonged to the earlier contents.
  res.AdventureMenuSet.LoadText("#MenuCount 1 #Menu 0 Other 0 0 0 NULL 1 #EndMenu", nullptr);
  map = nullptr;
  EnterWorldMap();
  Step(3);
  world.Draw();
  PressKey(1);
  EXPECT_EQ(res.GameMode, ZRWorld::kModeFrontEnd);
  // The start menu has to step and draw without the map as well.
  Step(3);
  world.Draw();
}

}  // namespace
