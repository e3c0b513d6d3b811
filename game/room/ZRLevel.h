// A level: a list of rooms and a list of level areas, stored as a level file (".zrl"), as an
// area file (".zra") holding the rooms of one level area, or as a level record inside a world
// file. Also the level list of a world file, which the world controller and the tools read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/TavrelDevObj.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;
class ZRLevelArea;
class ZRRoom;
class ZRWall;
struct ZRStartPoint;

class ZRLevel : public TavrelDevObj {
 public:
  // The only version level, area and world files are written with.
  static constexpr int32_t kVersion = 1025;
  // Level records of world files before this version carry one further word after the size.
  static constexpr int32_t kExtraWordLastVersion = 1004;
  // Level records hold their level areas from this version on.
  static constexpr int32_t kAreasVersion = 1017;

  // Receives one name of a listing.
  using NameSink = std::function<void(const char* name)>;

  // "Levels\<name>" and "Areas\<name>", with ".zrl" or ".zra" added unless the name holds it.
  static std::string LevelPath(const char* name);
  static std::string AreaPath(const char* name);

  ZRLevel() = default;
  // Deletes every room and level area (and the prefab room).
  ~ZRLevel() override;
  ZRLevel(const ZRLevel&) = delete;
  ZRLevel& operator=(const ZRLevel&) = delete;

  // Stores the device and gives it to every room.
  void InitDev(platform::GraphicsDevice* device) override;

  // Deletes all rooms and level areas, empties Name and zeroes the cell counts, both list
  // heads and CurrentRoom.
  void Clear();
  // The names of every start point of every room that is present (not empty, not "NULL").
  void ListStarts(const NameSink& add) const;
  // The names of every named wall of every room.
  void ListWalls(const NameSink& add) const;
  // Copies these into every room whose Selected flag is set.
  void SetSelectedRoomProperties(const char* name, const char* area_name, float hue, int32_t sound_track,
                                 int32_t star_field, float nebula_red, float nebula_green, float nebula_blue);
  // The first start point of any room (rooms in list order, points 0 to 19) with that name;
  // its room becomes CurrentRoom. Null, CurrentRoom unchanged, when none.
  ZRStartPoint* FindStart(const char* name);
  // The same for the first wall with that name.
  ZRWall* FindWall(const char* name);
  // A new level area of that name at the head of LevelAreas, unless the name is empty or a
  // level area already has it. Answers the new area, or null.
  ZRLevelArea* AddArea(const char* name);
  // Deletes every level area whose name no room carries as its AreaName, then relinks.
  void PruneAreas();
  // Every room's LevelArea := the level area whose name equals its AreaName; null when there
  // is none or the room names no area.
  void LinkRoomsToAreas();
  ZRLevelArea* FindArea(const char* name) const;
  // The editor's prefab room: the level owns it; a new one replaces (and deletes) the old.
  void SetPrefabRoom(ZRRoom* room);

  // Level file: Name, CellsX, CellsY, the rooms (records of version 1025), the level areas
  // (Name, ReqStars). The readers add what they read at the head of the lists, give the
  // rooms the level's name and link rooms to areas. The name-taking forms restore the working
  // folder and answer false, changing nothing, when the file cannot be opened; a write error
  // or a short or corrupt file throws TavrelError code 5 naming the file (a failed read
  // leaves the level as it was).
  bool SaveLevelFile(const char* name);
  bool LoadLevelFile(const char* name);
  void WriteLevelFile(TavrelBinaryWriter& file);
  void ReadLevelFile(TavrelBinaryReader& file);
  // Area file: the rooms whose AreaName equals `area_name`, then that level area's record
  // when the level holds it. Reading adds the rooms (with the level's device, when it has
  // one) and, when the file holds one, the level area.
  bool SaveAreaFile(const char* name, const char* area_name);
  bool LoadAreaFile(const char* name);
  void WriteAreaFile(TavrelBinaryWriter& file, const char* area_name);
  void ReadAreaFile(TavrelBinaryReader& file);
  // The level record inside a world file: Name, CellsX, CellsY, the rooms, the level areas.
  // Always written in its version-1025 form (the version the world file states). Load reads
  // a record of `version` (a further word up to 1004, areas from 1017) and joins every room's
  // wall edges and corners. Errors as above.
  void Save(int32_t version, TavrelBinaryWriter& file);
  void Load(TavrelBinaryReader& file, int32_t version);

  int32_t CellsX = 0;  // the level's size in room cells
  int32_t CellsY = 0;
  ZRLevelArea* LevelAreas = nullptr;
  ZRRoom* Rooms = nullptr;        // linked by the room's Next
  ZRRoom* CurrentRoom = nullptr;  // the room the player is in; one of Rooms
  ZRRoom* PrefabRoom = nullptr;   // the room the editor's "LoadPrefabRoom" last read; owned
  char Name[100] = {};
  float PlayClock = 0.0f;         // seconds of play since the zone started
  ZRLevel* Next = nullptr;        // next level of the world
};

// The level list of a world file: the version word, the flag word (from version 1025), then
// either, up to version 1004, a level count and that many level records, or a run of (int32
// 0, level record) ended by any other word (written as 1).
struct ZRWorldFileLevels {
  int32_t Version = 0;
  int32_t Flag = 1;             // 1 when the file has none
  ZRLevel* Levels = nullptr;    // in the reverse of the file's order; the caller owns them
};
// Writes version 1025, the flag 1 and the levels in list order.
void WriteWorldFileLevels(TavrelBinaryWriter& file, ZRLevel* levels);
// Reads a whole world file's levels, each pushed at the head of `out->Levels` (which may hold
// levels already). A short or corrupt file throws TavrelError code 5 naming the file and adds
// no level.
void ReadWorldFileLevels(TavrelBinaryReader& file, ZRWorldFileLevels* out);
