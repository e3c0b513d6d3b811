// The trigger editor: the current room's trigger list, the edited trigger with a button per
// condition and per reaction, the kind dialogs with a control per parameter, and the lists of
// names over the whole world that its parameters choose from.
//
// The edited trigger, condition and reaction are the room's (EditedTrigger, EditedCondition,
// EditedReaction); the commands that work on one do nothing while there is none, and every
// command that works on the room does nothing without a current level and room.
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "app/ZREditorDialog.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TextCopy.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "room/ZRTrigger.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemLabel.h"
#include "ui/TavrelText.h"
#include "ui/TavrelTextBox.h"

namespace {

using zr_editor_dialog::Controls;
using zr_editor_dialog::Dialog;
using zr_editor_dialog::SelectedOf;

constexpr const char* kTriggerMenu = "TriggerMenu";
constexpr const char* kEditTriggerMenu = "EditTriggerMenu";
constexpr const char* kUpdateTriggerList = "UpdateTriggerList";
constexpr const char* kUpdateEditTrigger = "UpdateEditTrigger";

// The kinds a condition or a reaction may be given in its dialog, in the order they are added.
constexpr const char* kConditionLabels[] = {"Trigger Finished",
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
constexpr const char* kReactionLabels[] = {"Zoom Out",
                                           "Zoom In",
                                           "Zoom Auto",
                                           "Blink Avatar Start",
                                           "Blink Avatar Stop",
                                           "Blink Wall Start",
                                           "Blink Wall Stop",
                                           "Unpause Track",
                                           "Pause Track",
                                           "Pause Objects",
                                           "Fade Object",
                                           "Fade Wall",
                                           "Set Object Glow",
                                           "Set Guide Wire Glow",
                                           "Set Wall Glow",
                                           "Set All Objects Glow",
                                           "Set All Walls Glow",
                                           "Set All Guide Wires Glow",
                                           "Unpause Objects",
                                           "Hide Text Box",
                                           "Show Text Box",
                                           "Blink Object Start",
                                           "Blink Object Stop",
                                           "Bar Gate",
                                           "Reset Switch Seq",
                                           "Reset Switch",
                                           "Deactivate Trigger",
                                           "Activate Trigger",
                                           "Set Object Action State",
                                           "Deactivate Guide Wire",
                                           "Activate Guide Wire",
                                           "Deactivate Wall",
                                           "Activate Wall",
                                           "Deactivate Object",
                                           "Activate Object",
                                           "End Arcade Level",
                                           "End Adventure Zone",
                                           "Player Exit Gate",
                                           "Change Room - Start",
                                           "Change Room - Start (Silent)",
                                           "Update Checkpoint",
                                           "Wait Seconds",
                                           "Break Wall",
                                           "Open Gate",
                                           "-NULL-",
                                           "Barrier Blue Up",
                                           "Barrier Blue Down",
                                           "Barrier Green Up",
                                           "Barrier Green Down",
                                           "Barrier Orange Up",
                                           "Barrier Orange Down",
                                           "Barrier Purple Up",
                                           "Barrier Purple Down",
                                           "Activate Light",
                                           "Deactivate Light",
                                           "Set Light Color",
                                           "Set Light Intensity",
                                           "Set Env Light Color",
                                           "Set Env Light Direction",
                                           "Move Camera Down",
                                           "Move Camera Up",
                                           "Start Music",
                                           "Stop Music",
                                           "Reset Object",
                                           "Reset Trigger Count",
                                           "End Game Mode",
                                           "Show Next Credit",
                                           "Flame Room Mode",
                                           "Reward Player",
                                           "Reset Tracks"};

// What the condition and the reaction halves of the editor name differently.
struct Side {
  bool Reaction;
  const char* Menu;        // the kind dialog
  const char* KindList;    // its list of kinds
  const char* ButtonName;  // the edited trigger's button of the element, by its index
  const char* ButtonCommand;
  const char* NumberBox;  // a parameter's control, by the parameter's index
  const char* FlagBox;
  const char* NameList;
  std::span<const char* const> Labels;
};
constexpr Side kConditions{false,         "EditConditionMenu", "ConditionsListBox",
                           "Condition%d", "EditCondition",     "CondEB%d",
                           "CondCB%d",    "CondLB%d",          kConditionLabels};
constexpr Side kReactions{true,        "EditReactionMenu", "ReactionsListBox", "Reaction%d",   "EditReaction",
                          "ReactEB%d", "ReactCB%d",        "ReactLB%d",        kReactionLabels};

ZRTriggerCondition* NextOf(const ZRTriggerCondition* c) { return static_cast<ZRTriggerCondition*>(c->Next); }
ZRTriggerReaction* NextOf(const ZRTriggerReaction* r) { return static_cast<ZRTriggerReaction*>(r->Next); }
template <class Element>
Element* First(const ZRTrigger& t);
template <>
ZRTriggerCondition* First(const ZRTrigger& t) {
  return t.FirstCondition();
}
template <>
ZRTriggerReaction* First(const ZRTrigger& t) {
  return t.FirstReaction();
}

// A control's name with its index ("CondEB%d"), cut to an item's name field.
struct ControlName {
  ControlName(const char* format, int32_t index) {
    std::snprintf(text, sizeof text, format, static_cast<int>(index));
  }
  char text[sizeof(TavrelDisplayItem::Name)];
};

// ---- Run-time controls -----------------------------------------------------------------------

// Every run-time control of the trigger editor is untinted and drawn with display texture 2.
constexpr uint32_t kUntinted = 0xFFFFFFFFu;
constexpr int32_t kControlTexture = 2;
constexpr float kTextOffset = 10.0f;
// Where the parameter controls of a kind dialog stand.
constexpr float kParamsX = 350.0f;
constexpr float kParamsStepX = 205.0f;
constexpr float kParamsY = 200.0f;

void AddLabel(TavrelDisplayMenu& menu, const char* name, float x, float y, float w, float h,
              int32_t draw_order, int32_t font, const char* text) {
  auto* label = new TavrelDisplayItemLabel;
  label->SetLayout(name, x, y, w, h, draw_order, font, kControlTexture, kUntinted, -1);
  label->TextOffset = kTextOffset;
  CopyText(label->Text, text);
  menu.AddDynamicItem(label);
}

// A button of the edited trigger that opens the kind dialog of its element: its one command
// carries the button's own name.
void AddElementButton(TavrelDisplayMenu& menu, const char* name, const char* command, const char* caption,
                      float x, float y) {
  auto button = std::make_unique<TavrelDisplayItemButton>();
  auto* commands = new TavrelCommand[1];
  CopyText(commands[0].Name, command);
  CopyText(commands[0].Argument, name);
  button->SetLayout(name, 1, commands, caption, x, y, 200.0f, 30.0f, 0, 0, kControlTexture, kUntinted);
  menu.AddDynamicItem(button.release());
}

void AddNumberBox(TavrelDisplayMenu& menu, const char* name, float x) {
  auto box = std::make_unique<TavrelDisplayItemEditBox>();
  box->SetLayout(name, x, kParamsY, 200.0f, 30.0f, 1, 1, kControlTexture, kUntinted, -1);
  box->SetupInput(kTextOffset, 5, '|');
  menu.AddDynamicItem(box.release());
}

void AddFlagBox(TavrelDisplayMenu& menu, const char* name, float x) {
  auto* box = new TavrelDisplayItemCheckBox;
  box->SetLayout(name, "Trigger Bool", 50.0f, 6, x, kParamsY, 200.0f, 30.0f, 1, 1, kControlTexture,
                 kUntinted);
  menu.AddDynamicItem(box);
}

TavrelDisplayItemListBox* AddNameList(TavrelDisplayMenu& menu, const char* name, float x) {
  auto* list = new TavrelDisplayItemListBox;
  list->SetLayout(name, x, kParamsY, 200.0f, 600.0f, 1, 1, kControlTexture, kUntinted, -1);
  list->TextOffset = kTextOffset;
  list->RowHeight = 24;
  list->ArrowTexture = 9;
  list->ThumbTexture = 10;
  menu.AddDynamicItem(list);
  AddLabel(menu, "Label", x, 830.0f, 200.0f, 25.0f, 1, 1, "Choices");
  return list;
}

// ---- The edited trigger ----------------------------------------------------------------------

// A button's caption: the element's label, and the value or the chosen name of its first
// parameter ("Player Charged : 3"), cut to the caption's field.
template <class Element>
void CaptionOf(const Element& e, char (&out)[sizeof(TavrelDisplayItemButton::Caption)]) {
  const TavrelTriggerParam* p = e.ParamCount > 0 ? e.Params : nullptr;
  const int32_t type = p ? p->Type : TavrelTriggerParam::kNone;
  char text[256];  // room for both names and any float
  if (type == TavrelTriggerParam::kName)
    std::snprintf(text, sizeof text, "%.49s : %.49s", e.Label, p->GetName());
  else if (type == TavrelTriggerParam::kFloat)
    std::snprintf(text, sizeof text, "%.49s : %f", e.Label, static_cast<double>(p->GetFloat()));
  else if (type == TavrelTriggerParam::kInt || type == TavrelTriggerParam::kBool)
    std::snprintf(text, sizeof text, "%.49s : %d", e.Label, static_cast<int>(p->GetInt()));
  else
    std::snprintf(text, sizeof text, "%.49s", e.Label);
  CopyText(out, text);
}

// One group of buttons: a heading, then a button per element, three to a row from (230, y)
// with rows 40 apart. Each element is named after its place in the list.
template <class Element>
void AddElementButtons(TavrelDisplayMenu& menu, Element* head, const Side& side, const char* heading_name,
                       const char* heading, float top) {
  float x = 20.0f, y = top;
  AddLabel(menu, heading_name, x, y, 150.0f, 30.0f, 0, 2, heading);
  int32_t i = 0;
  for (Element* e = head; e; e = NextOf(e), ++i) {
    x += 210.0f;
    if (x > 700.0f) {
      x = 230.0f;
      y += 40.0f;
    }
    std::snprintf(e->Name, sizeof e->Name, side.ButtonName, static_cast<int>(i));
    char caption[sizeof(TavrelDisplayItemButton::Caption)];
    CaptionOf(*e, caption);
    AddElementButton(menu, e->Name, side.ButtonCommand, caption, x, y);
  }
}

void RebuildEditTrigger(const TavrelDisplay& editor, TavrelDisplayMenu& menu, ZRTrigger& t) {
  menu.ClearDynamicItems();
  AddElementButtons(menu, t.FirstCondition(), kConditions, "Label1", "Conditions:", 140.0f);
  AddElementButtons(menu, t.FirstReaction(), kReactions, "Label2", "Reactions:", 400.0f);
  const Dialog fixed(editor, kEditTriggerMenu, Controls::Fixed);
  if (auto* b = fixed.Get<TavrelDisplayItemButton>("ActiveButton"))
    CopyText(b->Caption, t.Active ? "Active" : "Inactive");
  if (auto* b = fixed.Get<TavrelDisplayItemButton>("RepeatButton"))
    CopyText(b->Caption, t.Repeat ? "Repeat" : "No Repeat");
}

// ---- The kind dialogs ------------------------------------------------------------------------

// The kind dialog of the element of the edited trigger that `name` names: the kinds listed,
// the element's own selected. No such element: none is edited and nothing more happens.
template <class Element>
void OpenKindDialog(TavrelDisplay& editor, ZRTrigger& t, Element*& edited, const char* name,
                    const Side& side) {
  edited = nullptr;
  for (Element* e = First<Element>(t); e && !edited; e = NextOf(e))
    if (std::strcmp(e->Name, name) == 0) edited = e;
  if (!edited) return;
  if (auto* kinds = Dialog(editor, side.Menu, Controls::Fixed).Get<TavrelDisplayItemListBox>(side.KindList)) {
    kinds->Clear();
    for (const char* label : side.Labels) kinds->AddItem(label, nullptr);
    kinds->SelectItem(edited->Label);
  }
  editor.ShowOnlyMenu(side.Menu);
}

// Fills a parameter's name list by the list it chooses from. `before` is the name list of the
// parameter before it (an action is one of the object chosen there).
void FillChoices(const ZRWorld& world, const ZRLevel& level, const ZRRoom& room, const Side& side,
                 const char* list_name, TavrelDisplayItemListBox* list,
                 const TavrelDisplayItemListBox* before) {
  auto is = [&](const char* name) { return std::strcmp(list_name, name) == 0; };
  auto add = [list](const char* name) { list->AddItem(name, nullptr); };
  if (is("Objects"))
    room.ListObjects(list);
  else if (is("Walls"))
    side.Reaction ? level.ListWalls(add) : room.ListWalls(list);
  else if (is("Lights"))
    room.ListLights(list);
  else if (is("Areas"))
    room.ListAreas(list);
  else if (is("Triggers"))
    room.ListTriggers(list);
  else if (is("Tracks"))
    room.ListPaths(list);
  else if (is("SwSequences"))
    room.ListSwitchSequences(list);
  else if (is("Room Starts"))
    level.ListStarts(add);
  else if (is("Level Walls"))
    world.ListWalls(list);
  else if (is("Level Objects"))
    world.ListObjects(list);
  else if (is("Level Starts"))
    world.ListStarts(list);
  else if (side.Reaction && is("GuideWires"))
    room.ListGuideWires(list);
  else if (side.Reaction && is("Text Boxes"))
    world.ListTextBoxes(list);
  else if (!side.Reaction && is("TripWires"))
    room.ListTripWires(list);
  else if (!side.Reaction && is("Actions")) {
    // A condition's actions are those of the room's object chosen in the list before; a
    // reaction's list waits for a choice there ("LB Selection Change").
    char name[sizeof(ZRObject::Name)];
    CopyText(name, SelectedOf(before));
    if (ZRObject* object = name[0] ? room.FindObject(name) : nullptr) object->ListActions(list);
  }
}

// The kind chosen in the dialog's list for the edited element, and a control per parameter
// of that kind, side by side from x 350. The controls start empty (or ticked); a name list
// starts on the element's chosen name when it has one, else on its head entry.
template <class Element>
void SelectKind(const ZRWorld& world, TavrelDisplay& editor, const ZRLevel& level, const ZRRoom& room,
                Element* edited, const Side& side) {
  TavrelDisplayMenu* menu = editor.FindMenu(side.Menu);
  const char* label = Dialog(editor, side.Menu, Controls::Fixed).Selected(side.KindList);
  if (!edited || !menu || !label) return;
  edited->SetTypeByLabel(label);
  menu->ClearDynamicItems();
  float x = kParamsX;
  const TavrelDisplayItemListBox* before = nullptr;  // the name list of the parameter before
  for (int32_t i = 0; i < edited->ParamCount && edited->Params; ++i, x += kParamsStepX) {
    const TavrelTriggerParam& p = edited->Params[i];
    TavrelDisplayItemListBox* list = nullptr;
    if (p.Type == TavrelTriggerParam::kInt || p.Type == TavrelTriggerParam::kFloat) {
      AddNumberBox(*menu, ControlName(side.NumberBox, i).text, x);
    } else if (p.Type == TavrelTriggerParam::kBool) {
      AddFlagBox(*menu, ControlName(side.FlagBox, i).text, x);
    } else if (p.Type == TavrelTriggerParam::kName) {
      list = AddNameList(*menu, ControlName(side.NameList, i).text, x);
      FillChoices(world, level, room, side, p.GetListName(), list, before);
      const char* chosen = p.GetName();
      if (side.Reaction) {
        list->SelectItemByKey(0);
        if (chosen[0]) list->SelectItem(chosen);
      } else {
        if (chosen[0]) list->SelectItem(chosen);
        if (!list->GetSelectedItem()) list->SelectItemByKey(0);
      }
    }
    before = list;
  }
}

// The values of the dialog's controls into the edited element's parameters; a control that is
// missing (and a name list without a selection) leaves its parameter as it was. Then back to
// the edited trigger.
template <class Element>
void SaveParameters(TavrelDisplay& editor, Element* edited, const Side& side, TavrelCommandLine* queue) {
  if (!edited) return;
  const Dialog controls(editor, side.Menu, Controls::RunTime);
  for (int32_t i = 0; i < edited->ParamCount && edited->Params; ++i) {
    TavrelTriggerParam& p = edited->Params[i];
    if (p.Type == TavrelTriggerParam::kInt) {
      if (auto v = controls.Int(ControlName(side.NumberBox, i).text)) p.SetInt(*v);
    } else if (p.Type == TavrelTriggerParam::kFloat) {
      if (auto v = controls.Float(ControlName(side.NumberBox, i).text)) p.SetFloat(*v);
    } else if (p.Type == TavrelTriggerParam::kBool) {
      if (auto v = controls.Checked(ControlName(side.FlagBox, i).text)) p.SetBool(*v);
    } else if (p.Type == TavrelTriggerParam::kName) {
      if (const char* name = controls.Selected(ControlName(side.NameList, i).text)) p.SetName(name);
    }
  }
  if (TavrelDisplayMenu* menu = controls.Menu()) menu->ClearDynamicItems();
  editor.ShowOnlyMenu(kEditTriggerMenu);
  if (queue) queue->AppendCommand(kUpdateEditTrigger, "NULL");
}

// "LB Selection Change" of the first name list of a kind dialog: the second list offers the
// actions of the object chosen in the first. A reaction looks for the object in every level
// (the first room of each that holds it; the last such level decides), a condition in the
// current room.
void FollowChosenObject(const ZRWorld& world, const TavrelDisplay& editor, const ZRRoom* room,
                        const Side& side) {
  const Dialog controls(editor, side.Menu, Controls::RunTime);
  auto* first = controls.Get<TavrelDisplayItemListBox>(ControlName(side.NameList, 0).text);
  auto* second = controls.Get<TavrelDisplayItemListBox>(ControlName(side.NameList, 1).text);
  const char* chosen = SelectedOf(first);
  if (!second || !chosen) return;
  char name[sizeof(ZRObject::Name)];
  CopyText(name, chosen);
  auto fill_from = [&](ZRObject* object) {
    second->Clear();
    object->ListActions(second);
  };
  if (!side.Reaction) {
    if (ZRObject* object = room ? room->FindObject(name) : nullptr) fill_from(object);
    return;
  }
  for (const ZRLevel* level = world.Levels; level; level = level->Next)
    for (const ZRRoom* r = level->Rooms; r; r = r->Next)
      if (ZRObject* object = r->FindObject(name)) {
        fill_from(object);
        break;
      }
}

}  // namespace

bool ZRWorld::HandleTriggerEditorCommand(TavrelCommand* command, TavrelCommandLine* queue) {
  static constexpr const char* kNames[] = {
      "OpenTriggerEditor",   "ExitTriggerEditor",   "UpdateTriggerList",   "AddTrigger",
      "EditTrigger",         "DeleteTrigger",       "SaveTrigger",         "AddCondition",
      "AddReaction",         "ToggleTriggerActive", "ToggleTriggerRepeat", "UpdateEditTrigger",
      "EditCondition",       "EditReaction",        "SelectCondition",     "SelectReaction",
      "LB Selection Change", "SaveCondition",       "SaveReaction"};
  ZRGameResources* res = GetZRGameResources();
  if (!res || !command) return false;
  auto is = [&](const char* name) { return std::strcmp(command->Name, name) == 0; };
  bool known = false;
  for (const char* name : kNames) known = known || is(name);
  if (!known) return false;

  TavrelDisplay& editor = res->EditorDisplay;
  ZRLevel* level = CurrentLevel;
  ZRRoom* room = level ? level->CurrentRoom : nullptr;
  const Dialog trigger_menu(editor, kTriggerMenu, Controls::Fixed);
  auto follow_up = [&](const char* name) {
    if (queue) queue->AppendCommand(name, "NULL");
  };

  // Leaving the editor or a trigger works whatever is edited.
  if (is("ExitTriggerEditor")) {
    DisableMenuSet(&editor);
    return true;
  }
  if (is("SaveTrigger")) {
    editor.ShowOnlyMenu(kTriggerMenu);
    if (TavrelDisplayMenu* menu = editor.FindMenu(kEditTriggerMenu)) menu->ClearDynamicItems();
    return true;
  }
  if (is("LB Selection Change")) {
    char list[sizeof(TavrelDisplayItem::Name)] = {};
    if (std::sscanf(command->Argument, "%31s", list) != 1) return true;
    if (std::strcmp(list, "ReactLB0") == 0)
      FollowChosenObject(*this, editor, room, kReactions);
    else if (std::strcmp(list, "CondLB0") == 0)
      FollowChosenObject(*this, editor, room, kConditions);
    return true;
  }
  if (!room) return true;

  if (is("OpenTriggerEditor")) {
    follow_up(kUpdateTriggerList);
    editor.ShowOnlyMenu(kTriggerMenu);
    EnableMenuSet(&editor, 1);
  } else if (is("UpdateTriggerList")) {
    if (auto* list = trigger_menu.Get<TavrelDisplayItemListBox>("TriggersListBox")) {
      list->Clear();
      for (const ZRTrigger* t = room->Triggers; t; t = t->NextTrigger()) list->AddItem(t->Name, nullptr);
    }
    if (auto* label = trigger_menu.Get<TavrelDisplayItemLabel>("RoomNameLabel"))
      std::snprintf(label->Text, sizeof label->Text, "Room: %.49s", room->Name);
  } else if (is("AddTrigger")) {
    if (const char* typed = trigger_menu.Text("NameEB")) {
      char name[sizeof(ZRTrigger::Name)];
      CopyText(name, typed);
      if (room->IsTriggerNameFree(name)) room->AddTrigger(name);
    }
    follow_up(kUpdateTriggerList);
  } else if (is("EditTrigger") || is("DeleteTrigger")) {
    auto* list = trigger_menu.Get<TavrelDisplayItemListBox>("TriggersListBox");
    const char* selected = SelectedOf(list);
    if (!selected) return true;
    char entry[sizeof(TavrelListBoxEntry::Text)];
    char name[sizeof(ZRTrigger::Name)];
    CopyText(entry, selected);
    CopyText(name, selected);
    if (is("EditTrigger")) {
      room->SelectTrigger(name);
      editor.ShowOnlyMenu(kEditTriggerMenu);
      follow_up(kUpdateEditTrigger);
    } else {
      room->DeleteTrigger(name);
      list->RemoveItem(entry);
    }
  } else if (ZRTrigger* t = room->EditedTrigger) {
    if (is("AddCondition")) {
      t->AddCondition(new ZRTriggerCondition);
      follow_up(kUpdateEditTrigger);
    } else if (is("AddReaction")) {
      t->AddReaction(new ZRTriggerReaction);
      follow_up(kUpdateEditTrigger);
    } else if (is("ToggleTriggerActive")) {
      t->Active = t->Active == 0 ? 1 : 0;
      follow_up(kUpdateEditTrigger);
    } else if (is("ToggleTriggerRepeat")) {
      t->Repeat = t->Repeat == 0 ? 1 : 0;
      follow_up(kUpdateEditTrigger);
    } else if (is("UpdateEditTrigger")) {
      if (TavrelDisplayMenu* menu = editor.FindMenu(kEditTriggerMenu)) RebuildEditTrigger(editor, *menu, *t);
    } else if (is("EditCondition")) {
      OpenKindDialog(editor, *t, room->EditedCondition, command->Argument, kConditions);
    } else if (is("EditReaction")) {
      OpenKindDialog(editor, *t, room->EditedReaction, command->Argument, kReactions);
    } else if (is("SelectCondition")) {
      SelectKind(*this, editor, *level, *room, room->EditedCondition, kConditions);
    } else if (is("SelectReaction")) {
      SelectKind(*this, editor, *level, *room, room->EditedReaction, kReactions);
    } else if (is("SaveCondition")) {
      SaveParameters(editor, room->EditedCondition, kConditions, queue);
    } else if (is("SaveReaction")) {
      SaveParameters(editor, room->EditedReaction, kReactions, queue);
    }
  }
  return true;
}

// ---- The lists over every level of the world --------------------------------------------------

void ZRWorld::ListStarts(TavrelDisplayItemListBox* list) const {
  if (!list) return;
  for (const ZRLevel* level = Levels; level; level = level->Next)
    for (const ZRRoom* room = level->Rooms; room; room = room->Next)
      for (const ZRStartPoint& point : room->StartPoints)
        if (!point.IsAbsent()) list->AddItem(point.Name, nullptr);
}

void ZRWorld::ListWalls(TavrelDisplayItemListBox* list) const {
  if (!list) return;
  for (const ZRLevel* level = Levels; level; level = level->Next)
    for (const ZRRoom* room = level->Rooms; room; room = room->Next) room->ListWalls(list);
}

void ZRWorld::ListObjects(TavrelDisplayItemListBox* list) const {
  if (!list) return;
  for (const ZRLevel* level = Levels; level; level = level->Next)
    for (const ZRRoom* room = level->Rooms; room; room = room->Next) room->ListObjects(list);
}

void ZRWorld::ListTextBoxes(TavrelDisplayItemListBox* list) const {
  const ZRGameResources* res = GetZRGameResources();
  if (!list || !res) return;
  const TavrelText& texts = res->GameTexts;
  for (int32_t i = 0; texts.TextBoxes && i < texts.TextBoxCount; ++i)
    list->AddItem(texts.TextBoxes[i].Name, nullptr);
}
