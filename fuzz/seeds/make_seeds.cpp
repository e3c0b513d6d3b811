// Writes the seed corpus of the room-file fuzz target with the game's own writers: a room
// record, a prefab room, a level file, an area file and a world file, each holding every kind
// of element, a room record and a world file crowded with navigation nodes and walls, and a
// player profile.
//
//   fuzz_seeds FOLDER
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "../RoomFileFuzz.h"
#include "app/ZRProfile.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TextCopy.h"
#include "objects/ZRElectriped.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoom.h"
#include "room/ZRTrigger.h"

namespace {

// Builds levels in memory and saves them through the game's writers, each file led by the byte
// that picks its reader. MakeLevel joins two rooms from MakeRoom, which fills them through
// AddObject and AddWall; MakeCrowdedRoom uses the same two helpers for bulk. Both helpers push at
// the head of a linked list, so the newest element is the first one. In main, each lambda given to
// WriteSeed chooses which part of the finished levels goes into a file, and the chain between the
// two levels is undone before they are deleted.
ZRObject* AddObject(ZRRoom& room, int32_t kind, int32_t template_index, const char* name, Vec3 p) {
  ZRObject* o = ZRRoom::CreateObject(kind);
  o->Init(template_index, p.x, p.y, p.z, 0.0f, 0.0f, 15.0f);
  CopyText(o->Name, name);
  CopyText(o->PathName, "Track");
  o->Next = room.Objects;
  room.Objects = o;
  return o;
}

// Pushing at the head reverses the order of the calls: MakeRoom's list runs Switch, Gate, North.
void AddWall(ZRRoom& room, const char* name, float x0, float y0, float x1, float y1, int32_t type) {
  auto* w = new ZRWall;
  CopyText(w->Name, name);
  w->X0 = x0, w->Y0 = y0, w->X1 = x1, w->Y1 = y1;
  w->Type = type;
  w->Next = room.Walls;
  room.Walls = w;
}

// A room with walls, objects of every kind, navigation nodes, areas, wires, paths, lights and
// triggers with parameters of every type.
ZRRoom* MakeRoom(const char* name, const char* area) {
  auto* room = new ZRRoom;
  room->SetNameAndBounds(name, 120, 90, 2, 118, 3, 87);
  CopyText(room->AreaName, area);
  CopyText(room->StartPoints[0].Name, "World Start");
  room->StartPoints[0].Position = Vec3(10, 10, 0);
  AddWall(*room, "North", 0, 90, 120, 90, 0);
  AddWall(*room, "Gate", 60, 0, 60, 40, 1);
  AddWall(*room, "Switch", 0, 0, 0, 90, 21);
  const int32_t kinds[] = {0, 2, 5, 6, 7, 10, 11, 20, 30, 40, 50, 100, 200};
  float x = 5;
  // x grows before it is used, so the 13 objects stand at x = 12, 19 and so on up to 96, inside
  // the room's width of 120.
  for (int32_t kind : kinds) AddObject(*room, kind, kind == 200 ? 7 : 12, "Thing", Vec3(x += 7, 20, 0));
  AddObject(*room, 0, 7, "NotAGuy", Vec3(30, 30, 0));
  AddObject(*room, 3, 31, "Pede", Vec3(40, 60, 0));
  // AddObject has just put the new object at the head, so room->Objects is the one of kind 3.
  // Adding another object between these two lines would make the cast wrong.
  static_cast<ZRElectriped*>(room->Objects)->CreateSegments(room->Objects);
  for (float y : {10.0f, 50.0f, 80.0f}) AddObject(*room, 0, 148, "", Vec3(70, y, 0));

  auto* a = new ZRArea;
  CopyText(a->Name, "Pit");
  a->Centre = Vec3(50, 50, 0);
  // Set as the head directly, like the single wire, path and light below; a second element
  // assigned this way would replace the first, not join it.
  room->Areas = a;
  auto* t = new ZRTripWire;
  CopyText(t->Name, "Beam");
  t->Valid = 1;
  t->P1 = Vec3(5, 5, 0);
  room->TripWires = t;
  auto* g = new ZRGuideWire;
  CopyText(g->Name, "Line");
  g->Valid = 1;
  g->ColorType = 2;
  room->GuideWires = g;
  auto* p = new ZRPath;
  // The same name that AddObject writes into every object's PathName, so the objects refer to a
  // path the room really has.
  CopyText(p->Name, "Track");
  p->Valid = 1;
  p->Points = {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 10, 0)};
  room->Paths = p;
  auto* l = new ZRLight;
  CopyText(l->Name, "Lamp");
  room->Lights = l;

  ZRTrigger* trigger = room->AddTrigger("Opener");
  trigger->Repeat = 1;
  for (int32_t kind : {4000, 10000, 5000}) {
    auto* c = new ZRTriggerCondition;
    c->SetType(kind);
    trigger->AddCondition(c);
  }
  for (int32_t kind : {52000, 3000, 9000, 8003}) {
    auto* r = new ZRTriggerReaction;
    r->SetType(kind);
    trigger->AddReaction(r);
  }
  return room;
}

// A room of many navigation nodes between many walls laid edge to edge: the costs of the
// navigation graph and of the wall joins grow with them, so the fuzzer starts from inputs
// large enough to show them.
ZRRoom* MakeCrowdedRoom(const char* name) {
  auto* room = new ZRRoom;
  room->SetNameAndBounds(name, 400, 400, 0, 400, 0, 400);
  // 20 * 15 = 300 nodes, at x = 5 to 385 and y = 5 to 285. The walls lie on multiples of 10, so no
  // node falls on a wall's line.
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 15; ++j) AddObject(*room, 0, 148, "", Vec3(5 + i * 20.0f, 5 + j * 20.0f, 0));
  // A fixed start value makes each run draw the same walls, so the seed files can be reproduced.
  uint32_t draw = 1;
  for (int k = 0; k < 1500; ++k) {
    draw = draw * 1664525u + 1013904223u;
    // Each coordinate is a multiple of 10 from 0 to 390, so a wall 10 long ends at 400 at most,
    // the room's edge. Nothing stops the same wall from being drawn twice.
    const float x = static_cast<float>((draw >> 8) % 40) * 10.0f, y = static_cast<float>((draw >> 16) % 40) * 10.0f;
    // Multiplier and increment are both odd, so the lowest bit flips at each step: the walls
    // alternate, starting with a vertical one, 750 of each direction.
    if (draw & 1)
      AddWall(*room, "", x, y, x + 10, y, 0);
    else
      AddWall(*room, "", x, y, x, y + 10, 0);
  }
  return room;
}

// The caller owns the level returned. Only its first room carries the area name "East", so the
// level has one room inside the area that main writes out and one outside it.
ZRLevel* MakeLevel(const char* name) {
  auto* level = new ZRLevel;
  CopyText(level->Name, name);
  level->CellsX = 2;
  level->CellsY = 1;
  level->Rooms = MakeRoom("First", "East");
  level->Rooms->Next = MakeRoom("Second", "");
  level->AddArea("East")->ReqStars = 3;
  return level;
}

bool WriteSeed(const std::string& folder, const char* name, uint8_t reader,
               const std::function<void(TavrelBinaryWriter&)>& write) {
  const std::string path = folder + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  // The reader byte must go in before the writer starts on the same stream, because the fuzz
  // target takes it from the front.
  std::fputc(reader, f);
  TavrelBinaryWriter file(f, path);
  write(file);
  // The writer object outlives the fclose below, so its work on the stream has to be finished
  // here. fclose flushes what is still buffered, and its result therefore also tells of a failed
  // last write.
  file.Close();
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  ZRLevel* level = MakeLevel("Caves");
  ZRLevel* other = MakeLevel("Tunnels");
  level->Next = other;
  bool ok = true;
  ok &= WriteSeed(folder, "room_record", zr_fuzz::kRoomRecord, [&](TavrelBinaryWriter& f) {
    // The target reads an int32 version before a room record, so the version is written first, and
    // it must be the one passed to Write.
    f.WriteInt32(ZRRoom::kVersion);
    level->Rooms->Write(f, ZRRoom::kVersion);
  });
  ok &= WriteSeed(folder, "prefab_room", zr_fuzz::kPrefabRoom,
                  [&](TavrelBinaryWriter& f) { level->Rooms->WritePrefab(f); });
  ok &= WriteSeed(folder, "level_file", zr_fuzz::kLevelFile, [&](TavrelBinaryWriter& f) { level->WriteLevelFile(f); });
  ok &= WriteSeed(folder, "area_file", zr_fuzz::kAreaFile,
                  [&](TavrelBinaryWriter& f) { level->WriteAreaFile(f, "East"); });
  ok &= WriteSeed(folder, "world_file", zr_fuzz::kWorldFile,
                  [&](TavrelBinaryWriter& f) { WriteWorldFileLevels(f, level); });
  // Lives on the stack and is linked to no other level, so its world file is written from a list
  // of one.
  ZRLevel crowded;
  CopyText(crowded.Name, "Maze");
  crowded.Rooms = MakeCrowdedRoom("Maze");
  ok &= WriteSeed(folder, "crowded_room_record", zr_fuzz::kRoomRecord, [&](TavrelBinaryWriter& f) {
    f.WriteInt32(ZRRoom::kVersion);
    crowded.Rooms->Write(f, ZRRoom::kVersion);
  });
  ok &= WriteSeed(folder, "crowded_world_file", zr_fuzz::kWorldFile,
                  [&](TavrelBinaryWriter& f) { WriteWorldFileLevels(f, &crowded); });
  ZRProfile profile;
  profile.Init(2);
  CopyText(profile.Name, "Seed");
  // Some progress and a record time are filled in, so the seed holds more than what Init sets up.
  profile.CompleteLevelZones(3);
  profile.RecordTime[9] = 95.5f;
  profile.InUse = 1;
  ok &= WriteSeed(folder, "profile", zr_fuzz::kProfile, [&](TavrelBinaryWriter& f) { profile.Write(f); });
  // Unlinked first, so that `level` does not point at freed memory once `other` is deleted.
  level->Next = nullptr;
  delete other;
  delete level;
  // Reached after every seed was tried, so the message names the folder and not the file that
  // failed.
  if (!ok) {
    std::fprintf(stderr, "fuzz_seeds: cannot write to %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
