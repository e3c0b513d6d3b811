// Walls and gates per step: star gates, gates and their push, shockwaves against walls,
// spawners, charged gates, beam walls and the walls' sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "game/behaviour/PhaseFixture.h"
#include "objects/ZRGuy.h"
#include "room/ZRLight.h"
#include "room/ZRRoomSounds.h"

namespace {

using zrtest::PhaseTest;

// Runs the walls phase on a small room and checks what it leaves in walls, lights, objects, beams
// and sounds. A test places walls at offsets from kCentre, where the player stands, calls Walls()
// once for each step and reads the result. State carries over from one call to the next within a
// test, so beams, timers or wave flags have to be reset by hand wherever a later count or check
// must see only the newest step.
class WallStepTest : public PhaseTest {
 protected:
  // A wall of definition `def` and `type`, 10 units long across the x axis, its midpoint at
  // `mid`.
  ZRWall* WallAt(Vec3 mid, int32_t type, int32_t def = 0) {
    // The wall runs towards +y, which makes its normal point to +x.
    return f.AddWall(def, mid.x, mid.y - 5.0f, mid.x, mid.y + 5.0f, type);
  }
  // The light goes to the head of the room's list and the wall keeps a pointer to the same object,
  // so a fade started through the wall shows in the room's light.
  ZRLight* GiveLight(ZRWall* w) {
    auto* light = new ZRLight;
    light->Next = f.room.Lights;
    f.room.Lights = light;
    w->GateLight = light;
    return light;
  }
  // Walks the creature list itself, because the spawner test sets GuyCount by hand and the two can
  // differ.
  int Creatures() const {
    int n = 0;
    for (ZRObject* c = f.room.Creatures; c; c = c->NextCreature) ++n;
    return n;
  }
};

TEST_F(WallStepTest, AGateOpensWithinTwentyFiveUnitsAndClosesBeyondThem) {
  struct Case {
    Vec3 offset;  // of the midpoint from the player
    int32_t type, type_after;
  };
  // Opening needs a distance below 25 and closing one above it, so at exactly 25 a gate keeps the
  // type it has. The last offset is about 24.04 units long, which opens the gate although its two
  // parts add up to 34.
  const Case cases[] = {
      {{24.9f, 0, 0}, kWallOpenGate, kWallGateOpen}, {{0, 25, 0}, kWallOpenGate, kWallOpenGate},
      {{-25, 0, 0}, kWallGateOpen, kWallGateOpen},   {{0, -25.1f, 0}, kWallGateOpen, kWallOpenGate},
      {{17, 17, 0}, kWallGate6, kWallGateOpen},
  };
  ZRWall* walls[5];
  for (int i = 0; i < 5; ++i) {
    walls[i] = WallAt(kCentre + cases[i].offset, cases[i].type);
    GiveLight(walls[i]);
  }
  Walls();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(walls[i]->Type, cases[i].type_after);
  }
  // Opening: the light fades in and the glitter starts; closing: the light fades out.
  EXPECT_EQ(walls[0]->GateLight->FadeState, kFadeIn);
  EXPECT_EQ(walls[0]->GateLight->Timer, 1.0f);
  ASSERT_NE(walls[0]->Particles, nullptr);
  EXPECT_EQ(walls[0]->Particles->EmitDone, 0);
  EXPECT_EQ(walls[3]->GateLight->FadeState, kFadeOut);
  EXPECT_EQ(walls[1]->GateLight->FadeState, kFadeShown);  // untouched at exactly 25

  // Walking off, the opened gate closes and its glitter stops.
  avatar().Body.Position = kCentre - Vec3(10, 0, 0);
  Walls();
  EXPECT_EQ(walls[0]->Type, kWallOpenGate);
  EXPECT_EQ(walls[0]->Particles->EmitDone, 1);
}

TEST_F(WallStepTest, GatesPushObjectsAwayButNotThePlayerOrFixedOnes) {
  const Vec3 mid = kCentre + Vec3(8, 0, 0);  // the player is 8 units from it
  WallAt(mid, kWallGateOpen);
  ZRObject* loose = f.AddObject(50, mid + Vec3(9, 0, 0));
  f.templates[51].ShockForce = 2.0f;
  ZRObject* heavy_hit = f.AddObject(51, mid + Vec3(0, -9, 0));
  f.templates[52].Fixed = 1;
  ZRObject* fixed = f.AddObject(52, mid + Vec3(0, 5, 0));
  ZRObject* on_top = f.AddObject(50, mid);  // no direction: no push
  // At exactly 10 units the push has already ended.
  ZRObject* beyond = f.AddObject(50, mid + Vec3(10, 0, 0));

  Walls();
  Walls();
  // One step adds 500 divided by the squared distance: 500 / 81 is about 6.17, so two steps give
  // 12.35. The template's ShockForce of 2 doubles that for the other object.
  EXPECT_NEAR(loose->Body.Velocity.x, 2 * 500.0f / 81.0f, 1e-3f);  // every step
  EXPECT_NEAR(heavy_hit->Body.Velocity.y, -2 * 2 * 500.0f / 81.0f, 1e-3f);
  EXPECT_EQ(fixed->Body.Velocity, Vec3());
  EXPECT_EQ(on_top->Body.Velocity, Vec3());
  EXPECT_EQ(beyond->Body.Velocity, Vec3());
  // At 8 units the player is within reach of the push, so a zero velocity here comes from the
  // exemption and not from distance.
  EXPECT_EQ(avatar().Body.Velocity, Vec3());
}

TEST_F(WallStepTest, AWeakWaveNeverBreaksAWallAndAStrongOneFlipsEachSwitchOnce) {
  ZRWall* wall = WallAt(kCentre + Vec3(1, 0, 0), kWallDestructible);
  // Strength is 1 minus the radius over the full radius: 1 - 19.9 / 20 = 0.005 here, and 1 - 4 /
  // 20 = 0.8 once the radius is cut below.
  ZRShockwave& weak = Wave(0, kCentre, 19.9f, 20.0f, 0.0f);  // strength 0.005
  Walls();
  EXPECT_EQ(wall->Type, kWallDestructible);
  // The hit is recorded even though the wall withstood it, which is what makes the stronger pass
  // below do nothing.
  EXPECT_EQ(wall->ShockwaveHits[0], 1);
  weak.Radius = 4.0f;  // the same wave, stronger now: it has already acted on the wall
  Walls();
  EXPECT_EQ(wall->Type, kWallDestructible);
  weak.Active = 0;  // ended: its flag goes, so the slot may break it when it is used again
  Walls();
  EXPECT_EQ(wall->ShockwaveHits[0], 0);
  weak.Active = 1;
  Walls();
  EXPECT_EQ(wall->Type, kWallBroken);
  EXPECT_EQ(wall->Age, 0.0f);
  EXPECT_EQ(wall->AgeRunning, 1);

  struct Case {
    Vec3 offset;
    int32_t type, type_after;
  };
  const Case cases[] = {{{0, 20, 0}, kWallSwitchOff, kWallSwitchOn},
                        {{0, 21, 0}, kWallSwitchOn, kWallSwitchOff},
                        {{-1, 20, 0}, kWallSwitchNoReset, kWallSwitchLatched}};
  ZRWall* switches[3];
  for (int i = 0; i < 3; ++i) switches[i] = WallAt(kCentre + cases[i].offset, cases[i].type);
  // Slot 1 has its own hit flag on each wall, separate from the slot 0 wave above.
  Wave(1, kCentre + Vec3(0, 20, 0), 4.0f, 20.0f, 0.0f);  // strength 0.8
  Walls();
  // Without the hit flag this second step would turn the first two switches back to their starting
  // types.
  Walls();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(switches[i]->Type, cases[i].type_after) << i;
}

TEST_F(WallStepTest, SpawnerWallsReleaseGuysWhileTheRoomHoldsFewerThanFifteen) {
  ZRWall* spawner = WallAt(kCentre + Vec3(20, 0, 0), kWallStandard, 29);
  ZRWall* gate = WallAt(kCentre + Vec3(-40, 0, 0), kWallOpenGate, 30);  // a gate first
  f.room.GuyCount = 15;
  Walls();
  EXPECT_EQ(Creatures(), 0);

  f.room.GuyCount = 14;  // one died, as the last objects phase counted
  Walls();
  ASSERT_EQ(Creatures(), 1);
  auto* guy = dynamic_cast<ZRGuy*>(f.room.Creatures);
  ASSERT_NE(guy, nullptr);
  EXPECT_EQ(f.room.Objects, guy);
  EXPECT_EQ(f.room.GuyCount, 15);
  const Vec3 normal(spawner->Normal[0], spawner->Normal[1], spawner->Normal[2]);
  const Vec3 mid = kCentre + Vec3(20, 0, 0);
  // With the normal along +x the guy appears at 20 + 3 = 23 units from the player and moves off at
  // 5 units per second, away from the wall.
  EXPECT_EQ(guy->Body.Position, mid + normal * 3.0f);
  EXPECT_EQ(guy->Body.Velocity, Vec3(5 * normal.x, 5 * normal.y, 0));
  EXPECT_EQ(guy->Health, 10.0f);
  EXPECT_GE(spawner->Timer, 1.0f);
  EXPECT_LE(spawner->Timer, 4.0f);
  EXPECT_EQ(spawner->SoundMaxVolume, 255.0f);
  EXPECT_EQ(f.sound.IsSoundPlaying(f.CategorySlot(kSoundGuyBorn), 0), 1);
  // A release would have left at least 1 on this timer.
  EXPECT_EQ(gate->Timer, 0.0f);

  // At the cap nothing more comes, even when the wall is ready again.
  spawner->Timer = 0.0f;
  Walls();
  EXPECT_EQ(Creatures(), 1);
}

TEST_F(WallStepTest, AChargedGateOpensOnlyForThePlayerOfItsColour) {
  const float orange[4] = {1.0f, 0.5f, 0.0f, 0.8f};
  std::copy(orange, orange + 4, res().GraphicsColors[2]);
  ZRWall* gate = WallAt(kCentre + Vec3(5, 0, 0), kWallChargedGate);
  gate->ColorCode = 2;
  avatar().CaughtColor = 1;
  Walls();
  EXPECT_EQ(gate->Type, kWallChargedGate);  // however close
  EXPECT_EQ(LitBeams(), 2 * ZRRoom::kChargedGatePointCount);
  for (const ZRLightning& beam : res().Lightning) {
    if (!beam.Active) continue;
    EXPECT_EQ(beam.Kind, 1);
    EXPECT_EQ(beam.Solid, 1);
    EXPECT_EQ(beam.Color[0], 1.0f);
    EXPECT_EQ(beam.Color[3], 0.8f);
    EXPECT_NEAR(beam.Jitter, beam.Length * 0.04f, 1e-5f);
    EXPECT_EQ(beam.EndObjectA, nullptr);
  }
  EXPECT_EQ(gate->LoopSound.Copy, -1);

  // Beams stay active after the step, so they are cleared to let the next count cover only the
  // opening gate.
  for (ZRLightning& beam : res().Lightning) beam.Active = 0;
  avatar().CaughtColor = 2;
  Walls();
  EXPECT_EQ(gate->Type, kWallOpenGate);
  // Opening uses up the caught colour.
  EXPECT_EQ(avatar().CaughtColor, 0);
  EXPECT_EQ(gate->LoopSound.Sound, f.ListedSlot(19));
  EXPECT_TRUE(f.IsPlaying(gate->LoopSound2));
  EXPECT_EQ(LitBeams(), 2 * ZRRoom::kChargedGatePointCount);
  int sparks = 0;
  // Each unfinished charge adds one, as the comparison yields 1 or 0.
  for (const ZRPG_Charge& g : res().ParticleManager.Charges) sparks += g.Finished == 0;
  EXPECT_EQ(sparks, 2 * ZRRoom::kChargedGatePointCount);
}

TEST_F(WallStepTest, AChargedGateReachesForANearPlayerAndLightsNothingWithEveryBeamBusy) {
  ZRWall* near = WallAt(kCentre + Vec3(20, 0, 0), kWallChargedGate);  // 400: near, not open
  near->ColorCode = 3;
  // The colours match, so distance alone keeps this gate shut.
  avatar().CaughtColor = 3;
  // One beam end in five reaches for the player: over a few steps some surely do.
  int to_player = 0;
  for (int step = 0; step < 5; ++step) {
    for (ZRLightning& beam : res().Lightning) beam.Active = 0;
    Walls();
    EXPECT_EQ(near->Type, kWallChargedGate);
    EXPECT_EQ(LitBeams(), 2 * ZRRoom::kChargedGatePointCount);
    for (const ZRLightning& beam : res().Lightning) {
      if (!beam.Active) continue;
      EXPECT_EQ(beam.Kind, 2);
      EXPECT_EQ(beam.Solid, 0);
      // An exact comparison works because such a beam ends at the player's very position.
      to_player += beam.End == avatar().Body.Position;
    }
  }
  EXPECT_GT(to_player, 0);
  // The upper bound makes sure that some beams still end elsewhere.
  EXPECT_LT(to_player, 5 * 2 * ZRRoom::kChargedGatePointCount);

  // With no free beam left the gate must still open, which shows that opening does not depend on
  // lighting one.
  for (ZRLightning& beam : res().Lightning) beam.Active = 1;
  ZRWall* open = WallAt(kCentre + Vec3(-5, 0, 0), kWallChargedGate);
  open->ColorCode = 40;  // outside the colour table: the beams keep their colour
  avatar().CaughtColor = 40;
  Walls();
  EXPECT_EQ(open->Type, kWallOpenGate);
  EXPECT_EQ(open->LoopSound.Copy, -1);  // no beam lit, so no opening sound
}

TEST_F(WallStepTest, AStarGateOpensOnceItsAreaHasItsStars) {
  const int32_t cases[][2] = {{3, kWallOpenGate}, {2, kWallStarGate}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    ZRWall* w = WallAt(kCentre + Vec3(0, 40, 0), kWallStarGate);
    ZRLight* light = GiveLight(w);
    // Starts the light as shown, so that the hidden state expected of a closed star gate must come
    // from the step.
    light->FadeState = kFadeShown;
    f.UseArea(3, c[0]);
    f.area.StarsNeeded = 3;
    Walls();
    EXPECT_EQ(w->Type, c[1]);
    EXPECT_EQ(w->StarGate, c[1] == kWallOpenGate ? 1 : 0);
    if (c[1] == kWallStarGate) {
      EXPECT_EQ(w->Alpha255, 0.0f);
      EXPECT_EQ(light->FadeState, kFadeHidden);
    }
    // Moving the head past the wall unlinks it only while it is first in the list, and this must
    // happen before the delete or the room would keep a dangling pointer.
    f.room.Walls = w->Next;
    delete w;
  }
}

TEST_F(WallStepTest, BeamWallsLightTwoSolidBeamsWhileShown) {
  res().GraphicsColors[12][1] = 0.25f;
  ZRWall* w = f.AddWall(ZRWallDef::kBeamWall, 20, 20, 40, 20);
  Walls();
  ASSERT_EQ(LitBeams(), 2);
  const ZRLightning& beam = res().Lightning[0];
  EXPECT_EQ(beam.Start, Vec3(20, 20, 0));
  EXPECT_EQ(beam.End, Vec3(40, 20, 0));
  EXPECT_EQ(beam.Length, 20.0f);
  // Jitter is 0.04 of the length, so 20 units give 0.8.
  EXPECT_NEAR(beam.Jitter, 0.8f, 1e-6f);
  EXPECT_EQ(beam.Solid, 1);
  EXPECT_EQ(beam.Kind, 1);
  EXPECT_EQ(beam.Color[1], 0.25f);
  EXPECT_EQ(beam.Color[3], 0.5f);
  // The two beams already lit would otherwise be counted again for the hidden wall.
  for (ZRLightning& b : res().Lightning) b.Active = 0;
  w->FadeState = kFadeHidden;
  Walls();
  EXPECT_EQ(LitBeams(), 0);
}

TEST_F(WallStepTest, AWallsSoundsFollowThePlayer) {
  const int32_t slot = f.ListedSlot(3);
  // Plays a further copy of the same sound at the given volume and reads back the device's value,
  // so expected and actual levels pass through the same conversion.
  auto attenuation = [&](int32_t volume) {
    int32_t copy = f.sound.PlaySound(slot);
    f.sound.SetSoundVolume(slot, copy, volume);
    return f.VoiceOf(ZRPlayingSound{copy, slot})->volume;
  };
  ZRWall* left = WallAt(kCentre + Vec3(-40, 0, 0), kWallStandard);
  ZRWall* here = WallAt(kCentre, kWallStandard);
  ZRWall* quiet = WallAt(kCentre + Vec3(0, 30, 0), kWallStandard);
  for (ZRWall* w : {left, here}) ASSERT_TRUE(PlayListedSound(1, 255, &w->LoopSound));
  ASSERT_TRUE(PlayListedSound(1, 255, &quiet->LoopSound2));
  Walls();
  EXPECT_EQ(f.VoiceOf(left->LoopSound)->volume, attenuation(47));
  EXPECT_EQ(f.VoiceOf(left->LoopSound)->pan, TavrelSoundController::PanToBalance(-0.95f));
  EXPECT_EQ(f.VoiceOf(here->LoopSound)->volume, attenuation(255));  // at the wall: full
  EXPECT_EQ(f.VoiceOf(here->LoopSound)->pan, 0);
  // This wall is nearer than the left one, which is still heard at 47, so LoopSound2 does not
  // follow the distance rule of LoopSound.
  EXPECT_EQ(f.VoiceOf(quiet->LoopSound2)->volume, attenuation(0));  // nothing to hear
}

}  // namespace
