// Room triggers and their record.
#include "room/ZRTrigger.h"

#include <cstring>

#include "framework/TavrelBinaryFile.h"
#include "framework/TextCopy.h"

namespace {

// Stores a trigger as the engine's record followed by two flags, and reads it back through these
// factories, so that the lists hold the game's own classes, as the casts in FirstCondition and
// FirstReaction need.
TavrelTriggerCondition* NewCondition() { return new ZRTriggerCondition; }
TavrelTriggerReaction* NewReaction() { return new ZRTriggerReaction; }

}  // namespace

ZRTrigger::ZRTrigger(const char* name) { CopyText(Name, name); }

void ZRTrigger::Write(TavrelBinaryWriter& file, int32_t version) {
  TavrelTrigger::Write(file, version);
  file.WriteInt32(Repeat);
  file.WriteInt32(Active);
}

void ZRTrigger::Read(TavrelBinaryReader& file, int32_t version) {
  // The whole record is read into a trigger aside, so that a failed read changes nothing.
  ZRTrigger read;
  read.ReadRecord(file, version, NewCondition, NewReaction);
  // Same order as in Write: Repeat, then Active.
  int32_t repeat = file.ReadInt32();
  int32_t active = file.ReadInt32();

  std::memcpy(Name, read.Name, sizeof Name);
  if (read.Conditions != nullptr) {
    TavrelTriggerCondition* last = read.Conditions;
    while (last->Next != nullptr) last = last->Next;
    // The conditions already here stay, behind the ones read.
    last->Next = Conditions;
    Conditions = read.Conditions;
    // The list now belongs to this trigger, so read must let go of it before it is destroyed.
    read.Conditions = nullptr;
  }
  TavrelTrigger::AddReaction(read.Reactions);
  read.Reactions = nullptr;
  Repeat = repeat;
  Active = active;
}
