// The game's particle generators: what their Configure sets up, the bodies they pick, the
// gunner shot that lands and starts a shockwave, and sources that go away.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/ZRGameResources.h"
#include "objects/ZRGunner.h"
#include "objects/particles/ZRParticleManager.h"
#include "platform/random.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLight.h"
#include "room/ZRObject.h"
#include "room/ZRWall.h"

namespace {

class Generators : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Srand(3);
    SetZRGameResources(resources.get());
    manager.CreatePool(4096);
  }
  void TearDown() override { SetZRGameResources(nullptr); }

  // A particle of the given life ratio (Life / TotalLife) and velocity.
  static TavrelParticle Aged(float r, const Vec3& velocity = {}) {
    TavrelParticle p;
    p.TotalLife = 1.0f;
    p.Life = r;
    p.Velocity = velocity;
    p.Dead = 0;
    return p;
  }

  int32_t Live(const TavrelParticleGeneratorInstance& g) const {
    int32_t n = 0;
    for (int32_t i = 0; i < g.BlockCount; ++i) n += g.GetParticle(i)->Dead ? 0 : 1;
    return n;
  }

  std::unique_ptr<ZRGameResources> resources = std::make_unique<ZRGameResources>();
  ZRParticleManager& manager = resources->ParticleManager;
};

TEST_F(Generators, ConfigureTakesTheResourcesTextureSlot) {
  auto* fire = manager.GetFree<ZRPG_Flamer>();
  fire->Configure(13, nullptr);
  EXPECT_EQ(fire->TextureSet, &resources->ParticleTextures[13].Texture);
  fire->Configure(28, nullptr);
  EXPECT_EQ(fire->TextureSet, nullptr);
  fire->Configure(-1, nullptr);
  EXPECT_EQ(fire->TextureSet, nullptr);
}

// The flame is a faint blue core for its first tenth, then orange, fading out; its stored
// colour takes the colour of its age.
TEST_F(Generators, FlamerColoursAndStreaksByAge) {
  ZRPG_Flamer g;
  g.Configure(13, nullptr);
  struct Case {
    float r;
    Vec4 color;
    Vec4 stored;
  };
  const Case cases[] = {
      {0.95f, {0.1f, 0.1f, 1.0f, 0.0f}, {0.1f, 0.1f, 1.0f, 2.0f}},  // 1 - 1.075 r < 0
      {0.92f, {0.1f, 0.1f, 1.0f, 2.0f * (1.0f - 1.075f * 0.92f)}, {0.1f, 0.1f, 1.0f, 2.0f}},
      {0.8f, {1.0f, 0.25f, 0.1f, 1.0f - 1.075f * 0.8f}, {1.0f, 0.25f, 0.1f, 1.0f}},
      {0.5f, {1.0f, 0.25f, 0.1f, 0.5f}, {1.0f, 0.25f, 0.1f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    TavrelParticle p = Aged(c.r);
    Vec4 got = g.GetColor(&p);
    EXPECT_FLOAT_EQ(got.x, c.color.x);
    EXPECT_FLOAT_EQ(got.z, c.color.z);
    EXPECT_FLOAT_EQ(got.w, c.color.w);
    EXPECT_FLOAT_EQ(p.Color[1], c.stored.y);
    EXPECT_FLOAT_EQ(p.Color[3], c.stored.w);
  }
  struct Streak {
    float r, s;
    int32_t count;
    float step;  // x of the step for a velocity of (10, 0, 0)
  };
  for (Streak c : {Streak{0.8f, 600.25f, 5, -0.1f}, {0.8f, 600.0f, 1, -0.5f}, {0.7f, 700.0f, 3, -0.5f},
                   {0.7f, 10.0f, 1, -1.5f}, {0.5f, 900.0f, 1, 0.0f}}) {
    SCOPED_TRACE(c.r);
    TavrelParticle p = Aged(c.r);
    int32_t n = g.GetStreakCount(&p, c.s);
    EXPECT_EQ(n, c.count);
    EXPECT_FLOAT_EQ(g.GetStreakStep(&p, {10.0f, 0.0f, 0.0f}, n).x, c.step);
  }
  g.Streaks = 0;
  TavrelParticle young = Aged(0.9f);
  EXPECT_EQ(g.GetStreakCount(&young, 1000.0f), 1);
}

TEST_F(Generators, FlamerJetLeavesOneRadiusAlongTheObjectsUpAndTurnsWithIt) {
  ZRObject flamer;
  flamer.Body.Position = {10.0f, 0.0f, 0.0f};
  flamer.Body.Radius = 2.0f;
  flamer.Transform.Up = {0.0f, 0.0f, 1.0f};
  auto* g = manager.GetFree<ZRPG_Flamer>();
  g->Configure(13, &flamer);
  ASSERT_EQ(g->Start(), 0);
  manager.Update(0.01f);
  ASSERT_GT(Live(*g), 0);
  EXPECT_EQ(g->Position, Vec3(10.0f, 0.0f, 2.0f));
  const TavrelParticle* p = g->GetParticle(0);
  EXPECT_GT(Dot(Normalize(p->Velocity), flamer.Transform.Up), 0.99f);
  flamer.Transform.Up = {1.0f, 0.0f, 0.0f};
  manager.Update(0.01f);
  EXPECT_EQ(g->Position, Vec3(12.0f, 0.0f, 0.0f));
  // It never finishes by itself: with emission done and nothing alive it stays running.
  g->EmitDone = 1;
  for (int i = 0; i < 200; ++i) manager.Update(0.01f);
  EXPECT_EQ(Live(*g), 0);
  EXPECT_EQ(g->Finished, 0);
  EXPECT_EQ(g->Linked, 1);
}

TEST_F(Generators, SteamerStreaksJumpFromSixToEight) {
  ZRPG_Steamer g;
  ZRWall wall;
  g.Configure(17, &wall);
  TavrelParticle p = Aged(0.5f);
  struct Case {
    float s;
    int32_t count;
  };
  for (Case c : {Case{0.5f, 1}, {1.0f, 2}, {19.9f, 2}, {20.0f, 3}, {50.25f, 5}, {100.0f, 6}, {100.25f, 8}}) {
    EXPECT_EQ(g.GetStreakCount(&p, c.s), c.count) << c.s;
  }
  EXPECT_FLOAT_EQ(g.GetStreakStep(&p, {8.0f, 0.0f, 0.0f}, 4).x, -0.05f);
  // Alpha at most 0.7, fading over the first half of the life.
  p.Color[3] = 1.0f;
  EXPECT_FLOAT_EQ(g.GetColor(&p).w, 0.5f);
  TavrelParticle young = Aged(0.55f);
  young.Color[3] = 1.0f;
  EXPECT_FLOAT_EQ(g.GetColor(&young).w, std::max(0.0f, 1.0f - 1.15f * 0.55f));
  TavrelParticle old = Aged(0.1f);
  old.Color[3] = 1.0f;
  EXPECT_FLOAT_EQ(g.GetColor(&old).w, 0.1f);
}

TEST_F(Generators, BncSparkBurstsOnceAndIsFreeAgainAfterItsLastSparkDies) {
  auto* g = manager.GetFree<ZRPG_BncSpark>();
  g->Configure(1, 80.0f);
  EXPECT_EQ(g->ImpactSpeed, 50.0f);
  EXPECT_FLOAT_EQ(g->SpeedMin, 27.5f);
  EXPECT_FLOAT_EQ(g->SpeedMax, 55.0f);
  ASSERT_EQ(g->StartAt(1.0f, 2.0f, 3.0f), 0);
  manager.Update(0.01f);
  EXPECT_GE(Live(*g), 30);  // all 32 emitted; a spark may draw a life shorter than the step
  EXPECT_EQ(g->EmitDone, 1);
  const TavrelParticle* p = g->GetParticle(0);
  EXPECT_EQ(p->Color[2], 0.3f);
  EXPECT_LT(Distance(p->Position, {1.0f, 2.0f, 3.0f}), 0.8f);  // at most 55 x sqrt(2) x dt away
  int steps = 0;
  while (g->Linked && steps < 100) {
    manager.Update(0.01f);
    ++steps;
  }
  EXPECT_LE(steps, 27);  // lives of at most 0.25 s, one step to finish and one to leave
  EXPECT_EQ(manager.CountActiveParticles(), 0);
  EXPECT_EQ(manager.GetFree<ZRPG_BncSpark>(), g);
}

// Portal particles are pulled into a point 2.5 above the portal and die within 4 units of it;
// an attractor that pushes sends its shell outwards and never kills it early.
TEST_F(Generators, PortalAndPulsarPull) {
  ZRObject portal;
  portal.Body.Position = {0.0f, 0.0f, 0.0f};
  portal.PullStrength = 1.0f;
  ZRPG_Portal g;
  g.Configure(23, &portal);
  TavrelParticle far = Aged(0.5f);
  far.Position = {10.0f, 0.0f, 2.5f};
  g.MoveParticle(&far, 0.01f);
  EXPECT_FLOAT_EQ(far.Velocity.x, -1.2f);  // 120 x pull x dt towards the centre
  EXPECT_GT(far.Life, 0.0f);
  TavrelParticle near = Aged(0.5f);
  near.Position = {3.9f, 0.0f, 2.5f};
  g.MoveParticle(&near, 0.01f);
  EXPECT_EQ(near.Life, 0.0f);

  ZRPG_Pulsar2 shell;
  shell.Configure(16, &portal);
  portal.PullStrength = -1.0f;
  TavrelParticle pushed = Aged(0.5f);
  pushed.Position = {1.0f, 0.0f, 0.0f};
  shell.MoveParticle(&pushed, 0.01f);
  EXPECT_GT(pushed.Life, 0.0f);
  EXPECT_GT(pushed.Velocity.x, 0.0f);
  portal.PullStrength = 1.0f;
  shell.MoveParticle(&pushed, 0.01f);
  EXPECT_EQ(pushed.Life, 0.0f);
}

struct ShotScene {
  ZRGunner gunner;
  ZRLight light;
  ZRPG_GunnerShot* shot = nullptr;
};

// A shot configured for a gunner at the origin aiming along x at a crosshair 60 away, then put
// where it lands on the next emission.
void FireAndLand(ZRParticleManager& manager, ShotScene& s) {
  s.gunner.AimDirection = {1.0f, 0.0f, 0.0f};
  s.gunner.Crosshair = {60.0f, 0.0f, 0.0f};
  s.gunner.ShotInFlight = 1;
  s.gunner.Health = 10.0f;
  s.shot = manager.GetFree<ZRPG_GunnerShot>();
  s.shot->ShotLight = &s.light;
  s.shot->Configure(21, &s.gunner);
  EXPECT_EQ(s.shot->ShotLight, &s.light);  // kept: the pool's shot flies again with its light
  EXPECT_EQ(s.shot->Position, Vec3(-2.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(s.shot->Velocity.x, 1.5f * std::sqrt(15.0f * 60.0f));
  ASSERT_EQ(s.shot->Start(), 0);
  s.shot->Position = {30.0f, 4.0f, 1.5f};
  s.shot->Velocity = {40.0f, 0.0f, 5.0f};
  s.gunner.Body.Position = {0.0f, 0.0f, 0.0f};
  manager.Update(0.01f);
}

TEST_F(Generators, GunnerShotLandsAndSetsOffAShockwaveWithTwoRings) {
  ZRDamageTable damage;
  damage.Gunner = 12.0f;
  SetDamageTable(&damage);
  ZRLight wave_light;
  resources->Shockwaves[0].Active = 1;
  resources->Shockwaves[1].Light = &wave_light;
  ShotScene s;
  FireAndLand(manager, s);
  SetDamageTable(nullptr);

  const ZRShockwave& wave = resources->Shockwaves[1];  // the first free slot
  EXPECT_EQ(wave.Active, 1);
  EXPECT_EQ(wave.Damage, 12.0f);
  EXPECT_EQ(wave.Radius, 0.17f);
  EXPECT_EQ(wave.Speed, 75.0f);
  EXPECT_EQ(wave.EndRadius, 10.0f);
  EXPECT_EQ(wave.Color[1], 1.0f);
  EXPECT_EQ(wave.Center.z, 0.0f);
  EXPECT_NEAR(wave.Center.y, 4.0f, 1e-4f);
  EXPECT_EQ(wave_light.FadeState, kFadeShown);
  EXPECT_EQ(wave_light.Intensity, 100.0f);
  EXPECT_EQ(s.light.FadeState, kFadeHidden);
  EXPECT_EQ(s.shot->EmitDone, 1);
  EXPECT_EQ(s.gunner.ShotInFlight, 0);
  EXPECT_EQ(s.gunner.Crosshair, s.gunner.Body.Position);

  auto* ring = static_cast<ZRPG_Shockwave*>(manager.FindGenerator(kParticleShockwave));
  auto* flat = static_cast<ZRPG_Shockwave2*>(manager.FindGenerator(kParticleShockwave2));
  ASSERT_TRUE(ring && flat);
  EXPECT_EQ(ring->ParticleCount, 150);
  EXPECT_EQ(ring->TextureSet, &resources->ParticleTextures[8].Texture);
  EXPECT_EQ(flat->TextureSet, &resources->ParticleTextures[8].Texture);
  EXPECT_EQ(flat->FrameRate, -1.0f);
  EXPECT_EQ(ring->Position, wave.Center);
  EXPECT_EQ(ring->Finished, 0);
}

// A shot of the pool keeps the light the room gave it when it is configured again (so a
// firing gunner adds no light per shot); the room's start, which resets every generator,
// takes it away.
TEST_F(Generators, GunnerShotKeepsItsLightAcrossConfigureUntilReset) {
  ZRGunner gunner;
  ZRLight light;
  ZRPG_GunnerShot* shot = manager.GetFree<ZRPG_GunnerShot>();
  shot->Configure(21, &gunner);
  EXPECT_EQ(shot->ShotLight, nullptr);
  shot->ShotLight = &light;
  shot->Configure(21, &gunner);
  EXPECT_EQ(shot->ShotLight, &light);
  shot->Reset();
  EXPECT_EQ(shot->ShotLight, nullptr);
}

TEST_F(Generators, GunnerShotLandingWithEveryShockwaveBusyStillEndsForItsGunner) {
  for (ZRShockwave& w : resources->Shockwaves) w.Active = 1;
  ShotScene s;
  FireAndLand(manager, s);
  EXPECT_EQ(manager.FindGenerator(kParticleShockwave), nullptr);
  EXPECT_EQ(manager.FindGenerator(kParticleShockwave2), nullptr);
  EXPECT_EQ(s.shot->EmitDone, 1);
  EXPECT_EQ(s.gunner.ShotInFlight, 0);
  EXPECT_EQ(s.light.FadeState, kFadeHidden);
}

TEST_F(Generators, ShockwaveRingsByKind) {
  ZRObject source;
  source.Body.Position = {5.0f, 6.0f, 7.0f};
  struct Case {
    int32_t kind;
    int32_t count;
    float life_max, speed;
  };
  for (Case c : {Case{0, 250, 0.5f, 100.0f}, {1, 170, 0.75f, 75.0f}, {2, 150, 0.5f, 75.0f}}) {
    ZRPG_Shockwave g;
    g.Configure(8, c.kind, &source);
    EXPECT_EQ(g.ParticleCount, c.count) << c.kind;
    EXPECT_EQ(g.LifeMax, c.life_max);
    EXPECT_EQ(g.SpeedMin, c.speed);
    EXPECT_EQ(g.Position, source.Body.Position);
  }
  ZRPG_Shockwave2 flat;
  flat.Configure(9, 0, &source);
  EXPECT_EQ(flat.ParticleCount, 500);
  EXPECT_EQ(flat.Streaks, 0);
  flat.Configure(9, 7, &source);  // no such kind: only the emitter
  EXPECT_EQ(flat.ParticleCount, 500);
}

TEST_F(Generators, SourcesThatGoAwayStopTheirEffects) {
  ZRObject guy;
  guy.Health = 5.0f;
  guy.Body.Position = {1.0f, 1.0f, 0.0f};
  auto* fire = manager.GetFree<ZRPG_GuyFire>();
  fire->Configure(19, &guy);
  ASSERT_EQ(fire->Start(), 0);
  // A reused record's old velocity is not carried into the new particle.
  fire->GetParticle(0)->Velocity = {50.0f, 0.0f, 0.0f};
  manager.Update(0.02f);
  ASSERT_GT(Live(*fire), 0);
  EXPECT_LT(Length(fire->GetParticle(0)->Velocity), 1e-6f);

  ZRObject flamer;
  auto* jet = manager.GetFree<ZRPG_Flamer>();
  jet->Configure(13, &flamer);
  ASSERT_EQ(jet->Start(), 0);
  ZRWall wall;
  auto* gate = manager.GetFree<ZRPG_Gate1>();
  gate->Configure(25, &wall);

  manager.ForgetSource(&guy);
  manager.ForgetSource(&flamer);
  manager.ForgetSource(&wall);
  EXPECT_EQ(fire->Source, nullptr);
  EXPECT_EQ(jet->Source, nullptr);
  EXPECT_EQ(gate->Source, nullptr);
  int32_t jet_live = Live(*jet);
  manager.Update(0.01f);
  EXPECT_EQ(fire->EmitDone, 1);  // the source watch sees it gone
  EXPECT_LE(Live(*jet), jet_live);  // nothing new from a jet without its object
}

}  // namespace
