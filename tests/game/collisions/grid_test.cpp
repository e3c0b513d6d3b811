// The collision pass's grids: the grid answers every sphere the exact overlap test finds
// touching, rounding and damaged values included; and a room played with the grids gives the
// same state, step by step and bit for bit, as the same room played testing every pair and
// every wall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "math/TavrelPhysicsBody.h"
#include "room/ZRBroadPhase.h"
#include "room/ZRRoomContacts.h"
#include "room/ZRWallDef.h"
#include "support/room/RoomFixture.h"

namespace {

using Sphere = ZRBroadPhase::Sphere;
using zrtest::RoomFixture;

// The tests' own generator, so that the game's stays as each room leaves it.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Uniform(float low, float high) { return low + (high - low) * static_cast<float>(Next() % 1000001u) / 1e6f; }
  int32_t Pick(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }
  template <class T, size_t N>
  T Of(const T (&values)[N]) { return values[Pick(static_cast<int32_t>(N))]; }

 private:
  uint32_t state_;
};

TavrelPhysicsBody Body(const Vec3& at, float radius) {
  TavrelPhysicsBody b;
  b.Position = at;
  b.Radius = radius;
  return b;
}

// Every pair the exact test finds touching is answered, in ascending order, each once, also
// after items have moved.
void ExpectAnswersEveryTouch(const std::vector<TavrelPhysicsBody>& bodies, ZRBroadPhase& grid) {
  std::vector<int32_t> near;
  const int32_t n = static_cast<int32_t>(bodies.size());
  for (int32_t i = 0; i < n; ++i) {
    grid.Query(Sphere::Of(bodies[i].Position, bodies[i].Radius), i, &near);
    for (size_t k = 1; k < near.size(); ++k) {
      ASSERT_LT(near[k - 1], near[k]);
    }
    if (!near.empty()) {
      ASSERT_GT(near.front(), i);
    }
    size_t k = 0;
    for (int32_t j = i + 1; j < n; ++j) {
      while (k < near.size() && near[k] < j) ++k;
      if (bodies[i].Overlaps(bodies[j])) {
        ASSERT_TRUE(k < near.size() && near[k] == j) << "item " << j << " touches " << i << " unanswered";
      }
    }
  }
}

std::vector<Sphere> SpheresOf(const std::vector<TavrelPhysicsBody>& bodies) {
  std::vector<Sphere> spheres;
  for (const TavrelPhysicsBody& b : bodies) spheres.push_back(Sphere::Of(b.Position, b.Radius));
  return spheres;
}

TEST(ContactGrid, AnswersEverySphereTheOverlapTestFindsTouching) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float spread, radius_low, radius_high;  // positions within +-spread, radii within the range
    Vec3 offset;
  };
  const Case cases[] = {
      {"a room of objects", 60.0f, 0.2f, 3.0f, {50, 50, 0}},
      {"a crowd", 4.0f, 0.5f, 1.5f, {0, 0, 0}},
      {"far from the origin", 50.0f, 0.5f, 2.0f, {3e6f, -2e6f, 0}},
      {"tiny spheres", 1e-3f, 1e-6f, 1e-4f, {1, 1, 0}},
      {"the smallest floats", 1e-40f, 1e-42f, 1e-41f, {0, 0, 0}},
      {"mixed sizes", 100.0f, 0.01f, 40.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dice dice(7);
    std::vector<TavrelPhysicsBody> bodies;
    for (int i = 0; i < 300; ++i) {
      const Vec3 at = c.offset + Vec3(dice.Uniform(-c.spread, c.spread), dice.Uniform(-c.spread, c.spread),
                                      dice.Uniform(-1.0f, 1.0f) * c.spread * 0.1f);
      bodies.push_back(Body(at, dice.Uniform(c.radius_low, c.radius_high)));
      // Every few spheres, one that touches the last exactly at the test's rounding edge.
      if (i % 5 == 4) {
        const TavrelPhysicsBody& last = bodies.back();
        const float r = dice.Uniform(c.radius_low, c.radius_high);
        const float angle = dice.Uniform(0.0f, 6.2831f);
        Vec3 far = last.Position + Vec3(std::cos(angle), std::sin(angle), 0.0f) * ((last.Radius + r) * 1.0000005f);
        TavrelPhysicsBody edge = Body(far, r);
        for (int step = 0; step < 40 && !edge.Overlaps(last); ++step)
          edge.Position = last.Position + (edge.Position - last.Position) * 0.9999999f;
        bodies.push_back(edge);
      }
    }
    // Bodies the grid cannot place: damaged, huge or without size.
    bodies.push_back(Body({kNan, 50, 0}, 1.0f));
    bodies.push_back(Body({50, kInf, 0}, 1.0f));
    bodies.push_back(Body({50, 50, 0}, kNan));
    bodies.push_back(Body({50, 50, 0}, 3e7f));
    bodies.push_back(Body({-4e30f, 2e30f, 0}, 1e30f));
    bodies.push_back(Body({50, 50, 0}, 0.0f));
    bodies.push_back(Body({1e38f, 1e38f, 0}, 1.0f));

    ZRBroadPhase grid;
    grid.Build(SpheresOf(bodies), true);
    ExpectAnswersEveryTouch(bodies, grid);
    // Half of them move, some far, some onto others, some out of reach of the grid.
    for (size_t i = 0; i < bodies.size(); i += 2) {
      TavrelPhysicsBody& b = bodies[i];
      b.Position = i % 6 == 0 ? bodies[(i * 7 + 3) % bodies.size()].Position
                              : b.Position + Vec3(dice.Uniform(-1, 1), dice.Uniform(-1, 1), 0) * (c.spread * 2.0f);
      if (i % 10 == 0) b.Radius *= 3.0f;
      grid.Update(static_cast<int32_t>(i), Sphere::Of(b.Position, b.Radius));
    }
    ExpectAnswersEveryTouch(bodies, grid);
  }
}

TEST(ContactGrid, SwitchedOffAnswersEveryLaterItem) {
  ZRBroadPhase grid;
  grid.Build(std::vector<Sphere>(5, Sphere{1000, 1000, 1}), false);
  std::vector<int32_t> near;
  grid.Query(Sphere{0, 0, 1}, 1, &near);
  EXPECT_EQ(near, (std::vector<int32_t>{2, 3, 4}));
}

// A wall's bounce can carry an object into the reach of a later wall it did not reach before:
// the pass asks its grid again, as a walk over every wall would meet that wall.
TEST(ContactGrid, AWallBounceIntoALaterWallsReachMeetsThatWall) {
  Vec3 ends[2];
  for (bool grids : {true, false}) {
    zr_contacts::UseContactGrids(grids);
    RoomFixture f;
    f.wall_defs[40].Lines.clear();
    f.wall_defs[40].Spheres = {zrtest::WallDefTable::Sphere(0, 0, 1.5f, 1)};
    f.AddWall(40, 49, 53, 51, 53);  // a post just above, later in the list
    f.AddWall(0, 45, 50, 55, 50);   // the wall the object sinks into
    f.StartRoom({10, 10, 0});
    ZRObject* o = f.AddObject(1, {50, 50.1f, 0});
    o->Body.PreviousPosition = {50, 51, 0};
    o->Body.Velocity = {0, -10, 0};
    f.room.CollideObjects(&f.input, &f.queue);
    ends[grids] = o->Body.Velocity;
    zr_contacts::UseContactGrids(true);
  }
  EXPECT_LT(ends[false].y, 1.0f);  // the wall sent it up at 8, the post stopped it
  EXPECT_EQ(ends[true].x, ends[false].x);
  EXPECT_EQ(ends[true].y, ends[false].y);
}

// A room of every kind of contact: the avatar pulling, masses, guys, barriers, bumpers, stars
// with star gates that renumber their digits in the middle of the pass, pickups, grabbers,
// objects that change size, fixed ones and odd sizes; walls of many definitions and types,
// shown, fading and hidden, across and along each other.
void BuildRandomRoom(RoomFixture& f, uint32_t seed) {
  Dice dice(seed);
  for (int32_t t = 0; t < RoomFixture::kTemplateCount; ++t) {
    f.templates[t].Radius = dice.Uniform(0.4f, 2.5f);
    f.templates[t].Mass = dice.Uniform(0.5f, 5.0f);
  }
  f.UseArea(6 + dice.Pick(6));
  // Half the definitions make the player's touch count (switches flip, walls break), and some
  // of those are passages, not solid.
  for (int32_t k = 0; k < 30; k += 2) {
    for (ZRWallCollisionLine& l : f.wall_defs[k].Lines) l.Action = 1;
    f.wall_defs[k].Spheres[0].Action = 1;
    if (k % 4 == 0) f.wall_defs[k].Lines[0].Solid = 0;
  }
  const int32_t kinds_of_walls[] = {kWallStandard, kWallStandard, kWallOpenGate, kWallSwitchOn, kWallSwitchOff,
                                    kWallSwitchNoReset, kWallDestructible, kWallSpiked, kWallSteamOff,
                                    kWallBarredGate, kWallStarGate};
  const int32_t fades[] = {kFadeShown, kFadeShown, kFadeShown, kFadeIn, kFadeOut, kFadeHidden};
  const int walls = 30 + dice.Pick(60);
  for (int i = 0; i < walls; ++i) {
    const float x = dice.Uniform(5, 95), y = dice.Uniform(5, 95);
    const float length = i % 7 == 0 ? dice.Uniform(20, 80) : 10.0f;
    const float angle = i % 3 == 0 ? 0.0f : dice.Uniform(0, 6.2831f);
    const int32_t def = i % 7 == 0 ? ZRWallDef::kStretchedWall : i % 11 == 0 ? ZRWallDef::kBeamWall : dice.Pick(30);
    ZRWall* w = f.AddWall(def, x, y, x + length * std::cos(angle), y + length * std::sin(angle), dice.Of(kinds_of_walls));
    w->FadeState = dice.Of(fades);
    w->HitBlink = dice.Pick(4) == 0;
  }
  struct Kind {
    int32_t template_index, kind;
  };
  const Kind kinds[] = {{1, kKindObject},    {4, kKindObject},     {14, kKindObject},  {55, kKindObject},
                        {34, kKindObject},   {7, kKindGuy},        {7, kKindGuy},      {3, kKindObject},
                        {24, kKindObject},   {112, kKindObject},   {116, kKindObject}, {116, kKindObject},
                        {142, kKindObject},  {143, kKindObject},   {140, kKindObject}, {150, kKindObject},
                        {17, kKindObject},   {18, kKindObject},    {31, kKindObject},  {48, kKindTriShatter},
                        {118, kKindObject},  {54, kKindObject},    {13, kKindObject},  {23, kKindObject},
                        {120, kKindBarrier}, {121, kKindBarrier},  {123, kKindObject}, {149, kKindObject},
                        {10, kKindObject},   {95, kKindObject},    {6, kKindObject},   {78, kKindObject}};
  const int objects = 60 + dice.Pick(100);
  for (int i = 0; i < objects; ++i) {
    const Kind k = dice.Of(kinds);
    ZRObject* o = f.AddObject(k.template_index, {dice.Uniform(2, 98), dice.Uniform(2, 98), 0.0f}, k.kind);
    o->Body.Velocity = Vec3(dice.Uniform(-30, 30), dice.Uniform(-30, 30), 0.0f);
    if (i % 13 == 0) o->Body.Fixed = 1;
    if (i % 17 == 0) o->Body.Radius = dice.Uniform(6, 12);
    if (i % 29 == 0) o->Body.Radius = 0.0f;
    if (i % 31 == 0) o->Body.Position.z = dice.Uniform(-3, 3);
    if (i % 19 == 0) o->FadeState = kFadeIn;
  }
  f.StartRoom({50.0f, 50.0f, 0.0f});
  // The pull held, then let go, then held again; a push now and then.
  f.ButtonAt(0, 0, true);
  f.ButtonAt(150, 0, false);
  f.ButtonAt(190, 0, true);
  f.ButtonAt(60, 1, true);
  f.ButtonAt(75, 1, false);
}

struct Playing {
  std::vector<uint64_t> digests;
  std::string last_state;
  int32_t star_gate_digits = 0, wall_touches = 0;
};

Playing Play(uint32_t seed, bool grids, int steps) {
  zr_contacts::UseContactGrids(grids);
  RoomFixture f(/*silent=*/true);
  BuildRandomRoom(f, seed);
  Playing run;
  for (int i = 0; i < steps; ++i) {
    f.Step();
    run.digests.push_back(f.Digest());
  }
  run.last_state = f.StateText();
  for (const ZRObject* o = f.room.Objects; o; o = o->Next) run.star_gate_digits += o->TemplateIndex >= 129;
  for (const ZRWall* w = f.room.Walls; w; w = w->Next) run.wall_touches += w->CollisionCount;
  zr_contacts::UseContactGrids(true);
  return run;
}

TEST(ContactGrid, RoomsPlayTheSameWithAndWithoutTheGrids) {
  constexpr int kSteps = 250;
  int32_t digits = 0, touches = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("room " + std::to_string(seed));
    const Playing pruned = Play(seed, true, kSteps);
    const Playing full = Play(seed, false, kSteps);
    for (int i = 0; i < kSteps; ++i)
      ASSERT_EQ(pruned.digests[i], full.digests[i]) << "first difference at step " << i;
    EXPECT_EQ(pruned.last_state, full.last_state);
    digits += full.star_gate_digits;
    touches += full.wall_touches;
  }
  // The rooms did collect stars under star gates, and the avatar did touch walls.
  EXPECT_GT(digits, 0);
  EXPECT_GT(touches, 0);
}

}  // namespace
