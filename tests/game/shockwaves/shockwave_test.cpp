// Shockwaves starting, growing and ending, the distance rule of the room's sounds, and the
// dead-object pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/behaviour/PhaseFixture.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRGuy.h"
#include "room/ZRLight.h"
#include "room/ZRRoomSounds.h"

namespace {

using zrtest::PhaseTest;

// Drives the room's shockwave pool, its distance-based volume and its pass over dead objects,
// checking the state each leaves behind. The wave tests spawn into fixed slots, step the room by
// kDt and read the same slots back, so which slot is free decides which wave is examined. The
// dead-object tests set Dead by hand, run one pass and then look at health, list membership,
// sounds and the particle pools. Generators keep running from one case to the next, so counts are
// taken before and after where cases share a pool.
class ShockwaveTest : public PhaseTest {
 protected:
  ZRObject* Add(int32_t template_index, Vec3 offset, int32_t kind = kKindObject) {
    return f.AddObject(template_index, kCentre + offset, kind);
  }
  bool IsCreature(const ZRObject* o) const {
    // Membership is decided by pointer identity along the NextCreature chain, so an unlinked
    // object is not found even though it still exists.
    for (ZRObject* c = f.room.Creatures; c; c = c->NextCreature)
      if (c == o) return true;
    return false;
  }
  // Generators of a pool that run.
  template <class Pool>
  static int Running(const Pool& pool) {
    int n = 0;
    for (const auto& g : pool) n += g.Finished == 0;
    return n;
  }
};

TEST_F(ShockwaveTest, TenWavesRunAtOnceAndAKindZeroSlotIsFreeAgainInItsTwentySeventhStep) {
  for (int i = 0; i < ZRGameResources::kShockwaveCount; ++i) EXPECT_EQ(f.room.SpawnShockwave(&avatar(), 0), 1);
  EXPECT_EQ(f.room.SpawnShockwave(&avatar(), 0), 0);
  EXPECT_EQ(f.room.SpawnShockwave(nullptr, 0), 0);
  ZRShockwave& first = res().Shockwaves[0];
  // Each step adds 75 x 0.01 = 0.75 to the radius: after 26 steps it is 0.17 + 19.5 = 19.67, still
  // under the end radius of 20, so the slot stays taken.
  for (int step = 1; step <= 26; ++step) f.room.UpdateShockwaves(kDt);
  EXPECT_EQ(first.Active, 1);
  EXPECT_EQ(f.room.SpawnShockwave(&avatar(), 0), 0);
  f.room.UpdateShockwaves(kDt);  // 0.17 + 27 x 0.75 passes 20
  EXPECT_EQ(first.Active, 0);
  // Its light ends the step with the wave: off, and faded below nothing.
  EXPECT_EQ(first.Light->FadeState, kFadeHidden);
  // The fade is one minus radius over end radius, here 1 - 20.42 / 20 = -0.021, which is why it
  // ends below zero and not at it.
  EXPECT_LT(first.Light->FadeLevel, 0.0f);
  EXPECT_EQ(f.room.SpawnShockwave(&avatar(), 1), 1);
  // All ten waves ended in the same step, so this shows that the search for a free slot starts at
  // the lowest index.
  EXPECT_EQ(first.Active, 1);
}

TEST_F(ShockwaveTest, TheTwoKindsDifferInDamageSizeColourAndSound) {
  f.damage.Shockwave = 30.0f;
  struct Case {
    int32_t kind;
    float damage, end_radius, red;
    bool sound;
    int rings;
  };
  const Case cases[] = {{0, 30.0f, 20.0f, 0.501961f, true, 2}, {1, 0.0f, 15.0f, 0.294118f, false, 1}};
  ZRObject* source = Add(50, {5, 5, 0});
  // The first wave stays active while the second is spawned, so the case index is also the slot
  // each wave lands in.
  for (int32_t slot = 0; slot < 2; ++slot) {
    const Case& c = cases[slot];
    SCOPED_TRACE(c.kind);
    // Cleared for each case; otherwise the sound kind 0 started would still be there when kind 1
    // is checked for starting none.
    avatar().LoopSound = ZRPlayingSound{};
    // The rings may come from either pool, so both are summed, and the first wave's rings are
    // still running when the second is counted.
    int rings_before = Running(res().ParticleManager.Shockwaves) + Running(res().ParticleManager.Shockwave2s);
    ASSERT_EQ(f.room.SpawnShockwave(source, c.kind), 1);
    const ZRShockwave& w = res().Shockwaves[slot];
    EXPECT_EQ(w.Damage, c.damage);
    EXPECT_EQ(w.EndRadius, c.end_radius);
    EXPECT_EQ(w.Radius, 0.17f);
    EXPECT_EQ(w.Speed, 75.0f);
    EXPECT_EQ(w.Color[0], c.red);
    EXPECT_EQ(w.Color[3], 0.1f);
    EXPECT_EQ(w.Center, source->Body.Position);
    EXPECT_EQ(source->ShockwaveHit[slot], 1);  // never hits its own source
    ASSERT_NE(w.Light, nullptr);
    EXPECT_EQ(w.Light->FadeState, kFadeShown);
    EXPECT_EQ(w.Light->Intensity, 100.0f);
    EXPECT_EQ(w.Light->Color[0], c.red);
    EXPECT_EQ(avatar().LoopSound.Sound, c.sound ? f.CategorySlot(kSoundShockwave) : -1);
    EXPECT_EQ(Running(res().ParticleManager.Shockwaves) + Running(res().ParticleManager.Shockwave2s),
              rings_before + c.rings);
  }
  // A wave without a light of its own gets one at the head of the room's lights; one that has
  // a light keeps it.
  ZRLight* light = res().Shockwaves[0].Light;
  EXPECT_NE(res().Shockwaves[1].Light, light);
  // Freeing the slot by its flag alone leaves its Light pointer in place, so the next spawn takes
  // slot 0 again and must reuse that light.
  res().Shockwaves[0].Active = 0;
  f.room.SpawnShockwave(source, 0);
  EXPECT_EQ(res().Shockwaves[0].Light, light);

  // Growing, the light follows the wave's centre, colour and fade.
  f.room.UpdateShockwaves(kDt);
  const ZRShockwave& w = res().Shockwaves[1];
  EXPECT_FLOAT_EQ(w.Radius, 0.17f + 0.75f);
  EXPECT_FLOAT_EQ(w.Light->FadeLevel, 1.0f - w.Radius / 15.0f);
  EXPECT_EQ(w.Light->Position[0], source->Body.Position.x);
}

TEST_F(ShockwaveTest, ShakeAndShockwaveAddsToTheShakeUpToOne) {
  // A negative shake time counts as zero, giving 0 + 0.75; 0.1 gives 0.85; 0.6 would give 1.35 and
  // is held at 1.
  const float cases[][2] = {{-0.5f, 0.75f}, {0.1f, 0.85f}, {0.6f, 1.0f}};
  for (const auto& c : cases) {
    f.room.ShakeTime = c[0];
    EXPECT_EQ(f.room.ShakeAndShockwave(&avatar()), 1);
    EXPECT_FLOAT_EQ(f.room.ShakeTime, c[1]);
  }
  // Each of the three calls also spawned a wave, so the third sits in slot 2.
  EXPECT_EQ(res().Shockwaves[2].Active, 1);
}

TEST(VolumeByDistance, TruncatesKOverTheDistanceAndNeverExceeds255) {
  const Vec3 p(3, 4, 0);
  struct Case {
    Vec3 source;
    float k;
    int32_t volume;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The volume is 255 x k / distance with the fraction dropped: 255 x 5 / 10 = 127.5 gives 127.
  // Zero distance has to end at the cap, and NaN must be caught before the conversion, since
  // turning it into an integer is undefined in C++.
  const Case cases[] = {
      {p, 5.0f, 255},                      // at the listener
      {p + Vec3(10, 0, 0), 5.0f, 127},     // 127.5
      {p + Vec3(0, 0, 1), 20.0f, 255},     // 5100, capped
      {p + Vec3(0, 3000, 0), 5.0f, 0},     // 0.425
      {Vec3(nan, 0, 0), 5.0f, 0},          // no distance to tell: silent
  };
  for (const Case& c : cases) EXPECT_EQ(VolumeByDistance(p, c.source, c.k), c.volume) << c.source.y;
}

TEST_F(ShockwaveTest, DeadObjectsAreDealtWithByTemplate) {
  struct Case {
    int32_t template_index;
    int32_t kind;
    int32_t dead;
    int32_t dead_after;
    float health_after;  // -1: unchanged
    bool blood, squish;
  };
  const Case cases[] = {
      {ZRGuy::kTemplate, kKindGuy, 1, 0, 0.0f, true, true},
      {32, kKindObject, 1, 0, 0.0f, true, true},
      {3100, kKindObject, 1, 0, -1.0f, true, false},
      {50, kKindObject, 1, 1, -1.0f, false, false},
      {ZRGuy::kTemplate, kKindGuy, 2, 0, 0.0f, false, false},  // clinging: no blood, no sound
  };
  // Objects from earlier cases stay in the room. The one of template 50 is still dead and is met
  // again by the last pass, but it makes no blood, so the counts hold.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.template_index << " dead " << c.dead);
    ZRObject* o = Add(c.template_index, {2, 0, 0}, c.kind);
    o->Health = 7.0f;
    o->Dead = c.dead;
    // The second sound has to be playing beforehand, or finding it stopped afterwards would prove
    // nothing.
    ASSERT_TRUE(PlayListedSound(5, 255, &o->LoopSound2));
    int blood = Running(res().ParticleManager.GuyBloods);
    f.room.ProcessDeadObjects();
    EXPECT_EQ(o->Dead, c.dead_after);
    // A negative expectation stands for the 7 set above, meaning the pass left the health alone.
    EXPECT_EQ(o->Health, c.health_after < 0 ? 7.0f : c.health_after);
    EXPECT_EQ(Running(res().ParticleManager.GuyBloods), blood + (c.blood ? 1 : 0));
    EXPECT_EQ(o->LoopSound.Sound, c.squish ? f.CategorySlot(kSoundGuySquishing) : -1);
    if (c.dead == 1) {
      EXPECT_EQ(o->LoopSound2.Copy, -1);  // its second sound stops
    }
    EXPECT_FALSE(IsCreature(o));
  }
}

TEST_F(ShockwaveTest, DeadGuysLetTheirEffectGoAndTheBurntTurnToDust) {
  // A guy with a jet pack that is struck and burnt up; one with no generator at all.
  TavrelParticleGeneratorInstance* jet = res().ParticleManager.GetFree<ZRPG_JetPack>();
  ASSERT_NE(jet, nullptr);
  // Reset so that the 1 checked after the pass can only come from the pass letting the generator
  // go.
  jet->EmitDone = 0;
  ZRObject* burnt = Add(ZRGuy::kTemplate, {2, 0, 0}, kKindGuy);
  burnt->EffectGenerator = jet;
  burnt->Dead = 3;
  // With no EffectGenerator set, this one takes the pass through the null case; it must still turn
  // to dust.
  ZRObject* bare = Add(ZRGuy::kTemplate, {-2, 0, 0}, kKindGuy);
  bare->Dead = 3;
  f.room.ProcessDeadObjects();
  EXPECT_EQ(jet->EmitDone, 1);
  EXPECT_EQ(Running(res().ParticleManager.GuyDusts), 2);
  for (ZRObject* o : {burnt, bare}) {
    EXPECT_EQ(o->Dead, 0);
    EXPECT_EQ(o->Health, 0.0f);
    EXPECT_FALSE(IsCreature(o));
  }
  EXPECT_EQ(Running(res().ParticleManager.GuyBloods), 0);

  // The vortex lets its generator go once and stays dead in the room.
  TavrelParticleGeneratorInstance* swirl = res().ParticleManager.GetFree<ZRPG_Vortex>();
  swirl->EmitDone = 0;
  ZRObject* vortex = Add(1200, {0, 3, 0});
  vortex->EffectGenerator = swirl;
  vortex->Dead = 1;
  f.room.ProcessDeadObjects();
  EXPECT_EQ(swirl->EmitDone, 1);
  EXPECT_EQ(vortex->EffectGenerator, nullptr);
  // Set back to 0 to catch a second release: the vortex is still dead, but its pointer was
  // cleared, so the next pass must not touch this generator.
  swirl->EmitDone = 0;
  f.room.ProcessDeadObjects();
  EXPECT_EQ(swirl->EmitDone, 0);
  EXPECT_EQ(vortex->Dead, 1);
  EXPECT_EQ(f.room.Objects, vortex);
}

TEST_F(ShockwaveTest, AnElectripedHeadStopsItsSegmentsSpinning) {
  auto* head = new ZRElectriped;
  head->Init(ZRElectriped::kHeadTemplate, 60, 50, 0, 0, 0, 0);
  head->Next = f.room.Objects;
  f.room.Objects = head;
  head->CreateSegments(f.room.Objects);
  // A spin other than zero makes the later zero meaningful. This loop follows every pointer
  // unchecked, so it has to run before a segment is set to null.
  for (ZRObject* s : head->Segments) s->Body.Spin = Vec3(10, 20, 30);
  // The pass must skip the empty entry and still stop the segments after it.
  head->Segments[3] = nullptr;  // a segment the room has deleted
  head->Dead = 1;
  f.room.ProcessDeadObjects();
  EXPECT_EQ(head->Dead, 0);
  EXPECT_EQ(head->Health, 0.0f);
  EXPECT_EQ(head->LoopSound.Sound, f.CategorySlot(kSoundGuySquishing));
  for (ZRObject* s : head->Segments) {
    if (s) {
      EXPECT_EQ(s->Body.Spin, Vec3());
    }
  }
}

TEST_F(ShockwaveTest, UnlinkCreatureTakesOnlyThatCreatureOut) {
  // New creatures go to the front, so the chain is c, b, a, and b is the middle link whose removal
  // must join c to a.
  ZRObject* a = Add(ZRGuy::kTemplate, {1, 0, 0}, kKindGuy);
  ZRObject* b = Add(ZRGuy::kTemplate, {2, 0, 0}, kKindGuy);
  ZRObject* c = Add(ZRGuy::kTemplate, {3, 0, 0}, kKindGuy);
  ZRObject stranger;
  f.room.UnlinkCreature(&stranger);
  f.room.UnlinkCreature(b);
  EXPECT_EQ(f.room.Creatures, c);
  EXPECT_EQ(c->NextCreature, a);
  EXPECT_EQ(b->NextCreature, nullptr);
  // b's own link is already null, so a removal that did not first find b in the chain could cut a
  // off.
  f.room.UnlinkCreature(b);  // no longer there
  EXPECT_EQ(c->NextCreature, a);
}

}  // namespace
