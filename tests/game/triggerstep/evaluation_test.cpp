// Trigger evaluation through the room's step: firing, the run of the reactions, "Wait
// Seconds", repeat and finish, triggers switched off and on in the middle of a wait, and the
// order of the commands a step posts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room/RoomFixture.h"
#include "TriggerScript.h"

namespace {

using namespace triggertest;
using zrtest::RoomFixture;
using Strings = std::vector<std::string>;

class EvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override { f.StartRoom(); }
  Strings Posted() const { return Commands(f.queue); }

  RoomFixture f;
};

TEST_F(EvaluationTest, ATriggerWithoutConditionsFiresOnceAndEndsFinished) {
  ZRTrigger* t = AddTrigger(f.room, "Once", {}, {Do(Reaction::OpenGate, {"Gate"})});
  f.Step();
  EXPECT_EQ(Posted(), (Strings{"Open Gate In Level|Gate"}));
  EXPECT_EQ(t->FireCount, 1);
  EXPECT_EQ(t->Active, 0);
  EXPECT_EQ(t->Finished, 1);
  EXPECT_EQ(t->Firing, 0);
  EXPECT_EQ(t->ResumePoint, nullptr);
  EXPECT_NE(f.StateText().find("trigger 'Once' active 0 firing 0 finished 1 fired 1"), std::string::npos);
  f.Step(5);
  EXPECT_EQ(Posted().size(), 1u);
  EXPECT_EQ(t->FireCount, 1);
}

TEST_F(EvaluationTest, ARepeatingTriggerFiresEveryStepItsConditionsHold) {
  ZRWall* sw = f.AddWall(0, 10, 10, 20, 10, kWallSwitchOn);
  CopyText(sw->Name, "Switch");
  ZRTrigger* t = AddTrigger(f.room, "Again", {When(Condition::SwitchActive, {"Switch"})},
                            {Do(Reaction::BreakWall, {"Wall"})});
  t->Repeat = 1;
  f.Step(3);
  EXPECT_EQ(t->FireCount, 3);
  EXPECT_EQ(t->Active, 1);
  EXPECT_EQ(t->Finished, 0);
  sw->Type = kWallSwitchOff;
  f.Step(3);
  EXPECT_EQ(t->FireCount, 3);
  EXPECT_EQ(Posted().size(), 3u);
}

TEST_F(EvaluationTest, AWaitOfTwoSecondsHoldsTheRunForAboutTwoHundredSteps) {
  ZRTrigger* t = AddTrigger(f.room, "Slow", {}, {Do(Reaction::WaitSeconds, {2.0}), Do(Reaction::OpenGate, {"Gate"})});
  f.Step();
  EXPECT_EQ(t->Firing, 1);
  EXPECT_EQ(t->ResumePoint, t->FirstReaction());
  int posted_at = -1;
  for (int i = 1; i < 260 && posted_at < 0; ++i) {
    f.Step();
    if (!Posted().empty()) posted_at = i;
  }
  EXPECT_GE(posted_at, 198);
  EXPECT_LE(posted_at, 201);
  EXPECT_EQ(Posted(), (Strings{"Open Gate In Level|Gate"}));
  EXPECT_EQ(t->FireCount, 2);  // the wait counts as a second firing
  EXPECT_EQ(t->Finished, 1);
  EXPECT_EQ(t->Active, 0);
}

TEST_F(EvaluationTest, AWaitOfZeroDoesNotStopTheRun) {
  ZRTrigger* t = AddTrigger(f.room, "Quick", {}, {Do(Reaction::WaitSeconds, {0.0}), Do(Reaction::OpenGate, {"Gate"})});
  f.Step();
  EXPECT_EQ(Posted(), (Strings{"Open Gate In Level|Gate"}));
  EXPECT_EQ(t->FireCount, 2);
  EXPECT_EQ(t->Elapsed, 0.0f);
  EXPECT_EQ(t->Finished, 1);
}

TEST_F(EvaluationTest, ATriggerSwitchedOffInAWaitResumesThereWithoutTestingItsConditionsAgain) {
  ZRWall* sw = f.AddWall(0, 10, 10, 20, 10, kWallSwitchOn);
  CopyText(sw->Name, "Switch");
  ZRTrigger* t = AddTrigger(f.room, "Paused", {When(Condition::SwitchActive, {"Switch"})},
                            {Do(Reaction::BlinkAvatarStart), Do(Reaction::WaitSeconds, {1.0}),
                             Do(Reaction::OpenGate, {"Gate"})});
  f.Step(50);
  const float elapsed = t->Elapsed;
  // What "Deactivate Trigger In Level" does; the switch goes off meanwhile.
  t->Active = 0;
  t->Finished = 1;
  sw->Type = kWallSwitchOff;
  f.avatar->Pulse = 0;
  f.Step(300);
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(t->Elapsed, elapsed);
  EXPECT_EQ(t->Firing, 1);
  // "Activate Trigger In Level": the run goes on at the wait, the reactions before it stay done.
  t->Active = 1;
  t->Finished = 0;
  f.Step(45);
  EXPECT_TRUE(Posted().empty());
  f.Step(10);
  EXPECT_EQ(Posted(), (Strings{"Open Gate In Level|Gate"}));
  EXPECT_EQ(f.avatar->Pulse, 0);
  EXPECT_EQ(t->FireCount, 2);
}

TEST_F(EvaluationTest, ATriggerThatDoesNotFireRunsNothingAndKeepsItsTime) {
  ZRTrigger* t = AddTrigger(f.room, "Never", {When(Condition::SwitchActive, {"Nowhere"})},
                            {Do(Reaction::OpenGate, {"Gate"})});
  f.Step(10);
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(t->FireCount, 0);
  EXPECT_EQ(t->Elapsed, 0.0f);
  EXPECT_EQ(t->Active, 1);
}

TEST_F(EvaluationTest, CommandsOfOneStepAreHandledNewestFirst) {
  // The room's list holds Second before First (each new trigger goes to the head).
  AddTrigger(f.room, "First", {}, {Do(Reaction::OpenGate, {"A"}), Do(Reaction::BreakWall, {"B"})});
  AddTrigger(f.room, "Second", {}, {Do(Reaction::ChangeRoomStart, {"C"})});
  f.Step();
  EXPECT_EQ(Posted(), (Strings{"Break Gate In Level|B", "Open Gate In Level|A", "Go To Room Start|C"}));
}

TEST_F(EvaluationTest, RoomStartHoldsInTheFirstStepOnly) {
  ZRTrigger* t = AddTrigger(f.room, "Hello", {When(Condition::RoomStart)}, {Do(Reaction::ZoomOut)});
  t->Repeat = 1;
  f.Step(5);
  EXPECT_EQ(t->FireCount, 1);
  EXPECT_EQ(f.room.CameraMode, 1);
}

TEST_F(EvaluationTest, ATriggerCanWaitForAnotherToFinish) {
  // Later waits for Sooner, which comes after it in the list: Later fires one step behind.
  ZRTrigger* sooner =
      AddTrigger(f.room, "Sooner", {}, {Do(Reaction::WaitSeconds, {0.05}), Do(Reaction::OpenGate, {"A"})});
  ZRTrigger* later = AddTrigger(f.room, "Later", {When(Condition::TriggerFinished, {"Sooner"})},
                                {Do(Reaction::OpenGate, {"B"})});
  for (int i = 0; i < 20 && !sooner->Finished; ++i) f.Step();
  ASSERT_EQ(Posted(), (Strings{"Open Gate In Level|A"}));
  EXPECT_EQ(later->FireCount, 0);
  f.Step();
  EXPECT_EQ(Posted(), (Strings{"Open Gate In Level|B", "Open Gate In Level|A"}));
}

TEST_F(EvaluationTest, AWaitWithoutItsSecondsDoesNotHoldTheRun) {
  ZRTriggerReaction* wait = Do(Reaction::WaitSeconds);
  wait->Params[0].SetUp(TavrelTriggerParam::kInt);  // seconds of the wrong type
  wait->Params[0].SetInt(5);
  ZRTrigger* t = AddTrigger(f.room, "Odd", {}, {wait, Do(Reaction::OpenGate, {"Gate"})});
  f.Step();
  EXPECT_EQ(Posted(), (Strings{"Open Gate In Level|Gate"}));
  EXPECT_EQ(t->FireCount, 1);
}

}  // namespace
