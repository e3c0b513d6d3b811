// Fixtures of the room, level and object-kind tests: a small template table, rooms built in
// code and room records laid out by hand (with the record helpers of support/RecordBytes.h).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/TextCopy.h"
#include "room/ZRLevel.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "support/RecordBytes.h"

namespace roomtest {

using zrtest::Bytes;
using zrtest::ExpectFileError;
using zrtest::ExpectReadError;
using zrtest::ReadBytes;
using zrtest::WriteBytes;

// 200 templates with 10 hit points, radius 1 and mass 1 each; the electriped's head
// (template 31) has radius 2 and its segments (32, 33) radius 0.5.
class ScopedTemplates {
 public:
  static constexpr int kCount = 200;
  ScopedTemplates() : templates_(new ZRObjectTemplate[kCount]) {
    for (int i = 0; i < kCount; ++i) {
      templates_[i].Index = i;
      templates_[i].MaxHP = 10;
    }
    templates_[31].Radius = 2.0f;
    templates_[32].Radius = templates_[33].Radius = 0.5f;
    templates_[32].MaxHP = templates_[33].MaxHP = 5;
    SetObjectTemplates(templates_.get(), kCount);
  }
  ~ScopedTemplates() { SetObjectTemplates(nullptr, 0); }
  ZRObjectTemplate& operator[](int i) { return templates_[i]; }

 private:
  std::unique_ptr<ZRObjectTemplate[]> templates_;
};

// A room named `name` in level area `area`, linked at the head of the level's rooms.
inline ZRRoom* AddRoom(ZRLevel& level, const char* name, const char* area = "") {
  auto* room = new ZRRoom;
  CopyText(room->Name, name);
  CopyText(room->AreaName, area);
  room->Next = level.Rooms;
  level.Rooms = room;
  return room;
}

// A wall linked at the head of the room's walls.
inline ZRWall* AddWall(ZRRoom& room, const char* name, float x0, float y0, float x1, float y1, int32_t type = 0,
                       int32_t fade = 1000) {
  auto* w = new ZRWall;
  CopyText(w->Name, name);
  w->X0 = x0;
  w->Y0 = y0;
  w->X1 = x1;
  w->Y1 = y1;
  w->Type = type;
  w->FadeState = fade;
  w->Next = room.Walls;
  room.Walls = w;
  return w;
}

// An object of `kind` initialised with a template at a start position, linked at the head of
// the room's objects (and of its creatures for a guy).
inline ZRObject* AddObject(ZRRoom& room, int32_t kind, int32_t template_index, const char* name, Vec3 p = {},
                           Vec3 r = {}) {
  ZRObject* o = ZRRoom::CreateObject(kind);
  o->Init(template_index, p.x, p.y, p.z, r.x, r.y, r.z);
  CopyText(o->Name, name);
  o->Next = room.Objects;
  room.Objects = o;
  if (kind == 200) {
    o->NextCreature = room.Creatures;
    room.Creatures = o;
  }
  return o;
}

// A wall record laid out by hand at `version` (FadeState from 1006, HitBlink from 1019).
inline std::string WallRecord(int32_t version, const char* name, float x0, float y0, float x1, float y1,
                              int32_t type = 0, int32_t fade = 1000) {
  Bytes b;
  b.Text(name, 50).Text("NULL", 50).I32(-1).I32(0).I32(0).F32(x0).F32(y0).F32(x1).F32(y1).I32(type).I32(8);
  if (version >= 1006) b.I32(fade);
  if (version >= 1019) b.I32(0);
  return b.str();
}

// The twenty start points of a header: the first named `first` at (1, 2, 3), the others
// "NULL" at the origin.
inline std::string StartPoints(const char* first) {
  Bytes b;
  b.Text(first, 50).F3(1, 2, 3);
  for (int i = 1; i < 20; ++i) b.Text("NULL", 50).F3(0, 0, 0);
  return b.str();
}

// A room record of `version` laid out by hand: a header with the fields that version holds
// (the room named `name`, 100 x 80, start point 0 named `start`) and every section it holds,
// with `walls` as its wall records and the other sections empty.
inline std::string RoomRecordBytes(int32_t version, const char* name, const char* start = "NULL",
                                   std::initializer_list<std::string> walls = {}) {
  Bytes b;
  b.Text(name, 50).F32(100).F32(80).F32(0);
  if (version >= 1009) b.I32(0).I32(1);
  if (version >= 1014) b.F32(0);
  if (version >= 1017) b.Text("", 50);
  if (version >= 1023) b.F3(255, 0, 0);
  b.F32(0).F32(100).F32(0).F32(80).Raw(StartPoints(start));
  b.Section(walls).Section({}).Section({});
  if (version >= 1008) b.Section({});
  if (version >= 1010) b.Section({});
  if (version >= 1013) b.Section({});
  if (version >= 1012) b.Section({});
  b.Section({});
  return b.str();
}

// The names of a list, in list order.
template <class T, class NextOf>
std::string Names(T* head, NextOf next_of) {
  std::string out;
  for (T* e = head; e != nullptr; e = next_of(e)) {
    if (!out.empty()) out += ",";
    out += e->Name;
  }
  return out;
}
template <class T>
std::string Names(T* head) {
  return Names(head, [](T* e) { return e->Next; });
}

}  // namespace roomtest
