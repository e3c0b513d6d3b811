// The room record inside level, area and world files, the prefab room file, and the object
// factory that turns a stored kind into a class.
#include <cstring>
#include <memory>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelRecordList.h"
#include "objects/ZRBarrier.h"
#include "objects/ZRChargeStation.h"
#include "objects/ZRDoomBL.h"
#include "objects/ZRDoomBall.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRFlamer.h"
#include "objects/ZRGunner.h"
#include "objects/ZRGuy.h"
#include "objects/ZRHealthStation.h"
#include "objects/ZRObjectDominationStation.h"
#include "objects/ZRObjectTriShatter.h"
#include "objects/ZRPortal.h"
#include "objects/ZRSticky.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomListIO.h"
#include "room/ZRTrigger.h"

namespace {

using tavrel_records::kEndMarker;
using tavrel_records::kMoreMarker;
using tavrel_records::NextElement;
using tavrel_records::PendingList;

// Templates whose objects start in action state 2 when a room record is read.
bool StartsInState2(int32_t t) {
  switch (t) {
    case 53: case 92: case 98: case 99: case 119: case 120: case 121: case 122:
      return true;
    default:
      return false;
  }
}

// The comparison adds 1 for a match and 0 otherwise. The count works on any chain linked by Next,
// so it serves both the objects just read and those already in the room.
int32_t CountNavNodes(const ZRObject* objects) {
  int32_t n = 0;
  for (const ZRObject* o = objects; o != nullptr; o = o->Next)
    n += o->TemplateIndex == ZRObject::kNavNodeTemplate;
  return n;
}

// Reads one element with its own Read into a fresh object, then links it.
template <class T>
void ReadInto(PendingList<T>& list, TavrelBinaryReader& file, int32_t version) {
  // The element is owned here while Read runs, so a read that throws frees it. It is released only
  // as it goes into the list.
  auto element = std::make_unique<T>();
  element->Read(file, version);
  list.Push(element.release());
}

void WriteStartPoint(TavrelBinaryWriter& file, const ZRStartPoint& p) {
  file.WriteText(p.Name);
  // Writes x, y and z in one call, which relies on the three floats of Vec3 lying next to each
  // other.
  file.WriteFloats(&p.Position.x, 3);
}

}  // namespace

// Everything a room record holds, read aside so that a failed read changes nothing.
struct ZRRoom::Contents {
  char Name[50] = {};
  float CameraWidth = 0.0f, CameraHeight = 0.0f, Hue = 0.0f;
  int32_t SoundTrack = 0, StarField = 1;
  float StoredFloat = 0.0f;
  char AreaName[50] = {};
  float NebulaColor[3] = {};
  float PlayArea[4] = {};  // min x, max x, min y, max y
  ZRStartPoint StartPoints[kStartPointCount];

  PendingList<ZRWall> Walls;
  PendingList<ZRObject> Objects;
  ZRObject* Creatures = nullptr;      // guys of Objects, linked by NextCreature
  ZRObject* CreaturesTail = nullptr;  // the first guy read
  PendingList<ZRArea> Areas;
  PendingList<ZRTripWire> TripWires;
  PendingList<ZRGuideWire> GuideWires;
  PendingList<ZRPath> Paths;
  PendingList<ZRLight> Lights;
  PendingList<ZRTrigger> Triggers;

  // Starts from the room's header, so that fields an older version does not hold keep the
  // values the room has.
  explicit Contents(const ZRRoom& room) {
    std::memcpy(Name, room.Name, sizeof Name);
    CameraWidth = room.CameraWidth;
    CameraHeight = room.CameraHeight;
    Hue = room.Hue;
    SoundTrack = room.SoundTrack;
    StarField = room.StarField;
    StoredFloat = room.StoredFloat;
    std::memcpy(AreaName, room.AreaName, sizeof AreaName);
    std::memcpy(NebulaColor, room.NebulaColor, sizeof NebulaColor);
    PlayArea[0] = room.PlayAreaMinX;
    PlayArea[1] = room.PlayAreaMaxX;
    PlayArea[2] = room.PlayAreaMinY;
    PlayArea[3] = room.PlayAreaMaxY;
    // Only the name and position are copied. The editor's selection is not part of a record and
    // stays with the room.
    for (int32_t i = 0; i < kStartPointCount; ++i) {
      std::memcpy(StartPoints[i].Name, room.StartPoints[i].Name, sizeof StartPoints[i].Name);
      StartPoints[i].Position = room.StartPoints[i].Position;
    }
  }
};

// These are the kinds that CreateObject can make, and the two switches must change together. A
// kind missing here is left out on saving; one that is only here is saved, but then makes the
// whole read fail as unknown.
bool ZRRoom::IsRoomFileKind(int32_t kind) {
  switch (kind) {
    case kKindObject: case kKindChargeStation: case kKindElectriped: case kKindPortal:
    case kKindDominationStation: case kKindTriShatter: case kKindDoomBL: case kKindBarrier:
    case kKindDoomBall: case kKindGunner: case kKindHealthStation: case kKindSticky:
    case kKindFlamer: case kKindGuy:
      return true;
    default:
      return false;
  }
}

// The caller owns the new object, which is still to be filled by Read. An unknown kind gives null.
ZRObject* ZRRoom::CreateObject(int32_t kind) {
  switch (kind) {
    case kKindObject: return new ZRObject;
    case kKindChargeStation: return new ZRChargeStation;
    case kKindElectriped: return new ZRElectriped;
    case kKindPortal: return new ZRPortal;
    case kKindDominationStation: return new ZRObjectDominationStation;
    case kKindTriShatter: return new ZRObjectTriShatter;
    case kKindDoomBL: return new ZRDoomBL;
    case kKindBarrier: return new ZRBarrier;
    case kKindDoomBall: return new ZRDoomBall;
    case kKindGunner: return new ZRGunner;
    case kKindHealthStation: return new ZRHealthStation;
    case kKindSticky: return new ZRSticky;
    case kKindFlamer: return new ZRFlamer;
    case kKindGuy: return new ZRGuy;
    default: return nullptr;
  }
}

std::string ZRRoom::PrefabPath(const char* name) { return zr_room_io::DataPath("Rooms", name, ".zrr"); }

void ZRRoom::Read(TavrelBinaryReader& file, int32_t version) { ReadContents(file, version, Layout::Record); }

// A prefab is read as the current version, so every versioned field and list is expected in it,
// apart from those kept for the record layout.
void ZRRoom::ReadPrefab(TavrelBinaryReader& file) { ReadContents(file, kVersion, Layout::Prefab); }

// Works in two phases: everything is read into `in`, then moved into the room. The header values
// replace the room's, while the elements join those it already holds. The order of reads must
// match WriteContents exactly, since fields carry no tags.
void ZRRoom::ReadContents(TavrelBinaryReader& file, int32_t version, Layout layout) {
  const bool record = layout == Layout::Record;
  Contents in(*this);

  file.ReadText(in.Name);
  in.CameraWidth = file.ReadFloat();
  in.CameraHeight = file.ReadFloat();
  in.Hue = file.ReadFloat();
  // A prefab never holds these two, so loading one leaves the room's own sound track and star
  // field as they are.
  if (record && version >= kSoundTrackVersion) {
    in.SoundTrack = file.ReadInt32();
    in.StarField = file.ReadInt32();
  }
  if (version >= kStoredFloatVersion) in.StoredFloat = file.ReadFloat();
  if (version >= kAreaNameVersion) file.ReadText(in.AreaName);
  if (version >= kNebulaVersion) file.ReadFloats(in.NebulaColor, 3);
  file.ReadFloats(in.PlayArea, 4);
  // Start points have a fixed count and no markers, so absent ones take up their place in the file
  // too.
  for (ZRStartPoint& p : in.StartPoints) {
    file.ReadText(p.Name);
    file.ReadFloats(&p.Position.x, 3);
  }

  // Each list is a run of elements, each with a marker in front, closed by an end marker. An empty
  // list is the end marker alone.
  while (NextElement(file)) {
    auto wall = std::make_unique<ZRWall>();
    wall->Load(file, version);
    in.Walls.Push(wall.release());
  }

  while (NextElement(file)) {
    // The kind comes ahead of the object's data because the class must exist before its own Read
    // can take over.
    const int32_t kind = file.ReadInt32();
    std::unique_ptr<ZRObject> made(CreateObject(kind));
    // Fail must not return here, since `made` is used on the next line.
    if (!made) file.Fail("Unknown object kind");
    made->Read(file, version);
    ZRObject* object = made.release();
    in.Objects.Push(object);
    // Segments are not stored, so they are made again here. CreateSegments gets the head of the
    // list being read, not the room's, because the room takes nothing until the record is
    // complete.
    if (auto* electriped = dynamic_cast<ZRElectriped*>(object)) {
      electriped->CreateSegments(in.Objects.head);
    } else if (kind == kKindGuy) {
      // Each guy goes to the front, so guys read as 1, 2, 3 are linked 3, 2, 1. The first one read
      // stays last, which is why the tail is set only once.
      object->NextCreature = in.Creatures;
      in.Creatures = object;
      if (in.CreaturesTail == nullptr) in.CreaturesTail = object;
    } else if (record && StartsInState2(object->TemplateIndex)) {
      // Set after Read, so it overrides the action state that the object has from its own data.
      // Objects of a prefab keep theirs.
      object->ActionState = 2;
    }
  }

  while (NextElement(file)) {
    auto area = std::make_unique<ZRArea>();
    file.ReadText(area->Name);
    file.ReadFloats(&area->Centre.x, 3);
    area->Radius = file.ReadFloat();
    in.Areas.Push(area.release());
  }

  // An older record has no such list at all, not even an end marker. Calling NextElement for it
  // would take the first number of the next list as a marker.
  if (version >= kTripWireVersion) {
    while (NextElement(file)) {
      auto wire = std::make_unique<ZRTripWire>();
      file.ReadText(wire->Name);
      file.ReadFloats(&wire->P0.x, 3);
      file.ReadFloats(&wire->P1.x, 3);
      // Without this the wire would be skipped the next time the room is written.
      wire->Valid = 1;
      in.TripWires.Push(wire.release());
    }
  }
  if (version >= kGuideWireVersion) {
    while (NextElement(file)) ReadInto(in.GuideWires, file, version);
  }
  if (version >= kPathVersion) {
    while (NextElement(file)) ReadInto(in.Paths, file, version);
  }
  if (version >= kLightVersion) {
    while (NextElement(file)) ReadInto(in.Lights, file, version);
  }
  while (NextElement(file)) ReadInto(in.Triggers, file, version);

  // The limit covers the nodes read together with those already in the room, since both end up in
  // one list; exactly kMaxNavNodes still passes. The test has to come before the first change to
  // the room, so that failing leaves it untouched. Prefabs skip it because they build no graph.
  if (record && CountNavNodes(in.Objects.head) + CountNavNodes(Objects) > kMaxNavNodes)
    file.Fail("Too many navigation nodes");

  // The whole record has been read: the room takes it.
  SetNameAndBounds(in.Name, in.CameraWidth, in.CameraHeight, in.PlayArea[0], in.PlayArea[1], in.PlayArea[2],
                   in.PlayArea[3]);
  Hue = in.Hue;
  SoundTrack = in.SoundTrack;
  StarField = in.StarField;
  StoredFloat = in.StoredFloat;
  std::memcpy(AreaName, in.AreaName, sizeof AreaName);
  std::memcpy(NebulaColor, in.NebulaColor, sizeof NebulaColor);
  for (int32_t i = 0; i < kStartPointCount; ++i) {
    std::memcpy(StartPoints[i].Name, in.StartPoints[i].Name, sizeof StartPoints[i].Name);
    StartPoints[i].Position = in.StartPoints[i].Position;
  }
  in.Walls.MoveInFront(Walls);
  in.Objects.MoveInFront(Objects);
  // The guys form a second chain through the same objects and must be joined separately. If 3, 2,
  // 1 were read and the room had 9, the tail 1 is linked to 9 and the chain becomes 3, 2, 1, 9.
  // Without guys the tail is null, hence the test.
  if (in.Creatures != nullptr) {
    in.CreaturesTail->NextCreature = Creatures;
    Creatures = in.Creatures;
  }
  in.Areas.MoveInFront(Areas);
  in.TripWires.MoveInFront(TripWires);
  in.GuideWires.MoveInFront(GuideWires);
  in.Paths.MoveInFront(Paths);
  in.Lights.MoveInFront(Lights);
  in.Triggers.MoveInFront(Triggers);

  // The graph is built last because its nodes come from the objects, which have only now joined
  // the room's list.
  if (record) BuildNavigationGraph();
}

// The version asked for is ignored: a record is written in the current layout whatever the caller
// passes.
void ZRRoom::Write(TavrelBinaryWriter& file, int32_t /*version*/) { WriteContents(file, Layout::Record); }

void ZRRoom::WritePrefab(TavrelBinaryWriter& file) { WriteContents(file, Layout::Prefab); }

// The mirror of ReadContents for the current version, so no field is tested for its version. A
// field added here needs a read at the same place there, guarded by a version test if older
// records are to stay readable.
void ZRRoom::WriteContents(TavrelBinaryWriter& file, Layout layout) {
  const bool record = layout == Layout::Record;
  const int32_t version = kVersion;

  file.WriteText(Name);
  file.WriteFloat(CameraWidth);
  file.WriteFloat(CameraHeight);
  file.WriteFloat(Hue);
  if (record) {
    file.WriteInt32(SoundTrack);
    file.WriteInt32(StarField);
  }
  file.WriteFloat(StoredFloat);
  file.WriteText(AreaName);
  file.WriteFloats(NebulaColor, 3);
  file.WriteFloat(PlayAreaMinX);
  file.WriteFloat(PlayAreaMaxX);
  file.WriteFloat(PlayAreaMinY);
  file.WriteFloat(PlayAreaMaxY);
  // Absent start points are written as well, because the reader takes a fixed number of them.
  for (const ZRStartPoint& p : StartPoints) WriteStartPoint(file, p);

  for (ZRWall* w = Walls; w != nullptr; w = w->Next) {
    file.WriteInt32(kMoreMarker);
    w->Save(file);
  }
  file.WriteInt32(kEndMarker);

  for (ZRObject* o = Objects; o != nullptr; o = o->Next) {
    // Segments are rebuilt by their electriped; kinds that no room file holds (the avatar,
    // objects the game makes during play of a class of its own) are not stored.
    if (ZRElectriped::IsSegment(*o) || !IsRoomFileKind(o->Kind)) continue;
    // The marker is written only after the tests above have let the object through. A marker for a
    // skipped object would make the reader take whatever follows as an element.
    file.WriteInt32(kMoreMarker);
    if (record && o->TemplateIndex == ZRGuy::kTemplate && o->Kind != kKindGuy) {
      // An object of the guy template is stored as a guy at its start pose.
      ZRGuy guy;
      // The temporary guy exists only to write its data. Since its kind is stored with it, reading
      // the record back makes a real guy and links it into the creature chain.
      guy.Init(ZRGuy::kTemplate, o->StartPosition.x, o->StartPosition.y, o->StartPosition.z, o->StartRotation.x,
               o->StartRotation.y, o->StartRotation.z);
      file.WriteInt32(kKindGuy);
      guy.Write(file, version);
      continue;
    }
    file.WriteInt32(o->Kind);
    o->Write(file, version);
  }
  file.WriteInt32(kEndMarker);

  for (ZRArea* a = Areas; a != nullptr; a = a->Next) {
    file.WriteInt32(kMoreMarker);
    file.WriteText(a->Name);
    file.WriteFloats(&a->Centre.x, 3);
    file.WriteFloat(a->Radius);
  }
  file.WriteInt32(kEndMarker);

  for (ZRTripWire* t = TripWires; t != nullptr; t = t->Next) {
    // Skipped before the marker, as with the objects. Guide wires and paths follow the same rule,
    // while areas, lights and triggers are written without such a test.
    if (!t->Valid) continue;
    file.WriteInt32(kMoreMarker);
    file.WriteText(t->Name);
    file.WriteFloats(&t->P0.x, 3);
    file.WriteFloats(&t->P1.x, 3);
  }
  file.WriteInt32(kEndMarker);

  for (ZRGuideWire* g = GuideWires; g != nullptr; g = g->Next) {
    if (!g->Valid) continue;
    file.WriteInt32(kMoreMarker);
    g->Write(file, version);
  }
  file.WriteInt32(kEndMarker);

  for (ZRPath* p = Paths; p != nullptr; p = p->Next) {
    if (!p->Valid) continue;
    file.WriteInt32(kMoreMarker);
    p->Write(file, version);
  }
  file.WriteInt32(kEndMarker);

  for (ZRLight* l = Lights; l != nullptr; l = l->NextLight()) {
    file.WriteInt32(kMoreMarker);
    l->Write(file, version);
  }
  file.WriteInt32(kEndMarker);

  for (ZRTrigger* t = Triggers; t != nullptr; t = t->NextTrigger()) {
    file.WriteInt32(kMoreMarker);
    t->Write(file, version);
  }
  file.WriteInt32(kEndMarker);
}

// Saves the prefab layout, so the file lacks the sound track and star field that a level's room
// record holds.
bool ZRRoom::SaveFile(const char* name) {
  return zr_room_io::WriteFile(PrefabPath(name), [this](TavrelBinaryWriter& file) { WritePrefab(file); });
}

// Does not empty the room first: the prefab's elements join the existing ones, while its name,
// bounds and start points replace the room's.
bool ZRRoom::LoadFile(const char* name) {
  return zr_room_io::ReadFile(PrefabPath(name), [this](TavrelBinaryReader& file) { ReadPrefab(file); });
}
