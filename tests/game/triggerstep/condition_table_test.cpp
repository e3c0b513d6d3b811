// Every condition kind, in a small room where it holds and in one where it does not; missing
// parameters and parameters of the wrong type; the sounds of the switch sequences.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/TextCopy.h"
#include "input/TavrelInput.h"
#include "support/room/RoomFixture.h"
#include "TriggerScript.h"

namespace {

using namespace triggertest;
using zrtest::RoomFixture;
using Setup = std::function<void(RoomFixture&)>;

// The gravity cases bind the text "SPACE" and then send this code, so it must be the code that the
// input takes for that text.
constexpr int kSpaceKey = 0x39;

// An object whose action "Done" is complete and every other one is not.
class ActionObject : public ZRObject {
 public:
  // The answer depends on the asked name alone, so one and the same object serves a case that
  // holds and a case that does not.
  bool IsActionComplete(const char* name) override { return std::string(name) == "Done"; }
};

// Returns the object it was given, so a case can name it and set another field in one expression,
// as in Named(...)->Health = 0.0f.
ZRObject* Named(ZRObject* o, const char* name) {
  CopyText(o->Name, name);
  return o;
}

// The place is the same for all of these walls and far from the avatar at (50, 50). The conditions
// are meant to go by the name, the type and the counters that a case sets, and not by a real
// collision.
ZRWall* Wall(RoomFixture& f, const char* name, int32_t type) {
  ZRWall* w = f.AddWall(0, 10, 10, 20, 10, type);
  CopyText(w->Name, name);
  return w;
}

// A switch of the sequence "Seq" at `index`, on or off.
void Switch(RoomFixture& f, int32_t index, bool on) {
  // The wall gets no Name, because the sequence conditions find their switches by SequenceName.
  // SequenceIndex is the place in the sequence, counted from 1.
  ZRWall* w = f.AddWall(0, 10, 10, 20, 10, on ? kWallSwitchOn : kWallSwitchOff);
  CopyText(w->SequenceName, "Seq");
  w->SequenceIndex = index;
}

void Area(RoomFixture& f, const char* name, Vec3 centre, float radius) {
  auto* a = new ZRArea;
  CopyText(a->Name, name);
  a->Centre = centre;
  a->Radius = radius;
  a->Next = f.room.Areas;
  f.room.Areas = a;
}

// Sets the tripped state directly, with no beam or crossing to simulate. The newest wire goes to
// the head of the list, so the order of the calls in a case decides which wire of a name is met
// first.
void TripWire(RoomFixture& f, const char* name, int32_t tripped) {
  auto* w = new ZRTripWire;
  CopyText(w->Name, name);
  w->Tripped = tripped;
  w->Next = f.room.TripWires;
  f.room.TripWires = w;
}

// Another trigger, switched off so that it does not run itself.
ZRTrigger* OtherTrigger(RoomFixture& f, int32_t finished, int32_t fire_count) {
  ZRTrigger* t = f.room.AddTrigger("Other");
  // An active trigger without conditions would fire in the same pass and change the Finished and
  // FireCount values that the case has just planted.
  t->Active = 0;
  t->Finished = finished;
  t->FireCount = fire_count;
  return t;
}

// Input that comes with the next poll.
void Press(RoomFixture& f, bool key, int code) {
  // This changes the state of the fake system alone; the conditions read f.input, which learns of
  // it through the poll below.
  if (key) f.fake_input.system.Key(code, true);
  else f.fake_input.system.Button(code, true);
  // One poll after the change makes the key newly pressed. A second poll with nothing changed
  // turns it into a held key, which AnyKeyPressed no longer accepts.
  f.input.Poll();
}

// One row of the table. The setup runs in a freshly started room before the probing trigger is
// added, the arguments fill the condition's parameters in order, and `holds` says whether that
// trigger must fire.
struct Case {
  const char* what;
  Condition kind;
  std::vector<Arg> args;
  Setup setup;
  bool holds;
};

// A kind that is added to the game's table needs a row here that holds and one that does not, or
// the coverage check in the table test fails.
const std::vector<Case>& Cases() {
  // Built once, on the first call. The setups capture nothing and get the fixture passed in, so
  // the rows keep no pointer into a room that has since been released.
  static const std::vector<Case> cases = {
      {"unset kind", Condition::None, {}, [](RoomFixture&) {}, true},
      {"switch on", Condition::SwitchActive, {"S"}, [](RoomFixture& f) { Wall(f, "S", kWallSwitchOn); }, true},
      {"no-reset switch turned on", Condition::SwitchActive, {"S"},
       [](RoomFixture& f) { Wall(f, "S", kWallSwitchLatched); }, true},
      {"switch off is not on", Condition::SwitchActive, {"S"}, [](RoomFixture& f) { Wall(f, "S", kWallSwitchOff); },
       false},
      {"only the first wall of the name counts", Condition::SwitchActive, {"S"},
       [](RoomFixture& f) {
         // The switch that is on goes in first and so ends up behind the one that is off. In the
         // other order the head of the list would be on and the condition would hold.
         Wall(f, "S", kWallSwitchOn);
         Wall(f, "S", kWallSwitchOff);  // the head of the list
       },
       false},
      {"no such switch", Condition::SwitchActive, {"S"}, [](RoomFixture& f) { Wall(f, "T", kWallSwitchOn); }, false},
      {"switch off", Condition::SwitchInactive, {"S"}, [](RoomFixture& f) { Wall(f, "S", kWallSwitchOff); }, true},
      {"no-reset switch off", Condition::SwitchInactive, {"S"},
       [](RoomFixture& f) { Wall(f, "S", kWallSwitchNoReset); }, true},
      {"switch on is not off", Condition::SwitchInactive, {"S"}, [](RoomFixture& f) { Wall(f, "S", kWallSwitchOn); },
       false},
      {"no such switch to be off", Condition::SwitchInactive, {"S"}, [](RoomFixture&) {}, false},
      {"player touching the area's edge", Condition::PlayerInArea, {"A"},
       [](RoomFixture& f) { Area(f, "A", {53.0f, 50.0f, 0.0f}, 2.0f); }, true},
      {"player just outside the area", Condition::PlayerInArea, {"A"},
       [](RoomFixture& f) { Area(f, "A", {53.1f, 50.0f, 0.0f}, 2.0f); }, false},
      {"no such area", Condition::PlayerInArea, {"A"}, [](RoomFixture& f) { Area(f, "B", {50.0f, 50.0f, 0.0f}, 9.0f); },
       false},
      {"player caught", Condition::PlayerCharged, {3}, [](RoomFixture& f) { f.avatar->Caught = 1; }, true},
      {"player free", Condition::PlayerCharged, {3}, [](RoomFixture&) {}, false},
      {"a trip wire of the name tripped", Condition::PlayerTripWire, {"T"},
       [](RoomFixture& f) {
         // The tripped wire lies behind an untouched one of the same name, so the condition holds
         // only if the search goes on past the first match. This differs from the switch
         // conditions, which stop at the first wall.
         TripWire(f, "T", 1);
         TripWire(f, "T", 0);
       },
       true},
      {"trip wire untouched", Condition::PlayerTripWire, {"T"}, [](RoomFixture& f) { TripWire(f, "T", 0); }, false},
      {"another trip wire tripped", Condition::PlayerTripWire, {"T"}, [](RoomFixture& f) { TripWire(f, "U", 1); },
       false},
      {"an object of the name touched", Condition::PlayerCollision, {"O"},
       [](RoomFixture& f) {
         // Two objects share the name and one of them was touched, which is enough. The wall
         // counter further down asks the opposite: there every wall of the name must qualify.
         Named(f.AddObject(1, {10, 10, 0}), "O")->TouchedPlayer = 1;
         Named(f.AddObject(1, {20, 10, 0}), "O");
       },
       true},
      {"object untouched", Condition::PlayerCollision, {"O"},
       [](RoomFixture& f) { Named(f.AddObject(1, {10, 10, 0}), "O"); }, false},
      {"player touched the wall", Condition::PlayerCollisionWall, {"W"},
       [](RoomFixture& f) { CopyText(f.avatar->TouchedWall, "W"); }, true},
      {"player touched another wall", Condition::PlayerCollisionWall, {"W"},
       [](RoomFixture& f) { CopyText(f.avatar->TouchedWall, "X"); }, false},
      {"touching nothing is no wall without a name", Condition::PlayerCollisionWall, {""}, [](RoomFixture&) {}, false},
      {"player through an open gate", Condition::PlayerEnterGate, {"G"},
       [](RoomFixture& f) {
         // The condition needs two facts together: the avatar's TouchedWall carries the gate's
         // name, and the wall of that name can be passed. The touch is written in as text, so no
         // movement has to be simulated.
         Wall(f, "G", kWallOpenGate);
         CopyText(f.avatar->TouchedWall, "G");
       },
       true},
      {"player through a broken wall", Condition::PlayerEnterGate, {"G"},
       [](RoomFixture& f) {
         // A broken wall also needs some age before it lets the player through. These two cases
         // fix the ends, with 0.5 passable and 0.0 not; they do not say where between them the
         // change comes.
         Wall(f, "G", kWallBroken)->Age = 0.5f;
         CopyText(f.avatar->TouchedWall, "G");
       },
       true},
      {"a wall breaking this very moment is not passable yet", Condition::PlayerEnterGate, {"G"},
       [](RoomFixture& f) {
         Wall(f, "G", kWallBroken)->Age = 0.0f;
         CopyText(f.avatar->TouchedWall, "G");
       },
       false},
      {"player against a solid wall", Condition::PlayerEnterGate, {"G"},
       [](RoomFixture& f) {
         // The touch is in place here, so the type of the wall is all that can make the condition
         // fail.
         Wall(f, "G", kWallStandard);
         CopyText(f.avatar->TouchedWall, "G");
       },
       false},
      {"an open gate the player did not touch", Condition::PlayerEnterGate, {"G"},
       [](RoomFixture& f) { Wall(f, "G", kWallGateOpen); }, false},
      {"action complete", Condition::ActionStateIs, {"O", "Done"},
       [](RoomFixture& f) {
         // Linked by hand, because the case needs the override of ActionObject while AddObject is
         // given just a template number and makes the object itself.
         auto* o = new ActionObject;
         CopyText(o->Name, "O");
         o->Next = f.room.Objects;
         f.room.Objects = o;
       },
       true},
      {"action not complete", Condition::ActionStateIs, {"O", "Pending"},
       [](RoomFixture& f) {
         // The same object as in the case before. Only the action asked for differs, so the
         // failure must come from the answer of IsActionComplete.
         auto* o = new ActionObject;
         CopyText(o->Name, "O");
         o->Next = f.room.Objects;
         f.room.Objects = o;
       },
       false},
      {"no object for the action", Condition::ActionStateIs, {"O", "Done"}, [](RoomFixture&) {}, false},
      {"the room's first step", Condition::RoomStart, {}, [](RoomFixture&) {}, true},
      {"a later step", Condition::RoomStart, {}, [](RoomFixture& f) { f.room.JustStarted = 0; }, false},
      {"all switches of the sequence on", Condition::SwitchSeqComplete, {"Seq"},
       [](RoomFixture& f) {
         // Places 1 to 3 are filled and on. The three switches added after them are all off, so
         // counting any one of them would make the sequence incomplete.
         for (int32_t i = 1; i <= 3; ++i) Switch(f, i, true);
         Switch(f, 0, false);   // index 0 is passed over
         Switch(f, 25, false);  // and so is an index beyond the 24 flags
         // A negative index must be dropped as well, since as a place it would lie before the
         // first flag.
         Switch(f, -1, false);
       },
       true},
      {"a switch of the sequence off", Condition::SwitchSeqComplete, {"Seq"},
       [](RoomFixture& f) {
         Switch(f, 1, true);
         Switch(f, 2, false);
         Switch(f, 3, true);
       },
       false},
      {"a missing place in the sequence", Condition::SwitchSeqComplete, {"Seq"},
       [](RoomFixture& f) {
         // Nothing stands at place 2, and the switch at 3 shows that the sequence reaches that
         // far. A gap therefore counts like a switch that is off, whereas a sequence with no
         // switches at all is complete.
         Switch(f, 1, true);
         Switch(f, 3, true);
       },
       false},
      {"a sequence without switches", Condition::SwitchSeqComplete, {"Seq"}, [](RoomFixture&) {}, true},
      {"switched out of order", Condition::SwitchSeqFail, {"Seq"},
       [](RoomFixture& f) {
         // Place 3 is on while place 2 before it is still off, and that is what makes the order
         // wrong.
         Switch(f, 1, true);
         Switch(f, 2, false);
         Switch(f, 3, true);
       },
       true},
      {"switched in order so far", Condition::SwitchSeqFail, {"Seq"},
       [](RoomFixture& f) {
         // On, off, off: no switch that is on comes after one that is off, so the player may still
         // finish in order.
         Switch(f, 1, true);
         Switch(f, 2, false);
         Switch(f, 3, false);
       },
       false},
      {"the whole sequence in order", Condition::SwitchSeqFail, {"Seq"},
       [](RoomFixture& f) {
         // With every place on there is no skipped one left, so a completed sequence does not
         // count as failed too.
         for (int32_t i = 1; i <= 3; ++i) Switch(f, i, true);
       },
       false},
      {"enemy destroyed", Condition::EnemyDestroyed, {"E"},
       [](RoomFixture& f) { Named(f.AddObject(1, {10, 10, 0}), "E")->Health = 0.0f; }, true},
      {"enemy alive", Condition::EnemyDestroyed, {"E"}, [](RoomFixture& f) { Named(f.AddObject(1, {10, 10, 0}), "E"); },
       false},
      {"no such enemy", Condition::EnemyDestroyed, {"E"}, [](RoomFixture&) {}, false},
      {"a key pressed", Condition::AnyKeyPressed, {}, [](RoomFixture& f) { Press(f, true, kSpaceKey); }, true},
      {"a mouse button pressed", Condition::AnyKeyPressed, {}, [](RoomFixture& f) { Press(f, false, 1); }, true},
      {"a key held since the poll before", Condition::AnyKeyPressed, {},
       [](RoomFixture& f) {
         // Press polls once and the next line polls again with the key still down. The condition
         // wants a key that went down between the last two polls, so the held key does not count.
         Press(f, true, kSpaceKey);
         f.input.Poll();
       },
       false},
      {"gravity key down", Condition::GravityPressed, {},
       [](RoomFixture& f) {
         // The binding must be set in the setup, because NextCase empties both key texts before
         // each case.
         CopyText(f.resources.GravityKey, "SPACE");
         Press(f, true, kSpaceKey);
       },
       true},
      {"gravity on a mouse button", Condition::GravityPressed, {},
       [](RoomFixture& f) {
         // A binding can name a mouse button instead of a key: "LMB" goes with button 0 here and
         // "RMB" with button 1 below.
         CopyText(f.resources.GravityKey, "LMB");
         Press(f, false, 0);
       },
       true},
      {"gravity key up", Condition::GravityPressed, {},
       [](RoomFixture& f) {
         // Something is pressed, but not what is bound. The condition must follow the binding and
         // not accept just any input.
         CopyText(f.resources.GravityKey, "SPACE");
         Press(f, false, 0);
       },
       false},
      {"anti-gravity button down", Condition::AntiGravityPressed, {},
       [](RoomFixture& f) {
         CopyText(f.resources.AntiGravityKey, "RMB");
         Press(f, false, 1);
       },
       true},
      {"anti-gravity is not gravity", Condition::AntiGravityPressed, {},
       [](RoomFixture& f) {
         // Both bindings are set and the gravity key alone is down, so a mix-up of the two texts
         // would make this case hold.
         CopyText(f.resources.GravityKey, "SPACE");
         CopyText(f.resources.AntiGravityKey, "RMB");
         Press(f, true, kSpaceKey);
       },
       false},
      {"the other trigger finished", Condition::TriggerFinished, {"Other"},
       [](RoomFixture& f) { OtherTrigger(f, 1, 0); }, true},
      {"the other trigger still to finish", Condition::TriggerFinished, {"Other"},
       [](RoomFixture& f) { OtherTrigger(f, 0, 0); }, false},
      {"no trigger of the name", Condition::TriggerFinished, {"Other"}, [](RoomFixture&) {}, true},
      {"collided often enough", Condition::PlayerCollisionCountObject, {"O", 3},
       [](RoomFixture& f) { Named(f.AddObject(1, {10, 10, 0}), "O")->CollisionCount = 3; }, true},
      {"collided too seldom", Condition::PlayerCollisionCountObject, {"O", 3},
       [](RoomFixture& f) { Named(f.AddObject(1, {10, 10, 0}), "O")->CollisionCount = 2; }, false},
      {"no object to collide with", Condition::PlayerCollisionCountObject, {"O", 0}, [](RoomFixture&) {}, false},
      {"every wall of the name hit often enough", Condition::PlayerCollisionCountWall, {"W", 2},
       [](RoomFixture& f) {
         // Both walls reach the wanted 2, one exactly and one with 5, so the limit itself is
         // enough.
         Wall(f, "W", kWallStandard)->CollisionCount = 2;
         Wall(f, "W", kWallStandard)->CollisionCount = 5;
       },
       true},
      {"one wall of the name hit too seldom", Condition::PlayerCollisionCountWall, {"W", 2},
       [](RoomFixture& f) {
         // The count of 1 on one wall spoils the result although the other has its 2. With no wall
         // of the name nothing can spoil it and the condition holds, while the object counter
         // fails without an object even for a count of 0.
         Wall(f, "W", kWallStandard)->CollisionCount = 2;
         Wall(f, "W", kWallStandard)->CollisionCount = 1;
       },
       false},
      {"no wall of the name", Condition::PlayerCollisionCountWall, {"W", 2}, [](RoomFixture&) {}, true},
      {"the other trigger fired often enough", Condition::TriggerCount, {"Other", 2},
       [](RoomFixture& f) { OtherTrigger(f, 0, 2); }, true},
      {"the other trigger fired too seldom", Condition::TriggerCount, {"Other", 2},
       [](RoomFixture& f) { OtherTrigger(f, 0, 1); }, false},
      {"no trigger to count", Condition::TriggerCount, {"Other", 2}, [](RoomFixture&) {}, true},
  };
  return cases;
}

// The condition alone in a repeating trigger of a room made afresh: did it fire in one pass?
bool Fires(RoomFixture& f, const Case& c) {
  // The reset has to come before the setup, since it releases every element of the room and clears
  // the keys and the input.
  NextCase(f);
  c.setup(f);
  ZRTrigger* t = AddTrigger(f.room, "Probe", {When(c.kind, c.args)}, {});
  t->Repeat = 1;
  // The evaluation is called directly and not through a whole step, so nothing else in the room
  // can change the planted values, such as JustStarted or a wall's Age, before the condition reads
  // them.
  f.room.UpdateTriggers(&f.input, &f.queue, 0.01f);
  return t->FireCount == 1;
}

TEST(TriggerConditions, EveryKindHoldsInOneRoomAndNotInAnother) {
  RoomFixture f;
  // The codes of the kinds seen with each expected result, gathered so that the loop below can
  // find a kind without a row.
  std::set<int32_t> held, failed;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Fires(f, c), c.holds);
    (c.holds ? held : failed).insert(static_cast<int32_t>(c.kind));
  }
  for (const ZRTriggerKind& kind : ZRConditionKinds()) {
    SCOPED_TRACE(kind.Label);
    EXPECT_TRUE(held.count(kind.Code));
    // Code -1 is a condition without a kind. It holds in any room, so no failing case can be asked
    // of it.
    if (kind.Code != -1) {
      EXPECT_TRUE(failed.count(kind.Code));
    }
  }
}

TEST(TriggerConditions, BadParametersAndMissingInputFailAndAnUnknownKindHolds) {
  RoomFixture f;
  f.StartRoom();
  // The object exists and its 9 collisions would satisfy a small count, so the bad cases that name
  // "O" can fail through their parameters alone.
  Named(f.AddObject(1, {10, 10, 0}), "O")->CollisionCount = 9;
  struct Bad {
    const char* what;
    ZRTriggerCondition* condition;
  };
  // When builds the parameters of the kind's template, and NewParams(0) then leaves the condition
  // with none.
  auto without_params = [](Condition kind) {
    ZRTriggerCondition* c = When(kind);
    c->NewParams(0);
    return c;
  };
  ZRTriggerCondition* float_count = When(Condition::PlayerCollisionCountObject, {"O"});
  float_count->Params[1].SetUp(TavrelTriggerParam::kFloat);
  // TriggerFinished holds when no trigger has the name. A name of the wrong type must therefore be
  // refused before the search, or the fruitless search would count as a success.
  ZRTriggerCondition* int_name = When(Condition::TriggerFinished);
  int_name->Params[0].SetUp(TavrelTriggerParam::kInt);
  ZRTriggerCondition* short_action = When(Condition::ActionStateIs, {"O", "Done"});
  // NewParams replaces the whole list, so the object's name has to be set up and given again. The
  // action's name is then the one thing missing.
  short_action->NewParams(1);
  short_action->Params[0].SetUp(TavrelTriggerParam::kName, "Objects");
  short_action->Params[0].SetName("O");
  const Bad cases[] = {
      // Kinds that hold when their element is absent still need the name to look for.
      {"trigger finished without a name", without_params(Condition::TriggerFinished)},
      {"trigger count without a name", without_params(Condition::TriggerCount)},
      {"wall counts without a name", without_params(Condition::PlayerCollisionCountWall)},
      {"switch sequence without a name", without_params(Condition::SwitchSeqComplete)},
      {"a count of the wrong type", float_count},
      {"a name of the wrong type", int_name},
      {"an action without its name", short_action},
  };
  ZRTriggerCondition unknown;
  unknown.SetType(4242);
  EXPECT_TRUE(f.room.TestTriggerCondition(unknown, &f.input, true));  // a kind outside the table holds
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.what);
    EXPECT_FALSE(f.room.TestTriggerCondition(*b.condition, &f.input, true));
    // These conditions were not handed to a trigger, which would own them, so the test deletes
    // them itself.
    delete b.condition;
  }
  // Without input, no key is down.
  for (Condition kind : {Condition::AnyKeyPressed, Condition::GravityPressed, Condition::AntiGravityPressed}) {
    ZRTriggerCondition* c = When(kind);
    EXPECT_FALSE(f.room.TestTriggerCondition(*c, nullptr, true));
    delete c;
  }
}

TEST(TriggerConditions, ASequenceSoundsOnlyWhenNoConditionBeforeItFailed) {
  struct Run {
    const char* what;
    Condition sequence;
    bool complete;       // the switches all on, else 1 and 3 on, 2 off
    bool earlier_fails;  // a failing condition stands before it
    int32_t sound;
    int expected;
  };
  const Run runs[] = {
      {"complete", Condition::SwitchSeqComplete, true, false, 7, 1},
      {"complete behind a failure", Condition::SwitchSeqComplete, true, true, 7, 0},
      {"complete that does not hold", Condition::SwitchSeqComplete, false, false, 7, 0},
      {"out of order", Condition::SwitchSeqFail, false, false, 5, 1},
      {"out of order behind a failure", Condition::SwitchSeqFail, false, true, 5, 0},
  };
  RoomFixture f;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.what);
    NextCase(f);
    // A copy started in an earlier run may still be playing, so the test compares the count before
    // and after instead of expecting a fixed number.
    const int before = PlayingCopies(f, r.sound);
    Switch(f, 1, true);
    // When this one is off, the switches read on, off, on. That is both an incomplete sequence and
    // one switched out of order, so the same room serves both kinds.
    Switch(f, 2, r.complete);
    Switch(f, 3, true);
    std::vector<ZRTriggerCondition*> conditions;
    // No switch is called "Nowhere", so this condition fails in any of these rooms.
    if (r.earlier_fails) conditions.push_back(When(Condition::SwitchActive, {"Nowhere"}));
    conditions.push_back(When(r.sequence, {"Seq"}));
    conditions.push_back(When(Condition::SwitchActive, {"Nowhere"}));  // a failure after it changes nothing
    AddTrigger(f.room, "Sequence", conditions, {});
    // The last condition keeps the trigger from firing in every run. A sound heard here therefore
    // comes from testing the sequence condition and not from the trigger's reactions.
    f.room.UpdateTriggers(&f.input, &f.queue, 0.01f);
    EXPECT_EQ(PlayingCopies(f, r.sound) - before, r.expected);
  }
}

}  // namespace
