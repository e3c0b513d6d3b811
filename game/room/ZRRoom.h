// One room of a level: a named arena with a play-area rectangle, twenty named start points
// and the lists of walls, objects, creatures, triggers, areas, lights, trip wires, guide
// wires, paths and navigation nodes that it owns.
//
// Sources: ZRRoom.cpp (data, lists, lookups), ZRRoomFiles.cpp (the room record, the prefab
// room file and the object factory), ZRRoomNavigation.cpp (the navigation graph).
#pragma once

#include <cstdint>
#include <string>

#include "framework/TavrelDevObj.h"
#include "math/TavrelAABB.h"
#include "room/ZRObject.h"
#include "room/ZRRoomElements.h"
#include "room/ZRWall.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;
class ZRGuideWire;
class ZRLevelArea;
class ZRLight;
class ZRPath;
class ZRTrigger;
class ZRTriggerCondition;
class ZRTriggerReaction;

class ZRRoom : public TavrelDevObj {
 public:
  // The room record's newest version: the only one written.
  static constexpr int32_t kVersion = 1025;
  // Versions from which the room record holds a field or a section.
  static constexpr int32_t kSoundTrackVersion = 1009;  // SoundTrack, StarField
  static constexpr int32_t kStoredFloatVersion = 1014;
  static constexpr int32_t kAreaNameVersion = 1017;
  static constexpr int32_t kNebulaVersion = 1023;
  static constexpr int32_t kTripWireVersion = 1008;
  static constexpr int32_t kGuideWireVersion = 1010;
  static constexpr int32_t kLightVersion = 1012;
  static constexpr int32_t kPathVersion = 1013;

  static constexpr int32_t kStartPointCount = 20;
  static constexpr int32_t kChargedGatePointCount = 12;
  // The most navigation nodes a room read from a file may have: the graph links every pair,
  // so its size grows with the square of their number (the route search itself handles 49).
  static constexpr int32_t kMaxNavNodes = 1024;

  // The class of an object kind read from a room file, constructed; null for a kind that no
  // room file holds (the avatar's among them).
  static ZRObject* CreateObject(int32_t kind);
  // Whether a kind is one that room files hold (CreateObject makes it).
  static bool IsRoomFileKind(int32_t kind);

  // The prefab room file of a name: "Rooms\<name>", with ".zrr" added unless the name holds it.
  static std::string PrefabPath(const char* name);

  ZRRoom();
  // Frees every list and its elements.
  ~ZRRoom() override;
  ZRRoom(const ZRRoom&) = delete;
  ZRRoom& operator=(const ZRRoom&) = delete;

  // Stores the device (the room's own device objects take it from here).
  void InitDev(platform::GraphicsDevice* device) override;
  // Deletes every object, wall, light, trigger, area, trip wire, guide wire, path and
  // navigation node and empties every list (the creature list too) and the trigger editor's
  // current trigger, condition and reaction. The room itself stays.
  virtual void Release();

  // Stores the name (cut to 49 characters), the extent and the play area, sets Bounds to the
  // play area with z from -1 to 1 and clears GuyCount.
  void SetNameAndBounds(const char* name, float width, float height, float min_x, float max_x, float min_y,
                        float max_y);
  // Unlinks the object from the object and creature lists, forgets it wherever the room's
  // objects point at it (an electriped's segments, a launcher's loaded ball, a sticky's link)
  // and deletes it. An object that is not in the room is left alone.
  void DeleteObject(ZRObject* object);
  // A new trigger of that name linked at the head of Triggers.
  ZRTrigger* AddTrigger(const char* name);

  // The first element of the list whose name equals `name` (case-sensitive); null when none.
  ZRObject* FindObject(const char* name) const;
  ZRArea* FindArea(const char* name) const;
  ZRWall* FindWall(const char* name) const;

  // The room record inside level, area and world files. Write always writes the newest form
  // (version 1025), whatever `version` it is given: a record is only ever read back by the
  // version stored in front of it, and 1025 is the only version the game writes. The writer
  // leaves out electriped segments and objects of kinds no room file holds, and writes an
  // object of the guy template that is not a guy as a new guy at its start pose.
  void Write(TavrelBinaryWriter& file, int32_t version);
  // Reads a record of `version`: the header fields and sections that version holds. Each
  // element is linked at the head of its list (so a read reverses every list relative to the
  // file). Electripeds rebuild their segments, guys join the creature list, objects of
  // templates 53, 92, 98, 99 and 119 to 122 get action state 2, and the navigation graph is
  // built anew. A short or corrupt record (an unknown object kind, a bad count, more than
  // kMaxNavNodes navigation nodes) throws TavrelError code 5 naming the file and leaves the
  // room as it was.
  void Read(TavrelBinaryReader& file, int32_t version);

  // The prefab room file (PrefabPath), after restoring the working folder. Answers false, and
  // changes nothing, when the file cannot be opened; a write error or a short or corrupt file
  // throws TavrelError code 5 naming the file (a failed read leaves the room as it was).
  bool SaveFile(const char* name);
  bool LoadFile(const char* name);
  // The prefab room layout on an open file: the room record at version 1025 without the
  // sound track and star field, every object but electriped segments written unchanged, no
  // action state 2 and no navigation graph on reading.
  void WritePrefab(TavrelBinaryWriter& file);
  void ReadPrefab(TavrelBinaryReader& file);

  // Rebuilds NavNodes from the objects of template 148 (in object-list order, each node linked
  // at the head) and links every pair of nodes that see each other in the room's plane across
  // no wall that is not hidden.
  void BuildNavigationGraph();
  void ClearNavigationGraph();
  // Whether the segment a-b, in the room's plane, crosses the wall's segment (ends included;
  // parallel segments never cross).
  static bool SegmentCrossesWall(const Vec3& a, const Vec3& b, const ZRWall& wall);

  float CameraWidth = 0.0f;   // extent of the room: 0 to width in x
  float CameraHeight = 0.0f;  // 0 to height in y
  float PlayAreaMinX = 0.0f;
  float PlayAreaMaxX = 0.0f;
  float PlayAreaMinY = 0.0f;
  float PlayAreaMaxY = 0.0f;
  TavrelAABB Bounds;          // the play area, z from -1 to 1
  int32_t GuyCount = 0;       // guys in the room
  float ChargedGatePoints[kChargedGatePointCount][3];  // anchors of charged-gate beams, wall frame

  ZRWall* Walls = nullptr;
  ZRObject* Objects = nullptr;    // linked by Next
  ZRObject* Creatures = nullptr;  // linked by NextCreature; every guy is on both lists
  ZRTrigger* Triggers = nullptr;
  ZRTrigger* EditedTrigger = nullptr;            // the trigger editor's trigger
  ZRTriggerCondition* EditedCondition = nullptr; // and the condition it edits
  ZRTriggerReaction* EditedReaction = nullptr;   // and the reaction it edits
  ZRArea* Areas = nullptr;
  ZRLight* Lights = nullptr;
  ZRTripWire* TripWires = nullptr;
  ZRGuideWire* GuideWires = nullptr;
  ZRPath* Paths = nullptr;
  int32_t NavNodeCount = 0;
  ZRNavNode* NavNodes = nullptr;
  ZRStartPoint StartPoints[kStartPointCount];

  char Name[50] = {};
  char LevelName[100] = {};  // the level the room belongs to (set by the level readers)
  char AreaName[50] = {};    // the level area the room belongs to
  ZRLevelArea* LevelArea = nullptr;  // the level area of that name; the level's, not owned
  float Hue = 0.0f;          // degrees the shared mesh colours are turned to at room start
  int32_t SoundTrack = 0;    // the sound slot its objects and walls take their sounds from
  int32_t StarField = 1;     // 1: the star field is drawn behind the room
  float NebulaColor[3] = {255.0f, 0.0f, 0.0f};  // tint of the sky box
  float StoredFloat = 0.0f;  // stored and written only
  int32_t Selected = 0;      // editor selection
  ZRRoom* Next = nullptr;    // next room of the level

  // Spares for the editor's commands.
  ZRWall SpareWall;
  ZRObject SpareObject;

 private:
  struct Contents;
  enum class Layout { Record, Prefab };
  void ReadContents(TavrelBinaryReader& file, int32_t version, Layout layout);
  void WriteContents(TavrelBinaryWriter& file, Layout layout);
};
