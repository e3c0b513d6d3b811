// Triggers and their binary record.
#include "triggers/TavrelTrigger.h"

#include <cstring>
#include <memory>

#include "framework/TavrelBinaryFile.h"
#include "triggers/TavrelTriggerCondition.h"
#include "triggers/TavrelTriggerReaction.h"

namespace {

constexpr int32_t kMoreMarker = 0;
constexpr int32_t kEndMarker = 1;

template <typename T>
void DeleteList(T*& head) {
  while (head != nullptr) {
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

// Holds a list being read; deletes it unless it is handed over.
template <typename T>
struct PendingList {
  T* head = nullptr;
  ~PendingList() { DeleteList(head); }
  T* Release() {
    T* h = head;
    head = nullptr;
    return h;
  }
};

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
  condition->Next = Conditions;
  Conditions = condition;
}

void TavrelTrigger::AddReaction(TavrelTriggerReaction* reaction) {
  if (reaction == nullptr) return;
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
  TavrelTriggerCondition* conditions_tail = nullptr;  // the first one read
  while (file.ReadInt32() == kMoreMarker) {
    std::unique_ptr<TavrelTriggerCondition> c(new_condition());
    c->Next = nullptr;
    c->Read(file, version);
    c->Next = conditions.head;
    conditions.head = c.release();
    if (conditions_tail == nullptr) conditions_tail = conditions.head;
  }

  // Reactions: each read one goes behind the ones before it.
  PendingList<TavrelTriggerReaction> reactions;
  TavrelTriggerReaction* reactions_tail = nullptr;
  while (file.ReadInt32() == kMoreMarker) {
    std::unique_ptr<TavrelTriggerReaction> r(new_reaction());
    r->Next = nullptr;
    r->Read(file, version);
    if (reactions_tail != nullptr) {
      reactions_tail->Next = r.get();
    } else {
      reactions.head = r.get();
    }
    reactions_tail = r.release();
  }

  std::memcpy(Name, name, sizeof Name);
  if (conditions_tail != nullptr) {
    conditions_tail->Next = Conditions;
    Conditions = conditions.Release();
  }
  if (reactions.head != nullptr) AddReaction(reactions.Release());
}
