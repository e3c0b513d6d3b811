// Wall setup from the type and definition, and the per-step update: fades, the hit blink,
// the barred gate's timeline and the gate light.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/ZRGameResources.h"
#include "mesh/TavrelMesh.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRWall.h"
#include "support/ScopedMeshList.h"
#include "WallFixtures.h"

namespace {

using zrtest::MakeWall;

TEST(WallSetup, ShapeWordsByType) {
  zrtest::WallDefTable defs;
  struct Case {
    int32_t type;
    int32_t solid, barred, charged;
  } cases[] = {
      {kWallStandard, 1, 0, 0},    {kWallOpenGate, 0, 0, 0},    {kWallGateOpen, 0, 0, 0},
      {kWallBarredGate, 1, 1, 0},  {kWallChargedGate, 1, 0, 1}, {kWallStarGate, 1, 0, 0},
      {kWallGate6, 0, 0, 0},       {kWallDestructible, 1, 0, 0}, {kWallBroken, 0, 0, 0},
      {kWallSwitchOff, 1, 0, 0},   {kWallSteamOn, 1, 0, 0},      {kWallSpiked, 1, 0, 0},
      {kWallEmpty, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto w = MakeWall(0, 0, 0, 10, 0, c.type);
    EXPECT_EQ(w->ShapeSets[ZRWall::kSetSolid], c.solid);
    EXPECT_EQ(w->ShapeSets[ZRWall::kSetBarred], c.barred);
    EXPECT_EQ(w->ShapeSets[ZRWall::kSetCharged], c.charged);
    EXPECT_EQ(w->Age, c.type == kWallBroken || c.type == kWallSteamOn ? 1000.0f : 0.0f);
    EXPECT_EQ(w->GateState, c.type == kWallBarredGate ? kGateClosing : 0);
  }
  // A gate that changes type is set up again: the open gate becomes solid once closed.
  auto w = MakeWall(0, 0, 0, 10, 0, kWallOpenGate);
  w->Type = kWallChargedGate;
  w->Setup();
  EXPECT_EQ(w->ShapeSets[ZRWall::kSetSolid], 1);
  EXPECT_EQ(w->ShapeSets[ZRWall::kSetCharged], 1);
}

TEST(WallSetup, BarredGateStartsClosingUnlessClosingOrClosed) {
  zrtest::WallDefTable defs;
  struct Case {
    int32_t state;
    float timer;
    int32_t state_after;
    float timer_after;
  } cases[] = {
      {0, 0.0f, kGateClosing, 1.0f},
      {kGateOpening, 0.5f, kGateClosing, 1.0f},
      {kGateClosing, 0.3f, kGateClosing, 0.3f},
      {kGateClosed, -2.0f, kGateClosed, -2.0f},
  };
  for (const Case& c : cases) {
    auto w = MakeWall(0, 0, 0, 10, 0);
    w->Type = kWallBarredGate;
    w->GateState = c.state;
    w->Timer = c.timer;
    w->Setup();
    EXPECT_EQ(w->GateState, c.state_after) << c.state;
    EXPECT_EQ(w->Timer, c.timer_after) << c.state;
  }
}

TEST(WallSetup, DefinitionMeshNormalAndBounds) {
  zrtest::WallDefTable defs;
  zrtest::ScopedMeshList meshes({"WALL3.TVM", "wall4.tvm", "Wall3.tvm", "other.tvm"});
  // A wall from (0, 0) up to (0, 10): its normal points to +x.
  auto w = MakeWall(3, 0, 0, 0, 10);
  EXPECT_EQ(w->Def, &defs[3]);
  EXPECT_EQ(w->Mesh, meshes.Get("Wall3.tvm"));  // the last match, ignoring case
  EXPECT_FLOAT_EQ(w->Normal[0], 1.0f);
  EXPECT_FLOAT_EQ(w->Normal[1], 0.0f);
  Vec3 c, d;
  w->GetCenter(&c);
  w->GetDirection(&d);
  EXPECT_EQ(c.y, 5.0f);
  EXPECT_FLOAT_EQ(d.y, 1.0f);
  // Bounds: the farthest shape is a sphere at 5 with radius 0.5.
  EXPECT_FLOAT_EQ(w->Body.Radius, 5.5f);
  EXPECT_EQ(w->Body.Position.y, 5.0f);
  EXPECT_EQ(w->Length, 0.0f);  // only stretched walls keep their length

  // A stretched wall scales its shapes by its length: 20 units long, sphere at 0.5 x 20 + 0.01.
  auto s = MakeWall(31, 0, 0, 12, 16);
  EXPECT_FLOAT_EQ(s->Length, 20.0f);
  EXPECT_FLOAT_EQ(s->Body.Radius, 10.01f);
  EXPECT_EQ(s->Mesh, nullptr);  // no mesh of that name: none, and nothing breaks
  Vec3 end = s->PlaceShapePoint(0.5f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(end.x, 12.0f);
  EXPECT_FLOAT_EQ(end.y, 16.0f);
}

TEST(WallSetup, BarredGateTakesTheBarOfTemplate57) {
  zrtest::WallDefTable defs;
  zrtest::ScopedMeshList meshes({"gatebar.tvm", "GateBar.tvm"});
  std::vector<ZRObjectTemplate> templates(58);
  std::strcpy(templates[57].Mesh, "GATEBAR.TVM");
  SetObjectTemplates(templates.data(), 58);
  auto gate = MakeWall(0, 0, 0, 10, 0, kWallBarredGate);
  auto plain = MakeWall(0, 0, 0, 10, 0);
  SetObjectTemplates(nullptr, 0);
  EXPECT_EQ(gate->BarMesh, meshes.Get("gatebar.tvm"));  // the first match, ignoring case
  EXPECT_EQ(plain->BarMesh, nullptr);
  // Without a template 57 there is no bar, and the gate still draws.
  auto bare = MakeWall(0, 0, 0, 10, 0, kWallBarredGate);
  EXPECT_EQ(bare->BarMesh, nullptr);
  bare->Draw(nullptr, nullptr, nullptr);
}

TEST(WallSetup, ShapesOutsideTheSetWordsAreNeverInForce) {
  zrtest::WallDefTable defs;
  auto w = MakeWall(0, 0, 0, 10, 0);
  for (int32_t set : {-1, 15, 1000}) EXPECT_FALSE(w->ShapeInForce(set)) << set;
  EXPECT_TRUE(w->ShapeInForce(14));
  w->ShapeSets[14] = 0;
  EXPECT_FALSE(w->ShapeInForce(14));
  // A definition whose shapes name bad sets still sets up, joins and collects.
  defs[0].Lines[0].Set = 99;
  defs[0].Spheres[0].Set = -4;
  auto bad = MakeWall(0, 0, 0, 10, 0, kWallBarredGate);
  std::vector<ZRWall::PlacedLine> lines;
  std::vector<ZRWall::PlacedPoint> points;
  EXPECT_TRUE(bad->CollectCollisionShapes(nullptr, &lines, &points));
  EXPECT_EQ(lines.size(), 1u);   // the barred line; the solid line's set 99 is out
  EXPECT_EQ(points.size(), 2u);  // spheres 11 and 12; set -4 is out
}

TEST(WallUpdate, FadesAndJoinWords) {
  zrtest::WallDefTable defs;
  auto w = MakeWall(0, 0, 0, 10, 0);
  w->FadeState = kFadeOut;
  w->Timer = 0.5f;
  w->Update(0.25f);
  EXPECT_FLOAT_EQ(w->Alpha, 0.25f);
  EXPECT_EQ(w->Alpha255, 255.0f);  // a fading-out wall keeps its sound level until hidden
  w->Update(0.5f);
  EXPECT_EQ(w->FadeState, kFadeHidden);
  EXPECT_EQ(w->Alpha, 0.0f);
  EXPECT_EQ(w->Alpha255, 0.0f);

  // Hidden: join words waiting at 2 come back (1); shown: words waiting at 3 go (0).
  w->ShapeSets[10] = 2;
  w->ShapeSets[12] = 3;
  w->ShapeSets[9] = 2;  // not a join word
  w->Update(0.01f);
  EXPECT_EQ(w->ShapeSets[10], 1);
  EXPECT_EQ(w->ShapeSets[12], 3);
  EXPECT_EQ(w->ShapeSets[9], 2);

  w->FadeState = kFadeIn;
  w->Timer = 1.0f;
  w->Update(0.25f);
  EXPECT_FLOAT_EQ(w->Alpha, 0.25f);
  EXPECT_FLOAT_EQ(w->Alpha255, 0.25f * 255.0f);
  EXPECT_EQ(w->ShapeSets[12], 3);  // still fading in
  w->Update(1.0f);
  EXPECT_EQ(w->FadeState, kFadeShown);
  EXPECT_EQ(w->Alpha, 1.0f);
  w->Update(0.01f);
  EXPECT_EQ(w->ShapeSets[12], 0);

  // A shown wall keeps an alpha that something else set.
  w->Alpha = 0.4f;
  w->Alpha255 = 0.0f;
  w->Update(0.01f);
  EXPECT_EQ(w->Alpha, 0.4f);
  EXPECT_EQ(w->Alpha255, 255.0f);
}

TEST(WallUpdate, HitBlinkFallsToZeroAndStops) {
  zrtest::WallDefTable defs;
  auto w = MakeWall(0, 0, 0, 10, 0);
  w->HitBlink = 1;
  w->Alpha = 0.12f;
  w->Update(0.01f);
  EXPECT_NEAR(w->Alpha, 0.07f, 1e-6f);
  w->Update(0.1f);
  EXPECT_EQ(w->Alpha, 0.0f);
}

TEST(WallUpdate, StepBookkeeping) {
  zrtest::WallDefTable defs;
  auto w = MakeWall(0, 2, 4, 12, 4);
  w->AgeRunning = 1;
  w->Timer = 1.0f;
  w->Update(0.01f);
  EXPECT_FLOAT_EQ(w->Timer, 0.99f);
  EXPECT_EQ(w->Center[0], 7.0f);
  EXPECT_EQ(w->Center[1], 4.0f);
  EXPECT_EQ(w->Transform.Position.x, 7.0f);
  EXPECT_FLOAT_EQ(w->PulsePhase, 0.3f);
  EXPECT_FLOAT_EQ(w->Age, 0.01f);
}

// The bar's opacity after each step of `dt` from a state and timer.
std::vector<float> BarTimeline(int32_t state, float timer, float bar, float dt, int steps, ZRWall** out_wall,
                               std::unique_ptr<ZRWall>* keep) {
  *keep = MakeWall(0, 0, 0, 10, 0, kWallBarredGate);
  ZRWall* w = keep->get();
  w->GateState = state;
  w->Timer = timer;
  w->BarAlpha = bar;
  std::vector<float> out;
  for (int i = 0; i < steps; ++i) {
    w->Update(dt);
    out.push_back(w->BarAlpha);
  }
  *out_wall = w;
  return out;
}

TEST(BarredGate, OpeningShowsTheBarUntilTheLastSecondThenBecomesAnOpenGate) {
  zrtest::WallDefTable defs;
  std::unique_ptr<ZRWall> keep;
  ZRWall* w = nullptr;
  std::vector<float> bar = BarTimeline(kGateOpening, 2.0f, 1.0f, 0.25f, 9, &w, &keep);
  std::vector<float> expected = {1, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0};
  for (size_t i = 0; i < bar.size(); ++i) EXPECT_FLOAT_EQ(bar[i], expected[i]) << i;
  // At exactly 0 the gate opened (Timer <= 0): an open gate, passable, bar gone.
  EXPECT_EQ(w->Type, kWallOpenGate);
  EXPECT_EQ(w->ShapeSets[ZRWall::kSetSolid], 0);
  EXPECT_EQ(w->ShapeSets[ZRWall::kSetBarred], 0);

  // A step past zero never leaves the bar below 0.
  bar = BarTimeline(kGateOpening, 0.05f, 1.0f, 0.1f, 1, &w, &keep);
  EXPECT_EQ(bar[0], 0.0f);
  EXPECT_EQ(w->Type, kWallOpenGate);
}

TEST(BarredGate, ClosingRaisesTheBarThenCloses) {
  zrtest::WallDefTable defs;
  std::unique_ptr<ZRWall> keep;
  ZRWall* w = nullptr;
  std::vector<float> bar = BarTimeline(kGateClosing, 1.0f, 0.0f, 0.25f, 4, &w, &keep);
  EXPECT_FLOAT_EQ(bar[0], 0.25f);
  EXPECT_FLOAT_EQ(bar[2], 0.75f);
  EXPECT_FLOAT_EQ(bar[3], 1.0f);
  EXPECT_EQ(w->GateState, kGateClosed);
  EXPECT_EQ(w->Type, kWallBarredGate);
  w->Update(0.25f);  // closed: the bar stays
  EXPECT_FLOAT_EQ(w->BarAlpha, 1.0f);

  // A closing timer above 1 does not give a negative bar.
  bar = BarTimeline(kGateClosing, 3.0f, 0.0f, 0.5f, 1, &w, &keep);
  EXPECT_EQ(bar[0], 0.0f);
}

// Gives a mesh of the list one animation of that name, stopped until played.
void AddAnimation(TavrelMesh* mesh, const char* name) {
  TavrelMayaAnimation a;
  std::strcpy(a.Name, name);
  mesh->Model.Animations.push_back(a);
  mesh->Model.AnimationCount = static_cast<int32_t>(mesh->Model.Animations.size());
}

TEST(BarredGate, RingAndBarAnimationsFollowTheGate) {
  zrtest::WallDefTable defs;
  zrtest::ScopedMeshList meshes({"wall0.tvm", "bar.tvm"});
  AddAnimation(meshes.Get("wall0.tvm"), "Outer Ring Cycle");
  AddAnimation(meshes.Get("bar.tvm"), "Close");
  std::vector<ZRObjectTemplate> templates(58);
  std::strcpy(templates[57].Mesh, "bar.tvm");
  SetObjectTemplates(templates.data(), 58);

  auto w = MakeWall(0, 0, 0, 10, 0, kWallBarredGate);
  ASSERT_EQ(w->BarMesh, meshes.Get("bar.tvm"));
  w->Animation.Play("Outer Ring Cycle");
  EXPECT_EQ(w->BarAnimation.IsPlaying("Close"), 0);
  for (int i = 0; i < 4; ++i) w->Update(0.25f);
  EXPECT_EQ(w->GateState, kGateClosed);
  EXPECT_EQ(w->Animation.IsPlaying("Outer Ring Cycle"), 0);  // the ring stops as the bar closes
  EXPECT_EQ(w->BarAnimation.IsPlaying("Close"), 1);

  w->GateState = kGateOpening;
  w->Timer = 0.5f;
  for (int i = 0; i < 3; ++i) w->Update(0.25f);
  EXPECT_EQ(w->Type, kWallOpenGate);
  EXPECT_EQ(w->Animation.IsPlaying("Outer Ring Cycle"), 1);  // and runs again once open
  SetObjectTemplates(nullptr, 0);
}

TEST(WallUpdate, GateLightSitsBehindTheGateInTheGateColour) {
  zrtest::WallDefTable defs;
  ZRGameResources resources;
  SetZRGameResources(&resources);
  resources.GateLightColor[1] = 0.25f;
  auto w = MakeWall(0, 0, 0, 10, 0, kWallOpenGate);  // normal (0, -1)
  ZRLight light;
  w->GateLight = &light;
  w->Update(0.01f);
  SetZRGameResources(nullptr);
  EXPECT_FLOAT_EQ(light.Position[0], 5.0f);
  EXPECT_FLOAT_EQ(light.Position[1], 10.0f);
  EXPECT_EQ(light.Position[2], 0.0f);
  EXPECT_FLOAT_EQ(light.Color[0], 1.0f);
  EXPECT_FLOAT_EQ(light.Color[1], 0.25f);
  EXPECT_FLOAT_EQ(light.Color[2], 0.85f);
}

}  // namespace
