// An electriped at play in a walled room with a navigation graph, stepped as the game steps
// the room, at the masses the template loader gives its radii (radius cubed x 0.6 x the mass
// multiplier) with a multiplier of 100.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "objects/ZRElectriped.h"
#include "support/room/RoomFixture.h"

namespace {

struct PlayResult {
  uint64_t digest = 0;
  bool finite = true;
  float longest_link = 0.0f;  // the farthest any body got from its neighbour toward the head
  float jitter = 0.0f;        // a middle segment's mean change of velocity per step
  std::set<int32_t> states;
};

float LoadedMass(float radius) { return radius * radius * radius * 0.6f * 100.0f; }

// The data's electriped (head radius 1.2, segments 1, tail 0.9) in a 100 x 100 room split by
// a wall, hunting a still avatar on the other side.
PlayResult Play(int steps) {
  zrtest::RoomFixture f;
  const float radii[3] = {1.2f, 1.0f, 0.9f};
  for (int i = 0; i < 3; ++i) {
    f.templates[31 + i].Radius = radii[i];
    f.templates[31 + i].Mass = LoadedMass(radii[i]);
  }
  f.templates[31].MaxHP = 100;
  constexpr int32_t kStretched = 31;  // a wall definition that spans the wall's whole length
  f.AddWall(kStretched, 0, 0, 0, 100);
  f.AddWall(kStretched, 0, 100, 100, 100);
  f.AddWall(kStretched, 100, 100, 100, 0);
  f.AddWall(kStretched, 100, 0, 0, 0);
  f.AddWall(kStretched, 50, 20, 50, 80);
  for (Vec3 p : {Vec3(25, 10, 0), Vec3(25, 90, 0), Vec3(75, 10, 0), Vec3(75, 90, 0), Vec3(25, 50, 0), Vec3(75, 50, 0)})
    f.AddObject(ZRObject::kNavNodeTemplate, p);
  auto* head = static_cast<ZRElectriped*>(f.AddObject(ZRElectriped::kHeadTemplate, {20, 50, 0}, kKindElectriped));
  head->CreateSegments(f.room.Objects);
  f.room.BuildNavigationGraph();
  f.StartRoom({80, 80, 0});

  PlayResult r;
  Vec3 previous_velocity = head->Segments[10]->Body.Velocity;
  for (int s = 0; s < steps; ++s) {
    f.Step();
    r.states.insert(head->ActionState);
    const ZRObject* ahead = head;
    for (const ZRObject* segment : head->Segments) {
      const float d = Distance(segment->Body.Position, ahead->Body.Position);
      r.finite = r.finite && std::isfinite(d);
      r.longest_link = std::max(r.longest_link, d);
      ahead = segment;
    }
    const Vec3 v = head->Segments[10]->Body.Velocity;
    r.jitter += Length(v - previous_velocity) / static_cast<float>(steps);
    previous_velocity = v;
  }
  r.digest = f.Digest();
  return r;
}

TEST(ElectripedPlay, TheBodyHoldsTogetherMovesSmoothlyAndTheRunReplaysExactly) {
  const PlayResult a = Play(3000);
  EXPECT_TRUE(a.finite);
  // A chain that has come apart leaves its links far beyond their length; one whose springs
  // overshoot shakes its segments by hundreds of units a second from step to step.
  EXPECT_LT(a.longest_link, 12.0f);
  EXPECT_LT(a.jitter, 30.0f);
  // It wanders, hunts and does something about the avatar within half a minute.
  EXPECT_TRUE(a.states.count(81) && a.states.count(100)) << a.states.size();
  EXPECT_GE(a.states.size(), 3u);
  const PlayResult b = Play(3000);
  EXPECT_EQ(a.digest, b.digest);
}

}  // namespace
