// Trigger kinds: the tables, SetType with its parameter templates, and SetTypeByLabel.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "room/ZRTrigger.h"
#include "room/ZRTriggerCondition.h"
#include "room/ZRTriggerKinds.h"
#include "room/ZRTriggerReaction.h"

namespace {

// Checks the two kind tables row by row, then calls SetType and SetTypeByLabel on conditions and
// reactions and compares Kind, Label and the parameter list with expected values. SetType takes a
// numeric code and SetTypeByLabel a text, and both select a row of the table that belongs to the
// object's class. The tests share no objects. Those about old parameters first store a
// recognisable value, then change the kind and look whether the value survived. ExpectTemplate
// does the comparison wherever a fresh list is due.
constexpr int32_t kInt = TavrelTriggerParam::kInt;
constexpr int32_t kFloat = TavrelTriggerParam::kFloat;
constexpr int32_t kBool = TavrelTriggerParam::kBool;
constexpr int32_t kName = TavrelTriggerParam::kName;

// One expected parameter. The list defaults to "", which is what GetListName() has to return for a
// parameter without a list, so {kInt} alone describes a complete number parameter.
struct Expected {
  int32_t type;
  const char* list = "";
};

// Compares a parameter list with its template and also requires untouched values: empty name, zero
// number, no Extra. A value left over from an earlier kind therefore fails here, even when the
// types happen to match.
template <typename Element>
void ExpectTemplate(const Element& e, const std::vector<Expected>& expected) {
  // Has to stop the helper on a mismatch, because the loop below indexes Params by the expected
  // size and would run past a shorter list.
  ASSERT_EQ(e.ParamCount, static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const TavrelTriggerParam& p = e.Params[i];
    EXPECT_EQ(p.Type, expected[i].type);
    EXPECT_STREQ(p.GetListName(), expected[i].list);
    EXPECT_STREQ(p.GetName(), "");
    EXPECT_EQ(p.GetInt(), 0);
    // The value storage has to exist as soon as the list is built, before anything is set.
    ASSERT_NE(p.Value, nullptr);
    // ListName is a null pointer for number and bool parameters although GetListName() gives ""
    // for them, so the raw pointer is checked separately.
    EXPECT_EQ(p.ListName != nullptr, p.Type == kName);
    EXPECT_EQ(p.Extra, nullptr);
  }
}

TEST(ZRTriggerKinds, InitialValues) {
  ZRTrigger trigger;
  EXPECT_STREQ(trigger.Name, "");
  EXPECT_EQ(trigger.Repeat, 0);
  // Active is the one number of a new trigger that does not start at zero: a trigger is active
  // until something turns it off.
  EXPECT_EQ(trigger.Active, 1);
  EXPECT_EQ(trigger.Firing, 0);
  EXPECT_EQ(trigger.Finished, 0);
  EXPECT_EQ(trigger.FireCount, 0);
  EXPECT_EQ(trigger.Elapsed, 0.0f);
  EXPECT_EQ(trigger.ResumePoint, nullptr);
  EXPECT_EQ(trigger.Conditions, nullptr);
  EXPECT_EQ(trigger.Reactions, nullptr);

  // The name is cut, not rejected: of 70 characters 49 are kept, which leaves the last byte of the
  // 50-byte field for the terminator.
  ZRTrigger named(std::string(70, 'n').c_str());
  EXPECT_EQ(std::string(named.Name), std::string(49, 'n'));
  EXPECT_EQ(named.Active, 1);

  ZRTriggerCondition condition;
  ZRTriggerReaction reaction;
  // A new element already looks like the "-NULL-" kind, whose code is -1 in both tables, but it
  // has no parameter list yet.
  EXPECT_EQ(condition.Kind, -1);
  EXPECT_EQ(condition.ParamCount, 0);
  EXPECT_STREQ(condition.Name, "");
  EXPECT_STREQ(condition.Label, "-NULL-");
  EXPECT_EQ(reaction.Kind, -1);
  EXPECT_EQ(reaction.Params, nullptr);
  EXPECT_STREQ(reaction.Name, "");
  EXPECT_STREQ(reaction.Label, "-NULL-");
}

TEST(ZRTriggerKinds, TablesHoldUniqueCodesAndLabelsAndKnownListNames) {
  // The lists a name parameter can be chosen from, as the trigger editor fills them.
  const std::set<std::string> lists = {"Objects",      "Walls",       "Areas",       "TripWires",
                                       "Triggers",     "SwSequences", "Actions",     "Lights",
                                       "Tracks",       "GuideWires",  "Room Starts", "Level Starts",
                                       "Level Walls",  "Level Objects", "Text Boxes"};
  struct Table {
    const char* what;
    std::span<const ZRTriggerKind> kinds;
    size_t size;
  };
  // The sizes are fixed numbers on purpose: adding or removing a kind has to be followed here and
  // in the label lists of the next test.
  for (const Table& t : {Table{"conditions", ZRConditionKinds(), 21}, Table{"reactions", ZRReactionKinds(), 77}}) {
    SCOPED_TRACE(t.what);
    EXPECT_EQ(t.kinds.size(), t.size);
    // Codes and labels have to be unique within one table only, so the sets start empty for each.
    // The same code may stand in both: 5000 is "Room Start" as a condition and "Set Object Action
    // State" as a reaction.
    std::set<int32_t> codes;
    std::set<std::string> labels;
    for (const ZRTriggerKind& k : t.kinds) {
      SCOPED_TRACE(k.Label);
      // insert() reports false in second when the value was already in the set, which is how a
      // duplicate shows up.
      EXPECT_TRUE(codes.insert(k.Code).second);
      EXPECT_TRUE(labels.insert(k.Label).second);
      // Strictly less, because the label is copied into a field of kLabelSize characters and needs
      // one more for its terminator.
      EXPECT_LT(std::strlen(k.Label), static_cast<size_t>(ZRTriggerCondition::kLabelSize));
      // Stops the test before the loop below could index past the fixed Params array of the row.
      ASSERT_LE(k.ParamCount, ZRTriggerKind::kMaxParams);
      // KeepsParams means that the previous list stays in place, which would contradict a row that
      // brings its own template.
      EXPECT_FALSE(k.KeepsParams && k.ParamCount > 0);
      for (int32_t i = 0; i < k.ParamCount; ++i) {
        const ZRTriggerParamTemplate& p = k.Params[i];
        if (p.Type == kName) {
          EXPECT_EQ(lists.count(p.ListName), 1u) << p.ListName;
        } else {
          EXPECT_TRUE(p.Type == kInt || p.Type == kFloat || p.Type == kBool) << p.Type;
          EXPECT_EQ(p.ListName, nullptr);
        }
      }
    }
    // The "-NULL-" row comes first in both tables.
    EXPECT_EQ(t.kinds.front().Code, -1);
    EXPECT_STREQ(t.kinds.front().Label, "-NULL-");
  }
}

// Every label the trigger editor offers in its kind lists selects a kind with that label.
TEST(ZRTriggerKinds, EveryOfferedLabelSelectsItsKind) {
  const char* conditions[] = {
      "Trigger Finished", "Trigger Count", "Any Key Pressed", "Gravity Pressed", "Anti-Gravity Pressed",
      "Enemy Destroyed", "Switch Seq - Fail", "Switch Seq - Complete", "Action State Is:", "Player Enter Gate",
      "Player Collision - Wall", "Player Collision", "Player Collision Count - Obj",
      "Player Collision Count - Wall", "Player Charged", "Player Trip Wire", "Player In Area", "Switch Active",
      "Switch Inactive", "-NULL-",
      "Room Start",  // not offered by the editor, but a kind of the table
  };
  const char* reactions[] = {
      "Zoom Out", "Zoom In", "Zoom Auto", "Blink Avatar Start", "Blink Avatar Stop", "Blink Wall Start",
      "Blink Wall Stop", "Unpause Track", "Pause Track", "Pause Objects", "Fade Object", "Fade Wall",
      "Set Object Glow", "Set Guide Wire Glow", "Set Wall Glow", "Set All Objects Glow", "Set All Walls Glow",
      "Set All Guide Wires Glow", "Unpause Objects", "Hide Text Box", "Show Text Box", "Blink Object Start",
      "Blink Object Stop", "Bar Gate", "Reset Switch Seq", "Reset Switch", "Deactivate Trigger",
      "Activate Trigger", "Set Object Action State", "Deactivate Guide Wire", "Activate Guide Wire",
      "Deactivate Wall", "Activate Wall", "Deactivate Object", "Activate Object", "End Arcade Level",
      "End Adventure Zone", "Player Exit Gate", "Change Room - Start", "Change Room - Start (Silent)",
      "Update Checkpoint", "Wait Seconds", "Break Wall", "Open Gate", "-NULL-", "Barrier Blue Up",
      "Barrier Blue Down", "Barrier Green Up", "Barrier Green Down", "Barrier Orange Up", "Barrier Orange Down",
      "Barrier Purple Up", "Barrier Purple Down", "Activate Light", "Deactivate Light", "Set Light Color",
      "Set Light Intensity", "Set Env Light Color", "Set Env Light Direction", "Move Camera Down",
      "Move Camera Up", "Start Music", "Stop Music", "Reset Object", "Reset Trigger Count", "End Game Mode",
      "Show Next Credit", "Flame Room Mode", "Reward Player", "Reset Tracks",
      // not offered by the editor
      "Switch Green/Blue Barriers", "Switch Orange/Blue Barriers", "Switch Blue Barriers",
      "Switch Green Barriers", "Switch Orange Barriers", "Change Level - Start", "Change Level - Wall",
  };
  // With equal counts, a row added to a table without a label in the lists above fails here
  // instead of going untested.
  EXPECT_EQ(std::size(conditions), ZRConditionKinds().size());
  EXPECT_EQ(std::size(reactions), ZRReactionKinds().size());
  for (const char* label : conditions) {
    ZRTriggerCondition c;
    // Starts from a foreign code so that the call has to write Kind. Without it "-NULL-" would
    // pass even if nothing happened, since a new element already has Kind -1 and that label.
    c.Kind = 12345;
    c.SetTypeByLabel(label);
    EXPECT_STREQ(c.Label, label);
    // The lookup returns null for an unknown code, so this has to stop the test before the next
    // line reads the label through it.
    ASSERT_NE(ZRFindConditionKind(c.Kind), nullptr) << label;
    EXPECT_STREQ(ZRFindConditionKind(c.Kind)->Label, label);
  }
  for (const char* label : reactions) {
    ZRTriggerReaction r;
    r.Kind = 12345;
    r.SetTypeByLabel(label);
    EXPECT_STREQ(r.Label, label);
    ASSERT_NE(ZRFindReactionKind(r.Kind), nullptr) << label;
    EXPECT_STREQ(ZRFindReactionKind(r.Kind)->Label, label);
  }
  // Ties the enum constants to the table rows; the loops above compare labels only and would not
  // notice a constant with another number.
  ZRTriggerCondition c;
  c.SetTypeByLabel("Switch Active");
  EXPECT_EQ(c.Kind, static_cast<int32_t>(ZRTriggerConditionType::SwitchActive));
  ZRTriggerReaction r;
  r.SetTypeByLabel("Change Room - Start (Silent)");
  EXPECT_EQ(r.Kind, static_cast<int32_t>(ZRTriggerReactionType::ChangeRoomStartSilent));
}

TEST(ZRTriggerKinds, LabelsThatMatchNoKindChangeNothing) {
  // Matching is exact: other case, a space at either end and a mere beginning of a label all miss,
  // as do empty and null. The cast is needed because a bare nullptr has another type than the
  // literals and the list's element type could not be deduced.
  for (const char* label : {"switch active", "SWITCH ACTIVE", "Switch Active ", " Switch Active", "Switch",
                            "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(label ? label : "(null)");
    ZRTriggerCondition c;
    c.SetType(2001);  // "Player Charged", one int
    // A non-zero value shows whether the list was rebuilt: a fresh one would hold 0 instead of 3.
    c.Params[0].SetInt(3);
    c.SetTypeByLabel(label);
    EXPECT_EQ(c.Kind, 2001);
    EXPECT_STREQ(c.Label, "Player Charged");
    ASSERT_EQ(c.ParamCount, 1);
    EXPECT_EQ(c.Params[0].GetInt(), 3);
  }
  // The same miss on a new reaction leaves it at its initial kind.
  ZRTriggerReaction r;
  r.SetTypeByLabel("wait seconds");
  EXPECT_EQ(r.Kind, -1);
  EXPECT_STREQ(r.Label, "-NULL-");
}

TEST(ZRTriggerKinds, SetTypeBuildsTheParameterTemplateOfTheKind) {
  struct Case {
    int32_t code;
    const char* label;
    std::vector<Expected> params;
  };
  // Parameter order is part of the template, since callers address parameters by position: for
  // 10000 the object name is at 0 and the count at 1. An empty list means that the parameters of
  // the earlier kind have to be gone.
  const Case conditions[] = {
      {1000, "Switch Active", {{kName, "Walls"}}},
      {2001, "Player Charged", {{kInt}}},
      {4000, "Action State Is:", {{kName, "Objects"}, {kName, "Actions"}}},
      {6001, "Switch Seq - Fail", {{kName, "SwSequences"}}},
      {10000, "Player Collision Count - Obj", {{kName, "Objects"}, {kInt}}},
      {5000, "Room Start", {}},
  };
  const Case reactions[] = {
      {2002, "Change Room - Start (Silent)", {{kName, "Room Starts"}}},
      {3000, "Activate Object", {{kName, "Objects"}, {kBool}}},
      {5000, "Set Object Action State", {{kName, "Level Objects"}, {kName, "Actions"}}},
      {9000, "Wait Seconds", {{kFloat}}},
      {15000, "Show Text Box", {{kName, "Text Boxes"}}},
      {32000, "Set Guide Wire Glow", {{kName, "GuideWires"}, {kFloat}}},
      {52000, "Set Light Color", {{kName, "Lights"}, {kFloat}, {kFloat}, {kFloat}}},
      {55000, "Set Env Light Direction", {{kFloat}, {kFloat}, {kFloat}}},
      {100000, "Pause Track", {{kName, "Tracks"}}},
      {170000, "Reward Player", {}},
  };
  for (const Case& c : conditions) {
    SCOPED_TRACE(c.label);
    ZRTriggerCondition cond;
    cond.SetType(3001);  // some earlier kind with a chosen name
    // ExpectTemplate requires empty names, so "Old" would give away a list that was reused instead
    // of rebuilt.
    cond.Params[0].SetName("Old");
    cond.SetType(c.code);
    EXPECT_EQ(cond.Kind, c.code);
    EXPECT_STREQ(cond.Label, c.label);
    ExpectTemplate(cond, c.params);
  }
  for (const Case& c : reactions) {
    SCOPED_TRACE(c.label);
    ZRTriggerReaction reaction;
    // This earlier kind has a name and a float, so targets with fewer parameters (9000 has one),
    // more (52000 has four) and none (170000) are all reached from a filled list of two.
    reaction.SetType(53000);
    reaction.Params[0].SetName("Old");
    reaction.Params[1].SetFloat(4.0f);
    reaction.SetType(c.code);
    EXPECT_EQ(reaction.Kind, c.code);
    EXPECT_STREQ(reaction.Label, c.label);
    ExpectTemplate(reaction, c.params);
  }
  // Setting the same kind again gives a fresh list too.
  ZRTriggerReaction again;
  again.SetType(9000);
  again.Params[0].SetFloat(2.0f);
  again.SetType(9000);
  // A shortcut for an unchanged kind would leave 2.0 here.
  EXPECT_EQ(again.Params[0].GetFloat(), 0.0f);
}

// Kinds without parameters fall into two groups: some clear the previous list, others leave it
// with its values. Kind and Label change in both.
TEST(ZRTriggerKinds, KindsWithoutParametersDropOrKeepTheOldList) {
  struct Case {
    int32_t code;
    const char* label;
    bool keeps;
  };
  const Case reactions[] = {
      {8003, "End Adventure Zone", true},     {8002, "End Arcade Level", true},
      {-1, "-NULL-", true},                   {4000, "Switch Green/Blue Barriers", true},
      {4004, "Switch Orange Barriers", true}, {4031, "Barrier Orange Down", true},
      {4041, "Barrier Purple Down", true},    {130000, "End Game Mode", true},
      {17000, "Pause Objects", false},        {16000, "Blink Avatar Start", false},
      {18002, "Zoom Auto", false},            {60001, "Move Camera Up", false},
      {120000, "Stop Music", false},          {160000, "Reset Tracks", false},
  };
  for (const Case& c : reactions) {
    SCOPED_TRACE(c.label);
    ZRTriggerReaction r;
    // Gives every case one float of 2.5 to start from. After 8003 the reaction is "End Adventure
    // Zone" but still holds that float; after 17000 it holds nothing.
    r.SetTypeByLabel("Wait Seconds");
    r.Params[0].SetFloat(2.5f);
    r.SetType(c.code);
    EXPECT_EQ(r.Kind, c.code);
    EXPECT_STREQ(r.Label, c.label);
    if (c.keeps) {
      ASSERT_EQ(r.ParamCount, 1);
      EXPECT_EQ(r.Params[0].Type, kFloat);
      EXPECT_EQ(r.Params[0].GetFloat(), 2.5f);
    } else {
      EXPECT_EQ(r.ParamCount, 0);
      // Dropping has to reset the pointer together with the count.
      EXPECT_EQ(r.Params, nullptr);
    }
  }

  // Conditions follow the same rule: -1 keeps the two names of kind 4000, while the codes in the
  // loop drop them.
  ZRTriggerCondition keeps;
  keeps.SetType(4000);
  keeps.SetType(-1);
  EXPECT_STREQ(keeps.Label, "-NULL-");
  EXPECT_EQ(keeps.ParamCount, 2);
  for (int32_t code : {5000, 8000, 8100, 8200}) {
    ZRTriggerCondition drops;
    drops.SetType(4000);
    drops.SetType(code);
    EXPECT_EQ(drops.ParamCount, 0) << code;
    EXPECT_EQ(drops.Params, nullptr) << code;
  }
}

TEST(ZRTriggerKinds, CodesInNoTableChangeOnlyTheKind) {
  ZRTriggerCondition c;
  c.SetType(4000);
  c.Params[0].SetName("Crate");
  // Several of these lie right beside a real code, such as 1001 after 1000 and -2 before -1, so a
  // lookup by range or nearest row would fail. Label and parameters still belong to 4000 on every
  // pass, so Kind and Label may disagree after SetType.
  for (int32_t code : {0, 1, 1001, 4001, 99999, -2}) {
    c.SetType(code);
    EXPECT_EQ(c.Kind, code);
    EXPECT_STREQ(c.Label, "Action State Is:");
    ASSERT_EQ(c.ParamCount, 2);
    EXPECT_STREQ(c.Params[0].GetName(), "Crate");
  }
  ZRTriggerReaction r;
  r.SetType(52000);
  // 4005 follows directly on 4004, "Switch Orange Barriers", and 170001 on 170000, "Reward
  // Player".
  for (int32_t code : {4005, 6000, 80000, 170001}) {
    r.SetType(code);
    EXPECT_EQ(r.Kind, code);
    EXPECT_STREQ(r.Label, "Set Light Color");
    EXPECT_EQ(r.ParamCount, 4);
  }
}

// Param(index) is the bounded way to a parameter, unlike indexing Params directly: outside the
// list it yields a parameter of type kNone that reads as an empty name and zero.
TEST(ZRTriggerKinds, ParametersByPositionNeverReachPastTheList) {
  ZRTriggerCondition c;
  c.SetType(10000);
  c.Params[0].SetName("Ball");
  c.Params[1].SetInt(7);
  EXPECT_STREQ(c.Param(0).GetName(), "Ball");
  EXPECT_EQ(c.Param(1).GetInt(), 7);
  // With two parameters, 2 is the first index past the end; -1 covers the lower bound.
  for (int32_t index : {-1, 2, 1000}) {
    EXPECT_EQ(c.Param(index).Type, TavrelTriggerParam::kNone);
    EXPECT_STREQ(c.Param(index).GetName(), "");
    EXPECT_EQ(c.Param(index).GetFloat(), 0.0f);
  }
  // Params is null here, so even index 0 lies outside.
  ZRTriggerReaction empty;
  EXPECT_STREQ(empty.Param(0).GetName(), "");
  EXPECT_FALSE(empty.Param(1).GetBool());
}

}  // namespace
