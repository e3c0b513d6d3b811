// The gunner: its turret's aim, the crosshair that stands still while a shot flies, the speed
// limit, the shot it fires (only when one flies), the marker rule and its drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "KindFixtures.h"
#include "objects/ZRGunner.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRLight.h"

namespace kindtest {
namespace {

int CountLights(const ZRLight* l) {
  int n = 0;
  for (; l; l = l->NextLight()) ++n;
  return n;
}

class Gunners : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    UseMesh(45, "Gunner.tvm");
    UseMesh(ZRGunner::kTurretTemplate, "Turret.tvm");
    UseMesh(ZRGunner::kCrosshairTemplate, "Crosshair.tvm");
    AddMesh("gunner.tvm", 1);
    AddMesh("Gunner_Broke.tvm", 3, "Shatter_Rest");
    AddMesh("TURRET.tvm", 8);
    AddMesh("crosshair.TVM", 9);
    g.Init(45, 0, 0, 0, 0, 0, 0);
    g.Reset();
  }
  ZRParticleManager& particles() { return f.resources.ParticleManager; }
  ZRGunner g;
};

TEST_F(Gunners, TurretAimsBelowACrosshairAsFarAsItIsAway) {
  ASSERT_NE(g.TurretMesh, nullptr);
  ASSERT_NE(g.CrosshairMesh, nullptr);
  g.Crosshair = Vec3(10, 0, 0);
  g.Update(0.01f);
  // From (0, 0, -1.182) towards (10, 0, -10).
  const Vec3 aim = Normalize(Vec3(10.0f, 0.0f, -10.0f + 1.182f));
  EXPECT_NEAR(g.AimDirection.x, aim.x, 1e-5f);
  EXPECT_NEAR(g.AimDirection.z, aim.z, 1e-5f);
  EXPECT_NEAR(g.AimDirection.y, 0.0f, 1e-5f);
  EXPECT_NEAR(g.TurretTransform.Position.z, -1.182f, 1e-6f);
  // Turned over afterwards: the look axis points back.
  EXPECT_NEAR(Dot(g.TurretTransform.Look, aim), -1.0f, 1e-5f);
}

TEST_F(Gunners, CrosshairHeldWhileAShotFliesAndSpeedKeptTo50) {
  g.ShotCooldown = 1.0f;
  g.CrosshairVelocity = Vec3(5, 0, 0);
  g.ShotInFlight = 1;
  g.Update(0.5f);
  EXPECT_EQ(g.Crosshair, Vec3());
  EXPECT_FLOAT_EQ(g.ShotCooldown, 0.5f);
  g.ShotInFlight = 0;
  g.Update(0.5f);
  EXPECT_EQ(g.Crosshair, Vec3(2.5f, 0, 0));
  EXPECT_FLOAT_EQ(g.ShotCooldown, 0.0f);

  g.Body.Velocity = Vec3(0, 90, 0);
  g.Update(0.01f);
  EXPECT_FLOAT_EQ(Length(g.Body.Velocity), 50.0f);
  EXPECT_EQ(g.Transform.Position, g.Body.Position);

  g.Reset();  // the crosshair is back on the gunner and still
  EXPECT_EQ(g.Crosshair, g.Body.Position);
  EXPECT_EQ(g.CrosshairVelocity, Vec3());
}

TEST_F(Gunners, TurretAndMarkerMeshesNeedTheirTemplates) {
  // A table that ends before template 51 gives the gunner neither.
  SetObjectTemplates(f.templates.get(), 50);
  ZRGunner short_table;
  short_table.Init(45, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(short_table.TurretMesh, nullptr);
  EXPECT_EQ(short_table.CrosshairMesh, nullptr);
  SetObjectTemplates(f.templates.get(), zrtest::RoomFixture::kTemplateCount);
  EXPECT_NE(short_table.Mesh, nullptr);
  short_table.CanShoot = 1;
  EXPECT_EQ(Draws(short_table), (std::vector<uint32_t>{1}));  // only the body
}

TEST_F(Gunners, FiresAShotWithALightOfTheRoomOnlyOnceForEveryShotOfThePool) {
  g.Crosshair = Vec3(20, 0, 0);
  g.Update(0.01f);
  ZRPG_GunnerShot* shot = g.FireShot(particles(), f.room.Lights);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(g.ShotInFlight, 1);
  EXPECT_GE(g.ShotCooldown, 3.0f);
  EXPECT_LE(g.ShotCooldown, 8.0f);
  EXPECT_EQ(shot->Source, &g);
  EXPECT_EQ(shot->Finished, 0);
  ASSERT_EQ(CountLights(f.room.Lights), 1);
  const ZRLight& light = *f.room.Lights;
  EXPECT_EQ(shot->ShotLight, &light);
  EXPECT_EQ(light.FadeState, kFadeShown);
  EXPECT_EQ(light.Color[1], 1.0f);
  EXPECT_EQ(light.Color[3], 0.9f);
  EXPECT_EQ(light.Intensity, 100.0f);
  EXPECT_EQ(light.Timer, 100.0f);
  EXPECT_EQ(light.Reserved1, 0.0f);

  // The shot ends and its generator is free again: the next shot flies with the same light.
  shot->Stop();
  particles().Update(0.01f);
  g.ShotInFlight = 0;
  EXPECT_EQ(g.FireShot(particles(), f.room.Lights), shot);
  EXPECT_EQ(CountLights(f.room.Lights), 1);
}

// With every shot of the pool busy, or no particles for one, nothing flies: the gunner does
// not wait for a landing that never comes and its crosshair goes on moving.
TEST_F(Gunners, NoShotFliesWithoutAFreeShotOrParticles) {
  for (int i = 0; i < ZRParticleManager::kGunnerShotCount; ++i) ASSERT_NE(particles().GetFree<ZRPG_GunnerShot>(), nullptr);
  EXPECT_EQ(g.FireShot(particles(), f.room.Lights), nullptr);
  EXPECT_EQ(g.ShotInFlight, 0);
  EXPECT_GE(g.ShotCooldown, 3.0f);
  EXPECT_EQ(f.room.Lights, nullptr);

  particles().ResetAll();
  particles().CreatePool(1);  // 512 particles
  particles().GetFree<ZRPG_Flamer>()->Configure(13, nullptr);
  ASSERT_EQ(particles().FindGenerator(kParticleFlamer)->Start(), 0);  // 300
  auto* pack = particles().GetFree<ZRPG_JetPack>();
  pack->Configure(20, nullptr);
  ASSERT_EQ(pack->Start(), 0);  // 200 more: 12 left, a shot needs 70
  EXPECT_EQ(g.FireShot(particles(), f.room.Lights), nullptr);
  EXPECT_EQ(g.ShotInFlight, 0);
  EXPECT_EQ(f.room.Lights, nullptr);
  g.CrosshairVelocity = Vec3(0, 10, 0);
  g.Update(0.1f);
  EXPECT_FLOAT_EQ(g.Crosshair.y, 1.0f);
}

// The marker (9) shows only while the gunner is shown, whole and allowed to shoot; the body
// (1) and turret (8) draw while it is shown, the turret only while whole, and the broken
// gunner's pieces fade over ten seconds.
TEST_F(Gunners, MarkerBodyAndTurret) {
  struct Case {
    float alpha;
    int32_t shatters, can_shoot;
    std::vector<uint32_t> draws;
  };
  const Case cases[] = {
      {1.0f, 0, 1, {9, 1, 8}}, {1.0f, 0, 0, {1, 8}}, {0.0f, 0, 1, {}}, {1.0f, 2, 1, {3}},
  };
  for (const Case& c : cases) {
    ZRGunner o;
    o.Init(45, 0, 0, 0, 0, 0, 0);
    o.Reset();
    o.Alpha = c.alpha;
    o.CanShoot = c.can_shoot;
    for (int i = 0; i < c.shatters; ++i) o.Shatter();
    EXPECT_EQ(Draws(o), c.draws) << c.alpha << " " << c.shatters << " " << c.can_shoot;
  }

  g.Crosshair = Vec3(10, 4, 2);
  g.Update(0.01f);
  Draws(g);
  EXPECT_EQ(Place(0), Vec3(10, 4, 1));  // the marker stands a unit above the crosshair
  EXPECT_NEAR(Place(2).z, -1.182f, 1e-6f);

  g.Shatter();
  g.Shatter();
  g.BrokenTime = 1.0f;
  Draws(g);
  EXPECT_FLOAT_EQ(Constant(kMeshModeLit, "fade"), 0.9f);
}

}  // namespace
}  // namespace kindtest
