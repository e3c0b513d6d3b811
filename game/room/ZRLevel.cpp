// Levels: their rooms and level areas, the level and area files, the level record of world
// files and the level list of a world file.
#include "room/ZRLevel.h"

#include <cstring>
#include <memory>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelRecordList.h"
#include "framework/TextCopy.h"
#include "room/ZRLevelArea.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomListIO.h"
#include "room/ZRWall.h"
#include "room/ZRWallJoin.h"

namespace {

using zr_room_io::DeleteList;
using tavrel_records::kEndMarker;
using tavrel_records::kMoreMarker;
using tavrel_records::NextElement;
using tavrel_records::PendingList;

// The smallest level record of a world file: name, two cell counts, the further word of the
// oldest versions and the end of an empty room section.
constexpr size_t kMinimumLevelRecord = 100 + 4 + 4 + 4 + 4;

// Exact and case-sensitive; neither name may be null, so the callers that accept null test for it
// first.
bool SameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Reads a run of room records, each given `level_name` and, when set, `device`.
void ReadRooms(TavrelBinaryReader& file, int32_t version, const char* level_name,
               platform::GraphicsDevice* device, PendingList<ZRRoom>& rooms) {
  // Each room is held by a unique_ptr until it is pushed, so one that fails halfway through Read
  // is freed. The level name is set after Read so that it replaces whatever name Read left there.
  while (NextElement(file)) {
    auto room = std::make_unique<ZRRoom>();
    room->Read(file, version);
    CopyText(room->LevelName, level_name);
    if (device != nullptr) room->InitDev(device);
    rooms.Push(room.release());
  }
}

void ReadAreaRecord(TavrelBinaryReader& file, PendingList<ZRLevelArea>& areas) {
  auto area = std::make_unique<ZRLevelArea>();
  file.ReadText(area->Name);
  area->ReqStars = file.ReadInt32();
  areas.Push(area.release());
}

void ReadAreas(TavrelBinaryReader& file, PendingList<ZRLevelArea>& areas) {
  while (NextElement(file)) ReadAreaRecord(file, areas);
}

// The field order must match ReadAreaRecord.
void WriteAreaRecord(TavrelBinaryWriter& file, const ZRLevelArea& area) {
  file.WriteText(area.Name);
  file.WriteInt32(area.ReqStars);
}

// The level record's head: Name, CellsX, CellsY.
struct LevelHead {
  // Must be no smaller than ZRLevel::Name, because ReadLevelRecord copies that many bytes out of
  // it.
  char Name[100] = {};
  int32_t CellsX = 0;
  int32_t CellsY = 0;

  void Read(TavrelBinaryReader& file) {
    file.ReadText(Name);
    CellsX = file.ReadInt32();
    CellsY = file.ReadInt32();
  }
};

// Re-joins the collision shapes of a room's walls, as after loading a world.
void JoinWalls(ZRRoom& room) { JoinAllWalls(room.Walls); }

// The level record of `version` (a level file holds one of version 1025): the head, the
// further word of the oldest versions, the rooms, whose walls are joined when `join_walls`
// (only the world-file reader joins them), and the level areas from version 1017. The level
// takes what was read only once all of it has been read.
void ReadLevelRecord(ZRLevel& level, TavrelBinaryReader& file, int32_t version, bool join_walls) {
  LevelHead head;
  head.Read(file);
  // The word is read and dropped only to bring the reader to the start of the rooms.
  if (version <= ZRLevel::kExtraWordLastVersion) file.ReadInt32();
  PendingList<ZRRoom> rooms;
  ReadRooms(file, version, head.Name, nullptr, rooms);
  // Done while the rooms are still in the pending list, so rooms the level already holds are not
  // joined again.
  if (join_walls)
    for (ZRRoom* r = rooms.head; r != nullptr; r = r->Next) JoinWalls(*r);
  PendingList<ZRLevelArea> areas;
  if (version >= ZRLevel::kAreasVersion) ReadAreas(file, areas);

  std::memcpy(level.Name, head.Name, sizeof level.Name);
  level.CellsX = head.CellsX;
  level.CellsY = head.CellsY;
  // Nothing here deletes the rooms and areas the level already holds; a caller that wants to
  // replace them calls Clear first.
  rooms.MoveInFront(level.Rooms);
  areas.MoveInFront(level.LevelAreas);
  // Must come after both moves, since FindArea searches the level's own list.
  level.LinkRoomsToAreas();
}

}  // namespace

std::string ZRLevel::LevelPath(const char* name) { return zr_room_io::DataPath("Levels", name, ".zrl"); }

std::string ZRLevel::AreaPath(const char* name) { return zr_room_io::DataPath("Areas", name, ".zra"); }

ZRLevel::~ZRLevel() {
  // The level owns its rooms, its areas and the prefab room. CurrentRoom points into Rooms and is
  // not deleted separately.
  DeleteList(Rooms);
  DeleteList(LevelAreas);
  delete PrefabRoom;
}

void ZRLevel::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  // Rooms read by ReadLevelRecord are given no device, so they depend on this being called after
  // the load.
  for (ZRRoom* r = Rooms; r != nullptr; r = r->Next) r->InitDev(device);
}

void ZRLevel::Clear() {
  DeleteList(Rooms);
  DeleteList(LevelAreas);
  Name[0] = '\0';
  CellsX = 0;
  CellsY = 0;
  // It would otherwise point at a deleted room. PrefabRoom is kept, as it is not part of the
  // level's contents.
  CurrentRoom = nullptr;
}

void ZRLevel::ListStarts(const NameSink& add) const {
  for (const ZRRoom* r = Rooms; r != nullptr; r = r->Next)
    for (const ZRStartPoint& p : r->StartPoints)
      if (!p.IsAbsent()) add(p.Name);
}

void ZRLevel::ListWalls(const NameSink& add) const {
  for (const ZRRoom* r = Rooms; r != nullptr; r = r->Next)
    for (const ZRWall* w = r->Walls; w != nullptr; w = w->Next)
      if (w->Name[0] != '\0') add(w->Name);
}

void ZRLevel::SetSelectedRoomProperties(const char* name, const char* area_name, float hue, int32_t sound_track,
                                        int32_t star_field, float nebula_red, float nebula_green,
                                        float nebula_blue) {
  // Every selected room gets the same values. Only the area's name is stored; the LevelArea
  // pointer follows at the next LinkRoomsToAreas.
  for (ZRRoom* r = Rooms; r != nullptr; r = r->Next) {
    if (!r->Selected) continue;
    CopyText(r->Name, name);
    CopyText(r->AreaName, area_name);
    r->Hue = hue;
    r->SoundTrack = sound_track;
    r->StarField = star_field;
    r->NebulaColor[0] = nebula_red;
    r->NebulaColor[1] = nebula_green;
    r->NebulaColor[2] = nebula_blue;
  }
}

ZRStartPoint* ZRLevel::FindStart(const char* name) {
  if (name == nullptr) return nullptr;
  for (ZRRoom* r = Rooms; r != nullptr; r = r->Next) {
    for (ZRStartPoint& p : r->StartPoints) {
      if (SameName(p.Name, name)) {
        // A successful search also makes the start's room current; a failed one leaves CurrentRoom
        // alone. With duplicate names the first room in the list wins.
        CurrentRoom = r;
        return &p;
      }
    }
  }
  return nullptr;
}

ZRWall* ZRLevel::FindWall(const char* name) {
  for (ZRRoom* r = Rooms; r != nullptr; r = r->Next) {
    if (ZRWall* w = r->FindWall(name)) {
      CurrentRoom = r;
      return w;
    }
  }
  return nullptr;
}

ZRLevelArea* ZRLevel::FindArea(const char* name) const {
  if (name == nullptr) return nullptr;
  for (ZRLevelArea* a = LevelAreas; a != nullptr; a = a->Next)
    if (SameName(a->Name, name)) return a;
  return nullptr;
}

ZRLevelArea* ZRLevel::AddArea(const char* name) {
  // Refusing a name already in the list keeps FindArea unambiguous. The area returned still
  // belongs to the level.
  if (name == nullptr || name[0] == '\0' || FindArea(name) != nullptr) return nullptr;
  auto* area = new ZRLevelArea;
  CopyText(area->Name, name);
  area->Next = LevelAreas;
  LevelAreas = area;
  return area;
}

void ZRLevel::PruneAreas() {
  // `at` points to the link that leads to the area under test, so removing the first area needs no
  // special case. After a removal it stays put, because that link already leads to the next area.
  for (ZRLevelArea** at = &LevelAreas; *at != nullptr;) {
    bool used = false;
    for (const ZRRoom* r = Rooms; r != nullptr && !used; r = r->Next) used = SameName(r->AreaName, (*at)->Name);
    if (used) {
      at = &(*at)->Next;
    } else {
      ZRLevelArea* dead = *at;
      *at = dead->Next;
      delete dead;
    }
  }
  // A room whose AreaName was changed may still point to an area just deleted, so every link is
  // made anew.
  LinkRoomsToAreas();
}

void ZRLevel::LinkRoomsToAreas() {
  for (ZRRoom* r = Rooms; r != nullptr; r = r->Next)
    r->LevelArea = r->AreaName[0] != '\0' ? FindArea(r->AreaName) : nullptr;
}

void ZRLevel::SetPrefabRoom(ZRRoom* room) {
  // Without this test, passing the current room again would delete it and then store the dead
  // pointer. The level owns the room from here on; null just drops the old one.
  if (room == PrefabRoom) return;
  delete PrefabRoom;
  PrefabRoom = room;
}

bool ZRLevel::SaveLevelFile(const char* name) {
  return zr_room_io::WriteFile(LevelPath(name), [this](TavrelBinaryWriter& file) { WriteLevelFile(file); });
}

bool ZRLevel::LoadLevelFile(const char* name) {
  return zr_room_io::ReadFile(LevelPath(name), [this](TavrelBinaryReader& file) { ReadLevelFile(file); });
}

bool ZRLevel::SaveAreaFile(const char* name, const char* area_name) {
  return zr_room_io::WriteFile(AreaPath(name),
                               [this, area_name](TavrelBinaryWriter& file) { WriteAreaFile(file, area_name); });
}

bool ZRLevel::LoadAreaFile(const char* name) {
  return zr_room_io::ReadFile(AreaPath(name), [this](TavrelBinaryReader& file) { ReadAreaFile(file); });
}

// A level file carries no version number, so ReadLevelFile relies on the record being of kVersion.
void ZRLevel::WriteLevelFile(TavrelBinaryWriter& file) { Save(kVersion, file); }

void ZRLevel::ReadLevelFile(TavrelBinaryReader& file) { ReadLevelRecord(*this, file, kVersion, false); }

void ZRLevel::WriteAreaFile(TavrelBinaryWriter& file, const char* area_name) {
  // Null is treated as the empty name, which selects the rooms that belong to no area.
  if (area_name == nullptr) area_name = "";
  for (ZRRoom* r = Rooms; r != nullptr; r = r->Next) {
    if (!SameName(r->AreaName, area_name)) continue;
    file.WriteInt32(kMoreMarker);
    r->Write(file, kVersion);
  }
  file.WriteInt32(kEndMarker);
  // The area follows the end marker with no marker of its own, so the reader can tell its presence
  // only by whether the file has ended.
  if (const ZRLevelArea* area = FindArea(area_name)) WriteAreaRecord(file, *area);
}

void ZRLevel::ReadAreaFile(TavrelBinaryReader& file) {
  PendingList<ZRRoom> rooms;
  // The rooms take this level's name and device rather than those of the level they were saved
  // from.
  ReadRooms(file, kVersion, Name, Device, rooms);
  // The writer leaves the level area out when the level did not hold it.
  PendingList<ZRLevelArea> areas;
  if (!file.AtEnd()) ReadAreaRecord(file, areas);

  rooms.MoveInFront(Rooms);
  areas.MoveInFront(LevelAreas);
  LinkRoomsToAreas();
}

void ZRLevel::Save(int32_t /*version*/, TavrelBinaryWriter& file) {
  // The order must match ReadLevelRecord: head, rooms, end marker, areas, end marker. An empty
  // list is still closed by its end marker. The layout is that of kVersion whatever version is
  // passed.
  file.WriteText(Name);
  file.WriteInt32(CellsX);
  file.WriteInt32(CellsY);
  for (ZRRoom* r = Rooms; r != nullptr; r = r->Next) {
    file.WriteInt32(kMoreMarker);
    r->Write(file, kVersion);
  }
  file.WriteInt32(kEndMarker);
  for (const ZRLevelArea* a = LevelAreas; a != nullptr; a = a->Next) {
    file.WriteInt32(kMoreMarker);
    WriteAreaRecord(file, *a);
  }
  file.WriteInt32(kEndMarker);
}

void ZRLevel::Load(TavrelBinaryReader& file, int32_t version) { ReadLevelRecord(*this, file, version, true); }

void WriteWorldFileLevels(TavrelBinaryWriter& file, ZRLevel* levels) {
  file.WriteInt32(ZRLevel::kVersion);
  file.WriteInt32(1);
  for (ZRLevel* l = levels; l != nullptr; l = l->Next) {
    file.WriteInt32(kMoreMarker);
    l->Save(ZRLevel::kVersion, file);
  }
  file.WriteInt32(kEndMarker);
}

void ReadWorldFileLevels(TavrelBinaryReader& file, ZRWorldFileLevels* out) {
  const int32_t version = file.ReadInt32();
  // Files older than kVersion hold no flag and count as 1, the value the writer stores.
  int32_t flag = 1;
  if (version >= ZRLevel::kVersion) flag = file.ReadInt32();
  PendingList<ZRLevel> levels;
  auto read_level = [&]() {
    auto level = std::make_unique<ZRLevel>();
    level->Load(file, version);
    levels.Push(level.release());
  };
  if (version <= ZRLevel::kExtraWordLastVersion) {
    const int32_t count = file.ReadInt32();
    // A level takes at least 116 bytes, so 1160 remaining bytes can hold at most 10 levels. The
    // count is checked before the loop starts to allocate.
    file.CheckCount(count, kMinimumLevelRecord, INT32_MAX, "Bad level count");
    for (int32_t i = 0; i < count; ++i) read_level();
  } else {
    while (NextElement(file)) read_level();
  }
  // `out` is touched only after the last level has been read, so a failed read leaves it as it
  // was.
  out->Version = version;
  out->Flag = flag;
  levels.MoveInFront(out->Levels);
}
