// Triggers and their binary record.
#include "triggers/TavrelTrigger.h"

#include <cstring>
#include <memory>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelRecordList.h"
#include "triggers/TavrelTriggerCondition.h"
#include "triggers/TavrelTriggerReaction.h"

namespace {

using tavrel_records::kEndMarker;
using tavrel_records::kMoreMarker;
using tavrel_records::NextElement;
using tavrel_records::PendingList;

template <typename T>
void DeleteList(T*& head) {
  while (head != nullptr) {
    // The link is read before the delete, because the node can no longer be touched afterwards.
    // Since head is a reference, the caller's pointer ends up null.
    T* next = head->Next;
    delete head;
    head = next;
  }
}

template <typename T>
int32_t CountList(const T* head) {
  int32_t n = 0;
  for (; head != nullptr; head = head->Next) ++n;
  return n;
}

template <typename T>
T* LastOf(T* head) {
  while (head != nullptr && head->Next != nullptr) head = head->Next;
  return head;
}

TavrelTriggerCondition* NewBaseCondition() { return new TavrelTriggerCondition; }
TavrelTriggerReaction* NewBaseReaction() { return new TavrelTriggerReaction; }

}  // namespace

TavrelTrigger::~TavrelTrigger() {
  DeleteList(Conditions);
  DeleteList(Reactions);
}

int32_t TavrelTrigger::CountConditions() const { return CountList(Conditions); }

int32_t TavrelTrigger::CountReactions() const { return CountList(Reactions); }

void TavrelTrigger::AddCondition(TavrelTriggerCondition* condition) {
  if (condition == nullptr) return;
  // The incoming Next is overwritten, so only a single condition can be added here, not a chain.
  // Adding A and then B gives the order B, A.
  condition->Next = Conditions;
  Conditions = condition;
}

void TavrelTrigger::AddReaction(TavrelTriggerReaction* reaction) {
  if (reaction == nullptr) return;
  // LastOf gives null for an empty list, and the reaction then becomes the head. The reaction's
  // own Next is left alone, so a whole chain can be passed in, as ReadRecord does with the
  // reactions it has read.
  if (TavrelTriggerReaction* last = LastOf(Reactions)) {
    last->Next = reaction;
  } else {
    Reactions = reaction;
  }
}

void TavrelTrigger::Write(TavrelBinaryWriter& file, int32_t version) {
  file.WriteText(Name);
  for (TavrelTriggerCondition* c = Conditions; c != nullptr; c = c->Next) {
    file.WriteInt32(kMoreMarker);
    c->Write(file, version);
  }
  // The end marker is written even after an empty list, because the reader has no count to go by.
  // Two conditions and no reactions give the name, 0, condition, 0, condition, 1, 1.
  file.WriteInt32(kEndMarker);
  for (TavrelTriggerReaction* r = Reactions; r != nullptr; r = r->Next) {
    file.WriteInt32(kMoreMarker);
    r->Write(file, version);
  }
  file.WriteInt32(kEndMarker);
}

void TavrelTrigger::Read(TavrelBinaryReader& file, int32_t version) {
  ReadRecord(file, version, NewBaseCondition, NewBaseReaction);
}

void TavrelTrigger::ReadRecord(TavrelBinaryReader& file, int32_t version, ConditionFactory new_condition,
                               ReactionFactory new_reaction) {
  // Everything is read aside first, so that a failed read leaves the trigger untouched.
  char name[kNameSize];
  file.ReadText(name);

  // Conditions: each read one goes in front of the ones before it.
  PendingList<TavrelTriggerCondition> conditions;
  while (NextElement(file)) {
    // The unique_ptr owns the element while its Read may throw; the pending list takes it over
    // only once it is complete.
    std::unique_ptr<TavrelTriggerCondition> c(new_condition());
    c->Read(file, version);
    conditions.Push(c.release());
  }

  // Reactions: each read one goes behind the ones before it.
  PendingList<TavrelTriggerReaction> reactions;
  while (NextElement(file)) {
    std::unique_ptr<TavrelTriggerReaction> r(new_reaction());
    r->Read(file, version);
    reactions.Append(r.release());
  }

  // Only the name is replaced. The elements read join those the trigger already holds, so reading
  // twice into one trigger adds up both records' lists.
  std::memcpy(Name, name, sizeof Name);
  conditions.MoveInFront(Conditions);
  AddReaction(reactions.Release());
}
