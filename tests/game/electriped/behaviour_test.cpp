// The electriped's behaviour: the hunt's strike, coil and charge, the coil and its arcs, the
// tail strike, the wander with its routes and bounds, the wall sensors, tearing, and the
// segments' life after the head's.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "ElectripedFixture.h"
#include "platform/random.h"

namespace {

using zrtest::ElectripedTest;

class ElectripedBehaviourTest : public ElectripedTest {
 protected:
  // Every object but the avatar back to its start, in list order as the room start does it.
  void ResetObjects() {
    for (ZRObject* o = f.room.Objects; o; o = o->Next)
      if (o != f.avatar.get()) o->Reset();
  }
  ZRObject* AddNavNode(Vec3 at) { return f.AddObject(ZRObject::kNavNodeTemplate, at); }
};

TEST_F(ElectripedBehaviourTest, TheHuntStrikesAtAnAvatarBehindNearTheTailUnlessTheAimPointStartsACoil) {
  // A short body: segment 0 at y 48.8, segment 13 at 42.95, the tail at 40.25.
  ZRElectriped* head = AddElectriped({50, 50, 0}, 0.2f);
  struct Case {
    Vec3 avatar;
    int flipped;  // a segment of the front body turned round, so no side is whole (-1: none)
    int32_t state;
    float timer;
  } cases[] = {
      {{50.5f, 44, 0}, 5, kTailStrike, 0.75f},  // behind, 6 from the head, 3.8 from the tail
      {{50.5f, 44, 0}, -1, kCoilRight, 1.4f},   // the same, but wholly right of the front body
      {{49.5f, 44, 0}, -1, kCoilLeft, 1.4f},
      {{50.5f, 56, 0}, 5, kHunt, 0.0f},         // ahead: no strike
  };
  Start({0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.avatar.x + 10 * c.flipped);
    ResetObjects();
    PlaceAvatar(c.avatar);
    head->ActionState = kHunt;
    head->Timer = 0.0f;
    head->StrikeCountdown = 6.0f;
    if (c.flipped >= 0) head->Segments[c.flipped]->Transform.Right = Vec3(-1, 0, 0);
    Behave(head);
    EXPECT_EQ(head->ActionState, c.state);
    EXPECT_FLOAT_EQ(head->Timer, c.timer);
  }
}

TEST_F(ElectripedBehaviourTest, OnlyATailThatSeesTheAvatarStrikes) {
  // A long body, the tail 21 behind the head: an avatar 14 behind the head is 7.5 from the
  // tail and beyond the front body's reach.
  ZRElectriped* head = AddElectriped({50, 50, 0});
  Start({50, 36, 0});
  head->ActionState = kHunt;
  head->StrikeCountdown = 6.0f;
  Behave(head);
  EXPECT_EQ(head->ActionState, kTailStrike);
  // A wall between the tail and the avatar: the head sees it, the tail does not.
  ResetObjects();
  f.AddWall(0, 45, 34, 55, 34);
  head->ActionState = kHunt;
  head->StrikeCountdown = 6.0f;
  Behave(head);
  EXPECT_EQ(head->ActionState, kHunt);
}

TEST_F(ElectripedBehaviourTest, TheAvatarAheadForThreeSecondsStartsAChargeThatEndsWhenItFallsBehindOrOutOfReach) {
  ZRElectriped* head = AddElectriped({50, 50, 0});
  Start({50, 60, 0});  // 10 ahead
  head->Timer = 0.0f;  // the first step leaves the wander at once
  Behave(head);
  ASSERT_EQ(head->ActionState, kHunt);
  EXPECT_EQ(head->ChargeTimer, 3.0f);
  for (int n = 0; n < 150; ++n) Behave(head);
  ASSERT_EQ(head->ActionState, kHunt);
  // Out of reach for one step: the count starts again.
  PlaceAvatar({50, 71, 0});
  Behave(head);
  EXPECT_EQ(head->ChargeTimer, 3.0f);
  PlaceAvatar({50, 60, 0});
  int steps = 0;
  while (head->ActionState == kHunt && steps < 1000) {
    Behave(head);
    ++steps;
  }
  EXPECT_NEAR(steps, 300, 1);
  ASSERT_EQ(head->ActionState, kCharge);
  EXPECT_EQ(head->ChargeTimer, 3.0f);
  EXPECT_TRUE(head->Timer == 1.0f || head->Timer == 2.0f || head->Timer == 3.0f) << head->Timer;

  // The charge burns; it ends out of reach, out of sight, or with the avatar no longer ahead.
  TavrelParticleGeneratorInstance* effects[2] = {head->Effects[0], head->Effects[1]};
  ASSERT_NE(effects[0], nullptr);
  ZRWall* wall = f.AddWall(0, 40, 55, 60, 55);
  struct Case {
    Vec3 avatar;
    bool wall;
    bool effects;
    int32_t state;
  } cases[] = {
      {{50, 60, 0}, false, true, kCharge},     // 10 ahead
      {{50, 76, 0}, false, true, kCharge},     // 26 ahead
      {{50, 78, 0}, false, true, kWander},     // 28: beyond 27
      {{50, 60, 0}, true, true, kWander},      // hidden
      {{60, 50.2f, 0}, false, true, kWander},  // beside: only 0.2 ahead
      {{60, 50.3f, 0}, false, true, kCharge},
      {{50, 60, 0}, false, false, kCharge},    // no flames attached: it charges all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.avatar.y + 100 * c.wall + 1000 * c.effects);
    ResetObjects();
    head->Effects[0] = c.effects ? effects[0] : nullptr;
    head->Effects[1] = c.effects ? effects[1] : nullptr;
    for (TavrelParticleGeneratorInstance* g : effects) g->EmitDone = 1;
    wall->FadeState = c.wall ? kFadeShown : kFadeHidden;
    PlaceAvatar(c.avatar);
    head->ActionState = kCharge;
    head->Timer = 2.0f;
    Behave(head);
    EXPECT_EQ(head->ActionState, c.state);
    for (TavrelParticleGeneratorInstance* g : effects) EXPECT_EQ(g->EmitDone, c.effects ? 0 : 1);
  }
  // Out of the charge the flames go out in the next step.
  head->Effects[0] = effects[0];
  effects[0]->EmitDone = 0;
  head->ActionState = kWander;
  Behave(head);
  EXPECT_EQ(effects[0]->EmitDone, 1);
}

TEST_F(ElectripedBehaviourTest, ACoilStiffensAndBendsTheBodyLightsArcsAcrossItAndEndsInAWander) {
  ZRElectriped* head = AddElectriped({50, 50, 0});
  Start({90, 90, 0});
  const float arc_colour[4] = {0.1f, 0.2f, 0.3f, 0.9f};
  std::copy(arc_colour, arc_colour + 4, f.resources.GraphicsColors[13]);
  for (int32_t state : {kCoilLeft, kCoilRight}) {
    SCOPED_TRACE(state);
    for (ZRLightning& b : f.resources.Lightning) b.Active = 0;
    head->ActionState = state;
    head->Timer = 0.5f;
    Behave(head);
    Behave(head);  // arcs already lit are not lit twice
    EXPECT_EQ(head->ActionState, state);
    EXPECT_EQ(head->SegmentStiffness[0], 1000.0f);
    for (int i = 1; i < 20; ++i) {
      EXPECT_EQ(head->SegmentStiffness[i], 500.0f) << i;
      EXPECT_EQ(head->JointAngle[i], state == kCoilLeft ? -10.0f : 10.0f) << i;
    }
    // The head has turned back toward its tail, straight behind it.
    EXPECT_NEAR(head->Transform.Up.y, -1.0f, 1e-5f);
    std::set<std::pair<ZRObject*, ZRObject*>> pairs;
    int lit = 0;
    for (const ZRLightning& b : f.resources.Lightning) {
      if (!b.Active) continue;
      ++lit;
      EXPECT_NE(b.EndObjectA, b.EndObjectB);
      EXPECT_TRUE(pairs.insert({b.EndObjectA, b.EndObjectB}).second) << "a pair lit twice";
      EXPECT_EQ(b.Kind, 1);
      EXPECT_EQ(b.Solid, 0);
      EXPECT_EQ(b.Color[0], 0.1f);
      EXPECT_EQ(b.Color[2], 0.3f);
      EXPECT_EQ(b.Color[3], 0.5f);
      EXPECT_EQ(b.Start, b.EndObjectA->Body.Position);
      EXPECT_NEAR(b.Length, Distance(b.Start, b.End) - 1.0f, 1e-4f);  // less A's diameter
      EXPECT_NEAR(b.Jitter, std::min(0.04f * b.Length, 1.0f), 1e-6f);
      EXPECT_NE(b.Light, nullptr);
    }
    EXPECT_GT(lit, 30);
    EXPECT_LE(lit, 40);
  }
  head->Timer = 0.0f;
  Behave(head);
  EXPECT_EQ(head->ActionState, kWander);
  EXPECT_GE(head->Timer, 5.0f);
  EXPECT_LE(head->Timer, 9.0f);
  for (int n = 0; n < 10; ++n) Behave(head);
  for (int i = 1; i < 20; ++i) EXPECT_EQ(head->SegmentStiffness[i], 500.0f) << "the body stays stiff";
}

TEST_F(ElectripedBehaviourTest, TheTailIsFlungAtTheAvatarAndTheStrikeEndsWhenItHitsOrItsTimeIsUp) {
  ZRElectriped* head = AddElectriped({50, 50, 0});
  Start({50, 36, 0});
  ZRObject* tail = head->Segments[19];
  head->ActionState = kTailStrike;
  head->Timer = 0.75f;
  Behave(head);
  EXPECT_EQ(head->ActionState, kTailStrike);
  // 5 x 550 x (7.45 - 1.39) toward the avatar, less what the links take of it.
  EXPECT_GT(tail->Body.Velocity.y, 5000.0f);
  EXPECT_NEAR(tail->Body.Velocity.x, 0.0f, 1e-3f);

  f.avatar->Spinning = 1;  // the tail touched it
  bool wandered = false, hunted = false;
  for (unsigned seed = 0; seed < 30; ++seed) {
    ResetObjects();
    head->ActionState = kTailStrike;
    head->Timer = 0.75f;
    platform::Srand(seed);
    Behave(head);
    if (head->ActionState == kHunt) {
      hunted = true;
      EXPECT_EQ(head->ChargeTimer, 15.0f);
    } else {
      wandered = true;
      EXPECT_EQ(head->ActionState, kWander);
    }
  }
  EXPECT_TRUE(wandered && hunted);

  f.avatar->Spinning = 0;
  head->ActionState = kTailStrike;
  head->Timer = 0.0f;
  Behave(head);
  EXPECT_EQ(head->ActionState, kWander);
}

TEST_F(ElectripedBehaviourTest, AStretchedBodyGivesUpOnlyWhenTheHeadsTimerHasRunOut) {
  ZRElectriped* head = AddElectriped({50, 50, 0});
  Start({50, 90, 0});  // 40 ahead: the hunt only swims toward it
  struct Case {
    int32_t state;
    float timer;
    bool stretched;
    int32_t expected;
  } cases[] = {
      {kHunt, 0.0f, true, kWander},
      {kHunt, 0.5f, true, kHunt},
      {kHunt, 0.0f, false, kHunt},
      {kCoilLeft, 1.0f, true, kCoilLeft},
      {kTailStrike, 0.5f, true, kTailStrike},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 10 + c.timer);
    ResetObjects();
    head->ActionState = c.state;
    head->Timer = c.timer;
    // Segment 10 six units aside of its place behind segment 9.
    if (c.stretched) head->Segments[10]->Body.Position += Vec3(6, 0, 0);
    Behave(head);
    EXPECT_EQ(head->ActionState, c.expected);
    if (c.expected == kWander) {
      EXPECT_GE(head->Timer, 5.0f);
    }
  }
}

TEST_F(ElectripedBehaviourTest, TheWanderAndTheHuntFollowRoutesAroundWallsAndTheWanderTurnsToTheHunt) {
  // A wall from (50, 0) to (50, 70); nodes above its end on either side.
  f.AddWall(0, 50, 0, 50, 70);
  AddNavNode({20, 80, 0});
  AddNavNode({80, 80, 0});
  ZRElectriped* head = AddElectriped({20, 50, 0});
  f.room.BuildNavigationGraph();
  Start({90, 10, 0});

  head->WanderTarget = Vec3(80, 50, 0);  // seen by a node, not by the head
  head->Timer = 5.0f;
  Behave(head);
  EXPECT_EQ(head->WanderTarget, Vec3(80, 50, 0));
  EXPECT_EQ(head->Waypoint, Vec3(20, 80, 0));
  EXPECT_EQ(head->ActionState, kWander);
  EXPECT_GT(head->Body.Velocity.y, 3.0f);  // 500 x dt along Up, less the chain's share

  head->Timer = 0.0f;
  Behave(head);
  EXPECT_EQ(head->ActionState, kHunt);
  EXPECT_EQ(head->ChargeTimer, 3.0f);
  EXPECT_EQ(head->StrikeCountdown, 6.0f);

  // The avatar behind the wall: the hunt heads for the route's first node.
  head->Waypoint = Vec3();
  PlaceAvatar({80, 50, 0});
  Behave(head);
  EXPECT_EQ(head->Waypoint, Vec3(20, 80, 0));

  // A target in sight is the waypoint; with the avatar within 15 a new one is drawn at once.
  ResetObjects();
  head->ActionState = kWander;
  head->Timer = 5.0f;
  head->WanderTarget = Vec3(20, 60, 0);
  PlaceAvatar({25, 50, 0});
  Behave(head);
  EXPECT_EQ(head->Waypoint, Vec3(20, 60, 0));
  EXPECT_NE(head->WanderTarget, Vec3(20, 60, 0));
  EXPECT_EQ(head->WanderTarget.x, std::floor(head->WanderTarget.x));
  EXPECT_LT(head->WanderTarget.x, 100.0f);
}

TEST_F(ElectripedBehaviourTest, TheWanderSearchIsBoundedAndARoomNarrowerThanOneDrawsAtItsOrigin) {
  ZRElectriped* head = AddElectriped({50, 50, 0});
  // The only node shut in a box: no target outside it is seen by a node.
  AddNavNode({5, 5, 0});
  f.AddWall(0, 3, 3, 7, 3);
  f.AddWall(0, 7, 3, 7, 7);
  f.AddWall(0, 7, 7, 3, 7);
  f.AddWall(0, 3, 7, 3, 3);
  f.room.BuildNavigationGraph();
  Start({90, 90, 0});
  head->WanderTarget = Vec3(60, 60, 0);
  head->Timer = 5.0f;
  platform::Srand(7);
  Behave(head);
  EXPECT_EQ(head->ActionState, kWander);
  EXPECT_NE(head->WanderTarget, Vec3(60, 60, 0));  // drawn again, a bounded number of times
  EXPECT_EQ(head->Waypoint, head->WanderTarget);

  // Without navigation nodes the target stays as it is.
  f.room.ClearNavigationGraph();
  head->WanderTarget = Vec3(33.5f, 12.25f, 0);
  Behave(head);
  EXPECT_EQ(head->WanderTarget, Vec3(33.5f, 12.25f, 0));

  // A room less than a unit across: every new wander draws its origin.
  f.room.CameraWidth = 0.5f;
  f.room.CameraHeight = 0.9f;
  head->ActionState = kCoilLeft;
  head->Timer = 0.0f;
  Behave(head);
  EXPECT_EQ(head->ActionState, kWander);
  EXPECT_EQ(head->WanderTarget, Vec3());
}

TEST_F(ElectripedBehaviourTest, WallsAheadTurnTheHeadAwayAndTheFirstStepIsNotThrownOffByTheRoomsCorner) {
  ZRElectriped* head = AddElectriped({50, 50, 0});
  // Sensors at (51.5, 51.5) and (48.5, 51.5): a wall at x 51 blocks the right one only.
  ZRWall* right = f.AddWall(0, 51, 50.5f, 51, 52);
  ZRWall* left = f.AddWall(0, 49, 50.5f, 49, 52);
  Start({90, 10, 0});
  struct Case {
    ZRWall* shown;
    float side;  // +1: turned left and pushed left
  } cases[] = {{right, 1.0f}, {left, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    ResetObjects();
    right->FadeState = left->FadeState = kFadeHidden;
    c.shown->FadeState = kFadeShown;
    head->ActionState = 0;  // a state that does nothing but the chain
    Behave(head);
    EXPECT_NEAR(head->Transform.Up.x, -c.side * std::sin(1.8f * kDegToRad), 1e-5f);
    EXPECT_LT(c.side * head->Body.Velocity.x, -5.0f);
    EXPECT_LT(head->Body.Velocity.y, -5.0f);
  }

  // A room walled round, its corner at the origin: the sensors of the start pose see no wall
  // (a line to the origin would touch the corner).
  right->FadeState = left->FadeState = kFadeHidden;
  f.AddWall(0, 0, 0, 100, 0);
  f.AddWall(0, 0, 0, 0, 100);
  ResetObjects();
  head->ActionState = 0;
  Behave(head);
  EXPECT_EQ(head->Body.Velocity, Vec3());
}

TEST_F(ElectripedBehaviourTest, AHeadWithoutItsBodyBehavesSafelyInEveryState) {
  auto* head = static_cast<ZRElectriped*>(f.AddObject(ZRElectriped::kHeadTemplate, {50, 50, 0}, kKindElectriped));
  Start({50, 40, 0});
  for (int32_t state : {0, kHunt, kWander, kCoilLeft, kCoilRight, kCharge, kTailStrike}) {
    SCOPED_TRACE(state);
    head->ActionState = state;
    head->Timer = 0.0f;
    Behave(head);
    head->Update(kDt);
    EXPECT_TRUE(std::isfinite(head->Body.Position.x));
  }
  EXPECT_EQ(head->ClassifyPoint(Vec3(50, 45, 0)), 0);
  EXPECT_EQ(LitBeams(), 0);
}

TEST_F(ElectripedBehaviourTest, SegmentsLiveWhileTheHeadBehavesAndDieWithinSixAndAHalfSecondsOfIt) {
  ZRElectriped* head = AddElectriped({30, 30, 0});
  Start({80, 80, 0});
  f.Step(300);  // three times the segments' first timer
  for (ZRObject* s : head->Segments) ASSERT_GT(s->Health, 0.0f);

  head->Health = 0.0f;  // cut down by the blade
  int first = -1, last = -1;
  for (int step = 1; step <= 700 && last < 0; ++step) {
    f.Step();
    int dead = 0;
    for (ZRObject* s : head->Segments) dead += s->Health <= 0.0f;
    if (dead > 0 && first < 0) first = step;
    if (dead == 20) last = step;
  }
  EXPECT_GE(first, 150);  // the last renewal gave each 1.5 to 6.5 seconds
  EXPECT_GT(last, 0);
  EXPECT_LE(last, 652);
  // They stay in the room's list, dead and dealt with.
  int listed = 0;
  for (ZRObject* o = f.room.Objects; o; o = o->Next) {
    if (!ZRElectriped::IsSegment(*o)) continue;
    ++listed;
    EXPECT_EQ(o->Health, 0.0f);
    EXPECT_EQ(o->Dead, 0);
  }
  EXPECT_EQ(listed, 20);
}

}  // namespace
