// The trigger editor on the game's own editor display: the room's trigger list, the edited
// trigger's buttons and captions, the kind dialogs with their lists of kinds, the parameter
// controls filled by their lists, saving the values, and the lists over the whole world.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/triggereditor/EditorFixture.h"
#include "room/ZRTrigger.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemLabel.h"
#include "ui/TavrelDisplayMenuEx.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;

// Drives the trigger editor through its own menus and checks each result twice over: in the
// captions, lists and places of the controls, and in the room's trigger objects behind them. A
// test opens a trigger with EditTrigger, sets an element's kind with ChooseKind, fills in the
// parameter controls and presses a save button. Pick and Type only change a control; the game acts
// on it when a later Press or Run drains the command queue. Press also demands that its menu has
// the focus, so each dialog must be saved before another button of the edited trigger can be
// pressed.
class TriggerEditorTest : public editortest::EditorTest {
 protected:
  // The trigger editor opened on the room's trigger `name` (made when the room lacks it).
  ZRTrigger* EditTrigger(const char* name) {
    // Added before the editor opens, so that the list filled on opening already holds the name
    // that Pick looks for. A trigger the test made beforehand is used as it is, not doubled. A
    // fatal assertion inside a ui call ends only that call, so the returned pointer can be null
    // when the editor did not open.
    if (!room->FindTrigger(name)) room->AddTrigger(name);
    ui.Run("OpenTriggerEditor");
    ui.Pick("TriggerMenu", "TriggersListBox", name);
    ui.Press("TriggerMenu", "EditTrigger");
    return room->EditedTrigger;
  }
  // The kind dialog of the edited trigger's condition or reaction `button`, with the kind
  // `label` chosen in it.
  void ChooseKind(const char* button, const char* label) {
    // A search backwards from position 0 can match only at the very start, so this asks whether
    // the name begins with "Reaction": "Reaction0" gives true, "Condition0" gives false. The
    // answer then picks the menu, the list and the select button together.
    const bool reaction = std::string(button).rfind("Reaction", 0) == 0;
    const char* menu = reaction ? "EditReactionMenu" : "EditConditionMenu";
    // This press needs the focus on the edited trigger's menu, so an earlier kind dialog must have
    // been closed with its save button first. The dialog stays open afterwards, for the caller to
    // fill in the parameters and save.
    ui.Press("EditTriggerMenu", button);
    ui.Pick(menu, reaction ? "ReactionsListBox" : "ConditionsListBox", label);
    ui.Press(menu, reaction ? "SelectReaction" : "SelectCondition");
  }
  // A control's position and size as one value, so that a test can compare all four numbers in one
  // expectation. The comparison is exact, which suits the whole-number coordinates used here.
  struct Place {
    float x, y, w, h;
    bool operator==(const Place&) const = default;
  };
  Place PlaceOf(const char* menu, const char* control) {
    // Looks only among the controls made at run time; a fixed item of the menu is not found. A
    // missing control gives -1 in all four fields, which matches no expected place, so the
    // comparison fails instead of following a null pointer. The menu itself must exist.
    auto* item = editor.FindMenu(menu)->FindDynamicItem(control);
    return item ? Place{item->DrawX, item->DrawY, item->W, item->H} : Place{-1, -1, -1, -1};
  }
  int32_t RunTimeControls(const char* menu) {
    // Walks the menu's linked list of run-time controls. The tests use the number to show that a
    // rebuild replaces the old controls and that saving removes them, which looking up single
    // names would not reveal.
    int32_t n = 0;
    for (TavrelDisplayItem* i = editor.FindMenu(menu)->DynamicItems; i; i = i->Next) ++n;
    return n;
  }
};

TEST_F(TriggerEditorTest, TheTriggerEditorsOwnControlsFitTheSmallestWindowBesideTheParameters) {
  // Menus grow with the window from their least size; a fixed control beyond it cannot be
  // clicked in a smaller window. The kind dialogs' own controls keep left of the parameters'
  // column (x 350 on), which slides up and down with the window's height.
  for (const char* name : {"TriggerMenu", "EditTriggerMenu", "EditConditionMenu", "EditReactionMenu"}) {
    // The cast gives null both for a missing menu and for one of another class. The least size
    // read below belongs to the extended menu class, so the test cannot go on without it.
    auto* menu = dynamic_cast<TavrelDisplayMenuEx*>(editor.FindMenu(name));
    ASSERT_NE(menu, nullptr) << name;
    // True for EditConditionMenu and EditReactionMenu only: TriggerMenu lacks the "Edit" start,
    // and EditTriggerMenu is taken out by name because its own controls may reach past the
    // parameters' column.
    const bool kind_dialog = std::string(name).rfind("Edit", 0) == 0 && std::string(name) != "EditTriggerMenu";
    for (int32_t i = 0; i < menu->ItemCount; ++i) {
      const TavrelDisplayItem* item = menu->Items[i];
      ASSERT_NE(item, nullptr);
      EXPECT_LE(item->X + item->W, static_cast<float>(menu->MinWidth)) << name << " " << item->Name;
      EXPECT_LE(item->Y + item->H, static_cast<float>(menu->MinHeight)) << name << " " << item->Name;
      if (kind_dialog) {
        // Strictly less: a control ending at 349 passes, while one ending at 350 would touch the
        // first parameter's column and fails.
        EXPECT_LT(item->X + item->W, 350.0f) << name << " " << item->Name;
      }
    }
  }
}

TEST_F(TriggerEditorTest, TheTriggerListShowsTheRoomsTriggersAndTakesFreeNames) {
  room->AddTrigger("Beta");
  room->AddTrigger("Alpha");
  ui.Run("OpenTriggerEditor");
  EXPECT_EQ(editor.Shown, 1);
  EXPECT_STREQ(ui.Focus(), "TriggerMenu");
  EXPECT_EQ(ui.Entries("TriggerMenu", "TriggersListBox"), "Alpha,Beta");
  EXPECT_STREQ(ui.Control<TavrelDisplayItemLabel>("TriggerMenu", "RoomNameLabel")->Text, "Room: Hall");

  // Only "Gamma" is free. The empty name and the taken "Alpha" must leave the room's list as it
  // was, so just one trigger is added in three presses.
  for (const char* name : {"Gamma", "", "Alpha"}) {
    ui.Type("TriggerMenu", "NameEB", name);
    ui.Press("TriggerMenu", "AddTrigger");
  }
  // The room keeps its triggers newest first, while the list box shows them sorted. After "Gamma"
  // the two orders differ, which tells them apart: "Gamma,Alpha,Beta" in the room and
  // "Alpha,Beta,Gamma" on the display.
  EXPECT_EQ(roomtest::Names(room->Triggers, [](ZRTrigger* t) { return t->NextTrigger(); }),
            "Gamma,Alpha,Beta");
  EXPECT_EQ(room->Triggers->Active, 1);
  EXPECT_EQ(ui.Entries("TriggerMenu", "TriggersListBox"), "Alpha,Beta,Gamma");

  // A name box that takes more than a trigger's name holds: the name is cut to the field
  // before it is looked for, so the same long name typed again is refused.
  ui.Control<TavrelDisplayItemEditBox>("TriggerMenu", "NameEB")->SetupInput(10, 80, '|');
  // The first pass adds the trigger under the 49 characters that remain of the 70 typed. The
  // second is cut to the same 49 and finds that name taken. Comparing the uncut text would miss
  // the match and add a second trigger.
  for (int i = 0; i < 2; ++i) {
    ui.Type("TriggerMenu", "NameEB", std::string(70, 'z').c_str());
    ui.Press("TriggerMenu", "AddTrigger");
  }
  EXPECT_EQ(roomtest::Names(room->Triggers, [](ZRTrigger* t) { return t->NextTrigger(); }),
            std::string(49, 'z') + ",Gamma,Alpha,Beta");
  room->DeleteTrigger(std::string(49, 'z').c_str());

  // Nothing selected: editing and deleting do nothing.
  ui.List("TriggerMenu", "TriggersListBox")->ClearSelection();
  ui.Press("TriggerMenu", "EditTrigger");
  ui.Press("TriggerMenu", "DeleteTrigger");
  EXPECT_EQ(room->EditedTrigger, nullptr);
  EXPECT_STREQ(ui.Focus(), "TriggerMenu");
  ui.Press("TriggerMenu", "ExitTriggerEditor");
  EXPECT_EQ(editor.Shown, 0);
}

TEST_F(TriggerEditorTest, DeletingTheEditedTriggerLeavesNothingEditedAndItsCommandsDoNothing) {
  // Two triggers share a name, with another between them, so that deleting by name has to take
  // both and still keep the neighbour linked in.
  room->AddTrigger("Twice");
  room->AddTrigger("Kept");
  room->AddTrigger("Twice");
  ZRTrigger* t = EditTrigger("Twice");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(ui.Focus(), "EditTriggerMenu");
  // One condition and one reaction are opened and saved first, so that the room's pointers to the
  // edited elements have each been set once before the deletion. The null checks further down
  // would otherwise hold even if nothing were ever cleared.
  ui.Press("EditTriggerMenu", "AddCondition");
  ui.Press("EditTriggerMenu", "AddReaction");
  ui.Press("EditTriggerMenu", "Condition0");
  ASSERT_NE(room->EditedCondition, nullptr);
  ui.Press("EditConditionMenu", "SaveCondition");
  ui.Press("EditTriggerMenu", "Reaction0");
  ASSERT_NE(room->EditedReaction, nullptr);
  ui.Press("EditReactionMenu", "SaveReaction");
  ui.Press("EditTriggerMenu", "SaveTrigger");
  EXPECT_EQ(RunTimeControls("EditTriggerMenu"), 0);
  EXPECT_STREQ(ui.Focus(), "TriggerMenu");

  ui.Pick("TriggerMenu", "TriggersListBox", "Twice");
  ui.Press("TriggerMenu", "DeleteTrigger");
  EXPECT_EQ(roomtest::Names(room->Triggers, [](ZRTrigger* e) { return e->NextTrigger(); }), "Kept");
  EXPECT_EQ(room->EditedTrigger, nullptr);
  EXPECT_EQ(room->EditedCondition, nullptr);
  EXPECT_EQ(room->EditedReaction, nullptr);
  EXPECT_EQ(ui.Entries("TriggerMenu", "TriggersListBox"), "Kept");
  // These are run straight from the queue, because their buttons are gone or sit on menus without
  // the focus. With no edited trigger each must change nothing: no dialog takes the focus and no
  // label or button is built.
  for (const char* c : {"AddCondition", "AddReaction", "ToggleTriggerActive", "UpdateEditTrigger",
                        "SaveCondition", "SaveReaction", "SelectCondition", "EditCondition"})
    ui.Run(c, "Condition0");
  EXPECT_STREQ(ui.Focus(), "TriggerMenu");
  EXPECT_EQ(RunTimeControls("EditTriggerMenu"), 0);

  // Without a room the trigger editor does not open.
  editor.Shown = 0;
  // The display was still shown from the steps above and has been set to 0 by hand, so a 0 after
  // the command means that it did not open, not that something closed it.
  world.CurrentLevel->CurrentRoom = nullptr;
  ui.Run("OpenTriggerEditor");
  EXPECT_EQ(editor.Shown, 0);
}

TEST_F(TriggerEditorTest, ConditionsAndReactionsGetAButtonEachThreeToARow) {
  ZRTrigger* t = EditTrigger("Door");
  for (int i = 0; i < 5; ++i) ui.Press("EditTriggerMenu", "AddCondition");
  for (int i = 0; i < 2; ++i) ui.Press("EditTriggerMenu", "AddReaction");
  EXPECT_EQ(t->CountConditions(), 5);
  // Column and row come from the index: x is 230 + 210 * (i % 3) and y is 140 + 40 * (i / 3).
  // Condition 4 has remainder 1 and quotient 1, which gives 440 and 180. Five conditions are
  // enough to start a second row.
  const Place conditions[] = {{230, 140, 200, 30},
                              {440, 140, 200, 30},
                              {650, 140, 200, 30},
                              {230, 180, 200, 30},
                              {440, 180, 200, 30}};
  for (int i = 0; i < 5; ++i) {
    const std::string name = "Condition" + std::to_string(i);
    EXPECT_EQ(PlaceOf("EditTriggerMenu", name.c_str()), conditions[i]) << name;
    auto* b = ui.Control<TavrelDisplayItemButton>("EditTriggerMenu", name.c_str());
    // Each button carries its own name as the argument of its one command, so a single command
    // serves every condition. The element's name and the button's name must therefore stay the
    // same, also when the indices move.
    ASSERT_EQ(b->CommandCount, 1);
    EXPECT_STREQ(b->Commands[0].Name, "EditCondition");
    EXPECT_STREQ(b->Commands[0].Argument, name.c_str());
    EXPECT_STREQ(b->Caption, "-NULL-");
  }
  EXPECT_EQ(PlaceOf("EditTriggerMenu", "Reaction0"), (Place{230, 400, 200, 30}));
  EXPECT_EQ(PlaceOf("EditTriggerMenu", "Reaction1"), (Place{440, 400, 200, 30}));
  EXPECT_STREQ(ui.Control<TavrelDisplayItemButton>("EditTriggerMenu", "Reaction1")->Commands[0].Name,
               "EditReaction");
  EXPECT_EQ(PlaceOf("EditTriggerMenu", "Label1"), (Place{20, 140, 150, 30}));
  EXPECT_STREQ(ui.Control<TavrelDisplayItemLabel>("EditTriggerMenu", "Label1")->Text, "Conditions:");
  EXPECT_EQ(PlaceOf("EditTriggerMenu", "Label2"), (Place{20, 400, 150, 30}));
  EXPECT_STREQ(ui.Control<TavrelDisplayItemLabel>("EditTriggerMenu", "Label2")->Text, "Reactions:");
  // Two heading labels, five condition buttons and two reaction buttons. Seven elements were added
  // one after another, with a rebuild for each, so leftovers from an earlier rebuild would make
  // the number larger.
  EXPECT_EQ(RunTimeControls("EditTriggerMenu"), 2 + 5 + 2);

  // A new condition comes first: after the follow-up of the same pass its button carries the
  // index 0 and the others move up by one.
  t->FirstCondition()->SetTypeByLabel("Any Key Pressed");
  // The old first condition has just been given a kind of its own, so it can be recognised after
  // the move. Drain reads each command's successor only after handling it, so a follow-up appended
  // to the end is still handled in the same pass, and the captions below already show the rebuilt
  // menu.
  queue.AddCommand("AddCondition", "NULL");
  ui.Drain();
  EXPECT_EQ(RunTimeControls("EditTriggerMenu"), 2 + 6 + 2);
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Condition0"), "-NULL-");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Condition1"), "Any Key Pressed");
  EXPECT_STREQ(t->FirstCondition()->Name, "Condition0");
  // The sixth condition, index 5, has remainder 2 and quotient 1: x is 230 + 420 = 650 and y is
  // 140 + 40 = 180.
  EXPECT_EQ(PlaceOf("EditTriggerMenu", "Condition5"), (Place{650, 180, 200, 30}));
}

TEST_F(TriggerEditorTest, TheActiveAndRepeatButtonsToggleTheTriggerAndSayWhatItIs) {
  ZRTrigger* t = EditTrigger("Door");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "ActiveButton"), "Active");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "RepeatButton"), "No Repeat");
  // Repeat is pressed twice to cover both directions. The field and the caption are checked after
  // each press, since the caption is a separate text that has to be brought up to date after the
  // field has changed.
  ui.Press("EditTriggerMenu", "RepeatButton");
  EXPECT_EQ(t->Repeat, 1);
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "RepeatButton"), "Repeat");
  ui.Press("EditTriggerMenu", "RepeatButton");
  EXPECT_EQ(t->Repeat, 0);
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "RepeatButton"), "No Repeat");
  ui.Press("EditTriggerMenu", "ActiveButton");
  EXPECT_EQ(t->Active, 0);
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "ActiveButton"), "Inactive");
}

TEST_F(TriggerEditorTest, ACaptionShowsTheFirstParameterOrTheLabelAlone) {
  ZRTrigger* t = EditTrigger("Door");
  auto* charged = new ZRTriggerCondition;
  charged->SetTypeByLabel("Player Charged");
  charged->Params[0].SetInt(3);
  auto* area = new ZRTriggerCondition;
  area->SetTypeByLabel("Player In Area");
  area->Params[0].SetName("Pit");
  auto* keys = new ZRTriggerCondition;
  keys->SetTypeByLabel("Any Key Pressed");
  auto* odd = new ZRTriggerCondition;  // a label as long as a file may give it
  // The kind is set from a known label first, which gives the condition its name parameter. Only
  // then is the label text overwritten, so the caption still takes the path for a kind with a
  // first parameter.
  odd->SetTypeByLabel("Player Trip Wire");
  CopyText(odd->Label, std::string(60, 'L').c_str());
  odd->Params[0].SetName(std::string(60, 'n').c_str());
  // Conditions go in at the front, so the loop runs backwards to make "Player Charged" number 0
  // and the long one number 3. Reactions are added at the end, so the loop below names them in
  // their final order; a trigger carries them out in sequence.
  for (ZRTriggerCondition* c : {odd, keys, area, charged}) t->AddCondition(c);
  auto* wait = new ZRTriggerReaction;
  wait->SetTypeByLabel("Wait Seconds");
  wait->Params[0].SetFloat(0.5f);
  auto* activate = new ZRTriggerReaction;
  activate->SetTypeByLabel("Activate Object");
  activate->Params[0].SetName("Crate");
  for (ZRTriggerReaction* r : {wait, activate}) t->AddReaction(r);
  // The elements were put into the trigger directly, without the editor's buttons, so the menu has
  // no controls for them until this command rebuilds it.
  ui.Run("UpdateEditTrigger");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Condition0"), "Player Charged : 3");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Condition1"), "Player In Area : Pit");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Condition2"), "Any Key Pressed");
  // Both texts started with 60 characters. The label is held to 49, the separator takes 3, and 47
  // of the name still fit, so the caption ends at 99 characters.
  EXPECT_EQ(std::string(ui.Caption("EditTriggerMenu", "Condition3")),
            std::string(49, 'L') + " : " + std::string(47, 'n'));
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Reaction0"), "Wait Seconds : 0.500000");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Reaction1"), "Activate Object : Crate");
}

TEST_F(TriggerEditorTest, TheKindDialogsOfferTheirKindsWithTheElementsOwnSelected) {
  ZRTrigger* t = EditTrigger("Door");
  ui.Press("EditTriggerMenu", "AddCondition");
  ui.Press("EditTriggerMenu", "AddReaction");
  // A kind from the middle of the list, so that the selection checked below can come only from the
  // condition itself and not from a default on the first or last entry.
  t->FirstCondition()->SetTypeByLabel("Gravity Pressed");
  // Unsorted, the lists show the order the kinds are added in: each new entry goes in front.
  ui.List("EditConditionMenu", "ConditionsListBox")->Sorted = 0;
  ui.List("EditReactionMenu", "ReactionsListBox")->Sorted = 0;

  ui.Press("EditTriggerMenu", "Condition0");
  EXPECT_EQ(room->EditedCondition, t->FirstCondition());
  EXPECT_STREQ(ui.Focus(), "EditConditionMenu");
  const std::vector<std::string> conditions = {"Trigger Finished",
                                               "Trigger Count",
                                               "Any Key Pressed",
                                               "Gravity Pressed",
                                               "Anti-Gravity Pressed",
                                               "Enemy Destroyed",
                                               "Switch Seq - Fail",
                                               "Switch Seq - Complete",
                                               "Action State Is:",
                                               "Player Enter Gate",
                                               "Player Collision - Wall",
                                               "Player Collision",
                                               "Player Collision Count - Obj",
                                               "Player Collision Count - Wall",
                                               "Player Charged",
                                               "Player Trip Wire",
                                               "Player In Area",
                                               "Switch Active",
                                               "Switch Inactive",
                                               "-NULL-"};
  auto listed = [&](const char* menu, const char* list) {
    // A multiset ignores the order but keeps repeats, so a kind offered twice makes the comparison
    // fail, where a plain set would hide it.
    std::multiset<std::string> out;
    for (TavrelListBoxEntry* e = ui.List(menu, list)->Entries; e; e = e->Next) out.insert(e->Text);
    return out;
  };
  EXPECT_EQ(listed("EditConditionMenu", "ConditionsListBox"),
            std::multiset<std::string>(conditions.begin(), conditions.end()));
  // The list shows the newest entry first. Putting each one at the front of the vector turns that
  // round, which gives the order in which the kinds were added.
  std::vector<std::string> added;
  for (TavrelListBoxEntry* e = ui.List("EditConditionMenu", "ConditionsListBox")->Entries; e; e = e->Next)
    added.insert(added.begin(), e->Text);
  EXPECT_EQ(added, conditions);
  EXPECT_STREQ(ui.List("EditConditionMenu", "ConditionsListBox")->GetSelectedItem()->Text, "Gravity Pressed");
  ui.Press("EditConditionMenu", "SaveCondition");

  ui.Press("EditTriggerMenu", "Reaction0");
  EXPECT_STREQ(ui.Focus(), "EditReactionMenu");
  const std::multiset<std::string> reactions = listed("EditReactionMenu", "ReactionsListBox");
  EXPECT_EQ(reactions.size(), 70u);
  for (const char* absent :
       {"Switch Green/Blue Barriers", "Switch Orange/Blue Barriers", "Switch Blue Barriers",
        "Switch Green Barriers", "Switch Orange Barriers", "Change Level - Start", "Change Level - Wall"})
    EXPECT_EQ(reactions.count(absent), 0u) << absent;
  for (const char* offered : {"End Adventure Zone", "Wait Seconds", "-NULL-", "Reset Tracks", "Zoom Out"})
    EXPECT_EQ(reactions.count(offered), 1u) << offered;
  EXPECT_STREQ(ui.List("EditReactionMenu", "ReactionsListBox")->GetSelectedItem()->Text, "-NULL-");
  EXPECT_STREQ(ui.List("EditReactionMenu", "ReactionsListBox")->Entries->Text, "Reset Tracks");  // the last added
  // With 70 entries the last index is 69. In an unsorted list the tail is the entry added first,
  // so this line and the one before it pin both ends of the adding order.
  EXPECT_STREQ(ui.List("EditReactionMenu", "ReactionsListBox")->EntryAt(69)->Text, "Zoom Out");
  // Opened again, the list holds the kinds once.
  ui.Run("EditReaction", "Reaction0");
  EXPECT_EQ(listed("EditReactionMenu", "ReactionsListBox"), reactions);

  // A name no condition has: nothing is edited and the dialog stays as it was.
  ui.Run("EditCondition", "Condition7");
  // The trigger has a single condition, so "Condition7" matches nothing. The earlier edited
  // condition must not stay behind, or a later save would write into an element that was not asked
  // for.
  EXPECT_EQ(room->EditedCondition, nullptr);
  EXPECT_STREQ(ui.Focus(), "EditReactionMenu");
  EXPECT_EQ(listed("EditConditionMenu", "ConditionsListBox").size(), 20u);
}

TEST_F(TriggerEditorTest, EveryKindOfferedIsTakenWhenChosen) {
  // A label the kinds do not know would leave the element as it was when "Select" is pressed.
  ZRTrigger* t = EditTrigger("Door");
  ui.Press("EditTriggerMenu", "AddCondition");
  ui.Press("EditTriggerMenu", "AddReaction");
  const struct {
    // One row per side, so that the same steps run for conditions and reactions. The count is the
    // expected number of kinds and also tells the two sides apart further down.
    const char* button;
    const char* menu;
    const char* list;
    const char* select;
    size_t count;
  } sides[] = {{"Condition0", "EditConditionMenu", "ConditionsListBox", "SelectCondition", 20},
               {"Reaction0", "EditReactionMenu", "ReactionsListBox", "SelectReaction", 70}};
  for (const auto& side : sides) {
    ui.Press("EditTriggerMenu", side.button);
    // The labels are copied out before any is chosen, so the loop walks its own strings and does
    // not depend on the list's entries while the presses act on the dialog.
    std::vector<std::string> offered;
    for (TavrelListBoxEntry* e = ui.List(side.menu, side.list)->Entries; e; e = e->Next) offered.push_back(e->Text);
    ASSERT_EQ(offered.size(), side.count);
    for (const std::string& label : offered) {
      ui.Pick(side.menu, side.list, label.c_str());
      ui.Press(side.menu, side.select);
      const char* taken = side.count == 20 ? t->FirstCondition()->Label : t->FirstReaction()->Label;
      EXPECT_EQ(std::string(taken), label);
    }
    // Saving gives the focus back to the edited trigger's menu, which the next side's first press
    // requires.
    ui.Press(side.menu, side.count == 20 ? "SaveCondition" : "SaveReaction");
  }
}

TEST_F(TriggerEditorTest, AChosenKindGetsAControlPerParameterAndItsValuesAreSaved) {
  AddObject(*room, 0, 5, "Crate");
  AddObject(*room, 0, 4, "Fan");
  AddObject(*room, 0, 5, "");
  ZRTrigger* t = EditTrigger("Door");
  ui.Press("EditTriggerMenu", "AddCondition");

  // A name and a number side by side, the list offering the room's named objects.
  ChooseKind("Condition0", "Player Collision Count - Obj");
  ZRTriggerCondition* c = t->FirstCondition();
  EXPECT_EQ(c->Kind, 10000);
  // Each parameter has its own column, 205 further right than the one before: 350 for the first
  // and 555 for the second. The list runs from y 200 to 800, and its label sits below it at 830.
  EXPECT_EQ(PlaceOf("EditConditionMenu", "CondLB0"), (Place{350, 200, 200, 600}));
  EXPECT_EQ(PlaceOf("EditConditionMenu", "Label"), (Place{350, 830, 200, 25}));
  EXPECT_STREQ(ui.Control<TavrelDisplayItemLabel>("EditConditionMenu", "Label")->Text, "Choices");
  EXPECT_EQ(PlaceOf("EditConditionMenu", "CondEB1"), (Place{555, 200, 200, 30}));
  EXPECT_EQ(ui.Control<TavrelDisplayItemEditBox>("EditConditionMenu", "CondEB1")->MaxLength, 5);
  // The third object has an empty name and is left out, since a parameter refers to an object by
  // its name.
  EXPECT_EQ(ui.Entries("EditConditionMenu", "CondLB0"), "Crate,Fan");
  EXPECT_STREQ(ui.List("EditConditionMenu", "CondLB0")->GetSelectedItem()->Text, "Crate");  // the head entry
  ui.Pick("EditConditionMenu", "CondLB0", "Fan");
  ui.Type("EditConditionMenu", "CondEB1", "12");
  ui.Press("EditConditionMenu", "SaveCondition");
  EXPECT_STREQ(c->NameParam(0), "Fan");
  EXPECT_EQ(c->IntParam(1), 12);
  EXPECT_EQ(RunTimeControls("EditConditionMenu"), 0);
  EXPECT_STREQ(ui.Focus(), "EditTriggerMenu");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Condition0"), "Player Collision Count - Obj : Fan");

  // An action follows the object chosen before it, and a change of that choice refills it.
  ChooseKind("Condition0", "Action State Is:");
  // "Fan" was saved a moment ago, yet the list starts on its head entry again: choosing this kind
  // does not carry over the earlier name. The action list is filled at once for the object
  // selected beside it.
  EXPECT_EQ(ui.Entries("EditConditionMenu", "CondLB1"), "-No Actions Available-");  // the crate's
  ui.Pick("EditConditionMenu", "CondLB0", "Fan");
  // Pick moves the selection without telling the game, so the test queues the notice itself. Its
  // argument is the list's name and a number, separated by a space.
  ui.Run("LB Selection Change", "CondLB0 1");
  EXPECT_EQ(ui.Entries("EditConditionMenu", "CondLB1"), "Asleep,Push,Random,Suck");
  ui.Pick("EditConditionMenu", "CondLB0", "Crate");
  const std::string long_list(80, 'L');  // longer than any item's name
  // The crate is selected by now, so a refill would show "-No Actions Available-". The fan's
  // actions must stay, because none of these arguments names the object list of the open dialog.
  for (const char* other : {"CondLB1 0", "ReactLB0 0", "ConditionsListBox 3", "", long_list.c_str()})
    ui.Run("LB Selection Change", other);
  EXPECT_EQ(ui.Entries("EditConditionMenu", "CondLB1"), "Asleep,Push,Random,Suck");
  ui.Pick("EditConditionMenu", "CondLB0", "Fan");
  ui.Pick("EditConditionMenu", "CondLB1", "Suck");
  ui.Press("EditConditionMenu", "SaveCondition");
  EXPECT_STREQ(c->NameParam(0), "Fan");
  EXPECT_STREQ(c->NameParam(1), "Suck");

  // A float and a flag: the reaction's boxes start empty and ticked.
  ui.Press("EditTriggerMenu", "AddReaction");
  ChooseKind("Reaction0", "Activate Object");
  EXPECT_EQ(PlaceOf("EditReactionMenu", "ReactCB1"), (Place{555, 200, 200, 30}));
  auto* flag = ui.Control<TavrelDisplayItemCheckBox>("EditReactionMenu", "ReactCB1");
  EXPECT_STREQ(flag->Label, "Trigger Bool");
  EXPECT_EQ(flag->Checked, 1);
  // Cleared because the box starts ticked: only a false value read back shows that saving took it
  // from the control.
  flag->Checked = 0;
  ui.Press("EditReactionMenu", "SaveReaction");
  ZRTriggerReaction* r = t->FirstReaction();
  EXPECT_STREQ(r->NameParam(0), "Crate");  // the head entry, left as it was
  EXPECT_EQ(r->BoolParam(1), false);
  ChooseKind("Reaction0", "Set Light Intensity");
  EXPECT_EQ(ui.Entries("EditReactionMenu", "ReactLB0"), "");  // the room has no lights
  ui.Type("EditReactionMenu", "ReactEB1", "2.5");
  ui.Press("EditReactionMenu", "SaveReaction");
  // 2.5 has an exact binary form, so the typed text and the constant can be compared without a
  // tolerance.
  EXPECT_EQ(r->FloatParam(1), 2.5f);
  // Nothing could be chosen from the empty list, and "Crate" from the kind before is gone.
  EXPECT_STREQ(r->NameParam(0), "");
}

TEST_F(TriggerEditorTest, ReactionsChooseFromTheLevelAndKeepWhatIsNotChosenAgain) {
  // The level's other room and a second level.
  AddWall(*room, "North", 0, 100, 100, 100);
  ZRRoom* shed = roomtest::AddRoom(*world.CurrentLevel, "Shed");
  AddWall(*shed, "Door", 0, 0, 10, 0);
  CopyText(shed->StartPoints[4].Name, "Gate");
  auto* far = new ZRLevel;
  CopyText(far->Name, "Far");
  ZRRoom* tower = roomtest::AddRoom(*far, "Tower");
  AddObject(*tower, 0, 4, "Fan");
  // The second level hangs behind the fixture's own, so it belongs to the world without being the
  // current level. That separates lists over one level from lists over all of them.
  world.CurrentLevel->Next = far;
  ZRTrigger* t = EditTrigger("Door");
  ui.Press("EditTriggerMenu", "AddReaction");
  ui.Press("EditTriggerMenu", "AddCondition");

  // A reaction's walls are the level's; a condition's the room's.
  ChooseKind("Reaction0", "Open Gate");
  EXPECT_EQ(ui.Entries("EditReactionMenu", "ReactLB0"), "Door,North");
  ui.Pick("EditReactionMenu", "ReactLB0", "North");
  ui.Press("EditReactionMenu", "SaveReaction");
  ChooseKind("Condition0", "Switch Active");
  EXPECT_EQ(ui.Entries("EditConditionMenu", "CondLB0"), "North");
  ui.Press("EditConditionMenu", "SaveCondition");

  // Switched to a kind that keeps its parameters, the reaction's list starts on its chosen
  // name; saved with nothing chosen, the name stays.
  ZRTriggerReaction* r = t->FirstReaction();
  ChooseKind("Reaction0", "End Adventure Zone");
  EXPECT_EQ(r->Kind, 8003);
  // This kind sets up no parameters of its own, so the one from "Open Gate" stays, with its name.
  // The list looked up next exists only because of it.
  ASSERT_EQ(r->ParamCount, 1);
  EXPECT_STREQ(ui.List("EditReactionMenu", "ReactLB0")->GetSelectedItem()->Text, "North");
  ui.List("EditReactionMenu", "ReactLB0")->ClearSelection();
  ui.Press("EditReactionMenu", "SaveReaction");
  EXPECT_STREQ(r->NameParam(0), "North");
  EXPECT_STREQ(ui.Caption("EditTriggerMenu", "Reaction0"), "End Adventure Zone : North");

  // No kind chosen: nothing changes.
  ui.Press("EditTriggerMenu", "Reaction0");
  ui.List("EditReactionMenu", "ReactionsListBox")->ClearSelection();
  ui.Press("EditReactionMenu", "SelectReaction");
  EXPECT_EQ(r->Kind, 8003);
  // Opening the dialog builds no parameter controls, although this reaction still has one
  // parameter; they are made when a kind is selected.
  EXPECT_EQ(RunTimeControls("EditReactionMenu"), 0);

  // The objects of every level; the actions follow the object chosen, found in any level.
  ui.Pick("EditReactionMenu", "ReactionsListBox", "Set Object Action State");
  ui.Press("EditReactionMenu", "SelectReaction");
  // The current level has no objects in this test, so the fan in the second level is the only
  // entry and proves that the search goes past the current level.
  EXPECT_EQ(ui.Entries("EditReactionMenu", "ReactLB0"), "Fan");
  EXPECT_EQ(ui.Entries("EditReactionMenu", "ReactLB1"), "");
  ui.Run("LB Selection Change", "ReactLB0 0");
  EXPECT_EQ(ui.Entries("EditReactionMenu", "ReactLB1"), "Asleep,Push,Random,Suck");
  ui.Press("EditReactionMenu", "SaveReaction");

  // Start points of the level's rooms.
  ChooseKind("Reaction0", "Change Room - Start");
  EXPECT_EQ(ui.Entries("EditReactionMenu", "ReactLB0"), "Gate");
}

TEST_F(TriggerEditorTest, TheWorldsListsGoOverEveryLevel) {
  AddWall(*room, "North", 0, 100, 100, 100);
  AddWall(*room, "", 0, 0, 100, 0);
  AddObject(*room, 0, 5, "Crate");
  CopyText(room->StartPoints[0].Name, "World Start");
  CopyText(room->StartPoints[1].Name, "");
  auto* far = new ZRLevel;
  ZRRoom* tower = roomtest::AddRoom(*far, "Tower");
  AddWall(*tower, "Top", 0, 0, 1, 0);
  AddObject(*tower, 0, 4, "Fan");
  // The highest start point the test names, so a scan that stopped after the first few would miss
  // it.
  CopyText(tower->StartPoints[19].Name, "Roof");
  world.CurrentLevel->Next = far;
  TavrelDisplayItemListBox list;
  list.Sorted = 0;
  // Takes the filling method as a pointer, so one helper serves all four lists. The box is emptied
  // before each call, because entries from the previous list would otherwise stay in the result.
  auto listed = [&](void (ZRWorld::*fill)(TavrelDisplayItemListBox*) const) {
    list.Clear();
    (world.*fill)(&list);
    std::string out;
    for (TavrelListBoxEntry* e = list.Entries; e; e = e->Next)
      out += std::string(out.empty() ? "" : ",") + e->Text;
    return out;
  };
  // Each added entry goes in front.
  EXPECT_EQ(listed(&ZRWorld::ListStarts), "Roof,World Start");
  EXPECT_EQ(listed(&ZRWorld::ListWalls), "Top,North");
  EXPECT_EQ(listed(&ZRWorld::ListObjects), "Fan,Crate");

  dir.Write("EN_Text.tvi",
            "[TEXTINFO]\nNumFonts=0\nNumTextBoxes=3\n[TEXTBOX0]\nName=Welcome\n[TEXTBOX1]\nName=Hint\n"
            "[TEXTBOX2]\nName=Bye\n");
  res.GameTexts.Load("EN_Text.tvi");
  EXPECT_EQ(listed(&ZRWorld::ListTextBoxes), "Bye,Hint,Welcome");
  // A null list must be accepted and left alone. There is nothing to compare; the check is that
  // the call returns.
  world.ListWalls(nullptr);
}

}  // namespace
