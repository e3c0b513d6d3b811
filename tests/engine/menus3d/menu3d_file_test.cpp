// Reading the 3D menu file: menus, lights, waypoints, items and sub-items with their meshes, the
// starting view, and files that are missing, cut short or hostile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Menu3DFixture.h"
#include "framework/TavrelError.h"
#include "render/TavrelLight.h"
#include "support/TempFolder.h"

namespace {

using zrtest::Menu3DTest;

// Records go into the slot their number names, not in the order they are read: "Map" comes first
// in the text but is menu 1, so "Other" sits in slot 0.
TEST_F(Menu3DTest, TheFileGivesEveryRecordItsFields) {
  Load();
  EXPECT_EQ(set.MenuCount, 2);
  EXPECT_EQ(set.CurrentMenu, 1);
  EXPECT_FLOAT_EQ(set.ScreenSizeW, 120.0f);
  EXPECT_FLOAT_EQ(set.ScreenSizeH, 90.0f);  // 120 x 600 / 800
  EXPECT_FLOAT_EQ(set.Aspect, 800.0f / 600.0f);
  EXPECT_STREQ(set.Menus[0].Name, "Other");

  EXPECT_EQ(map->ItemCount, 5);
  EXPECT_EQ(map->MarkerMesh, meshes.Get("marker.tvm"));  // named "Marker.TVM": case ignored
  EXPECT_FLOAT_EQ(map->MarkerScale, 2.5f);
  // The InteractiveInfo record "300 0 -100 0 0 1" starts with the distance and the resting x and
  // y, and ends with the blend. A blend of 1 moves the camera the whole way in one update.
  EXPECT_FLOAT_EQ(map->Distance, 300.0f);
  EXPECT_FLOAT_EQ(map->RestY, -100.0f);
  EXPECT_FLOAT_EQ(map->Blend, 1.0f);
  // The menu's header announces two lights, so the third record, "#Light 2", must leave no trace.
  ASSERT_EQ(map->LightCount, 2);
  EXPECT_FLOAT_EQ(map->Lights[1].Position[0], -4.0f);
  EXPECT_FLOAT_EQ(map->Lights[1].Position[2], -6.0f);
  EXPECT_FLOAT_EQ(map->Lights[1].FadeLevel, 1.0f);
  EXPECT_FLOAT_EQ(map->Lights[1].Intensity, 3.0f);
  EXPECT_FLOAT_EQ(map->Lights[0].Intensity, 2.0f);

  const Tavrel3DMenuItem* north = map->Items[0];
  ASSERT_NE(north, nullptr);
  EXPECT_STREQ(north->Name, "North");
  EXPECT_EQ(north->Mesh, meshes.Get("place.tvm"));
  EXPECT_FLOAT_EQ(north->Y, 50.0f);
  EXPECT_FLOAT_EQ(north->Radius, 10.0f);
  EXPECT_FLOAT_EQ(north->ZoomDistance, 60.0f);
  // A word in the file ends at a space, so texts are written with underscores that reading turns
  // into spaces.
  EXPECT_STREQ(north->Text, "The North Place");
  ASSERT_EQ(north->SubItemCount, 3);
  const Tavrel3DMenuSubItem& n1 = north->SubItems[0];
  EXPECT_STREQ(n1.Name, "N1");
  EXPECT_EQ(n1.Mesh1, meshes.Get("zone.tvm"));
  EXPECT_EQ(n1.Mesh2, meshes.Get("done.tvm"));
  EXPECT_EQ(n1.Mesh3, meshes.Get("hover.tvm"));
  // The five numbers "-10 2 -10 0 4" are the drawing x and y, the picking x and y, and the pick
  // radius. Drawing and picking differ in y here, which shows that the two pairs are kept apart.
  EXPECT_FLOAT_EQ(n1.DrawX, -10.0f);
  EXPECT_FLOAT_EQ(n1.DrawY, 2.0f);
  EXPECT_FLOAT_EQ(n1.PickY, 0.0f);
  EXPECT_FLOAT_EQ(n1.Radius, 4.0f);
  EXPECT_STREQ(n1.Text, "Zone One");
  EXPECT_EQ(north->SubItems[1].Mesh2, nullptr);  // "NULL"
  EXPECT_EQ(map->Items[1]->Mesh, meshes.Get("path.tvm"));
  EXPECT_EQ(map->Items[3], nullptr);  // no record for it
  EXPECT_EQ(map->Items[4]->Mesh, nullptr);  // not in the mesh list
  // An item without a mesh still exists and can be found by name; it just has no animation.
  EXPECT_EQ(map->Items[4]->Animation.Count, 0);
  EXPECT_EQ(map->FindItem("Gone"), map->Items[4]);
  EXPECT_EQ(set.FindSubItem("N2"), &north->SubItems[1]);
  EXPECT_EQ(set.FindSubItem("nobody"), nullptr);
}

// The first load has no waypoints and so starts from the resting view; the second has both and
// must start from waypoint 0, although the text lists waypoint 1 first.
TEST_F(Menu3DTest, TheStartingViewIsTheFirstWaypointOrElseTheRestingView) {
  Load();
  EXPECT_FLOAT_EQ(map->TargetY, -100.0f);
  EXPECT_FLOAT_EQ(map->TargetDistance, 300.0f);
  EXPECT_FLOAT_EQ(map->Camera.Position.y, -100.0f);
  // The camera stands in front of the z = 0 plane, so its z is the negated distance.
  EXPECT_FLOAT_EQ(map->Camera.Position.z, -300.0f);
  EXPECT_EQ(map->PreviousCamera.Position, map->Camera.Position);

  Load(R"(#MenuCount 1
#Menu 0
Map 0 0 0 NULL 1
#InteractiveInfo 300 0 -100 0 0 1
#IdleInfo 2
#IdleWaypoint 1 500 70 80 1 2 0.1
#IdleWaypoint 0 400 -30 40 5 6 0.2
#EndMenu)");
  ASSERT_EQ(map->WaypointCount, 2);
  EXPECT_FLOAT_EQ(map->Waypoints[1].Distance, 500.0f);
  EXPECT_FLOAT_EQ(map->Waypoints[1].Blend, 0.1f);
  EXPECT_FLOAT_EQ(map->TargetX, -30.0f);
  EXPECT_FLOAT_EQ(map->TargetLookY, 6.0f);
  EXPECT_FLOAT_EQ(map->Camera.Position.z, -400.0f);
  Vec3 look;
  map->Camera.GetLook(&look);
  // The look direction is (35, -34, 400) with a length of about 402.97, so the unit vector has x
  // near 0.087 and z near 0.993.
  const Vec3 to = Vec3(5, 6, 0) - Vec3(-30, 40, -400);
  const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
  EXPECT_NEAR(look.x, to.x / length, 1e-6f);
  EXPECT_NEAR(look.z, to.z / length, 1e-6f);
}

TEST_F(Menu3DTest, ABadIndexEndsWhatItBelongsTo) {
  // A sub-item index outside the count ends the item's reading, an item index outside the
  // count ends the menu's; an unknown item type makes no item and the reading goes on.
  Load(R"(#MenuCount 1
#Menu 0
Map 4 0 0 NULL 1
#Item 0 Standard A place.tvm 0 0 5 60 A 2
  #SubItem 0 A1 zone.tvm NULL NULL 0 0 0 0 1 One
  #SubItem 2 A3 zone.tvm NULL NULL 0 0 0 0 1 Three
  #SubItem 1 A2 zone.tvm NULL NULL 0 0 0 0 1 Two
#EndSubItems
#Item 1 Fancy B place.tvm 0 0 5 60 B 0
#Item 2 Standard C place.tvm 0 0 5 60 C 0
#Item 9 Standard D place.tvm 0 0 5 60 D 0
#Item 3 Standard E place.tvm 0 0 5 60 E 0
#EndMenu)");
  EXPECT_STREQ(map->Items[0]->SubItems[0].Name, "A1");
  // A2's index is valid, but it follows the bad index 2, so slot 1 keeps its empty name.
  EXPECT_STREQ(map->Items[0]->SubItems[1].Name, "");
  EXPECT_EQ(map->Items[1], nullptr);
  ASSERT_NE(map->Items[2], nullptr);
  EXPECT_STREQ(map->Items[2]->Name, "C");
  // E would fit slot 3 of 4, but item 9 before it has already ended the menu.
  EXPECT_EQ(map->Items[3], nullptr);
}

// The set is filled first, so the empty state afterwards proves that a failed load also drops what
// was there.
TEST_F(Menu3DTest, AFileThatCannotBeOpenedLeavesTheSetEmpty) {
  zrtest::TempFolder dir;
  SaveWorkingDirectory();
  Load();
  EXPECT_EQ(set.Load("3DMenu.tvd", meshes.head()), 0);
  EXPECT_EQ(set.MenuCount, 0);
  EXPECT_EQ(set.CurrentMenu, -1);
  EXPECT_EQ(set.FindMenu("Map"), nullptr);
  // With no current menu, update and draw must do nothing rather than index the menus with -1.
  set.Update(&input, &queue, 0.0f, 0.01f);
  set.Draw();
  EXPECT_TRUE(zrtest::Drain(queue).empty());

  dir.Write("Menus/Map3D.tvd", zrtest::kMapText);
  // The path differs from the written file in case and in its slashes, and must still find it.
  EXPECT_EQ(set.Load("menus\\MAP3D.TVD", meshes.head()), 1);
  set.SelectMenu("Map");
  EXPECT_EQ(set.CurrentMenu, 1);
}

// The huge counts are, in turn, those of menus, items, lights, waypoints and sub-items.
TEST_F(Menu3DTest, HostileCountsAreRefusedWithTheFileNamed) {
  const char* cases[] = {
      "#MenuCount 100000",
      "#MenuCount 1 #Menu 0 M 2000000000 0 0 NULL 1",
      "#MenuCount 1 #Menu 0 M 0 0 2000000000 NULL 1",
      "#MenuCount 1 #Menu 0 M 1 0 0 NULL 1 #IdleInfo 2000000000",
      "#MenuCount 1 #Menu 0 M 1 0 0 NULL 1 #Item 0 Standard A a 0 0 1 1 T 2000000000",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    try {
      set.LoadText(text, meshes.head(), "3DMenu.tvd");
      // Reached only when LoadText returns without throwing; the failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const TavrelError& e) {
      EXPECT_EQ(e.Code, TavrelError::kFailed);
      EXPECT_NE(std::string(e.GetMessage()).find("3DMenu.tvd"), std::string::npos);
    }
    // Most cases fail after the menu count was accepted, so this checks that a half-read set is
    // not kept.
    EXPECT_EQ(set.MenuCount, 0);
  }
  // Negative counts and a file cut short read as nothing.
  for (const char* text : {"#MenuCount -3 #Menu 0 M", "#MenuCount 1 #Menu 0 M -5 0 -2 NULL 1 #IdleInfo -1",
                           "#MenuCount 1 #Menu 0 M 2 0 0 NULL 1 #Item 0 Standard A", "#MenuCount 1 #Menu"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(set.LoadText(text, meshes.head()), 1);
    for (int32_t i = 0; i < set.MenuCount; ++i) {
      // Chosen by index because a menu cut short may have no name to select it by.
      set.CurrentMenu = i;
      set.Menus[i].Idle = 0;
      // Twenty seconds is past the ten after which the idle scan begins, so the update has to cope
      // with empty item slots.
      set.Update(&input, &queue, 0.0f, 20.0f);
    }
  }
}

// Each overlong word must be consumed whole while only its start is stored; leftover characters
// would otherwise be read as the next field.
TEST_F(Menu3DTest, LongWordsAreCutToTheirFields) {
  const std::string longword(300, 'x');
  const std::string text = "#MenuCount 1 #Menu 0 " + longword + " 1 0 0 " + longword + " 1 #Item 0 Standard " + longword +
                           " " + longword + " 0 0 1 1 " + longword + " 1 #SubItem 0 " + longword + " " + longword + " " +
                           longword + " " + longword + " 1 2 3 4 5 " + longword + " #EndSubItems #EndMenu";
  ASSERT_EQ(set.LoadText(text.c_str(), meshes.head()), 1);
  const Tavrel3DMenu& m = set.Menus[0];
  EXPECT_EQ(std::string(m.Name), longword.substr(0, 51));
  ASSERT_NE(m.Items[0], nullptr);
  EXPECT_EQ(std::string(m.Items[0]->Text), longword.substr(0, 51));
  const Tavrel3DMenuSubItem& sub = m.Items[0]->SubItems[0];
  EXPECT_EQ(std::string(sub.Mesh3Name), longword.substr(0, 49));
  EXPECT_FLOAT_EQ(sub.Radius, 5.0f);  // the values behind the long words stay in step
  EXPECT_EQ(std::string(sub.Text), longword.substr(0, 49));
}

}  // namespace
