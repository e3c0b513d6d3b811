// A 3D menu set in use: the idle tour, the eased camera, the mouse ray, hover and selection,
// the clicked sub-item's command, the idle and one-switch scans and the select key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Menu3DFixture.h"
#include "framework/TextCopy.h"
#include "platform/random.h"

namespace {

using Strings = std::vector<std::string>;
using zrtest::Drain;
using zrtest::Menu3DTest;

TEST_F(Menu3DTest, IdleTheSetNeverHoversSelectsOrSends) {
  Load();
  map->Idle = 1;
  PointAtPlane(0.0f, 50.0f);  // over North
  for (int i = 0; i < 3; ++i) {
    Click();
    PressKey(kSpace);
    Step(6.0f);  // long past the scan's ten seconds
  }
  EXPECT_EQ(map->HoveredItem, nullptr);
  EXPECT_EQ(map->SelectedItem, nullptr);
  EXPECT_EQ(Item("North")->Hovered, 0);
  EXPECT_TRUE(Drain(queue).empty());
}

TEST_F(Menu3DTest, IdleTheCameraToursTheWaypoints) {
  Load(R"(#MenuCount 1
#Menu 0
Map 0 0 0 NULL 1
#IdleInfo 2
#IdleWaypoint 0 400 -100 0 0 0 0.5
#IdleWaypoint 1 400 100 0 0 0 0.5
#EndMenu)");
  map->Idle = 1;
  // At the first waypoint already: the camera heads for the second, half the way per update,
  // and turns back once it is within 20 units of it.
  const float expected[] = {0.0f, 50.0f, 75.0f, 87.5f, -6.25f};
  const int32_t index[] = {1, 1, 1, 1, 0};
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_FLOAT_EQ(map->Camera.Position.x, expected[i]) << i;
    EXPECT_EQ(map->WaypointIndex, index[i]) << i;
    EXPECT_FLOAT_EQ(map->Camera.Position.z, -400.0f);
  }
  EXPECT_EQ(map->PreviousCamera.Position, map->Camera.Position);
}

TEST_F(Menu3DTest, TheCameraCoversTheBlendFractionOfTheRemainingWayPerUpdate) {
  Load();
  map->Blend = 0.02f;
  map->TargetX = 100.0f;
  Step();
  EXPECT_NEAR(map->Camera.Position.x, 2.0f, 1e-4f);
  Step();
  EXPECT_NEAR(map->Camera.Position.x, 3.96f, 1e-4f);
  EXPECT_FLOAT_EQ(map->Camera.Position.z, -300.0f);
}

TEST_F(Menu3DTest, TheRayThroughAPixelMeetsThePlaneWhereThatPixelShowsIt) {
  Load();
  Vec3 origin, direction;
  ASSERT_TRUE(set.PickRay(kClientWidth / 2.0f, kClientHeight / 2.0f, &origin, &direction));
  EXPECT_EQ(origin, map->Camera.Position);
  Vec3 look;
  map->Camera.GetLook(&look);
  EXPECT_NEAR(direction.x, look.x, 1e-5f);
  EXPECT_NEAR(direction.y, look.y, 1e-5f);
  EXPECT_NEAR(direction.z, look.z, 1e-5f);

  for (const Vec3& p : {Vec3(0, 50, 0), Vec3(-70, 20, 0), Vec3(120, -60, 0)}) {
    float cx, cy;
    Project(*map, p.x, p.y, &cx, &cy);
    ASSERT_TRUE(set.PickRay(cx, cy, &origin, &direction));
    const float t = -origin.z / direction.z;
    EXPECT_NEAR(origin.x + t * direction.x, p.x, 1e-2f);
    EXPECT_NEAR(origin.y + t * direction.y, p.y, 1e-2f);
  }
}

TEST_F(Menu3DTest, OnlyPickableItemsAreHovered) {
  Load();
  Tavrel3DMenuItem* north = Item("North");
  PointAtPlane(0.0f, 50.0f);
  Step();
  EXPECT_EQ(map->HoveredItem, north);
  EXPECT_EQ(north->Hovered, 1);
  EXPECT_FLOAT_EQ(north->HoverTime, 0.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(north->HoverTime, 0.25f);

  PointAtPlane(0.0f, 0.0f);  // Path: no pick sphere
  Step();
  EXPECT_EQ(map->HoveredItem, nullptr);
  EXPECT_EQ(north->Hovered, 0);
  EXPECT_FLOAT_EQ(north->HoverTime, 0.0f);  // counting again from the end of the hover

  Tavrel3DMenuItem* south = Item("South");
  PointAtPlane(0.0f, -50.0f);
  for (float fade : {0.99f, 0.15f}) {
    south->Fade = fade;
    Step();
    EXPECT_EQ(map->HoveredItem, nullptr) << fade;
    Click();
    EXPECT_EQ(map->SelectedItem, nullptr) << fade;
  }
  south->Fade = 1.5f;
  Step();
  EXPECT_EQ(map->HoveredItem, south);
}

TEST_F(Menu3DTest, AClickSelectsAnItemAndSendsTheCameraTowardsIt) {
  Load();
  platform::Srand(7);
  const int32_t aside = platform::Rand() % 80, below = platform::Rand() % 40;
  platform::Srand(7);
  Tavrel3DMenuItem* north = Item("North");
  PointAtPlane(0.0f, 50.0f);
  Step();
  inputs.system.Button(0, true);
  Step();
  EXPECT_EQ(map->SelectedItem, north);
  EXPECT_EQ(map->HoveredItem, north);
  EXPECT_EQ(north->Selected, 1);
  EXPECT_EQ(map->Zoomed, 1);
  EXPECT_FLOAT_EQ(map->Timer, 0.0f);
  EXPECT_FLOAT_EQ(map->TargetLookX, 0.0f);
  EXPECT_FLOAT_EQ(map->TargetLookY, 50.0f);
  EXPECT_FLOAT_EQ(map->TargetX, 40.0f - aside);
  EXPECT_FLOAT_EQ(map->TargetY, 50.0f - below);
  EXPECT_FLOAT_EQ(map->TargetDistance, 60.0f);
  // The press that selected is forgotten, so it does not act again.
  EXPECT_EQ(input.IsMouseButtonDown(0), 0);
  EXPECT_TRUE(Drain(queue).empty());

  // Selected, another item under the mouse does not take the hover.
  inputs.system.Button(0, false);
  PointAtPlane(0.0f, -50.0f);
  Step();
  EXPECT_EQ(map->HoveredItem, north);

  map->Reset();
  EXPECT_EQ(map->SelectedItem, nullptr);
  EXPECT_EQ(map->HoveredItem, nullptr);
  EXPECT_EQ(north->Selected, 0);
  EXPECT_EQ(north->Hovered, 0);
  EXPECT_EQ(map->Zoomed, 0);
  EXPECT_FLOAT_EQ(map->TargetY, -100.0f);
  EXPECT_FLOAT_EQ(map->TargetDistance, 300.0f);
}

class ZoomedTest : public Menu3DTest {
 protected:
  void SetUp() override {
    Load();
    PointAtPlane(0.0f, 50.0f);
    Step();
    Click();
    ASSERT_EQ(map->SelectedItem, Item("North"));
    Step();  // the camera at its zoomed view
  }
};

TEST_F(ZoomedTest, AClickOnASubItemSendsItsNameOnce) {
  PointAtPlane(-10.0f, 50.0f);  // N1's pick sphere
  Step();
  EXPECT_EQ(Sub("N1")->Hovered, 1);
  EXPECT_EQ(Sub("N2")->Hovered, 0);
  Click();
  EXPECT_EQ(Drain(queue), Strings{"3D Menu LMB N1"});
  EXPECT_EQ(set.ScanIndex, -1);
  EXPECT_FLOAT_EQ(set.ScanTimer, 2.0f);

  PointAtPlane(0.0f, 50.0f);  // between the zones; the cover has no pick sphere
  Step();
  EXPECT_EQ(Sub("N1")->Hovered, 0);
  Click();
  EXPECT_TRUE(Drain(queue).empty());
}

TEST_F(ZoomedTest, AClickWhileTheIdleScanRunsSendsOnlyWhatWasClicked) {
  PointAtPlane(10.0f, 50.0f);  // N2, the mouse then left alone
  Step(9.0f);
  Step(1.5f);
  ASSERT_EQ(set.ScanIndex, 0);  // the scan holds N1
  Click();
  EXPECT_EQ(Drain(queue), Strings{"3D Menu LMB N2"});

  // Once the mouse moves again, what the scan held is not picked by a click elsewhere.
  Step(10.5f);
  ASSERT_GE(set.ScanIndex, 0);
  PointAtPlane(0.0f, 65.0f);
  Step();
  Click();
  EXPECT_TRUE(Drain(queue).empty());
}

TEST_F(Menu3DTest, TheIdleScanBeginsAfterTenSecondsOfMouseRest) {
  Load();
  PointAt(10, 10);  // over nothing
  Step(9.9f);
  EXPECT_EQ(map->HoveredItem, nullptr);
  PointAt(15, 15);  // five pixels: still at rest
  Step(0.2f);
  EXPECT_EQ(map->HoveredItem, Item("North"));
  EXPECT_EQ(set.ScanIndex, 0);
  Step(1.0f);
  EXPECT_EQ(Item("North")->HoverTime, 1.0f);  // the scan's item keeps its hover time
  PointAt(21, 15);
  Step();
  EXPECT_EQ(map->HoveredItem, nullptr);
  EXPECT_EQ(set.ScanIndex, -1);
}

TEST_F(Menu3DTest, InOneSwitchModeTheScanStepsThroughWhatCanBePicked) {
  settings.OneSwitch = 1;
  Load();
  Item("South")->Fade = 0.5f;
  Item("Path")->Fade = 1.0f;
  Step();
  ASSERT_NE(map->HoveredItem, nullptr);
  EXPECT_STREQ(map->HoveredItem->Name, "North");
  // Every two seconds the next item with a pick sphere and the full fade: Path has no sphere,
  // South is dimmed, slot 3 is empty; Gone has no mesh but can be picked.
  Step(2.0f);
  EXPECT_EQ(map->HoveredItem, Item("Gone"));
  Step(1.9f);
  EXPECT_EQ(map->HoveredItem, Item("Gone"));
  Step(0.2f);
  EXPECT_EQ(map->HoveredItem, Item("North"));

  PressKey(kSpace);
  EXPECT_EQ(map->SelectedItem, Item("North"));
  EXPECT_TRUE(Drain(queue).empty());
  // Through North's zones, the cover skipped.
  EXPECT_EQ(Sub("N1")->Hovered, 1);
  Step(2.0f);
  EXPECT_EQ(Sub("N1")->Hovered, 0);
  EXPECT_EQ(Sub("N2")->Hovered, 1);
  Step(2.0f);
  EXPECT_EQ(Sub("N1")->Hovered, 1);
  EXPECT_EQ(Sub("NCover")->Hovered, 0);
  Step(2.0f);
  PressKey(kSpace);
  EXPECT_EQ(Drain(queue), Strings{"3D Menu LMB N2"});
}

TEST_F(Menu3DTest, AZoomedScanWithNothingToPickWaits) {
  settings.OneSwitch = 1;
  Load();
  Item("North")->Fade = 0.5f;
  Item("Gone")->Fade = 0.5f;
  Step();
  ASSERT_EQ(map->HoveredItem, Item("South"));
  PressKey(kSpace);
  ASSERT_EQ(map->SelectedItem, Item("South"));  // South has no sub-items
  for (int i = 0; i < 4; ++i) {
    Step(2.0f);
    PressKey(kSpace);
  }
  EXPECT_EQ(set.ScanIndex, -1);
  EXPECT_TRUE(Drain(queue).empty());
}

TEST_F(Menu3DTest, TheSelectKeyOfTheSettingsPicksTheHoveredItem) {
  CopyText(settings.SelectKey, "RETURN");
  Load();
  PointAtPlane(0.0f, -50.0f);
  Step();
  PressKey(kSpace);
  EXPECT_EQ(map->SelectedItem, nullptr);
  PressKey(28);
  EXPECT_EQ(map->SelectedItem, Item("South"));
}

}  // namespace
