// Shockwaves spreading and hitting, and what dead objects leave behind.
#include "room/ZRRoom.h"

#include <algorithm>
#include <cmath>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "math/Convert.h"
#include "objects/ZRElectriped.h"
#include "objects/effects/ZRShockwave.h"
#include "room/ZRAvatar.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLight.h"
#include "room/ZRRoomEffects.h"
#include "room/ZRRoomSounds.h"

namespace {

// Starts expanding waves, grows them step by step, and clears up after objects marked dead. A wave
// takes a free slot of the shared pool, copies its settings from a table by kind, and keeps a
// light that the per-step update moves and fades until the end radius hides it. Dead objects are
// handled by code and template: sounds and particles stop, blood or dust starts, and the code goes
// back to zero so the work happens once, the vortex excepted. Volumes for both jobs come from
// distance to the listener.
constexpr float kStartRadius = 0.17f;
constexpr float kSpeed = 75.0f;
constexpr float kLightIntensity = 100.0f;

// What the two kinds of wave are.
struct WaveKind {
  // Sets the lifetime together with kSpeed: kind 0 grows from 0.17 to 20 at 75 a second, about
  // 0.26 s; kind 1 reaches 15 in about 0.2 s.
  float end_radius;
  float color[4];
  bool hurts;  // deals the Damage.tvi value Shockwave (otherwise nothing)
  bool loud;   // a SHOCKWAVE sound, and the second ring of particles
};
// Kind 0: the player's pulse, exploding objects, the player's death. Kind 1: the return to the
// room's start.
constexpr WaveKind kWaveKinds[2] = {
    {20.0f, {0.501961f, 1.0f, 0.784314f, 0.1f}, true, true},
    {15.0f, {0.294118f, 0.294118f, 0.294118f, 0.1f}, false, false},
};

// Dead codes.
constexpr int32_t kKilled = 1;
// Codes 2 and 3 are acted on for the guy template alone; both skip blood and squish, and 3 adds
// dust.
constexpr int32_t kClinging = 2;
constexpr int32_t kTurnedToDust = 3;

constexpr int32_t kGuyTemplate = 7;
constexpr int32_t kVortexTemplate = 1200;
constexpr int32_t kDartTemplate = 3100;

// The squishing of a dead creature: its LoopSound makes way for a random GUY_SQUISHING sound.
void Squish(ZRObject& o) {
  // With an empty category this leaves before touching LoopSound, so callers stop that sound
  // themselves first.
  ZRGameResources* res = GetZRGameResources();
  if (!res || res->SoundCategoryCounts[kSoundGuySquishing] <= 0) return;
  StopPlayingSound(&o.LoopSound);
  PlayRandomSound(kSoundGuySquishing, VolumeByDistance(ListenerPosition(), o.Body.Position, 20.0f),
                  &o.LoopSound);
}

// Texture slots of the effects started here.
constexpr int32_t kRingTexture = 8;
constexpr int32_t kRing2Texture = 9;
constexpr int32_t kBloodTexture = 0;
constexpr int32_t kDustTexture = 7;

void Bleed(ZRObject& o) {
  StartRoomEffect<ZRPG_GuyBlood>([&](ZRPG_GuyBlood& g) { g.Configure(kBloodTexture, &o); });
}
void TurnToDust(ZRObject& o) {
  StartRoomEffect<ZRPG_GuyDust>([&](ZRPG_GuyDust& g) { g.Configure(kDustTexture, &o); });
}
// The object's own generator stops emitting.
void EndEffect(ZRObject& o) { SetEmitting(o.EffectGenerator, false); }

}  // namespace

// Answers 1 when a wave started, and 0 with nothing changed when the source is missing, the kind
// is not 0 or 1, or the pool is full.
int32_t ZRRoom::SpawnShockwave(ZRObject* source, int32_t kind) {
  ZRGameResources* res = GetZRGameResources();
  if (!source || !res || kind < 0 || kind > 1) return 0;
  ZRShockwave* wave = ZRShockwave::FindFree(res->Shockwaves, ZRGameResources::kShockwaveCount);
  if (!wave) return 0;
  const WaveKind& k = kWaveKinds[kind];
  // The slot number doubles as the index into the source's ShockwaveHit flags.
  const int32_t slot = static_cast<int32_t>(wave - res->Shockwaves);
  wave->Active = 1;
  wave->Damage = k.hurts ? GetDamageTable().Shockwave : 0.0f;
  wave->Radius = kStartRadius;
  wave->Speed = kSpeed;
  std::copy(k.color, k.color + 4, wave->Color);
  wave->EndRadius = k.end_radius;
  // A slot allocates its light once and links it at the head of Lights; later waves in that slot
  // reuse it, so the list does not grow with every wave.
  if (!wave->Light) {
    auto* light = new ZRLight;
    light->Next = Lights;
    Lights = light;
    wave->Light = light;
  }
  wave->Light->FadeState = kFadeShown;
  std::copy(wave->Color, wave->Color + 4, wave->Light->Color);
  wave->Light->Intensity = kLightIntensity;
  wave->Light->Timer = 0.0f;
  StartRoomEffect<ZRPG_Shockwave>([&](ZRPG_Shockwave& g) { g.Configure(kRingTexture, kind, source); });
  if (k.loud) StartRoomEffect<ZRPG_Shockwave2>([&](ZRPG_Shockwave2& g) { g.Configure(kRing2Texture, kind, source); });
  // A copy taken at the start: the wave stays centred here even if the source moves on.
  wave->Center = source->Body.Position;
  source->ShockwaveHit[slot] = 1;  // a wave never hits its own source
  if (k.loud) {
    PlayRandomSound(kSoundShockwave, VolumeByDistance(ListenerPosition(), wave->Center, 20.0f),
                    res->Avatar ? &res->Avatar->LoopSound : nullptr);
  }
  return 1;
}

int32_t ZRRoom::ShakeAndShockwave(ZRObject* source) {
  // Shakes add up but stop at 1: from 0.5 the sum 1.25 becomes 1. A negative remainder counts as
  // 0, so a new shake gives at least 0.75.
  ShakeTime = std::min(1.0f, std::max(0.0f, ShakeTime) + 0.75f);
  SpawnShockwave(source, 0);
  return 1;
}

void ZRRoom::UpdateShockwaves(float dt) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  for (ZRShockwave& wave : res->Shockwaves) {
    if (!wave.Active) continue;
    wave.Radius += wave.Speed * dt;
    // The slot becomes free here, but its light is only hidden, since both the room's list and the
    // slot still point to it.
    if (wave.Radius > wave.EndRadius) {
      wave.Active = 0;
      if (wave.Light) wave.Light->FadeState = kFadeHidden;
    }
    if (wave.Light) {
      // Spawning does not place the light, so its position comes from this step.
      wave.Light->Position[0] = wave.Center.x;
      wave.Light->Position[1] = wave.Center.y;
      wave.Light->Position[2] = wave.Center.z;
      std::copy(wave.Color, wave.Color + 3, wave.Light->Color);
      wave.Light->FadeLevel = wave.Fade();
    }
  }
}

// Objects stay in the Objects list throughout, which keeps the walk along Next valid while guys
// leave the Creatures chain.
void ZRRoom::ProcessDeadObjects() {
  for (ZRObject* o = Objects; o != nullptr; o = o->Next) {
    const int32_t t = o->TemplateIndex;
    if (o->Dead == kKilled) {
      StopPlayingSound(&o->LoopSound2);
      if (t == kGuyTemplate) {
        UnlinkCreature(o);
        StopPlayingSound(&o->LoopSound);
        EndEffect(*o);
        Bleed(*o);
        o->Dead = 0;
        Squish(*o);
        o->Health = 0.0f;
      } else if (t == ZRElectriped::kHeadTemplate || ZRElectriped::IsSegment(*o)) {
        Bleed(*o);
        StopPlayingSound(&o->LoopSound);
        if (auto* head = dynamic_cast<ZRElectriped*>(o)) {
          // Only the head passes the cast, and its segments stop spinning with it; entries may be
          // null.
          for (ZRObject* segment : head->Segments)
            if (segment) segment->Body.Spin = Vec3{};
        }
        o->Dead = 0;
        Squish(*o);
        o->Health = 0.0f;
      } else if (t == kVortexTemplate) {
        // The vortex lets its generator go once; it stays dead in the list.
        EndEffect(*o);
        o->EffectGenerator = nullptr;
      } else if (t == kDartTemplate) {
        Bleed(*o);
        StopPlayingSound(&o->LoopSound);
        o->Dead = 0;
      }
    }
    // Tested after the killed branch, which has already reset a guy's code to 0, so no guy is
    // handled twice in one pass.
    if (t == kGuyTemplate && (o->Dead == kClinging || o->Dead == kTurnedToDust)) {
      // Read before Dead is cleared below, or the dust would never start.
      bool dust = o->Dead == kTurnedToDust;
      o->Health = 0.0f;
      o->Dead = 0;
      UnlinkCreature(o);
      StopPlayingSound(&o->LoopSound);
      EndEffect(*o);
      if (dust) TurnToDust(*o);
    }
  }
}

void ZRRoom::UnlinkCreature(ZRObject* object) {
  // Walks the links rather than the objects, so removing the first creature needs no special case;
  // an object not in the chain changes nothing.
  for (ZRObject** at = &Creatures; *at != nullptr; at = &(*at)->NextCreature) {
    if (*at == object) {
      *at = object->NextCreature;
      object->NextCreature = nullptr;
      return;
    }
  }
}

// Full volume up to distance k, then falling as k / d: with k = 20, distance 40 gives 127 and
// distance 100 gives 51.
int32_t VolumeByDistance(const Vec3& listener, const Vec3& source, float k) {
  float d = Distance(listener, source);
  if (d == 0.0f) return 255;
  float v = k / d * 255.0f;
  // Needed before the min below, which would turn a NaN into 255, full volume.
  if (std::isnan(v)) return 0;  // no distance to tell
  return std::clamp(FloatToInt(std::min(255.0f, v)), 0, 255);
}
