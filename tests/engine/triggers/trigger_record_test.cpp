// Triggers, conditions, reactions and their parameters: record layouts, list order across
// reads, and what a damaged or hostile file does.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"
#include "triggers/TavrelTrigger.h"
#include "triggers/TavrelTriggerCondition.h"
#include "triggers/TavrelTriggerParam.h"
#include "triggers/TavrelTriggerReaction.h"

namespace {

using zrtest::ExpectFileError;
using zrtest::Field;
using zrtest::Le32;

// Saves parameters, conditions, reactions and whole triggers to files in a scratch folder, loads
// them back and compares bytes, list order and object lifetimes. WriteFile and ReadFile carry the
// round trips, while damaged input goes straight to a reader inside ExpectFileError, after which
// the target must still hold its earlier content. The structs near the end extend the classes with
// data of their own, to show that a trigger can create other element types and destroy them
// through base pointers.
void WriteFile(const char* name, const std::function<void(TavrelBinaryWriter&)>& body) {
  TavrelBinaryWriter w(name);
  body(w);
  w.Close();
}

// The end check catches a Read that consumes fewer bytes than the file holds, which comparing
// fields alone could miss.
template <typename T>
void ReadFile(const char* name, T& record) {
  TavrelBinaryReader r(name);
  record.Read(r, 1025);
  EXPECT_TRUE(r.AtEnd()) << name;
}

// The caller owns the element until AddCondition or AddReaction hands it to a trigger, which
// deletes it along with itself.
template <typename T>
T* MakeWithKind(int32_t kind) {
  T* e = new T;
  e->SetType(kind);
  return e;
}

// Follows the Next links from the head, so list order can be compared as a plain vector; a null
// head gives an empty one.
template <typename T>
std::vector<int32_t> Kinds(const T* head) {
  std::vector<int32_t> kinds;
  for (; head != nullptr; head = head->Next) kinds.push_back(head->Kind);
  return kinds;
}

TEST(TavrelTriggerParam, SetUpAndTypedAccessStayInsideTheBuffers) {
  TavrelTriggerParam p;
  EXPECT_EQ(p.Type, -1);
  EXPECT_EQ(p.Value, nullptr);
  EXPECT_EQ(p.GetInt(), 0);
  EXPECT_STREQ(p.GetName(), "");

  p.SetUp(TavrelTriggerParam::kName, "A list name longer than twenty");
  ASSERT_NE(p.Value, nullptr);
  EXPECT_STREQ(p.GetListName(), "A list name longer ");  // cut to 19 characters
  // Of 80 characters 49 stay, because the last of the name's 50 bytes is kept for the terminator.
  p.SetName(std::string(80, 'n').c_str());
  EXPECT_EQ(std::strlen(p.GetName()), 49u);
  EXPECT_EQ(p.GetInt(), 0);  // a name has no 4-byte value
  p.SetInt(5);               // and setting one does nothing
  // Had SetInt written into the name, a little-endian 5 would have put 05 00 00 00 over its start
  // and the length would now be 1.
  EXPECT_EQ(std::strlen(p.GetName()), 49u);

  // Reuses a parameter that held a name: the list name has to go back to null and the new value
  // has to start at zero, with nothing left over from the old text.
  p.SetUp(TavrelTriggerParam::kFloat);
  EXPECT_EQ(p.ListName, nullptr);
  EXPECT_EQ(p.GetFloat(), 0.0f);
  p.SetFloat(2.5f);
  EXPECT_EQ(p.GetFloat(), 2.5f);
  EXPECT_STREQ(p.GetName(), "");
  p.SetName("x");  // no name buffer: nothing happens
  EXPECT_EQ(p.GetFloat(), 2.5f);

  p.SetUp(7);  // unknown type: no buffers
  EXPECT_EQ(p.Type, 7);
  EXPECT_EQ(p.Value, nullptr);
  EXPECT_FALSE(p.HasValue());
}

TEST(TavrelTriggerCondition, RecordSizeAndRoundTripPerParameterType) {
  struct Case {
    int32_t type;
    size_t record_size;  // Kind, ParamCount, then one parameter
  };
  // Kind, ParamCount and the parameter's Type take 12 bytes. Types 0, 1 and 2 add a 4-byte value,
  // giving 16; type 10 adds a 50-byte name and a 20-byte list name, giving 82; types -1 and 7
  // store nothing more.
  const Case cases[] = {{0, 16}, {1, 16}, {2, 16}, {10, 8 + 74}, {-1, 12}, {7, 12}};
  zrtest::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TavrelTriggerCondition cond;
    cond.SetType(4000);
    cond.NewParams(1)[0].SetUp(c.type, "Objects");
    // Both setters run for each type, since the one that does not fit the type does nothing. That
    // lets a single body serve all the cases.
    cond.Params[0].SetInt(0x11223344);
    cond.Params[0].SetName("Door");
    WriteFile("cond.bin", [&](TavrelBinaryWriter& w) { cond.Write(w, 1025); });
    EXPECT_EQ(dir.Read("cond.bin").size(), c.record_size);

    TavrelTriggerCondition back;
    ReadFile("cond.bin", back);
    EXPECT_EQ(back.Kind, 4000);
    ASSERT_EQ(back.ParamCount, 1);
    EXPECT_EQ(back.Params[0].Type, c.type);
    // Compared with the source parameter and not with literals, because the expected result
    // depends on the type: 0 where there is no 4-byte value, an empty string where there is no
    // name.
    EXPECT_EQ(back.Params[0].GetInt(), cond.Params[0].GetInt());
    EXPECT_STREQ(back.Params[0].GetName(), cond.Params[0].GetName());
    EXPECT_STREQ(back.Params[0].GetListName(), cond.Params[0].GetListName());
  }
}

TEST(TavrelTriggerCondition, NameParameterLayoutAndUnterminatedFields) {
  zrtest::TempFolder dir;
  TavrelTriggerCondition cond;
  cond.SetType(1000);
  cond.NewParams(1)[0].SetUp(TavrelTriggerParam::kName, "Walls");
  cond.Params[0].SetName("Switch1");
  WriteFile("cond.bin", [&](TavrelBinaryWriter& w) { cond.Write(w, 1025); });
  const std::string expected = Le32(1000) + Le32(1) + Le32(10) + Field("Switch1", 50) + Field("Walls", 20);
  EXPECT_EQ(dir.Read("cond.bin"), expected);

  // Name fields with no terminator in the file come back terminated.
  dir.Write("full.bin", Le32(1000) + Le32(1) + Le32(10) + std::string(50, 'N') + std::string(20, 'L'));
  TavrelTriggerCondition full;
  ReadFile("full.bin", full);
  // The text fills all 50 and 20 bytes of the fields, so the last character of each gives way to
  // the terminator, leaving 49 and 19.
  EXPECT_EQ(std::string(full.Params[0].GetName()), std::string(49, 'N'));
  EXPECT_EQ(std::string(full.Params[0].GetListName()), std::string(19, 'L'));
}

TEST(TavrelTriggerCondition, HostileParameterCountsAreErrors) {
  zrtest::TempFolder dir;
  const std::string param = Le32(0) + Le32(5);
  const struct {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"negative.bin", Le32(1) + Le32(-1) + param},
      {"huge.bin", Le32(1) + Le32(0x7FFFFFFF) + param},
      {"toomany.bin", Le32(1) + Le32(TavrelTriggerParam::kMaxParams + 1) +
                          [&] {
                            std::string s;
                            // Runs kMaxParams + 1 times, so the file really holds as many
                            // parameters as it claims. Only the limit can reject it, not the end
                            // of the file.
                            for (int i = 0; i <= TavrelTriggerParam::kMaxParams; ++i) s += param;
                            return s;
                          }()},
      {"beyond.bin", Le32(1) + Le32(3) + param + param},  // claims three, holds two
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    dir.Write(c.file, c.bytes);
    TavrelTriggerReaction reaction;
    reaction.SetType(9000);
    // Gives the reaction content before the read, so that a Read which cleared or resized the
    // parameters before checking the count would be caught below.
    reaction.NewParams(1)[0].SetUp(TavrelTriggerParam::kFloat);
    reaction.Params[0].SetFloat(1.5f);
    ExpectFileError(c.file, [&] {
      TavrelBinaryReader r(c.file);
      reaction.Read(r, 1025);
    });
    // The failed read changed nothing.
    EXPECT_EQ(reaction.Kind, 9000);
    // Has to stop the test on a mismatch, because the next line indexes Params.
    ASSERT_EQ(reaction.ParamCount, 1);
    EXPECT_EQ(reaction.Params[0].GetFloat(), 1.5f);
  }
}

TEST(TavrelTrigger, EmptyTriggerIsTheNameAndTwoEndMarkers) {
  zrtest::TempFolder dir;
  TavrelTrigger trigger;
  EXPECT_STREQ(trigger.Name, "");
  // The name field is written whole, bytes behind the terminator included.
  std::memcpy(trigger.Name, "Gate\0junk", 9);
  WriteFile("empty.bin", [&](TavrelBinaryWriter& w) { trigger.Write(w, 1025); });
  std::string name_field = Field("Gate", 50);
  // The nine bytes are the four letters, the terminator and the four letters behind it; the
  // literal's own closing zero is not copied. The remaining 41 bytes stay as Field made them.
  std::memcpy(name_field.data(), "Gate\0junk", 9);
  // Each list closes with its own marker, conditions first and reactions second, even when both
  // are empty: 50 + 4 + 4 = 58 bytes.
  EXPECT_EQ(dir.Read("empty.bin"), name_field + Le32(1) + Le32(1));
  EXPECT_EQ(dir.Read("empty.bin").size(), 58u);

  TavrelTrigger back;
  ReadFile("empty.bin", back);
  EXPECT_STREQ(back.Name, "Gate");
  EXPECT_EQ(back.Conditions, nullptr);
  EXPECT_EQ(back.Reactions, nullptr);
}

TEST(TavrelTrigger, ReadReversesConditionsKeepsReactionsAndASecondRoundTripRestores) {
  zrtest::TempFolder dir;
  TavrelTrigger trigger;
  std::strcpy(trigger.Name, "T");
  // Conditions go in front: adding C, B, A gives the list A, B, C.
  for (int32_t kind : {3, 2, 1}) trigger.AddCondition(MakeWithKind<TavrelTriggerCondition>(kind));
  // Reactions are appended at the end, so unlike the conditions they keep the order in which they
  // are added.
  for (int32_t kind : {10, 20, 30}) trigger.AddReaction(MakeWithKind<TavrelTriggerReaction>(kind));
  // The head is kind 1, which the first read moves to the end of the list; the parameter is looked
  // for there afterwards.
  trigger.Conditions->NewParams(1)[0].SetUp(TavrelTriggerParam::kInt);
  trigger.Conditions->Params[0].SetInt(42);
  ASSERT_EQ(Kinds(trigger.Conditions), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(trigger.CountConditions(), 3);
  EXPECT_EQ(trigger.CountReactions(), 3);

  WriteFile("t1.bin", [&](TavrelBinaryWriter& w) { trigger.Write(w, 1025); });
  TavrelTrigger once;
  ReadFile("t1.bin", once);
  // Write goes from the head on and stores 1, 2, 3. Read adds each condition in front of those
  // before it, so the list comes out as 3, 2, 1.
  EXPECT_EQ(Kinds(once.Conditions), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(Kinds(once.Reactions), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(once.Conditions->Next->Next->Params[0].GetInt(), 42);  // parameters travel along

  WriteFile("t2.bin", [&](TavrelBinaryWriter& w) { once.Write(w, 1025); });
  TavrelTrigger twice;
  ReadFile("t2.bin", twice);
  EXPECT_EQ(Kinds(twice.Conditions), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Kinds(twice.Reactions), (std::vector<int32_t>{10, 20, 30}));
  WriteFile("t3.bin", [&](TavrelBinaryWriter& w) { twice.Write(w, 1025); });
  // An even number of round trips restores the condition order, so the third file must match the
  // first byte for byte.
  EXPECT_EQ(dir.Read("t3.bin"), dir.Read("t1.bin"));
}

TEST(TavrelTrigger, AnyNonZeroMarkerEndsAList) {
  zrtest::TempFolder dir;
  const std::string empty_element = Le32(5) + Le32(0);  // Kind 5, no parameters
  // A 0 announces another element and anything else closes the list. Here 0, element, -7 makes one
  // condition, and 0, element, 0, element, 2 makes two reactions.
  dir.Write("markers.bin", Field("M", 50) + Le32(0) + empty_element + Le32(-7) + Le32(0) + empty_element +
                               Le32(0) + empty_element + Le32(2));
  TavrelTrigger trigger;
  ReadFile("markers.bin", trigger);
  EXPECT_EQ(trigger.CountConditions(), 1);
  EXPECT_EQ(trigger.CountReactions(), 2);
}

TEST(TavrelTrigger, EveryTruncationIsAnErrorNamingTheFileAndLeavesTheTriggerAsItWas) {
  zrtest::TempFolder dir;
  {
    TavrelTrigger trigger;
    std::strcpy(trigger.Name, "Whole");
    for (int32_t kind : {1, 2}) trigger.AddCondition(MakeWithKind<TavrelTriggerCondition>(kind));
    trigger.AddReaction(MakeWithKind<TavrelTriggerReaction>(9000));
    // Mixing name, bool and float parameters over both lists lets the cuts below fall inside each
    // kind of field as well as between elements.
    trigger.Conditions->NewParams(2)[0].SetUp(TavrelTriggerParam::kName, "Objects");
    trigger.Conditions->Params[1].SetUp(TavrelTriggerParam::kBool);
    trigger.Reactions->NewParams(1)[0].SetUp(TavrelTriggerParam::kFloat);
    WriteFile("whole.bin", [&](TavrelBinaryWriter& w) { trigger.Write(w, 1025); });
  }
  const std::string whole = dir.Read("whole.bin");
  // Starts with an empty file and stops one byte short of the full length, so even a damaged final
  // end marker has to be reported.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    dir.Write("cut.bin", whole.substr(0, cut));
    TavrelTrigger trigger;
    std::strcpy(trigger.Name, "Before");
    trigger.AddCondition(MakeWithKind<TavrelTriggerCondition>(77));
    ExpectFileError("cut.bin", [&] {
      TavrelBinaryReader r("cut.bin");
      trigger.Read(r, 1025);
    });
    // In the late cuts the name and all the conditions are readable before the error comes. Read
    // therefore has to hold back everything it has loaded until the last marker is in.
    EXPECT_STREQ(trigger.Name, "Before");
    EXPECT_EQ(Kinds(trigger.Conditions), (std::vector<int32_t>{77}));
    EXPECT_EQ(trigger.Reactions, nullptr);
  }
}

// The game's shape: a trigger that reads its own condition and reaction classes, each with a
// field of its own behind the base record, and deletes them whole.
struct GameCondition : TavrelTriggerCondition {
  // Extra goes behind the base record, and Read below has to take the two in the same order.
  void Write(TavrelBinaryWriter& file, int32_t version) override {
    TavrelTriggerCondition::Write(file, version);
    file.WriteInt32(Extra);
  }
  void Read(TavrelBinaryReader& file, int32_t version) override {
    TavrelTriggerCondition::Read(file, version);
    Extra = file.ReadInt32();
  }
  // Counts only when the derived destructor runs. The counter is shared by all instances, so a
  // test resets it before relying on it.
  ~GameCondition() override { ++destroyed; }
  int32_t Extra = 0;
  static int destroyed;
};
int GameCondition::destroyed = 0;

struct GameReaction : TavrelTriggerReaction {
  ~GameReaction() override { ++destroyed; }
  static int destroyed;
};
int GameReaction::destroyed = 0;

// Passes ReadRecord one factory per list, so the elements created are the game's own and their
// virtual Read runs. A plain condition would leave Extra unread, and its four bytes would be taken
// for the next list marker.
struct GameTrigger : TavrelTrigger {
  void Read(TavrelBinaryReader& file, int32_t version) override {
    ReadRecord(
        file, version, []() -> TavrelTriggerCondition* { return new GameCondition; },
        []() -> TavrelTriggerReaction* { return new GameReaction; });
    // Repeat lies behind the reactions' end marker, so it can be read only once ReadRecord has
    // consumed both lists.
    Repeat = file.ReadInt32();
  }
  void Write(TavrelBinaryWriter& file, int32_t version) override {
    TavrelTrigger::Write(file, version);
    file.WriteInt32(Repeat);
  }
  int32_t Repeat = 0;
};

TEST(TavrelTrigger, DerivedTriggerReadsItsOwnClassesAndDeletesThemWhole) {
  zrtest::TempFolder dir;
  GameCondition::destroyed = GameReaction::destroyed = 0;
  {
    // Lives in an inner scope so that its destructor has run by the time the counters are checked.
    GameTrigger trigger;
    trigger.Repeat = 1;
    for (int32_t extra : {8, 9}) {
      auto* c = new GameCondition;
      c->Extra = extra;
      // Adding in front makes the list 9, 8, and that is the order written to the file.
      trigger.AddCondition(c);
    }
    trigger.AddReaction(new GameReaction);
    WriteFile("game.bin", [&](TavrelBinaryWriter& w) { trigger.Write(w, 1025); });
  }
  // Two conditions and one reaction were handed over, so these counts mean each was deleted
  // exactly once and as its full type.
  EXPECT_EQ(GameCondition::destroyed, 2);
  EXPECT_EQ(GameReaction::destroyed, 1);

  // Cleared again so that the final counts cover only the objects created by the read.
  GameCondition::destroyed = GameReaction::destroyed = 0;
  {
    GameTrigger back;
    ReadFile("game.bin", back);
    EXPECT_EQ(back.Repeat, 1);
    ASSERT_EQ(back.CountConditions(), 2);
    // The cast holds because GameTrigger::Read creates nothing but GameCondition objects for this
    // list.
    EXPECT_EQ(static_cast<GameCondition*>(back.Conditions)->Extra, 8);  // reversed: 9, 8 -> 8, 9
    EXPECT_EQ(static_cast<GameCondition*>(back.Conditions->Next)->Extra, 9);
  }
  EXPECT_EQ(GameCondition::destroyed, 2);
  EXPECT_EQ(GameReaction::destroyed, 1);
}

}  // namespace
