// A room trigger: when every condition holds it fires and runs its reactions in order (see the
// room's trigger evaluation). Adds the run state and the Repeat and Active flags to the
// engine's trigger, and reads its conditions and reactions as the game's own classes.
#pragma once

#include <cstdint>

#include "room/ZRTriggerCondition.h"
#include "room/ZRTriggerReaction.h"
#include "triggers/TavrelTrigger.h"

class ZRTrigger : public TavrelTrigger {
 public:
  ZRTrigger() = default;
  // A trigger named `name` (cut to 49 characters), as the room adds one.
  explicit ZRTrigger(const char* name);

  // Reads the record Write produces. Conditions come back in the reverse of the file's order
  // (each linked in front of the ones before it), reactions in the file's order; each is a
  // ZRTriggerCondition or ZRTriggerReaction read with its own Read, its Label as stored. A
  // short or corrupt file throws TavrelError code 5 naming the file and leaves the trigger as
  // it was.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  // The engine's record (Name, the condition list, the reaction list), then Repeat and Active
  // (int32 each). The run state is not stored.
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  ~ZRTrigger() override = default;

  // Take ownership: a condition goes in front of Conditions, a reaction behind the last of
  // Reactions (null is ignored). Only the game's classes are added to a room trigger, so that
  // every element of its lists is a ZRTriggerCondition or ZRTriggerReaction.
  void AddCondition(ZRTriggerCondition* condition) { TavrelTrigger::AddCondition(condition); }
  void AddReaction(ZRTriggerReaction* reaction) { TavrelTrigger::AddReaction(reaction); }
  // The next trigger of a room's list (which holds only room triggers).
  ZRTrigger* NextTrigger() const { return static_cast<ZRTrigger*>(Next); }
  // The heads of the lists as the game's classes.
  ZRTriggerCondition* FirstCondition() const { return static_cast<ZRTriggerCondition*>(Conditions); }
  ZRTriggerReaction* FirstReaction() const { return static_cast<ZRTriggerReaction*>(Reactions); }

  int32_t Repeat = 0;    // 1: may fire again after its reactions have run
  int32_t Active = 1;    // only active triggers are evaluated
  int32_t Firing = 0;    // 1 while its reactions are running
  int32_t Finished = 0;  // 1 once a trigger without Repeat has run out
  int32_t FireCount = 0;
  float Elapsed = 0.0f;                      // seconds since it last fired
  ZRTriggerReaction* ResumePoint = nullptr;  // reaction at which a paused run continues
};
