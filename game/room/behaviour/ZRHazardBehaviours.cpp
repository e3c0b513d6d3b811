// Attractors, saws and hazards: the saw that spins up as it faces the avatar, the attractors
// and the vortex that pull, the tripped bomb and the settling mine that go off, the flamer that
// turns and fires, and the pylons that arc to each other.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ZRGameResources.h"
#include "objects/ZRFlamer.h"
#include "objects/effects/ZRLightning.h"
#include "objects/particles/ZRPGSwirls.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRLight.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomEffects.h"
#include "room/behaviour/ZRTemplateCases.h"

namespace {

// The attractor's states.
constexpr int32_t kAttractorAsleep = 78;
constexpr int32_t kAttractorSuck = 112;
constexpr int32_t kAttractorPush = 114;
constexpr int32_t kAttractorRandom = 116;
// The settling mine's states: resting, then about to go off.
constexpr int32_t kMineResting = 78;
constexpr int32_t kMineArmed = 5;
constexpr float kMineRestSpeed = 4.0f;
// The tripped bomb's state.
constexpr int32_t kBombTripped = 88;
// The pylons and their partners.
constexpr int32_t kPylon = 34;
constexpr int32_t kPylonPartner = 1900;
constexpr float kPylonReach = 25.0f;
constexpr int32_t kBarColor = 12;  // shared colours of a solid bar and of a loose arc
constexpr int32_t kArcColor = 13;
// Particle texture slots.
constexpr int32_t kVortexTextures = 22;

// The change happens only if the light is still in the from state, so callers can ask at every
// step without restarting its one-second timer. A null light is ignored.
void FadeLight(ZRLight* light, int32_t from, int32_t to) {
  if (light && light->FadeState == from) {
    light->FadeState = to;
    light->Timer = 1.0f;
  }
}

// Looks for an active beam with these ends in this order; a beam set up from b to a does not
// match.
bool PylonBeamLit(const ZRObject* a, const ZRObject* b) {
  const ZRGameResources* res = GetZRGameResources();
  if (!res) return false;
  for (const ZRLightning& beam : res->Lightning)
    if (beam.Active && beam.EndObjectA == a && beam.EndObjectB == b) return true;
  return false;
}

}  // namespace

void UpdateSaw(TemplateStep& s) {
  ZRObject& o = s.object;
  if (o.ActionLatch == 0) {
    o.Animation.Play("Saw");
    o.ActionLatch = 1;
    // The fade-in multiplies this value, so it must start above zero or it would never grow.
    o.Alpha255 = 1.0f;
  }
  // Its loop fades in over about 58 steps; it spins the faster the more it faces the avatar.
  o.Alpha255 = std::min(1.1f * o.Alpha255, 255.0f);
  // For unit vectors the spin is 60 when the saw faces the avatar, 0 when side-on and negative
  // when it faces away.
  o.Body.Spin = Vec3(0.0f, 0.0f, 60.0f * Dot(o.Transform.Up, s.toward));
}

// The three pulling states set strength and level, then share the pull and emitter calls at the
// end. Asleep and unknown states return before them.
void UpdateAttractor(TemplateStep& s) {
  ZRObject& o = s.object;
  switch (o.ActionState) {
    case kAttractorRandom:
      // The remainder runs from 0 to 6279, so the start lies between -3138 and 3141. A timer still
      // at or below zero on the next step is drawn again.
      if (o.Timer <= 0.0f) o.Timer = static_cast<float>(3141 - platform::Rand() % 6280);
      o.Timer += s.dt / 8.0f;
      o.PullStrength = std::sin(o.Timer);
      // The sign of the sine chooses suck or push; the level takes its size only, so it peaks in
      // both directions.
      o.Alpha255 = std::fabs(255.0f * std::sin(o.Timer));
      break;
    case kAttractorSuck:
      o.PullStrength = 1.0f;
      o.Alpha255 = 255.0f;
      break;
    case kAttractorPush:
      o.PullStrength = -1.0f;
      o.Alpha255 = 255.0f;
      break;
    case kAttractorAsleep:
      o.PullStrength = 0.0f;
      o.Alpha255 = 0.0f;
      SetEmitting(o.EffectGenerator, false);
      return;
    default:
      return;
  }
  s.room.ApplyAttractor(&o, s.queue);
  SetEmitting(o.EffectGenerator, true);
}

void UpdateVortex(TemplateStep& s) {
  ZRObject& o = s.object;
  s.room.ApplyAttractor(&o, s.queue);
  // This runs at every step, so the check keeps it from starting another generator while one is
  // attached.
  if (!o.EffectGenerator)
    o.EffectGenerator = StartRoomEffect<ZRPG_Vortex>([&](ZRPG_Vortex& g) { g.Configure(kVortexTextures, &o); });
}

void UpdateTrippedBomb(TemplateStep& s) {
  ZRObject& o = s.object;
  if (o.ActionState != kBombTripped) return;
  // The opening begins in the last half second; the check on the playing animation keeps later
  // steps from restarting it.
  if (o.Timer <= 0.5f && !o.Animation.IsPlaying("Open")) o.Animation.Play("Open");
  if (o.Timer <= 0.0f) {
    o.Health = 0.0f;
    o.ActionLatch = 0;
    s.room.SpawnShockwave(&o, 0);
  }
}

void UpdateSettlingMine(TemplateStep& s) {
  ZRObject& o = s.object;
  // The damping is applied per step: with nothing else acting, a speed of 10 takes 183 steps to
  // fall below 4.
  o.Body.Velocity *= 0.995f;
  if (o.ActionState == kMineResting && Length(o.Body.Velocity) < kMineRestSpeed) {
    o.Animation.Play("Open");
    o.ActionState = kMineArmed;
    o.Timer = 1.0f;
  } else if (o.ActionState == kMineArmed && o.Timer <= 0.0f) {
    // Arming and going off are separate branches, so a mine never does both in one step.
    s.room.SpawnShockwave(&o, 0);
    o.Health = 0.0f;
    o.ActionState = kMineResting;
  }
}

void UpdateFlamer(TemplateStep& s) {
  auto* flamer = dynamic_cast<ZRFlamer*>(&s.object);
  if (!flamer) return;
  const ZRGameResources* res = GetZRGameResources();
  if (res && res->EndGame) {
    flamer->Body.Spin = Vec3(0.0f, 0.0f, 30.0f);
    if (res->EndGamePull) flamer->Active = 1;
  } else {
    flamer->AimPoint = s.avatar.Body.Position;
    // The turn slows as the avatar comes into line: a dot product of 0.5 gives -30, and 0 gives no
    // spin.
    flamer->Body.Spin = Vec3(0.0f, 0.0f, -60.0f * Dot(flamer->Transform.Right, s.toward));
  }
  // Read after the end-game branch, so a flamer switched on there fires in the same step.
  const bool firing = flamer->Active != 0;
  SetEmitting(flamer->FlameGenerator, firing);
  SetEmitting(flamer->SmokeGenerator, firing);
  if (firing) {
    FadeLight(flamer->Light, kFadeHidden, kFadeIn);
    flamer->Alpha255 = 255.0f;
  } else {
    FadeLight(flamer->Light, kFadeShown, kFadeOut);
    // An idle flamer's level fades by a factor, halving in about 28 steps.
    flamer->Alpha255 *= 0.975f;
  }
}

void UpdatePylon(TemplateStep& s) {
  ZRObject& self = s.object;
  const ZRGameResources* res = GetZRGameResources();
  if (!res || self.FadeState != kFadeShown) return;
  for (ZRObject* other = s.room.Objects; other; other = other->Next) {
    if (other == &self || (other->TemplateIndex != kPylon && other->TemplateIndex != kPylonPartner)) continue;
    if (!(other->Health > 0.0f) || other->FadeState != kFadeShown) continue;
    const float d = Distance(self.Body.Position, other->Body.Position);
    // Two empty names would compare equal, so an unnamed pylon is never paired.
    const bool paired = self.Name[0] != '\0' && std::strcmp(self.Name, other->Name) == 0;
    const bool fixed = self.Body.Fixed != 0;
    // A loose pylon arcs to any other within reach, while a fixed one arcs only to its namesake,
    // at any distance. The beam test keeps a lit pair from getting a second beam in this
    // direction.
    if (!((d < kPylonReach && !fixed) || (paired && fixed)) || PylonBeamLit(&self, other)) continue;
    ZRRoom::BeamSetup bar;
    bar.From = self.Body.Position;
    bar.To = bar.Aim = other->Body.Position;
    // Takes this pylon's radius off for both ends: 20 apart with radius 1 gives length 18 and
    // jitter 0.72. Jitter stops growing at length 25.
    bar.Length = d - 2.0f * self.Body.Radius;
    bar.Jitter = std::min(0.04f * bar.Length, 1.0f);
    bar.Kind = 1;
    bar.EndObjectA = &self;
    bar.EndObjectB = other;
    const bool solid = fixed && other->Body.Fixed != 0;
    bar.Solid = solid ? 1 : 0;
    ZRLightning* beam = s.room.LightBeam(bar);
    const float* c = res->GraphicsColors[solid ? kBarColor : kArcColor];
    if (beam) SetBeamColor(beam, c[0], c[1], c[2]);
  }
}
