// The player profile record and its file layout.
#include "app/ZRProfile.h"

#include <cstring>

#include "framework/TavrelBinaryFile.h"
#include "framework/TextCopy.h"

namespace {

// The first zone of each group of three, by level 1 to 7; level 0 and any other: L0Z1.
constexpr int32_t kLevelFirstZone[8] = {
    ZRProfile::kL0Z1, ZRProfile::kL1Z1, ZRProfile::kL2Z1, ZRProfile::kL3Z1,
    ZRProfile::kL4Z1, ZRProfile::kL5Z1, ZRProfile::kL6Z1, ZRProfile::kL7Z1,
};

// The words from ZoneComplete to Difficulty, in file order.
template <typename Fn>
void ForEachMiddleWord(ZRProfile& p, Fn&& fn) {
  // Read and Write both walk this one list, so their field order cannot drift apart. Moving or
  // inserting a call shifts every later word, and records already saved would then be misread.
  for (int32_t& flag : p.ZoneComplete) fn(flag);
  for (float& time : p.RecordTime) fn(time);
  fn(p.Reserved1);
  fn(p.Reserved2);
  fn(p.Reserved3);
  fn(p.Energy);
  fn(p.ArmorReward);
  fn(p.BladeReward);
  fn(p.Reserved4);
  fn(p.Reserved5);
  fn(p.Difficulty);
}

// The field's own type picks the overload, so changing a field between int32_t and float also
// changes how its four bytes are interpreted.
struct WordReader {
  TavrelBinaryReader& file;
  void operator()(int32_t& v) const { v = file.ReadInt32(); }
  void operator()(float& v) const { v = file.ReadFloat(); }
};

struct WordWriter {
  TavrelBinaryWriter& file;
  void operator()(int32_t& v) const { file.WriteInt32(v); }
  void operator()(float& v) const { file.WriteFloat(v); }
};

}  // namespace

// The constructor relies on this for every value, since the fields have no initializers of their
// own; a new field must be set here or it starts indeterminate.
void ZRProfile::Init(int32_t number) {
  Number = number;
  // The whole field is saved, so what follows the text is cleared too.
  std::memset(Name, 0, sizeof Name);
  CopyText(Name, "Default Profile");
  for (int32_t i = 0; i < kZoneCount; ++i) {
    ZoneComplete[i] = 0;
    RecordTime[i] = 0.0f;
    LastTime[i] = 0.0f;
  }
  Reserved1 = 1;
  Reserved2 = 0;
  Reserved3 = 0;
  Energy = 0.0f;
  ArmorReward = 0;
  BladeReward = 0;
  Reserved4 = 0;
  Reserved5 = 1;
  Difficulty = 2;
  InUse = 0;
  Playtime = 0.0f;
  NoDamageUsed = 0;
  OneSwitchUsed = 0;
  DeadlyArmorReward = 0;
}

void ZRProfile::CompleteAllZones() {
  for (int32_t& flag : ZoneComplete) flag = 1;
}

void ZRProfile::ClearAllZones() {
  for (int32_t& flag : ZoneComplete) flag = 0;
}

void ZRProfile::CompleteLevelZones(int32_t level) {
  // The table is needed because LC1 sits between the groups of levels 3 and 4: level 3 starts at
  // index 9, but level 4 starts at 13, not 12.
  int32_t first = (level >= 1 && level <= 7) ? kLevelFirstZone[level] : kL0Z1;
  for (int32_t z = first; z < first + 3; ++z) ZoneComplete[z] = 1;
}

int32_t ZRProfile::CountCompletedZones() const {
  int32_t n = 0;
  // Flags come from the file unchecked, so any nonzero value counts as completed, not just 1.
  for (int32_t flag : ZoneComplete)
    if (flag != 0) ++n;
  return n;
}

void ZRProfile::Write(TavrelBinaryWriter& file) const {
  ZRProfile p = *this;  // the word visitor takes its fields by reference
  file.WriteInt32(kVersion);
  file.WriteInt32(p.Number);
  file.WriteText(p.Name);
  ForEachMiddleWord(p, WordWriter{file});
  file.WriteInt32(p.InUse);
  file.WriteFloat(p.Playtime);
  file.WriteFloats(p.LastTime, kZoneCount);
  file.WriteInt32(p.NoDamageUsed);
  file.WriteInt32(p.OneSwitchUsed);
  file.WriteInt32(p.DeadlyArmorReward);
}

void ZRProfile::Read(TavrelBinaryReader& file) {
  int32_t version = file.ReadInt32();
  // Returning before the first assignment leaves the whole profile as it was, Number included.
  if (version <= 1000) return;
  Number = file.ReadInt32();
  file.ReadText(Name);
  ForEachMiddleWord(*this, WordReader{file});
  // Each test admits fields the record's version has, in file order. A 1003 record, for example,
  // supplies InUse and Playtime, while LastTime and the last three flags keep their earlier
  // values.
  if (version > 1001) InUse = file.ReadInt32();
  if (version > 1002) Playtime = file.ReadFloat();
  if (version > 1003) file.ReadFloats(LastTime, kZoneCount);
  if (version >= 1005) {
    NoDamageUsed = file.ReadInt32();
    OneSwitchUsed = file.ReadInt32();
    DeadlyArmorReward = file.ReadInt32();
  }
}
