// A trigger: a name, a list of conditions and a list of reactions, with its binary record.
// The game derives its room triggers from this class and reads its own condition and
// reaction kinds through ReadRecord.
#pragma once

#include <cstdint>

class TavrelBinaryReader;
class TavrelBinaryWriter;
class TavrelTriggerCondition;
class TavrelTriggerReaction;

class TavrelTrigger {
 public:
  static constexpr int32_t kNameSize = 50;

  TavrelTrigger() = default;
  TavrelTrigger(const TavrelTrigger&) = delete;
  TavrelTrigger& operator=(const TavrelTrigger&) = delete;

  // Reads the record Write produces with base conditions and reactions (see ReadRecord).
  virtual void Read(TavrelBinaryReader& file, int32_t version);
  // The record: Name (50 bytes); per condition in list order an int32 0 and the condition's
  // own Write; an int32 1; the same for the reactions; an int32 1. `version` is passed on.
  virtual void Write(TavrelBinaryWriter& file, int32_t version);
  // Deletes every condition, then every reaction, through their virtual destructors.
  virtual ~TavrelTrigger();

  int32_t CountConditions() const;
  int32_t CountReactions() const;
  // Takes ownership and links the condition at the front of Conditions (null is ignored).
  void AddCondition(TavrelTriggerCondition* condition);
  // Takes ownership and links the reaction at the end of Reactions (null is ignored).
  void AddReaction(TavrelTriggerReaction* reaction);

  char Name[kNameSize] = {};                     // "" after construction
  TavrelTriggerCondition* Conditions = nullptr;  // owned list
  TavrelTriggerReaction* Reactions = nullptr;    // owned list
  TavrelTrigger* Next = nullptr;                 // link of the list that holds the trigger

 protected:
  using ConditionFactory = TavrelTriggerCondition* (*)();
  using ReactionFactory = TavrelTriggerReaction* (*)();
  // Reads the name and the two marker-led lists, creating each element with the factory and
  // calling its Read. While a marker is 0 another element follows; any other marker ends the
  // list. Conditions are linked at the front (so they come back in the reverse of the file's
  // order), reactions at the end (keeping it). A short or corrupt file throws TavrelError
  // code 5 naming the file and leaves the trigger as it was.
  void ReadRecord(TavrelBinaryReader& file, int32_t version, ConditionFactory new_condition,
                  ReactionFactory new_reaction);
};
