// One player's progress: completion flags, record and last times per zone, difficulty,
// rewards and total playtime. The game keeps four, one per slot, each in its own file
// ("Profiles\Profile%d.tvp").
#pragma once

#include <cstddef>
#include <cstdint>

class TavrelBinaryReader;
class TavrelBinaryWriter;

struct ZRProfile {
  static constexpr int32_t kZoneCount = 26;
  // The file record written now, and its size in bytes.
  static constexpr int32_t kVersion = 1005;
  static constexpr size_t kFileSize = 426;

  // Zone order of the per-zone arrays (the world files' names).
  enum Zone {
    kL0Z1, kL0Z2, kL0Z3, kL1Z1, kL1Z2, kL1Z3, kL2Z1, kL2Z2, kL2Z3, kL3Z1, kL3Z2, kL3Z3, kLC1,
    kL4Z1, kL4Z2, kL4Z3, kL5Z1, kL5Z2, kL5Z3, kL6Z1, kL6Z2, kL6Z3, kL7Z1, kL7Z2, kL7Z3, kLF,
  };

  ZRProfile() { Init(0); }

  // Every field to its default; Number becomes `number`.
  void Init(int32_t number);

  // The world map's developer shortcuts. CompleteLevelZones sets the three zones of a group:
  // level 1 to 7 its group (L1Z1..L1Z3 and so on), any other level the first group. The single
  // zones LC1 and LF are set only by CompleteAllZones.
  void CompleteAllZones();
  void ClearAllZones();
  void CompleteLevelZones(int32_t level);
  // The number of completed zones, 0 to 26.
  int32_t CountCompletedZones() const;

  // One record at the file's position: the version 1005, then every field in file order.
  void Write(TavrelBinaryWriter& file) const;
  // One record of any version: the fields that version has are read, the others keep their
  // values; a version of 1000 or less holds nothing after its version word. A file that ends
  // early throws TavrelError code 5 (the fields read before it are then changed: read into a
  // copy to keep a profile whole). A Name without a terminator is cut at its last byte.
  void Read(TavrelBinaryReader& file);

  int32_t Number;
  char Name[50];
  int32_t ZoneComplete[kZoneCount];  // 1 when the zone is completed
  float RecordTime[kZoneCount];      // best completion time in seconds; 0 = none
  int32_t Reserved1;
  int32_t Reserved2;
  int32_t Reserved3;
  float Energy;                // the avatar's energy kept between zones
  int32_t ArmorReward;         // the first armour has been won
  int32_t BladeReward;         // the slash blade has been won
  int32_t Reserved4;
  int32_t Reserved5;
  int32_t Difficulty;          // 1 Easy, 2 Normal, 3 Hard, 4 Insane
  int32_t InUse;               // the slot holds a player
  float Playtime;              // total seconds played
  float LastTime[kZoneCount];  // time of the latest completion of each zone
  int32_t NoDamageUsed;        // a zone was completed with the Damage option off
  int32_t OneSwitchUsed;       // a zone was completed in one-switch mode
  int32_t DeadlyArmorReward;   // the second armour has been won
};
