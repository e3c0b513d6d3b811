// Walls and gates per step: star gates, gates opening and closing, spawners, charged gates,
// beam walls and every wall's sound.
#include "room/ZRRoom.h"

#include <algorithm>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelGlobals.h"
#include "math/Matrix.h"
#include "objects/ZRGuy.h"
#include "objects/effects/ZRShockwave.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoomEffects.h"
#include "room/ZRRoomSounds.h"
#include "room/ZRWallDef.h"
#include "sound/TavrelSoundController.h"

namespace {

constexpr const char* kGateAnimation = "Gate Open";
constexpr const char* kRingAnimation = "Outer Ring Cycle";
// A gate opens for the player within 25 units of its midpoint.
constexpr float kGateReachSq = 625.0f;
// Gates push objects within 10 units of their midpoint.
constexpr float kGatePushSq = 100.0f;
// Below this squared distance a push has no direction and is not given.
constexpr float kNoDirectionSq = 1e-6f;
// Charged gates: the player of the gate's colour opens it within sqrt(300), and draws its
// beams within sqrt(500).
constexpr float kChargedOpenSq = 300.0f;
constexpr float kChargedNearSq = 500.0f;
constexpr int32_t kChargedGateSound = 19;
// Spawner walls release guys while the room holds fewer than this.
constexpr int32_t kMaxGuys = 15;

// Texture slots of the effects started here.
constexpr int32_t kGateTexture = 25;
constexpr int32_t kBornTexture = 27;
constexpr int32_t kChargeTexture = 10;

bool IsSpawner(int32_t def) { return def == 29 || def == 30 || def == 40 || def == 41; }

void StartFade(ZRLight* light, int32_t state, float timer) {
  if (!light) return;
  light->FadeState = state;
  light->Timer = timer;
}

class WallsPhase {
 public:
  explicit WallsPhase(ZRRoom& room)
      : room_(room), res_(GetZRGameResources()), avatar_(res_ ? res_->Avatar : nullptr),
        player_(avatar_ ? avatar_->Body.Position : ListenerPosition()) {}

  void Run() {
    for (ZRWall* w = room_.Walls; w != nullptr; w = w->Next) Step(*w);
  }

 private:
  void Step(ZRWall& w) {
    const Vec3 mid((w.X0 + w.X1) * 0.5f, (w.Y0 + w.Y1) * 0.5f, 0.0f);
    const ZRLevelArea* area = room_.LevelArea;
    if (w.Type == kWallStarGate && area && area->StarsCollected >= area->StarsNeeded) {
      w.Type = kWallOpenGate;
      w.Setup();
      w.StarGate = 1;
      w.Animation.Play(kRingAnimation);
    }
    const float player_sq = LengthSq(player_ - mid);
    switch (w.Type) {
      case kWallOpenGate:
      case kWallGate6:
        if (player_sq < kGateReachSq) {
          w.Type = kWallGateOpen;
          if (w.Animation.IsPlaying(kGateAnimation)) {
            w.Animation.Resume(kGateAnimation);  // it was closing
            w.Animation.Reverse(kGateAnimation);
          } else {
            w.Animation.Play(kGateAnimation);
          }
          StartFade(w.GateLight, kFadeIn, 1.0f);
          if (auto* glitter = StartRoomEffect<ZRPG_Gate1>([&](ZRPG_Gate1& g) { g.Configure(kGateTexture, &w); }))
            w.Particles = glitter;
        }
        w.Alpha255 = static_cast<float>(w.Animation.GetFrame(kGateAnimation) / 30 * 255);
        PushObjects(mid);
        break;
      case kWallGateOpen:
        if (player_sq > kGateReachSq) {
          w.Type = kWallOpenGate;
          w.Animation.Resume(kGateAnimation);
          w.Animation.Reverse(kGateAnimation);
          StartFade(w.GateLight, kFadeOut, 1.0f);
          SetEmitting(w.Particles, false);
        }
        PushObjects(mid);
        break;
      case kWallDestructible:
      case kWallSwitchOff:
      case kWallSwitchOn:
      case kWallSwitchNoReset:
        TakeShockwaves(w, mid);
        break;
      default:
        if (IsSpawner(w.DefIndex)) Spawn(w, mid);
        if (w.Type == kWallChargedGate) ChargedGate(w, mid);
        if (w.Type == kWallBarredGate || w.Type == kWallStarGate) {
          w.Alpha255 = 0.0f;
          StartFade(w.GateLight, kFadeHidden, 0.0f);
        }
        break;
    }
    if (w.DefIndex == ZRWallDef::kBeamWall && (w.FadeState == kFadeShown || w.FadeState == kFadeIn)) BeamWall(w);
    Sound(w, mid);
  }

  // Every object near a gate but the player is pushed away from its midpoint.
  void PushObjects(const Vec3& mid) {
    for (ZRObject* o = room_.Objects; o != nullptr; o = o->Next) {
      if (o == avatar_ || o->Body.Fixed) continue;
      Vec3 away = o->Body.Position - mid;
      float s = LengthSq(away);
      if (!(s < kGatePushSq) || !(s > kNoDirectionSq)) continue;
      float force = o->Template ? o->Template->ShockForce : OutOfTableTemplate()->ShockForce;
      o->Body.Velocity += Normalize(away) * (500.0f / s * force);
    }
  }

  // Destructible walls break and switches flip once under every shockwave that reaches them.
  void TakeShockwaves(ZRWall& w, const Vec3& mid) {
    if (!res_) return;
    for (int32_t i = 0; i < ZRGameResources::kShockwaveCount; ++i) {
      const ZRShockwave& wave = res_->Shockwaves[i];
      if (!wave.Active) {
        w.ShockwaveHits[i] = 0;
        continue;
      }
      if (w.ShockwaveHits[i] || !(wave.Radius * wave.Radius > LengthSq(mid - wave.Center))) continue;
      w.ShockwaveHits[i] = 1;
      float strength = wave.EndRadius > 0.0f ? 1.0f - wave.Radius / wave.EndRadius : 0.0f;
      if (w.Type == kWallDestructible && strength > 0.01f) {
        w.Type = kWallBroken;
        w.Setup();
        w.Age = 0.0f;
        w.AgeRunning = 1;
      } else if (strength > 0.75f && (w.Type == kWallSwitchOff || w.Type == kWallSwitchOn ||
                                      w.Type == kWallSwitchNoReset)) {
        w.Type = w.Type == kWallSwitchOff ? kWallSwitchOn
                 : w.Type == kWallSwitchOn ? kWallSwitchOff
                                           : kWallSwitchLatched;
        w.Setup();
      }
    }
  }

  // A spawner wall lets out one guy at a time, every one to four seconds.
  void Spawn(ZRWall& w, const Vec3& mid) {
    if (room_.GuyCount >= kMaxGuys || !(w.Timer <= 0.0f)) return;
    w.Timer = 1.0f + static_cast<float>(platform::Rand()) * 3.0f / 32767.0f;
    auto* guy = new ZRGuy;
    const Vec3 at = mid + Vec3(w.Normal[0], w.Normal[1], w.Normal[2]) * 3.0f;
    guy->Init(ZRGuy::kTemplate, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    StartRoomEffect<ZRPG_GuyBorn>([&](ZRPG_GuyBorn& g) { g.ConfigureOnPanel(kBornTexture, &w); });
    guy->Body.Velocity = Vec3(5.0f * w.Normal[0], 5.0f * w.Normal[1], 0.0f);
    room_.AddReleasedGuy(guy);
    const ZRSoundEntry* born = RandomSoundEntry(kSoundGuyBorn);
    if (PlaySoundEntry(born, VolumeByDistance(player_, mid, 5.0f), nullptr))
      w.SoundMaxVolume = static_cast<float>(born->MaxVolume);
  }

  // A charged gate crackles with beams between its anchors and above it, reaching for a player
  // of its colour who comes near, and opens for that player close by.
  void ChargedGate(ZRWall& w, const Vec3& centre) {
    bool near = false, opened = false;
    if (avatar_ && avatar_->CaughtColor == w.ColorCode) {
      float d2 = LengthSq(player_ - centre);
      if (d2 < kChargedOpenSq) {
        w.Type = kWallOpenGate;
        w.Setup();
        w.Animation.Play(kRingAnimation);
        avatar_->CaughtColor = 0;
        opened = true;
      } else if (d2 < kChargedNearSq) {
        near = true;
      }
    }
    w.Alpha255 = 0.0f;
    Mat4 world;
    w.Transform.GetWorldMatrix(&world);
    ZRRoom::BeamSetup beam;
    beam.Kind = near ? 2 : 1;
    beam.Solid = near ? 0 : 1;
    beam.TakeSharedColor(w.ColorCode);
    for (const float(&point)[3] : room_.ChargedGatePoints) {
      beam.From = TransformCoord(Vec3(point[0], point[1], point[2]), world);
      beam.To = centre + w.Transform.Up * 7.0f;
      if (near) {
        if (platform::Rand() % 100 < 20) {
          beam.To = player_;
        } else {
          platform::Rand();  // drawn and dropped
        }
      }
      beam.Aim = beam.To;
      beam.Length = Distance(beam.From, beam.To);
      beam.Jitter = beam.Length * 0.04f;
      for (int32_t k = 0; k < 2; ++k) {
        ZRLightning* lit = room_.LightBeam(beam);
        if (lit && opened) Opened(w, centre, lit);
      }
    }
  }

  // What every beam of a charged gate lit in the step it opened sets off.
  void Opened(ZRWall& w, const Vec3& centre, ZRLightning* beam) {
    if (!res_) return;
    int32_t volume = res_->GetVolumeAt(centre.x, centre.y, centre.z);
    if (PlayListedSound(kChargedGateSound, volume, &w.LoopSound))
      w.SoundMaxVolume = static_cast<float>(ListedSound(kChargedGateSound)->MaxVolume);
    StopPlayingSound(&w.LoopSound2);
    StartLoopSound(WallDefSound(room_.SoundTrack, w.DefIndex), 255, &w.LoopSound2);
    StartRoomEffect<ZRPG_Charge>([&](ZRPG_Charge& g) { g.Configure(kChargeTexture, beam); });
  }

  // A beam wall is two solid beams from its first point to its second.
  void BeamWall(const ZRWall& w) {
    ZRRoom::BeamSetup beam;
    beam.From = Vec3(w.X0, w.Y0, 0.0f);
    beam.To = Vec3(w.X1, w.Y1, 0.0f);
    beam.Length = w.Length;
    beam.Aim = Vec3(w.X0, w.Y0, -0.001f);
    beam.Jitter = std::min(w.Length * 0.04f, 1.0f);
    beam.Kind = 1;
    beam.Solid = 1;
    beam.TakeSharedColor(12);
    beam.Color[3] = 0.5f;
    room_.LightBeam(beam);
    room_.LightBeam(beam);
  }

  void Sound(ZRWall& w, const Vec3& mid) {
    const float range = w.Def ? w.Def->SndRange : 0.0f;
    if ((avatar_ && range > 0.0f && w.Alpha255 > 0.0f) || w.LoopSound.IsSet()) {
      SetLoopSoundLevels(&w.LoopSound, &w.LoopSound2, player_, mid, range * w.Alpha255);
    } else if (TavrelSoundController* sound = GetSoundController()) {
      sound->SetSoundVolume(w.LoopSound2.Sound, w.LoopSound2.Copy, 0);
    }
  }

  ZRRoom& room_;
  ZRGameResources* res_;
  ZRAvatar* avatar_;
  Vec3 player_;  // the player's position; the listener's without a player
};

}  // namespace

void ZRRoom::UpdateWalls() { WallsPhase(*this).Run(); }
