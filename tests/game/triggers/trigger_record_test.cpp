// Room trigger records: byte layout and sizes, list order across reads, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerCondition.h"
#include "room/ZRTriggerReaction.h"
#include "support/TempFolder.h"

namespace {

constexpr int32_t kVersion = 1025;

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

std::string Field(const char* text, size_t size) {
  std::string s(size, '\0');
  std::memcpy(s.data(), text, std::strlen(text));
  return s;
}

template <typename T>
std::string WriteRecord(const zrtest::TempFolder& dir, const char* file, T& record) {
  TavrelBinaryWriter w(file);
  record.Write(w, kVersion);
  w.Close();
  return dir.Read(file);
}

template <typename T>
void ReadRecord(const char* file, T& record) {
  TavrelBinaryReader r(file);
  record.Read(r, kVersion);
  EXPECT_TRUE(r.AtEnd()) << file;
}

void ExpectFileError(const char* file, const std::function<void()>& body) {
  try {
    body();
    ADD_FAILURE() << "no error for " << file;
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, 5);
    EXPECT_NE(std::string(e.GetMessage()).find(file), std::string::npos) << e.GetMessage();
  }
}

ZRTriggerCondition* NewCondition(int32_t kind, const char* name) {
  auto* c = new ZRTriggerCondition;
  c->SetType(kind);
  std::strcpy(c->Name, name);
  return c;
}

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
    const auto* e = dynamic_cast<const Game*>(head);
    if (e == nullptr) {
      ADD_FAILURE() << "not a game class";
      break;
    }
    names.push_back(e->Name);
  }
  return names;
}

TEST(ZRTriggerRecord, EmptyTriggerIsTheEngineRecordThenRepeatAndActive) {
  zrtest::TempFolder dir;
  ZRTrigger trigger("Door");
  trigger.Repeat = 1;
  trigger.Active = 0;
  trigger.FireCount = 5;  // run state: not stored
  const std::string bytes = WriteRecord(dir, "empty.bin", trigger);
  EXPECT_EQ(bytes.size(), 66u);
  EXPECT_EQ(bytes, Field("Door", 50) + Le32(1) + Le32(1) + Le32(1) + Le32(0));

  ZRTrigger back;
  ReadRecord("empty.bin", back);
  EXPECT_STREQ(back.Name, "Door");
  EXPECT_EQ(back.Repeat, 1);
  EXPECT_EQ(back.Active, 0);
  EXPECT_EQ(back.FireCount, 0);
  EXPECT_EQ(back.Conditions, nullptr);
  EXPECT_EQ(back.Reactions, nullptr);
}

TEST(ZRTriggerRecord, ConditionWithOneNameParameterIs182Bytes) {
  zrtest::TempFolder dir;
  ZRTriggerCondition cond;
  cond.SetTypeByLabel("Switch Active");
  cond.Params[0].SetName("Switch1");
  std::strcpy(cond.Name, "Condition0");
  // Text fields are written whole, bytes behind the terminator included.
  std::memcpy(cond.Name + 11, "junk", 4);
  const std::string name_field = Field("Condition0", 50).replace(11, 4, "junk");
  const std::string expected = Le32(1000) + Le32(1) + Le32(10) + Field("Switch1", 50) + Field("Walls", 20) +
                               name_field + Field("Switch Active", 50);
  EXPECT_EQ(WriteRecord(dir, "cond.bin", cond), expected);
  EXPECT_EQ(expected.size(), 182u);

  // Reactions share the record.
  ZRTriggerReaction reaction;
  reaction.SetTypeByLabel("Open Gate");
  reaction.Params[0].SetName("Switch1");
  std::memcpy(reaction.Name, name_field.data(), 50);
  const std::string reaction_bytes = WriteRecord(dir, "reaction.bin", reaction);
  EXPECT_EQ(reaction_bytes, expected.substr(0, 132) + Field("Open Gate", 50));

  // In a trigger each one follows its int32 0 marker: 66 + 4 + 182 + 4 + 182.
  ZRTrigger trigger("T");
  trigger.AddCondition(NewCondition(1000, "Condition0"));
  trigger.AddReaction(NewReaction(1000, "Reaction0"));
  EXPECT_EQ(WriteRecord(dir, "trigger.bin", trigger).size(), 438u);

  ZRTriggerCondition back;
  ReadRecord("cond.bin", back);
  EXPECT_EQ(WriteRecord(dir, "again.bin", back), expected);
}

TEST(ZRTriggerRecord, ReadReversesConditionsKeepsReactionsAndTwoRoundTripsRestoreTheOrder) {
  zrtest::TempFolder dir;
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
  const std::string first = WriteRecord(dir, "t1.bin", trigger);

  ZRTrigger once;
  ReadRecord("t1.bin", once);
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

  const std::string second = WriteRecord(dir, "t2.bin", once);
  ZRTrigger restored;
  ReadRecord("t2.bin", restored);
  EXPECT_EQ((Names<ZRTriggerCondition>(restored.Conditions)), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ((Names<ZRTriggerReaction>(restored.Reactions)), (std::vector<std::string>{"X", "Y", "Z"}));
  EXPECT_EQ(WriteRecord(dir, "t3.bin", restored), first);
  EXPECT_NE(second, first);
}

TEST(ZRTriggerRecord, EveryTruncationIsAnErrorNamingTheFileAndChangesNothing) {
  zrtest::TempFolder dir;
  std::string whole;
  {
    ZRTrigger trigger("Whole");
    trigger.Repeat = 1;
    trigger.AddCondition(NewCondition(10000, "C"));
    trigger.AddReaction(NewReaction(3000, "R"));
    whole = WriteRecord(dir, "whole.bin", trigger);
  }
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    dir.Write("cut.bin", whole.substr(0, cut));
    ZRTrigger trigger("Before");
    trigger.AddCondition(NewCondition(5000, "Kept"));
    ExpectFileError("cut.bin", [&] {
      TavrelBinaryReader r("cut.bin");
      trigger.Read(r, kVersion);
    });
    EXPECT_STREQ(trigger.Name, "Before");
    EXPECT_EQ(trigger.Repeat, 0);
    EXPECT_EQ(trigger.Active, 1);
    EXPECT_EQ((Names<ZRTriggerCondition>(trigger.Conditions)), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(trigger.Reactions, nullptr);
  }
}

TEST(ZRTriggerRecord, DamagedButReadableRecordsAreBoundedOrErrors) {
  zrtest::TempFolder dir;
  const std::string tail = Le32(1) + Le32(0) + Le32(1);  // end of reactions, Repeat, Active

  // Unterminated text fields come back terminated; an unknown kind and an unknown parameter
  // type are kept as they are (the evaluation passes over them).
  dir.Write("fields.bin", std::string(50, 'T') + Le32(0) + Le32(4242) + Le32(1) + Le32(77) +
                              std::string(50, 'N') + std::string(50, 'L') + Le32(1) + tail);
  ZRTrigger trigger;
  ReadRecord("fields.bin", trigger);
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
  const struct {
    const char* file;
    int32_t count;
  } counts[] = {{"negative.bin", -1}, {"huge.bin", 0x7FFFFFFF}, {"beyond.bin", 1000}};
  for (const auto& bad : counts) {
    SCOPED_TRACE(bad.file);
    dir.Write(bad.file, Field("Bad", 50) + Le32(0) + Le32(1000) + Le32(bad.count) + Le32(0) + Le32(5) +
                            std::string(100, '\0') + Le32(1) + tail);
    ZRTrigger t;
    ExpectFileError(bad.file, [&] {
      TavrelBinaryReader r(bad.file);
      t.Read(r, kVersion);
    });
    EXPECT_EQ(t.Conditions, nullptr);
  }
}

}  // namespace
