// Breakables and stickies: the meshes a breakable finds, its two break steps and what each
// form draws; the sticky that never breaks, keeps to 50 units a second, catches an avatar
// held by fewer than three, and stretches its connector.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KindFixtures.h"
#include "objects/ZRObjectTriShatter.h"
#include "objects/ZRSticky.h"

namespace kindtest {
namespace {

class Breakables : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    UseMesh(36, "Crate.tvm");
    UseMesh(48, "Crate.tvm");
    whole = AddMesh("crate.tvm", 1);
    AddMesh("CRATE_shards.TVM", 2, "Shatter_Shards");  // names are found whatever their case
    AddMesh("crate_Broke.tvm", 3, "Shatter_Rest");
    AddMesh(ZRObjectTriShatter::kTongueMesh, 4);
  }
  TavrelMesh* whole = nullptr;
};

TEST_F(Breakables, MeshesNamedAfterTheTemplatesMeshAreFoundWhateverTheirCase) {
  ZRObjectTriShatter crate;
  crate.Init(36, 0, 0, 0, 0, 0, 0);
  ASSERT_TRUE(crate.WholeMesh && crate.ShardsMesh && crate.BrokenMesh);
  EXPECT_EQ(crate.WholeMesh, whole);
  EXPECT_STREQ(crate.ShardsMesh->Name, "CRATE_shards.TVM");
  EXPECT_STREQ(crate.BrokenMesh->Name, "crate_Broke.tvm");
  EXPECT_EQ(crate.TongueMesh, nullptr);  // the tongue is the grabber's only

  ZRObjectTriShatter grabber;
  grabber.Init(48, 0, 0, 0, 0, 0, 0);
  EXPECT_NE(grabber.TongueMesh, nullptr);

  // A base name of 95 characters still gets its whole suffix; meshes that are not loaded
  // stay null.
  const std::string base(95, 'x');
  UseMesh(37, (base + ".tvm").c_str());
  AddMesh((base + "_Shards.tvm").c_str(), 5);
  ZRObjectTriShatter long_name;
  long_name.Init(37, 0, 0, 0, 0, 0, 0);
  ASSERT_NE(long_name.ShardsMesh, nullptr);
  EXPECT_EQ(long_name.WholeMesh, nullptr);
  EXPECT_EQ(long_name.BrokenMesh, nullptr);
}

TEST_F(Breakables, ShatterBreaksInTwoStepsAndThenChangesNothing) {
  ZRObjectTriShatter o;
  o.Init(36, 5, 5, 0, 0, 0, 0);
  o.Body.Velocity = Vec3(100, 0, 0);
  o.Update(0.01f);  // the frame takes the velocity
  o.Transform.Position = o.Body.Position;
  const Vec3 at = o.Body.Position;

  o.Shatter();
  EXPECT_EQ(o.BreakState, 1);
  EXPECT_EQ(o.ShatterTransform.Position, at);
  EXPECT_EQ(o.ShatterTransform.Velocity, Vec3(66, 0, 0));  // the object's clamped speed
  EXPECT_EQ(o.Health, 10.0f);
  EXPECT_EQ(o.Body.Radius, 1.0f);
  o.Update(0.5f);
  EXPECT_EQ(o.ShardsTime, 0.5f);
  EXPECT_FLOAT_EQ(o.ShatterTransform.Position.x, at.x + 33.0f);  // the shards fly on

  o.Shatter();
  EXPECT_EQ(o.BreakState, 2);
  EXPECT_EQ(o.BrokenTime, 0.0f);
  EXPECT_EQ(o.Health, 0.0f);  // destroyed for the rules, no more contacts
  EXPECT_EQ(o.Body.Radius, 0.0f);
  o.Health = 3.0f;
  o.Update(0.25f);
  EXPECT_EQ(o.BrokenTime, 0.25f);
  EXPECT_EQ(o.Health, 0.0f);
  EXPECT_EQ(o.ShardsTime, 0.5f);

  o.Shatter();
  EXPECT_EQ(o.BreakState, 2);
  EXPECT_EQ(o.BrokenTime, 0.25f);
}

// Each form draws its meshes in order: 1 whole, 2 shards, 3 the remainder, 4 the tongue.
TEST_F(Breakables, EachBreakStateDrawsItsForm) {
  struct Case {
    int32_t template_index, action, shatters;
    bool shards_loaded;
    std::vector<uint32_t> draws;
  };
  const Case cases[] = {
      {36, kActionAsleep, 0, true, {1}},
      {48, kActionAsleep, 0, true, {4, 1}},  // a sleeping grabber shows its tongue first
      {48, kActionAwake, 0, true, {1}},
      {36, kActionAsleep, 1, true, {2, 3}},
      {36, kActionAsleep, 1, false, {3}},  // a missing mesh is not drawn
      {36, kActionAsleep, 2, true, {3}},   // two in one step: the shards are never shown
  };
  for (const Case& c : cases) {
    ZRObjectTriShatter o;
    o.Init(c.template_index, 5, 6, 0, 0, 0, 0);
    o.ActionState = c.action;
    if (!c.shards_loaded) o.ShardsMesh = nullptr;
    o.Transform.Position = Vec3(1, 2, 0);  // where the pieces fly from
    for (int i = 0; i < c.shatters; ++i) o.Shatter();
    EXPECT_EQ(Draws(o), c.draws) << c.template_index << " " << c.action << " " << c.shatters;
  }
}

TEST_F(Breakables, PiecesFlyFromTheShatterFrameAndFadeOverTwoSeconds) {
  ZRObjectTriShatter o;
  o.Init(36, 5, 6, 0, 0, 0, 0);
  o.Transform.Position = Vec3(1, 2, 0);
  o.Alpha = 0.8f;
  o.Shatter();
  Draws(o);
  EXPECT_EQ(Place(0), Vec3(1, 2, 0));  // the shards
  EXPECT_EQ(Place(1), Vec3(5, 6, 0));  // the remainder stays with the object
  o.Transform.Position = Vec3(3, 4, 0);
  o.Shatter();  // the remainder flies from where the object is at the second break
  o.BrokenTime = 1.0f;
  ASSERT_EQ(Draws(o).size(), 1u);
  EXPECT_EQ(Place(0), Vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(Constant(kMeshModeLit, "fade"), 0.8f * 0.5f);
}

class Stickies : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    UseMesh(117, "Sticky.tvm");
    AddMesh("sticky.tvm", 5);
    AddMesh("drone_goober.tvm", 1);
    goober = AddMesh(ZRSticky::kGooberMesh, 6);  // the last of a name is taken
    AddMesh(ZRSticky::kConnectorMesh, 7);
    f.StartRoom({16.0f, 10.0f, 0.0f});
  }
  TavrelMesh* goober = nullptr;
  ZRAvatar& avatar() { return *f.avatar; }
};

TEST_F(Stickies, NeverBreaksAndKeepsTo50UnitsASecond) {
  ZRSticky s;
  s.Init(117, 10, 10, 0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) s.Shatter();
  EXPECT_EQ(s.BreakState, 0);
  EXPECT_EQ(s.Health, 10.0f);

  struct Case {
    Vec3 velocity;
    float speed;
  };
  for (const Case& c : {Case{{80, 0, 0}, 50}, Case{{30, 40, 0}, 50}, Case{{0, -49, 0}, 49}}) {
    s.Body.Velocity = c.velocity;
    s.Update(0.01f);
    EXPECT_FLOAT_EQ(Length(s.Body.Velocity), c.speed);
    EXPECT_EQ(s.Transform.Position, s.Body.Position);
  }
}

TEST_F(Stickies, CatchesAnAvatarHeldByFewerThanThree) {
  ZRSticky s;
  s.Init(117, 10, 10, 0, 0, 0, 0);
  ZRObject crate;
  crate.Init(36, 12, 10, 0, 0, 0, 0);
  s.OnCollide(&crate, &f.queue);
  s.OnCollide(nullptr, &f.queue);
  EXPECT_EQ(s.Links[0], nullptr);

  s.OnCollide(&avatar(), &f.queue);
  EXPECT_EQ(s.Links[0], &avatar());
  EXPECT_EQ(s.LoopSound.Sound, f.ListedSlot(ZRSticky::kCatchSound));
  EXPECT_TRUE(f.IsPlaying(s.LoopSound));
  s.LoopSound = ZRPlayingSound();
  s.OnCollide(&avatar(), &f.queue);  // held already: no second catch
  EXPECT_EQ(s.LoopSound.Copy, -1);
  EXPECT_EQ(s.Links[1], nullptr);

  for (int32_t held : {2, 3}) {
    ZRSticky another;
    another.Init(117, 20, 10, 0, 0, 0, 0);
    avatar().StickyCount = held;
    another.OnCollide(&avatar(), &f.queue);
    EXPECT_EQ(another.Links[0] != nullptr, held < 3) << held;
  }
}

TEST_F(Stickies, ConnectorNarrowsFromOneWhereTheyTouchToAQuarterAt15) {
  struct Case {
    float m, s, width;
  };
  const Case cases[] = {{2, 2, 1.0f}, {15, 2, 0.25f}, {8.5f, 2, 0.625f}, {20, 20, 1.0f}, {3, 15, 1.0f}};
  for (const Case& c : cases) {
    const float w = ZRSticky::ConnectorWidth(c.m, c.s);
    EXPECT_TRUE(std::isfinite(w));
    EXPECT_FLOAT_EQ(w, c.width) << c.m << " " << c.s;
  }
}

TEST_F(Stickies, DrawsGooberBodyAndWhileHoldingTheConnector) {
  ZRSticky s;
  s.Init(117, 10, 10, 0, 0, 0, 0);
  EXPECT_EQ(s.GooberMesh, goober);
  EXPECT_EQ(Draws(s), (std::vector<uint32_t>{6, 5}));

  s.Links[0] = &avatar();
  avatar().Transform.Position = avatar().Body.Position;  // 6 units away
  ASSERT_EQ(Draws(s), (std::vector<uint32_t>{6, 5, 7}));
  const auto& m = World(2).m;
  const float width = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1] + m[0][2] * m[0][2]);
  EXPECT_NEAR(width, ZRSticky::ConnectorWidth(6.0f, 2.0f), 1e-5f);
  EXPECT_NEAR(m[1][0], 6.0f, 1e-4f);  // stretched along its up axis towards the avatar
  EXPECT_NEAR(m[1][1], 0.0f, 1e-4f);
  EXPECT_EQ(Place(2), Vec3(10, 10, 0));

  s.Health = 0.0f;  // a dead sticky draws no connector
  EXPECT_EQ(Draws(s), (std::vector<uint32_t>{6, 5}));
  s.Alpha = 0.0f;
  EXPECT_TRUE(Draws(s).empty());
}

}  // namespace
}  // namespace kindtest
