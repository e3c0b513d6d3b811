// Stations and portals: the charge station that catches the avatar, charges it with its colour
// and throws it out, used up; the health station that catches it and tops its health up; the
// portal that pulls the avatar and swallows guys while it opens, stays open and closes.
#include <algorithm>
#include <cmath>

#include "app/ZRGameResources.h"
#include "input/TavrelInput.h"
#include "math/Convert.h"
#include "objects/ZRChargeStation.h"
#include "objects/ZRGuy.h"
#include "objects/ZRPortal.h"
#include "objects/particles/ZRPGSwirls.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomEffects.h"
#include "room/ZRRoomSounds.h"
#include "room/behaviour/ZRTemplateCases.h"

namespace {

// The stations' states.
constexpr int32_t kCatching = 1;
constexpr int32_t kReleasing = 2;
constexpr int32_t kHolding = 3;
constexpr int32_t kReady = 4;
constexpr int32_t kCharging = 5;  // the health station heals in this state
// A ready station draws in an avatar within 15 units (squared) and catches it within 0.71.
constexpr float kDrawInSq = 225.0f;
constexpr float kCatchSq = 0.5f;
// SOUND12: the charge.
constexpr int32_t kChargeSound = 12;
constexpr float kChargeSeconds = 3.0f;
constexpr float kChargeCatchSeconds = 0.42f;
constexpr float kHealCatchSeconds = 1.33f;
constexpr float kHealSeconds = 1.5f;
// Arcs between two prong joints nearer than this.
constexpr float kArcReach = 12.0f;

// The portal: its pulls measure at least this far, guys nearer than this are swallowed, and a
// closing portal's shake goes no higher than an open one's.
constexpr float kNearestPull = 0.5f;
constexpr float kSwallowReach = 16.0f;
constexpr float kMaxShake = 1.5f;
constexpr float kGuyPullStopsBelow = 0.55f;

void Arc(ZRRoom& room, ZRObject& station, const Vec3& from, const Vec3& to, const Vec3& aim, float length,
         float jitter, int32_t color) {
  ZRRoom::BeamSetup arc;
  arc.From = from;
  arc.To = to;
  arc.Aim = aim;
  arc.Length = length;
  arc.Jitter = jitter;
  arc.Kind = 2;
  arc.EndObjectA = arc.EndObjectB = &station;
  arc.TakeSharedColor(color);
  room.LightBeam(arc);
}

// Moves the avatar `step` units toward the station.
void DrawIn(ZRAvatar& a, const ZRObject& station, float step) {
  a.Body.Position += Normalize(station.Body.Position - a.Body.Position) * step;
}

// The portal's pull on the avatar: s / d toward the portal.
void PullAvatar(TemplateStep& s, float strength) {
  const float d = std::max(s.distance, kNearestPull);
  s.avatar.Body.Velocity -= s.toward * (strength / d);
}

// The room shakes and the avatar's pad rumbles on its left motor.
void Rumble(TemplateStep& s, float r) {
  s.room.ShakeTime = r;
  const int32_t pad = s.avatar.Tint;
  if (pad < 0 || pad >= TavrelInput::kPadCount) return;
  if (s.input) {
    const int32_t speed = FloatToInt(r * 2.0f / 3.0f * 43350.0f);
    s.input->Pads[pad].Vibration.left_motor = static_cast<uint16_t>(std::clamp(speed, 0, 65535));
  }
  s.room.PadRumbleLeft[pad] = 0.1f;
}

// Every living guy is drawn in; those within 16 units are swallowed.
void PullGuys(TemplateStep& s) {
  const Vec3& centre = s.object.Body.Position;
  for (ZRObject* o = s.room.Objects; o; o = o->Next) {
    if (o->TemplateIndex != ZRGuy::kTemplate || !(o->Health > 0.0f)) continue;
    const Vec3 to_portal = centre - o->Body.Position;
    const float d = Length(to_portal);
    o->Body.Velocity += Normalize(to_portal) * (300.0f / std::max(d, kNearestPull));
    if (d < kSwallowReach) o->Dead = 2;
  }
}

void StopSwirl(ZRObject& portal) {
  SetEmitting(portal.EffectGenerator, false);
  portal.EffectGenerator = nullptr;
}

}  // namespace

void UpdateChargeStation(TemplateStep& s) {
  auto* station = dynamic_cast<ZRChargeStation*>(&s.object);
  if (!station) return;
  ZRAvatar& a = s.avatar;
  const int32_t color = station->ColorBits;

  if (station->FadeState == kFadeShown) {
    const int32_t i = platform::Rand() % ZRChargeStation::kJointCount;
    const int32_t j = platform::Rand() % ZRChargeStation::kJointCount;
    const Vec3& p = station->ProngJoints[i];
    const Vec3& q = station->ProngJoints[j];
    const float length = Distance(p, q);
    if (i != j && length < kArcReach) {
      for (int k = 0; k < 2; ++k) Arc(s.room, *station, p, q, p, length, 0.04f * length, color);
    }
  }

  switch (station->ActionState) {
    case kReady:
      if (station->FadeState != kFadeShown || a.Caught) break;
      station->Body.Mass = TemplateOf(*station).Mass;
      if (s.distance_sq < kDrawInSq && a.PullTotal > 0.0f) DrawIn(a, *station, 0.5f);
      if (s.distance_sq < kCatchSq && a.PullTotal > 0.0f) {
        HoldAvatar(a, *station);
        SwitchAnimation(*station, "Release", "Catch");
        station->Timer = kChargeCatchSeconds;
        station->ActionState = kCatching;
      }
      break;
    case kCatching:
      if (station->Timer <= 0.0f) station->ActionState = kHolding;
      break;
    case kHolding:
      if (a.CaughtColor != color) {
        station->ActionState = kCharging;
        PlayListedSound(kChargeSound, 255, &station->LoopSound);
        station->Timer = kChargeSeconds;
      } else {
        // The avatar carries this colour already: let it go at once.
        SwitchAnimation(*station, "Catch", "Release");
        station->Timer = kChargeCatchSeconds;
        station->ActionState = kReleasing;
      }
      break;
    case kCharging:
      for (const Vec3& end : station->ProngEnds)
        for (int k = 0; k < 2; ++k)
          Arc(s.room, *station, station->Body.Position, end, station->Body.Position, 7.07f, 0.25f, color);
      HoldAvatar(a, *station);
      if (station->Timer <= 0.0f) {
        a.Caught = 1;
        a.CaughtColor = color;
        station->ActionState = kHolding;
      }
      break;
    case kReleasing:
      HoldAvatar(a, *station);
      station->Alpha = 2.38f * station->Timer;
      if (station->Timer <= 0.0f) {
        const float speed = 5.0f + static_cast<float>(platform::Rand()) * 5.0f / 32767.0f;
        const float w = static_cast<float>(platform::Rand() % 6280) * 0.01f;
        a.Body.Velocity = Vec3(std::cos(w) * speed, std::sin(w) * speed, 0.0f);
        station->ActionState = kReady;
        // Used up: weightless and hidden.
        station->Body.Mass = 0.0f;
        station->FadeState = kFadeHidden;
      }
      break;
    default:
      break;
  }
}

void UpdateHealthStation(TemplateStep& s) {
  ZRObject& station = s.object;
  ZRAvatar& a = s.avatar;
  switch (station.ActionState) {
    case kReady: {
      // Ready for an avatar below its template's hit points, and below its own most health: a
      // template above the avatar's most would catch a healed avatar again and again.
      const float wanted = std::min(static_cast<float>(TemplateOf(a).MaxHP), a.MaxHealth);
      if (station.FadeState != kFadeShown || !(a.Health < wanted)) break;
      station.Body.Mass = TemplateOf(station).Mass;
      if (s.distance_sq < kDrawInSq) DrawIn(a, station, 0.25f);
      if (s.distance_sq < kCatchSq) {
        HoldAvatar(a, station);
        station.Animation.Play("Catch");
        station.Timer = kHealCatchSeconds;
        station.ActionState = kCatching;
      }
      break;
    }
    case kCatching:
      if (station.Timer <= 0.0f) station.ActionState = kHolding;
      break;
    case kHolding:
      if (a.Health != a.MaxHealth) {
        station.ActionState = kCharging;
        station.Timer = kHealSeconds;
      } else {
        SwitchAnimation(station, "Catch", "Release");
        station.Timer = kHealCatchSeconds;
        station.ActionState = kReleasing;
      }
      break;
    case kCharging:
      HoldAvatar(a, station);
      if (station.Timer <= 0.0f) {
        a.Health = a.MaxHealth;
        station.ActionState = kHolding;
      }
      break;
    case kReleasing:
      HoldAvatar(a, station);
      if (station.Timer <= 0.0f) {
        a.Body.Velocity = Vec3(0.0f, 5.0f, 0.0f);
        station.ActionState = kReady;
      }
      break;
    default:
      break;
  }
}

void UpdatePortal(TemplateStep& s) {
  auto* portal = dynamic_cast<ZRPortal*>(&s.object);
  if (!portal) return;
  const float t = portal->Timer;
  const float d = std::max(s.distance, kNearestPull);
  switch (portal->PortalState) {
    case kPortalOpening:
      portal->Alpha255 = (1.0f - 0.8f * t) * 255.0f;
      PullAvatar(s, 100.0f * (1.25f - t));
      Rumble(s, std::min(100.0f / d, 1.0f));
      if (t < 0.0f) {
        if (!portal->EffectGenerator) {
          portal->EffectGenerator = StartRoomEffect<ZRPG_Portal>(
              [&](ZRPG_Portal& g) { g.Configure(ZRPortal::kSwirlTextures, portal); });
        }
        PullGuys(s);
      }
      break;
    case kPortalOpen:
      portal->Alpha255 = 255.0f;
      PullAvatar(s, 125.0f);
      Rumble(s, std::min(250.0f / d, 1.5f));
      PullGuys(s);
      break;
    case kPortalClosing:
      portal->Alpha255 = 0.8f * t * 255.0f;
      if (t < kGuyPullStopsBelow) StopSwirl(*portal);
      PullAvatar(s, 100.0f * t);
      Rumble(s, std::min(200.0f * t / d, kMaxShake));
      if (t >= kGuyPullStopsBelow) PullGuys(s);
      break;
    case kPortalClosed:
      portal->Alpha255 = 0.0f;
      if (portal->EffectGenerator) StopSwirl(*portal);
      break;
    default:
      break;
  }
}
