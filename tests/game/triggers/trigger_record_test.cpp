// Room trigger records: byte layout and sizes, list order across reads, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "room/ZRTrigger.h"
#include "room/ZRTriggerCondition.h"
#include "room/ZRTriggerReaction.h"
#include "support/RecordBytes.h"

namespace {

// Writes triggers, conditions and reactions to byte strings, reads them back and compares the
// bytes as well as the resulting objects. WriteRecord and ReadRecord pass the same version to both
// directions. NewCondition and NewReaction supply list elements, and Names flattens a linked list
// into a vector so that its order can be compared. Damaged input is either a valid record cut
// short or one put together by hand from Field and Le32, and goes through ExpectReadError where
// the read has to fail.
constexpr int32_t kVersion = 1025;

using zrtest::ExpectReadError;
using zrtest::Field;
using zrtest::Le32;
using zrtest::ReadBytes;

template <typename T>
std::string WriteRecord(T& record) {
  return zrtest::WriteBytes([&](TavrelBinaryWriter& f) { record.Write(f, kVersion); });
}

// Reads the whole of `bytes` into `record`.
template <typename T>
void ReadRecord(const std::string& bytes, T& record) {
  EXPECT_EQ(ReadBytes(bytes, [&](TavrelBinaryReader& f) { record.Read(f, kVersion); }), 0u);
}

// SetType fills the label and the parameter list, so only the name is left to set. It is copied
// without a length check and has to fit the 50-byte field with its terminator.
ZRTriggerCondition* NewCondition(int32_t kind, const char* name) {
  auto* c = new ZRTriggerCondition;
  c->SetType(kind);
  std::strcpy(c->Name, name);
  return c;
}

// The counterpart for reactions, with the same limit on the name.
ZRTriggerReaction* NewReaction(int32_t kind, const char* name) {
  auto* r = new ZRTriggerReaction;
  r->SetType(kind);
  std::strcpy(r->Name, name);
  return r;
}

// Names of the conditions or reactions in list order; fails when one is not the game's class.
template <typename Game, typename Base>
std::vector<std::string> Names(const Base* head) {
  std::vector<std::string> names;
  for (; head != nullptr; head = head->Next) {
    // The links are of the base type, so the cast tells whether a read created the game's class
    // rather than a plain base element.
    const auto* e = dynamic_cast<const Game*>(head);
    if (e == nullptr) {
      ADD_FAILURE() << "not a game class";
      break;
    }
    names.push_back(e->Name);
  }
  return names;
}

// An empty trigger takes 66 bytes: a 50-byte name and four int32. The first two are end markers of
// the condition and reaction lists, where 1 ends a list and 0 announces another element. Repeat
// and Active are set to differ from their defaults and from each other, so a skipped or swapped
// field would show.
TEST(ZRTriggerRecord, EmptyTriggerIsTheEngineRecordThenRepeatAndActive) {
  ZRTrigger trigger("Door");
  trigger.Repeat = 1;
  trigger.Active = 0;
  trigger.FireCount = 5;  // run state: not stored
  const std::string bytes = WriteRecord(trigger);
  EXPECT_EQ(bytes.size(), 66u);
  EXPECT_EQ(bytes, Field("Door", 50) + Le32(1) + Le32(1) + Le32(1) + Le32(0));

  ZRTrigger back;
  ReadRecord(bytes, back);
  EXPECT_STREQ(back.Name, "Door");
  EXPECT_EQ(back.Repeat, 1);
  EXPECT_EQ(back.Active, 0);
  EXPECT_EQ(back.FireCount, 0);
  EXPECT_EQ(back.Conditions, nullptr);
  EXPECT_EQ(back.Reactions, nullptr);
}

TEST(ZRTriggerRecord, ConditionWithOneNameParameterIs182Bytes) {
  ZRTriggerCondition cond;
  cond.SetTypeByLabel("Switch Active");
  cond.Params[0].SetName("Switch1");
  std::strcpy(cond.Name, "Condition0");
  // Text fields are written whole, bytes behind the terminator included.
  std::memcpy(cond.Name + 11, "junk", 4);
  const std::string name_field = Field("Condition0", 50).replace(11, 4, "junk");
  // Kind, parameter count and parameter type take 12 bytes, the chosen name and its list 50 + 20,
  // the element's name and label 50 each: 182.
  const std::string expected = Le32(1000) + Le32(1) + Le32(10) + Field("Switch1", 50) + Field("Walls", 20) +
                               name_field + Field("Switch Active", 50);
  const std::string cond_bytes = WriteRecord(cond);
  EXPECT_EQ(cond_bytes, expected);
  EXPECT_EQ(expected.size(), 182u);

  // Reactions share the record.
  ZRTriggerReaction reaction;
  reaction.SetTypeByLabel("Open Gate");
  reaction.Params[0].SetName("Switch1");
  // Copies the whole field, since a string copy would stop at the terminator and lose the bytes
  // behind it.
  std::memcpy(reaction.Name, name_field.data(), 50);
  const std::string reaction_bytes = WriteRecord(reaction);
  // The first 132 bytes are everything before the label. They match because "Open Gate" also has
  // code 1000 and takes one name from "Walls".
  EXPECT_EQ(reaction_bytes, expected.substr(0, 132) + Field("Open Gate", 50));

  // In a trigger each one follows its int32 0 marker: 66 + 4 + 182 + 4 + 182.
  ZRTrigger trigger("T");
  trigger.AddCondition(NewCondition(1000, "Condition0"));
  trigger.AddReaction(NewReaction(1000, "Reaction0"));
  EXPECT_EQ(WriteRecord(trigger).size(), 438u);

  ZRTriggerCondition back;
  ReadRecord(cond_bytes, back);
  // Writing the record again gives identical bytes, so a read also keeps what stands behind a
  // terminator.
  EXPECT_EQ(WriteRecord(back), expected);
}

// AddCondition puts an element in front and AddReaction appends. Conditions A, B therefore come
// back as B, A, and a second round trip turns them into A, B again, while reactions stay X, Y, Z
// throughout.
TEST(ZRTriggerRecord, ReadReversesConditionsKeepsReactionsAndTwoRoundTripsRestoreTheOrder) {
  ZRTrigger trigger("Order");
  trigger.Repeat = 1;
  trigger.AddCondition(NewCondition(1000, "B"));
  trigger.AddCondition(NewCondition(4000, "A"));  // in front: A, B
  trigger.AddReaction(NewReaction(9000, "X"));
  trigger.AddReaction(NewReaction(52000, "Y"));
  trigger.AddReaction(NewReaction(8003, "Z"));
  trigger.FirstCondition()->Params[1].SetName("Open");
  trigger.FirstReaction()->Params[0].SetFloat(2.0f);
  // The label is stored as it stands; a read does not set it from the kind.
  std::strcpy(static_cast<ZRTriggerCondition*>(trigger.Conditions->Next)->Label, "Edited by hand");
  ASSERT_EQ((Names<ZRTriggerCondition>(trigger.Conditions)), (std::vector<std::string>{"A", "B"}));
  const std::string first = WriteRecord(trigger);

  ZRTrigger once;
  ReadRecord(first, once);
  EXPECT_EQ((Names<ZRTriggerCondition>(once.Conditions)), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ((Names<ZRTriggerReaction>(once.Reactions)), (std::vector<std::string>{"X", "Y", "Z"}));
  EXPECT_EQ(once.Repeat, 1);
  EXPECT_EQ(once.Active, 1);
  EXPECT_EQ(once.FirstCondition()->Kind, 1000);
  EXPECT_STREQ(once.FirstCondition()->Label, "Edited by hand");
  const auto* a = static_cast<const ZRTriggerCondition*>(once.Conditions->Next);
  EXPECT_STREQ(a->Label, "Action State Is:");
  EXPECT_STREQ(a->Param(1).GetName(), "Open");
  EXPECT_STREQ(a->Param(1).GetListName(), "Actions");
  EXPECT_EQ(once.FirstReaction()->Param(0).GetFloat(), 2.0f);

  const std::string second = WriteRecord(once);
  ZRTrigger restored;
  ReadRecord(second, restored);
  EXPECT_EQ((Names<ZRTriggerCondition>(restored.Conditions)), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ((Names<ZRTriggerReaction>(restored.Reactions)), (std::vector<std::string>{"X", "Y", "Z"}));
  // Two round trips restore the bytes and not just the order; the record in between differs
  // because its conditions are swapped.
  EXPECT_EQ(WriteRecord(restored), first);
  EXPECT_NE(second, first);
}

TEST(ZRTriggerRecord, EveryTruncationIsAnErrorNamingTheFileAndChangesNothing) {
  std::string whole;
  {
    ZRTrigger trigger("Whole");
    trigger.Repeat = 1;
    trigger.AddCondition(NewCondition(10000, "C"));
    trigger.AddReaction(NewReaction(3000, "R"));
    whole = WriteRecord(trigger);
  }
  // Tries each length from an empty file to one byte short; the full length is left out because it
  // reads without error.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    // The target differs from the record in name, Repeat and both lists, so a partly applied read
    // would be visible. Even a cut inside the final Active field, with all else readable, has to
    // leave it untouched; results may be taken over only after the last field.
    ZRTrigger trigger("Before");
    trigger.AddCondition(NewCondition(5000, "Kept"));
    ExpectReadError(whole.substr(0, cut), [&](TavrelBinaryReader& f) { trigger.Read(f, kVersion); });
    EXPECT_STREQ(trigger.Name, "Before");
    EXPECT_EQ(trigger.Repeat, 0);
    EXPECT_EQ(trigger.Active, 1);
    EXPECT_EQ((Names<ZRTriggerCondition>(trigger.Conditions)), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(trigger.Reactions, nullptr);
  }
}

TEST(ZRTriggerRecord, DamagedButReadableRecordsAreBoundedOrErrors) {
  const std::string tail = Le32(1) + Le32(0) + Le32(1);  // end of reactions, Repeat, Active

  // Unterminated text fields come back terminated; an unknown kind and an unknown parameter
  // type are kept as they are (the evaluation passes over them).
  const std::string fields = std::string(50, 'T') + Le32(0) + Le32(4242) + Le32(1) + Le32(77) +
                             std::string(50, 'N') + std::string(50, 'L') + Le32(1) + tail;
  ZRTrigger trigger;
  ReadRecord(fields, trigger);
  // The 50th byte gives way to the terminator, which leaves 49 characters.
  EXPECT_EQ(std::string(trigger.Name), std::string(49, 'T'));
  const ZRTriggerCondition* c = trigger.FirstCondition();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Kind, 4242);
  ASSERT_EQ(c->ParamCount, 1);
  EXPECT_EQ(c->Params[0].Type, 77);
  EXPECT_STREQ(c->Param(0).GetName(), "");
  EXPECT_EQ(std::string(c->Name), std::string(49, 'N'));
  EXPECT_EQ(std::string(c->Label), std::string(49, 'L'));

  // Parameter counts that are negative or more than the file holds are errors naming the file.
  for (int32_t count : {-1, 0x7FFFFFFF, 1000}) {
    SCOPED_TRACE(count);
    const std::string bad = Field("Bad", 50) + Le32(0) + Le32(1000) + Le32(count) + Le32(0) + Le32(5) +
                            std::string(100, '\0') + Le32(1) + tail;
    ZRTrigger t;
    ExpectReadError(bad, [&](TavrelBinaryReader& f) { t.Read(f, kVersion); });
    // The condition that failed half way must not end up in the trigger's list.
    EXPECT_EQ(t.Conditions, nullptr);
  }
}

}  // namespace
