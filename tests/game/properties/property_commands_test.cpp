// The editor's property dialogs on the game's own editor display: the general dialog, whose
// controls the selected elements add at run time, applied to the one kind of element that is
// selected; and the fixed dialogs of walls, objects, areas, start points, rooms and level
// areas.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/triggereditor/EditorFixture.h"
#include "objects/ZRFlamer.h"
#include "objects/ZRGuy.h"
#include "objects/ZRObjectPanel.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemLabel.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;

// Each test starts with the general dialog open and empty. A test adds the controls that a
// selection would have added, runs the dialog's command and then reads the elements. The command
// removes those controls when it closes the dialog, so a test that runs it again has to add them
// again.
class PropertyCommandsTest : public editortest::EditorTest {
 protected:
  PropertyCommandsTest() {
    properties = editor.FindMenu("PropertiesMenu");
    editor.ShowOnlyMenu("PropertiesMenu");
    // The display starts switched on, so that finding it off after a command shows that the
    // command closed it.
    editor.Shown = 1;
  }

  // Run-time controls of the general dialog, as the selected elements add them.
  void AddEdit(const char* name, const char* text) {
    auto box = std::make_unique<TavrelDisplayItemEditBox>();
    box->SetLayout(name, 750, 0, 200, 50, 1, 1, 2, 0xFFFFFFFF, -1);
    box->SetupInput(10, 60, '|');
    box->SetText(text);
    // release() gives up the test's ownership, so from here on the control is the menu's to keep
    // and to remove.
    properties->AddDynamicItem(box.release());
  }
  void AddCheck(const char* name, bool checked) {
    zr_object_panel::AddCheckBox(*properties, name, name, 0, checked);
  }
  void AddList(const char* name, std::initializer_list<const char*> entries, const char* selected) {
    auto* list = new TavrelDisplayItemListBox;
    list->SetLayout(name, 750, 0, 200, 300, 1, 1, 2, 0xFFFFFFFF, -1);
    for (const char* e : entries) list->AddItem(e, nullptr);
    // The entry is chosen by its text, so this has to follow the adding of the entries. With null,
    // nothing is chosen.
    if (selected) list->SelectItem(selected);
    properties->AddDynamicItem(list);
  }
  // The dialog closes whole: its controls gone, the menus hidden, the display off.
  void ExpectClosed() {
    EXPECT_EQ(properties->DynamicItems, nullptr);
    EXPECT_EQ(editor.VisibleCount, 0);
    EXPECT_EQ(editor.FocusMenu, nullptr);
    // Shown is checked apart from the menus because the two can differ: the wall dialog switches
    // the display off and leaves its menu in focus.
    EXPECT_EQ(editor.Shown, 0);
  }

  // Found by name in the constructor and not owned here. A null DynamicItems means that the dialog
  // holds no run-time controls.
  TavrelDisplayMenu* properties = nullptr;
};

TEST_F(PropertyCommandsTest, TheGeneralDialogWritesEverySelectedWall) {
  ZRWall* a = AddWall(*room, "A", 0, 0, 10, 0);
  ZRWall* b = AddWall(*room, "B", 0, 10, 10, 10);
  ZRWall* other = AddWall(*room, "Other", 0, 20, 10, 20);
  // Both selected elements are walls, which is what lets the dialog apply. The third wall is left
  // unselected to show that it stays as it was.
  a->Selected = b->Selected = 1;
  AddEdit("NameEB", "Gate");
  AddList("TypeLB", {"Standard", "Barred Gate", "Charged Gate"}, "Charged Gate");
  AddCheck("CheckOrange", true);
  AddCheck("CheckGreen", false);
  AddCheck("CheckBlue", true);
  AddCheck("CheckPurple", false);
  AddEdit("SeqEB", "Lock : 2");
  // An unticked active box gives the FadeState of 3000 expected below. In the object dialog's test
  // the active state gives 1000.
  AddCheck("CheckActive", false);
  AddCheck("CheckHitBlink", true);
  ui.Press("PropertiesMenu", "OkProperties");

  for (ZRWall* w : {a, b}) {
    EXPECT_STREQ(w->Name, "Gate");
    EXPECT_EQ(w->Type, 4);
    EXPECT_EQ(w->ShapeSets[ZRWall::kSetBarred], 0);  // set up as a charged gate
    EXPECT_EQ(w->ShapeSets[ZRWall::kSetCharged], 1);
    EXPECT_EQ(w->ColorCode, 1);  // blue is read after orange
    EXPECT_STREQ(w->SequenceName, "Lock");
    EXPECT_EQ(w->SequenceIndex, 2);
    EXPECT_EQ(w->FadeState, 3000);
    EXPECT_EQ(w->HitBlink, 1);
  }
  EXPECT_STREQ(other->Name, "Other");
  // 8 is the colour code this wall had from the start, so the dialog has not touched it.
  EXPECT_EQ(other->ColorCode, 8);
  ExpectClosed();
}

TEST_F(PropertyCommandsTest, ASelectionOfSeveralKindsOrOfNoneOnlyClosesTheDialog) {
  ZRWall* wall = AddWall(*room, "Wall", 0, 0, 10, 0);
  ZRObject* crate = AddObject(*room, 0, 5, "Crate");
  // The first pass selects a wall and an object together, the second selects neither. Both must
  // end the same way: the dialog closed and no name changed.
  for (bool object_selected : {true, false}) {
    SCOPED_TRACE(object_selected);
    wall->Selected = object_selected ? 1 : 0;
    crate->Selected = object_selected ? 1 : 0;
    AddEdit("NameEB", "Renamed");
    // The pass before closed the dialog, so the menu and the display are brought back. Otherwise
    // ExpectClosed would hold without the command doing anything.
    editor.ShowOnlyMenu("PropertiesMenu");
    editor.Shown = 1;
    ui.Press("PropertiesMenu", "OkProperties");
    EXPECT_STREQ(wall->Name, "Wall");
    EXPECT_STREQ(crate->Name, "Crate");
    ExpectClosed();
  }
}

TEST_F(PropertyCommandsTest, AWallsColourComesFromTheLastTickedBoxAndNoneGivesNoColour) {
  // A later box overrides an earlier one: orange with blue gives blue's 1, and orange with green
  // and purple gives purple's 4. The row with nothing ticked follows a wall left at 1, so its 0
  // shows that "no colour" is written and not skipped.
  struct Case {
    bool orange, green, blue, purple;
    int32_t color;
  } cases[] = {{true, false, true, false, 1},
               {false, false, false, false, 0},
               {true, true, false, true, 4},
               {false, true, false, false, 3}};
  ZRWall* w = AddWall(*room, "W", 0, 0, 10, 0);
  w->Selected = 1;
  for (const Case& c : cases) {
    AddCheck("CheckOrange", c.orange);
    AddCheck("CheckGreen", c.green);
    AddCheck("CheckBlue", c.blue);
    AddCheck("CheckPurple", c.purple);
    // The command is run by its name, which works although the first pass has already hidden the
    // menu.
    ui.Run("OkProperties");
    EXPECT_EQ(w->ColorCode, c.color) << c.orange << c.green << c.blue << c.purple;
  }
  // Without the orange box a wall's panel has no colours: the colour stays.
  AddCheck("CheckBlue", true);
  ui.Run("OkProperties");
  // The 3 is what the last row, green alone, left behind. Blue would have given 1 if it had been
  // read.
  EXPECT_EQ(w->ColorCode, 3);
}

TEST_F(PropertyCommandsTest, TheSequenceBoxTakesANameAndANumberAndKeepsWhatItLacks) {
  // Sixty characters are more than the sequence name keeps, which is 49 and the terminator.
  const std::string long_name(60, 'q');
  // Leading blanks are skipped, the name ends at the next blank, and a number counts only after a
  // colon that stands apart from the name. So "  Lock   :   -4 " gives "Lock" and -4, while
  // "Lock:3" is all name and leaves the index at 7. A number too large for the index stops at
  // 2147483647, the largest 32-bit value.
  struct Case {
    std::string text;
    const char* name;
    int32_t index;
  } cases[] = {
      {"Lock : 2", "Lock", 2},
      {"Bare", "Bare", 7},  // no number: the index stays
      {"", "Old", 7},       // nothing: both stay
      {"   ", "Old", 7},
      {"Lock:3", "Lock:3", 7},  // the name runs to the first blank
      {"  Lock   :   -4 ", "Lock", -4},
      {"Lock : x", "Lock", 7},
      {"Lock : 99999999999", "Lock", 2147483647},
      {long_name, "", 7},  // cut to 49 characters
  };
  ZRWall* w = AddWall(*room, "W", 0, 0, 10, 0);
  w->Selected = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both fields get known values before each row, so that a part missing from the text shows as
    // "Old" or 7 and not as a leftover of the row before.
    CopyText(w->SequenceName, "Old");
    w->SequenceIndex = 7;
    AddEdit("SeqEB", c.text.c_str());
    ui.Run("OkProperties");
    // An empty expected name marks the row with the long text, whose first 49 characters are
    // expected instead.
    EXPECT_EQ(std::string(w->SequenceName), c.name[0] ? c.name : long_name.substr(0, 49));
    EXPECT_EQ(w->SequenceIndex, c.index);
  }
}

TEST_F(PropertyCommandsTest, ObjectsTakeTheirPanelAndTheGuysAndFlamersOptionsGoByClass) {
  // Colour boxes: none ticked is "no colour" (8); red and blue give 5.
  ZRObject* block = AddObject(*room, 0, 101, "Block");
  block->Selected = 1;
  // The three boxes combine as bits, unlike a wall's colours, where one box wins. The 8 for "no
  // colour" is a bit that no combination of the three can give.
  const struct {
    bool red, green, blue;
    int32_t bits;
  } colours[] = {{false, false, false, 8}, {true, false, true, 5}, {false, true, false, 2}};
  for (const auto& c : colours) {
    // The usual object controls come first and the colour boxes are added to them, anew in each
    // pass because the command clears the dialog.
    zr_object_panel::AddObjectControls(*properties, *block);
    AddCheck("CheckRed", c.red);
    AddCheck("CheckGreen", c.green);
    AddCheck("CheckBlue", c.blue);
    ui.Run("OkProperties");
    EXPECT_EQ(block->ColorBits, c.bits) << c.red << c.green << c.blue;
  }
  block->Selected = 0;

  // A guy of another template has its "Stupid" box and a flamer of another template its
  // "Turn" box; an object of the guy's template that is no guy holds neither option, and the
  // boxes are left alone for it.
  auto* guy = static_cast<ZRGuy*>(AddObject(*room, 200, 3, "Guy"));
  auto* flamer = static_cast<ZRFlamer*>(AddObject(*room, 100, 50, "Flamer"));
  // Turn starts at 0, so the 1 at the end can only come from the ticked box.
  flamer->Turn = 0;
  ZRObject* plain = AddObject(*room, 0, 7, "Plain");
  // A failed ASSERT leaves only this lambda, not the test: a missing box is reported and not
  // dereferenced, and the remaining steps still run.
  auto check = [&](const char* box, bool ticked) {
    auto* c = ui.Control<TavrelDisplayItemCheckBox>("PropertiesMenu", box);
    ASSERT_NE(c, nullptr) << box;
    c->Checked = ticked ? 1 : 0;
  };
  for (ZRObject* o : {static_cast<ZRObject*>(guy), static_cast<ZRObject*>(flamer), plain}) {
    SCOPED_TRACE(o->Name);
    // Exactly one object is selected in each pass, so the values set in the dialog reach that
    // object alone.
    for (ZRObject* e = room->Objects; e; e = e->Next) e->Selected = e == o;
    if (o == plain) {
      // The plain object's panel has neither option box, so both are added by hand and ticked. The
      // command must go by the object's class and not by the boxes it finds, since a plain object
      // has no Stupid or Turn member to write to.
      zr_object_panel::AddObjectControls(*properties, *o);
      AddCheck("CheckStupid", true);
      AddCheck("CheckTurn", true);
    } else {
      // The guy and the flamer build their own panels, which already hold the "CheckStupid" or
      // "CheckTurn" box ticked below.
      o->AddEditorControls(properties);
    }
    ui.Type("PropertiesMenu", "NameEB", "Renamed");
    check("CheckActive", false);
    check("CheckFixed", true);
    if (o == guy) check("CheckStupid", true);
    if (o == flamer) check("CheckTurn", true);
    ui.Run("OkProperties");
    EXPECT_STREQ(o->Name, "Renamed");
    EXPECT_EQ(o->FadeState, 3000);
    EXPECT_EQ(o->Body.Fixed, 1);
    CopyText(o->Name, "Done");
  }
  EXPECT_EQ(guy->Stupid, 1);
  EXPECT_EQ(flamer->Turn, 1);
}

TEST_F(PropertyCommandsTest, TheOtherKindsTakeTheirControls) {
  ZRPath* path = new ZRPath;
  path->Selected = 1;
  room->Paths = path;
  AddEdit("NameEB", "Track");
  AddEdit("SpeedEB", "12.5");
  // Text that is no number is written as 0 and does not keep the old value: the 3 set on the next
  // line becomes 0.
  AddEdit("DelayEB", "not a number");
  path->Delay = 3.0f;
  AddCheck("CheckRepeat", true);
  // The command looks the box up by exactly this name, and it decides UseOffset.
  AddCheck("CheckOffest", true);
  AddCheck("CheckStopAtEnds", false);
  // Set to 1 first, so that the unticked box has something to clear.
  path->StopAtEnds = 1;
  ui.Run("OkProperties");
  EXPECT_STREQ(path->Name, "Track");
  EXPECT_EQ(path->Speed, 12.5f);
  EXPECT_EQ(path->Delay, 0.0f);
  EXPECT_EQ(path->Repeat, 1);
  EXPECT_EQ(path->UseOffset, 1);
  EXPECT_EQ(path->StopAtEnds, 0);
  // Each element is deselected before the next kind is tried. With two kinds selected the command
  // would close the dialog and write nothing.
  path->Selected = 0;

  auto* light = new ZRLight;
  light->Selected = 1;
  light->Color[3] = 0.25f;
  room->Lights = light;
  AddEdit("NameEB", "Lamp");
  // Of the position only this coordinate has a box here, and it goes to the third component.
  AddEdit("ZCoord", "-7");
  AddEdit("LightR", "0.5");
  AddEdit("LightG", "inf");  // not a number
  AddEdit("LightB", "2");
  AddEdit("Intensity", "40");
  AddCheck("CheckActive", false);
  ui.Run("OkProperties");
  EXPECT_STREQ(light->Name, "Lamp");
  EXPECT_EQ(light->Position[2], -7.0f);
  EXPECT_EQ(light->Color[0], 0.5f);
  // "inf" is refused as a number, so green gets 0 like any other unreadable text and not infinity.
  EXPECT_EQ(light->Color[1], 0.0f);
  EXPECT_EQ(light->Color[2], 2.0f);
  EXPECT_EQ(light->Color[3], 0.25f);  // alpha stays
  EXPECT_EQ(light->Intensity, 40.0f);
  EXPECT_EQ(light->FadeState, 3000);
  light->Selected = 0;

  auto* wire = new ZRGuideWire;
  wire->Selected = 1;
  room->GuideWires = wire;
  // Orange gives 2 and purple 3. "Teal" is in the list but has no colour type of its own, so it
  // gives 0, replacing the 3 left by the pass before.
  for (const char* colour : {"Orange", "Purple", "Teal"}) {
    AddList("ColorLB", {"Blue", "Green", "Orange", "Purple", "Teal"}, colour);
    ui.Run("OkProperties");
    EXPECT_EQ(wire->ColorType, std::string(colour) == "Orange" ? 2 : std::string(colour) == "Purple" ? 3 : 0);
  }
  wire->Selected = 0;

  auto* area = new ZRArea;
  area->Selected = 1;
  room->Areas = area;
  AddEdit("NameEB", "A name longer than the fifty bytes an area's name field holds");
  AddEdit("RadiusEB", "4.5");
  ui.Run("OkProperties");
  // The field's fifty bytes hold 49 characters and the terminator, so the name is cut there.
  EXPECT_EQ(std::string(area->Name),
            std::string("A name longer than the fifty bytes an area's name ").substr(0, 49));
  EXPECT_EQ(area->Radius, 4.5f);
  area->Selected = 0;

  // Start points are elements of an array in the room, so one is selected by its index. Its
  // neighbour keeps the name it had, which is the text "NULL" and not a null pointer.
  room->StartPoints[3].Selected = 1;
  AddEdit("NameEB", "Entry");
  ui.Run("OkProperties");
  EXPECT_STREQ(room->StartPoints[3].Name, "Entry");
  EXPECT_STREQ(room->StartPoints[2].Name, "NULL");
}

TEST_F(PropertyCommandsTest, WallLabelsMapToTheirTypesAndAnythingElseIsAStandardWall) {
  // A label has to match exactly. A different case or a trailing blank makes it unknown, and an
  // unknown, empty or null label gives 0, the same as "Standard".
  const struct {
    const char* label;
    int32_t type;
  } labels[] = {{"Standard", 0},
                {"Open Gate", 1},
                {"Barred Gate", 3},
                {"Charged Gate", 4},
                {"Star Gate", 5},
                {"Destructable - Ready", 10},
                {"Destructable - Broken", 11},
                {"Switch - On", 20},
                {"Switch - Off", 21},
                {"Switch - Off (No Reset)", 23},
                {"Steam - On", 24},  // not offered by the dialog's list, and still known
                {"Steam - Off", 25},
                {"Spiked", 26},
                {"Empty", 99},
                {"open gate", 0},
                {"Open Gate ", 0},
                {"", 0},
                {nullptr, 0}};
  // The message replaces a null label with a word, because a null char pointer must not be
  // streamed.
  for (const auto& l : labels)
    EXPECT_EQ(ZRWorld::WallTypeOfLabel(l.label), l.type) << (l.label ? l.label : "null");

  // The wall dialog: the name and the type chosen in its list (none chosen: a standard wall).
  ZRWall* w = AddWall(*room, "W", 0, 0, 10, 0);
  w->Selected = 1;
  // An age other than 0 shows that the dialog sets the wall up afresh, which brings it back to 0,
  // and does not merely change its type.
  w->Age = 5.0f;
  auto* types = ui.List("WallSegMenu", "TypeListBox");
  ASSERT_NE(types, nullptr);
  // The test puts the label into the list itself, so that there is an entry to pick.
  types->AddItem("Open Gate", nullptr);
  editor.ShowOnlyMenu("WallSegMenu");
  ui.Type("WallSegMenu", "NameEditBox", "Door");
  ui.Pick("WallSegMenu", "TypeListBox", "Open Gate");
  ui.Press("WallSegMenu", "SetWallSegInfo");
  EXPECT_STREQ(w->Name, "Door");
  EXPECT_EQ(w->Type, 1);
  EXPECT_EQ(w->ShapeSets[ZRWall::kSetSolid], 0);  // set up as an open gate
  EXPECT_EQ(w->Age, 0.0f);
  EXPECT_EQ(editor.Shown, 0);
  EXPECT_STREQ(ui.Focus(), "WallSegMenu");  // the display is off, its menus as they were
  // With no entry chosen the command still writes a type: the open gate's 1 goes back to 0.
  types->ClearSelection();
  ui.Run("SetWallSegInfo");
  EXPECT_EQ(w->Type, 0);
}

TEST_F(PropertyCommandsTest, TheObjectDialogsActiveButtonTogglesAndDecidesTheFade) {
  ZRObject* a = AddObject(*room, 0, 5, "A");
  ZRObject* b = AddObject(*room, 0, 5, "B");
  // Only the first object is selected. The second is of the same kind and must keep its name.
  a->Selected = 1;
  editor.ShowOnlyMenu("ObjectMenu");
  EXPECT_STREQ(ui.Caption("ObjectMenu", "Button2"), "Active");
  ui.Press("ObjectMenu", "Button2");
  EXPECT_STREQ(ui.Caption("ObjectMenu", "Button2"), "Inactive");
  EXPECT_EQ(editor.Shown, 1);  // the dialog stays open
  ui.Type("ObjectMenu", "NameEditBox", "Hidden");
  ui.Press("ObjectMenu", "Apply");
  EXPECT_STREQ(a->Name, "Hidden");
  EXPECT_EQ(a->FadeState, 3000);
  EXPECT_STREQ(b->Name, "B");
  EXPECT_EQ(editor.Shown, 0);

  // Apply switched the display off but left the button at "Inactive". One more press therefore
  // gives "Active", and the next Apply sets the FadeState to 1000.
  editor.Shown = 1;
  ui.Press("ObjectMenu", "Button2");
  EXPECT_STREQ(ui.Caption("ObjectMenu", "Button2"), "Active");  // twice: as it was
  ui.Press("ObjectMenu", "Apply");
  EXPECT_EQ(a->FadeState, 1000);

  // The area and start-point dialogs rename what is selected.
  auto* area = new ZRArea;
  area->Selected = 1;
  room->Areas = area;
  room->StartPoints[0].Selected = 1;
  // The area and the start point are selected at the same time, and each menu's own name is typed
  // as the new name. The area is still called "AreaMenu" after the second pass, so the start-point
  // dialog renames only its own kind.
  for (const char* menu : {"AreaMenu", "StartPointMenu"}) {
    editor.ShowOnlyMenu(menu);
    ui.Type(menu, "NameEditBox", menu);
    ui.Press(menu, "Apply");
  }
  EXPECT_STREQ(area->Name, "AreaMenu");
  EXPECT_STREQ(room->StartPoints[0].Name, "StartPointMenu");
}

TEST_F(PropertyCommandsTest, TheRoomDialogWritesTheSelectedRoomsAndKeepsTheLevelsAreasInStep) {
  ZRLevel& level = *world.CurrentLevel;
  // This second room also names "Old". It decides below whether that area stays in the level.
  ZRRoom* other = roomtest::AddRoom(level, "Other", "Old");
  room->Selected = 1;
  CopyText(room->AreaName, "Old");
  // The area has to be in the level before the rooms are linked to it by name.
  level.AddArea("Old");
  level.LinkRoomsToAreas();
  editor.ShowOnlyMenu("RoomPropertiesMenu");
  // The track is held between 0 and 4: "9" becomes 4 and "-3" becomes 0. Text that is no number
  // counts as 0.
  const struct {
    const char* typed;
    int32_t track;
  } tracks[] = {{"3", 3}, {"9", 4}, {"-3", 0}, {"two", 0}};
  for (const auto& t : tracks) {
    SCOPED_TRACE(t.typed);
    ui.Type("RoomPropertiesMenu", "RoomNameEditBox", "Cellar");
    ui.Type("RoomPropertiesMenu", "AreaNameEditBox", "Deep");
    ui.Type("RoomPropertiesMenu", "RoomHueEditBox", "120.5");
    ui.Type("RoomPropertiesMenu", "RoomSndTrackEditBox", t.typed);
    ui.Type("RoomPropertiesMenu", "NebulaRedEditBox", "10");
    ui.Type("RoomPropertiesMenu", "NebulaGreenEditBox", "20");
    ui.Type("RoomPropertiesMenu", "NebulaBlueEditBox", "x");
    ui.Control<TavrelDisplayItemCheckBox>("RoomPropertiesMenu", "StarField")->Checked = 0;
    // Each Apply switches the display off, so it is switched on again to let the check after the
    // press see a change.
    editor.Shown = 1;
    ui.Press("RoomPropertiesMenu", "SetRoomProperties");
    EXPECT_EQ(room->SoundTrack, t.track);
    EXPECT_EQ(editor.Shown, 0);
  }
  EXPECT_STREQ(room->Name, "Cellar");
  EXPECT_STREQ(room->AreaName, "Deep");
  EXPECT_EQ(room->Hue, 120.5f);
  EXPECT_EQ(room->StarField, 0);
  EXPECT_EQ(room->NebulaColor[0], 10.0f);
  EXPECT_EQ(room->NebulaColor[1], 20.0f);
  EXPECT_EQ(room->NebulaColor[2], 0.0f);
  EXPECT_STREQ(other->Name, "Other");  // not selected
  // Renaming the room's area to "Deep" also gave the level an area of that name and linked the
  // room to it.
  ASSERT_NE(room->LevelArea, nullptr);
  EXPECT_STREQ(room->LevelArea->Name, "Deep");
  ASSERT_NE(level.FindArea("Old"), nullptr);  // the other room still names it

  // Now both rooms are selected. Only the track is typed again: the other boxes still hold the
  // texts from the loop, so this room takes the area name "Deep" as well and "Old" loses its last
  // user.
  other->Selected = 1;
  ui.Type("RoomPropertiesMenu", "RoomSndTrackEditBox", "1");
  ui.Press("RoomPropertiesMenu", "SetRoomProperties");
  EXPECT_EQ(level.FindArea("Old"), nullptr);  // no room names it now
  // The two rooms point to one and the same area record, not to two records with equal names.
  EXPECT_EQ(other->LevelArea, room->LevelArea);
}

TEST_F(PropertyCommandsTest, TheLevelAreaDialogFindsItsAreaByTheLabelsFirstWord) {
  ZRLevel& level = *world.CurrentLevel;
  // "Big Cave" is added before "Big", so that a search by the label's whole text would find this
  // one. Reading stops at the blank after "Big", so the 12 stars go to the second area.
  ZRLevelArea* whole = level.AddArea("Big Cave");
  ZRLevelArea* first = level.AddArea("Big");
  auto* label = ui.Control<TavrelDisplayItemLabel>("LAPropertiesMenu", "AreaLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->Text, "Level Area:");
  editor.ShowOnlyMenu("LAPropertiesMenu");
  CopyText(label->Text, "Level Area: Big Cave");
  ui.Type("LAPropertiesMenu", "ReqStarsEditBox", "12");
  ui.Press("LAPropertiesMenu", "SetLAProperties");
  EXPECT_EQ(first->ReqStars, 12);
  EXPECT_EQ(whole->ReqStars, 0);
  // A label that names no area, or none at all, writes nothing.
  for (const char* text : {"Level Area: Nowhere", "Level Area:", "Area: Big"}) {
    CopyText(label->Text, text);
    ui.Type("LAPropertiesMenu", "ReqStarsEditBox", "3");
    ui.Run("SetLAProperties");
    EXPECT_EQ(first->ReqStars, 12) << text;
  }
  // A name longer than an area's field is read no further than the field holds, which is
  // all of the name an area can have.
  const std::string long_name(70, 'a');
  ZRLevelArea* cut = level.AddArea(long_name.c_str());
  CopyText(label->Text, ("Level Area: " + long_name).c_str());
  ui.Type("LAPropertiesMenu", "ReqStarsEditBox", "5");
  ui.Run("SetLAProperties");
  EXPECT_EQ(cut->ReqStars, 5);
}

TEST_F(PropertyCommandsTest, WithoutARoomNothingIsWrittenAndCancelClosesTheDialog) {
  ZRWall* w = AddWall(*room, "W", 0, 0, 10, 0);
  w->Selected = 1;
  AddEdit("NameEB", "Renamed");
  // The selection and the controls stay as they are and only the current room is taken away. Both
  // commands must then return before they write anything or close the dialog, so the controls are
  // still there and the display is still on.
  world.CurrentLevel->CurrentRoom = nullptr;
  ui.Run("OkProperties");
  ui.Run("SetWallSegInfo");
  EXPECT_STREQ(w->Name, "W");
  EXPECT_NE(properties->DynamicItems, nullptr);
  EXPECT_EQ(editor.Shown, 1);
  // The room command works on the level's rooms, so it is tried without a level as well.
  world.CurrentLevel = nullptr;
  ui.Run("SetRoomProperties");
  EXPECT_EQ(editor.Shown, 1);
  // Cancel needs neither a level nor a room: it removes the controls and closes the dialog even
  // now.
  ui.Press("PropertiesMenu", "CancelProperties");
  ExpectClosed();
}

}  // namespace
