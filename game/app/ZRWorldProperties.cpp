// The editor's property dialogs: the general dialog whose controls the selected elements add
// at run time, and the fixed dialogs of walls, objects, areas, start points, rooms and level
// areas. Each command takes the values out of its dialog, writes them into every selected
// element of the current level's current room (the room dialog: every selected room of the
// current level) and closes the dialog.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/ZREditorDialog.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TextCopy.h"
#include "objects/ZRFlamer.h"
#include "objects/ZRGuy.h"
#include "room/ZRFadeState.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoom.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemLabel.h"

namespace {

using zr_editor_dialog::Controls;
using zr_editor_dialog::Dialog;

constexpr const char* kActive = "Active";
constexpr const char* kInactive = "Inactive";
// A room's sound track picks one of the five sound slots of its objects and walls.
constexpr int32_t kLastSoundTrack = 4;

// The editor's labels of the wall types; any other text is a standard wall.
struct WallTypeLabel {
  const char* Label;
  int32_t Code;
};
constexpr WallTypeLabel kWallTypeLabels[] = {
    {"Standard", 0},
    {"Open Gate", 1},
    {"Barred Gate", 3},
    {"Charged Gate", 4},
    {"Star Gate", 5},
    {"Destructable - Ready", 10},
    {"Destructable - Broken", 11},
    {"Switch - On", 20},
    {"Switch - Off", 21},
    {"Switch - Off (No Reset)", 23},
    {"Steam - On", 24},
    {"Steam - Off", 25},
    {"Spiked", 26},
    {"Empty", 99},
};

// The colour a charged gate gets from each box of the wall's panel, in the order they are read:
// a later ticked box wins.
struct ColorBox {
  const char* Name;
  int32_t Code;
};
constexpr ColorBox kWallColorBoxes[] = {
    {"CheckOrange", 2}, {"CheckGreen", 3}, {"CheckBlue", 1}, {"CheckPurple", 4}};

// The colours of a guide wire's list; any other text is blue.
constexpr const char* kGuideWireColors[] = {"Blue", "Green", "Orange", "Purple"};

int32_t Fade(bool active) { return active ? kFadeShown : kFadeHidden; }

// The "%s : %d" read of a wall's sequence box: the name up to the first blank (at most 49
// characters) into SequenceName and, behind " : ", the switch's number into SequenceIndex.
// What the text does not hold keeps its value.
void ReadSequence(const char* text, ZRWall& wall) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const char* p = text;
  while (blank(*p)) ++p;
  if (*p == '\0') return;
  size_t n = 0;
  while (p[n] != '\0' && !blank(p[n]) && n + 1 < sizeof wall.SequenceName) ++n;
  CopyText(wall.SequenceName, std::string_view(p, n));
  p += n;
  while (blank(*p)) ++p;
  if (*p != ':') return;
  ++p;
  while (blank(*p)) ++p;
  if (digit(*p) || ((*p == '+' || *p == '-') && digit(p[1]))) wall.SequenceIndex = SettingsTextToInt(p);
}

// ---- The general dialog, per kind of element -----------------------------------------------

// Name := the dialog's name, when it has one.
template <size_t N>
void TakeName(char (&field)[N], const char* name) {
  if (name) CopyText(field, name);
}

void TakeFade(int32_t& fade, const Dialog& d) {
  if (auto active = d.Checked("CheckActive")) fade = Fade(*active);
}

template <class T>
void TakeFloat(T& field, const Dialog& d, const char* box) {
  if (auto v = d.Float(box)) field = *v;
}

void TakeFlag(int32_t& field, const Dialog& d, const char* box) {
  if (auto v = d.Checked(box)) field = *v ? 1 : 0;
}

void ApplyToWall(ZRWall& w, const Dialog& d, const char* name) {
  TakeName(w.Name, name);
  if (d.Has("TypeLB")) w.Type = ZRWorld::WallTypeOfLabel(d.Selected("TypeLB"));
  w.Setup();
  if (d.Has("CheckOrange")) {
    w.ColorCode = 0;
    for (const ColorBox& box : kWallColorBoxes)
      if (d.Checked(box.Name).value_or(false)) w.ColorCode = box.Code;
  }
  if (const char* sequence = d.Text("SeqEB")) ReadSequence(sequence, w);
  TakeFade(w.FadeState, d);
  TakeFlag(w.HitBlink, d, "CheckHitBlink");
}

void ApplyToObject(ZRObject& o, const Dialog& d, const char* name) {
  TakeName(o.Name, name);
  TakeFade(o.FadeState, d);
  TakeFlag(o.Body.Fixed, d, "CheckFixed");
  // The guy's and the flamer's own boxes go by the object's class: another kind of object
  // holds no such field, whatever its template.
  if (auto* guy = dynamic_cast<ZRGuy*>(&o)) TakeFlag(guy->Stupid, d, "CheckStupid");
  if (auto* flamer = dynamic_cast<ZRFlamer*>(&o)) TakeFlag(flamer->Turn, d, "CheckTurn");
  if (d.Has("CheckRed")) {
    const int32_t bits = (d.Checked("CheckRed").value_or(false) ? 1 : 0) |
                         (d.Checked("CheckGreen").value_or(false) ? 2 : 0) |
                         (d.Checked("CheckBlue").value_or(false) ? 4 : 0);
    o.ColorBits = bits != 0 ? bits : 8;
  }
}

void ApplyToGuideWire(ZRGuideWire& g, const Dialog& d, const char* name) {
  TakeName(g.Name, name);
  if (d.Has("ColorLB")) {
    const char* text = d.Selected("ColorLB");
    int32_t color = 0;
    for (int32_t i = 0; text && i < 4; ++i)
      if (std::strcmp(text, kGuideWireColors[i]) == 0) color = i;
    g.SetColor(color);
  }
  TakeFade(g.FadeState, d);
}

void ApplyToPath(ZRPath& p, const Dialog& d, const char* name) {
  TakeName(p.Name, name);
  TakeFloat(p.Speed, d, "SpeedEB");
  TakeFloat(p.Delay, d, "DelayEB");
  TakeFlag(p.Repeat, d, "CheckRepeat");
  TakeFlag(p.UseOffset, d, "CheckOffest");
  TakeFlag(p.StopAtEnds, d, "CheckStopAtEnds");
}

void ApplyToLight(ZRLight& l, const Dialog& d, const char* name) {
  TakeName(l.Name, name);
  TakeFloat(l.Position[2], d, "ZCoord");
  TakeFloat(l.Color[0], d, "LightR");
  TakeFloat(l.Color[1], d, "LightG");
  TakeFloat(l.Color[2], d, "LightB");
  TakeFloat(l.Intensity, d, "Intensity");
  TakeFade(l.FadeState, d);
}

template <class T, class Next, class Apply>
void ForEachSelected(T* head, Next next, Apply apply) {
  for (T* e = head; e; e = next(e))
    if (e->Selected) apply(*e);
}
auto kNext = [](auto* e) { return e->Next; };

// The general dialog: its values go to every selected element of the one kind that has a
// selection; with selections of no kind or of several, nothing is written.
void ApplyProperties(ZRRoom& room, const Dialog& d) {
  const char* name = d.Text("NameEB");
  const int32_t kinds = room.GetSelectedWall(nullptr) + room.GetSelectedStartPoint(nullptr) +
                        room.GetSelectedObject(nullptr) + room.GetSelectedArea(nullptr) +
                        room.GetSelectedTripWire(nullptr) + room.GetSelectedGuideWire(nullptr) +
                        room.GetSelectedPath(nullptr) + room.GetSelectedLight(nullptr);
  if (kinds != 1) return;
  ForEachSelected(room.Walls, kNext, [&](ZRWall& w) { ApplyToWall(w, d, name); });
  for (ZRStartPoint& point : room.StartPoints)
    if (point.Selected) TakeName(point.Name, name);
  ForEachSelected(room.Objects, kNext, [&](ZRObject& o) { ApplyToObject(o, d, name); });
  ForEachSelected(room.Areas, kNext, [&](ZRArea& a) {
    TakeName(a.Name, name);
    TakeFloat(a.Radius, d, "RadiusEB");
  });
  ForEachSelected(room.TripWires, kNext, [&](ZRTripWire& t) { TakeName(t.Name, name); });
  ForEachSelected(room.GuideWires, kNext, [&](ZRGuideWire& g) { ApplyToGuideWire(g, d, name); });
  ForEachSelected(room.Paths, kNext, [&](ZRPath& p) { ApplyToPath(p, d, name); });
  ForEachSelected(
      room.Lights, [](ZRLight* l) { return l->NextLight(); }, [&](ZRLight& l) { ApplyToLight(l, d, name); });
}

// ---- The room and level-area dialogs -------------------------------------------------------

// The room dialog's values to every selected room of the level, the room's level area made
// when it is new and the areas no room names any more removed. A dialog without one of its
// boxes writes nothing.
void ApplyRoomProperties(ZRLevel& level, const Dialog& d) {
  const char* name = d.Text("RoomNameEditBox");
  const char* area = d.Text("AreaNameEditBox");
  const auto hue = d.Float("RoomHueEditBox");
  const auto track = d.Int("RoomSndTrackEditBox");
  const auto red = d.Float("NebulaRedEditBox");
  const auto green = d.Float("NebulaGreenEditBox");
  const auto blue = d.Float("NebulaBlueEditBox");
  const auto star_field = d.Checked("StarField");
  // "AddTimeEditBox" is read by the dialog's owner and has no use here.
  if (!name || !area || !hue || !track || !red || !green || !blue || !star_field) return;
  // Names are cut to the room's fields before the areas are compared with them.
  char room_name[sizeof(ZRRoom::Name)];
  char area_name[sizeof(ZRRoom::AreaName)];
  CopyText(room_name, name);
  CopyText(area_name, area);
  const int32_t sound_track = *track < 0 ? 0 : *track > kLastSoundTrack ? kLastSoundTrack : *track;
  level.SetSelectedRoomProperties(room_name, area_name, *hue, sound_track, *star_field ? 1 : 0, *red, *green,
                                  *blue);
  level.AddArea(area_name);
  level.PruneAreas();
}

// The level area named in the dialog's label ("Level Area: <name>", the name ending at the
// first blank) gets the stars the dialog asks for.
void ApplyLevelAreaProperties(ZRLevel& level, const Dialog& d) {
  const auto* label = d.Get<TavrelDisplayItemLabel>("AreaLabel");
  const auto stars = d.Int("ReqStarsEditBox");
  char name[sizeof(ZRLevelArea::Name)];
  if (!label || !stars || std::sscanf(label->Text, "Level Area: %49s", name) != 1) return;
  if (ZRLevelArea* area = level.FindArea(name)) area->ReqStars = *stars;
}

}  // namespace

int32_t ZRWorld::WallTypeOfLabel(const char* label) {
  if (!label) return 0;
  for (const WallTypeLabel& entry : kWallTypeLabels)
    if (std::strcmp(label, entry.Label) == 0) return entry.Code;
  return 0;
}

bool ZRWorld::HandlePropertyCommand(TavrelCommand* command, TavrelCommandLine*) {
  static constexpr const char* kNames[] = {"OkProperties",      "CancelProperties",  "SetWallSegInfo",
                                           "SetObjectInfo",     "SetObjectActive",   "SetAreaInfo",
                                           "SetStartPointInfo", "SetRoomProperties", "SetLAProperties"};
  ZRGameResources* res = GetZRGameResources();
  if (!res || !command) return false;
  const char* c = command->Name;
  auto is = [&](const char* name) { return std::strcmp(c, name) == 0; };
  bool known = false;
  for (const char* name : kNames) known = known || is(name);
  if (!known) return false;

  TavrelDisplay& editor = res->EditorDisplay;
  ZRRoom* room = CurrentLevel ? CurrentLevel->CurrentRoom : nullptr;
  auto fixed = [&](const char* menu) { return Dialog(editor, menu, Controls::Fixed); };
  // The general dialog closes whole: its run-time controls go, then the editor's menus.
  auto close_properties = [&] {
    if (TavrelDisplayMenu* menu = editor.FindMenu("PropertiesMenu")) menu->ClearDynamicItems();
    editor.HideAllMenus();
    DisableMenuSet(&editor);
  };

  if (is("CancelProperties")) {
    close_properties();
    return true;
  }
  if (is("SetObjectActive")) {
    if (auto* button = fixed("ObjectMenu").Get<TavrelDisplayItemButton>("Button2"))
      CopyText(button->Caption, std::strcmp(button->Caption, kActive) == 0 ? kInactive : kActive);
    return true;
  }
  if (is("SetRoomProperties") || is("SetLAProperties")) {
    if (!CurrentLevel) return true;
    if (is("SetRoomProperties"))
      ApplyRoomProperties(*CurrentLevel, fixed("RoomPropertiesMenu"));
    else
      ApplyLevelAreaProperties(*CurrentLevel, fixed("LAPropertiesMenu"));
    DisableMenuSet(&editor);
    return true;
  }
  // The rest work on the current room.
  if (!room) return true;
  if (is("OkProperties")) {
    ApplyProperties(*room, Dialog(editor, "PropertiesMenu", Controls::RunTime));
    close_properties();
    return true;
  }
  if (is("SetWallSegInfo")) {
    const Dialog d = fixed("WallSegMenu");
    if (const char* name = d.Text("NameEditBox"))
      room->SetSelectedWallsInfo(name, ZRWorld::WallTypeOfLabel(d.Selected("TypeListBox")));
  } else if (is("SetObjectInfo")) {
    const Dialog d = fixed("ObjectMenu");
    const char* name = d.Text("NameEditBox");
    const auto* button = d.Get<TavrelDisplayItemButton>("Button2");
    if (name && button)
      room->SetSelectedObjectsInfo(std::strcmp(button->Caption, kActive) == 0 ? 1 : 0, name);
  } else if (is("SetAreaInfo")) {
    if (const char* name = fixed("AreaMenu").Text("NameEditBox")) room->RenameSelectedAreas(name);
  } else if (is("SetStartPointInfo")) {
    if (const char* name = fixed("StartPointMenu").Text("NameEditBox")) room->RenameSelectedStartPoints(name);
  }
  DisableMenuSet(&editor);
  return true;
}
