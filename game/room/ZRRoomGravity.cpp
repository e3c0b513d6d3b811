// The player's gravity and anti-gravity, attracting objects, and the room's input: pads and
// their motors, the gravity and anti-gravity keys, the blade, the pulse and the developer keys.
#include <algorithm>
#include <cmath>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "objects/ZRGuy.h"
#include "room/ZRAvatar.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomSounds.h"
#include "sound/TavrelSoundController.h"

float PullVolume = 0.0f;
float PushVolume = 0.0f;

namespace {

constexpr int32_t kPlayerTemplate = 0;
constexpr int32_t kVortexTemplate = 1200;  // breaks under a hard push
constexpr float kMaxPull = 1200.0f;        // pulls are capped, pushes are not
constexpr float kVortexBreak = -6.0f;
constexpr float kNearest = 0.25f;          // squared distances are floored here
constexpr float kTooClose = 0.001f;        // squared: within 0.0316 the pass ends
constexpr float kClingMass = 175.0f;       // each clinging guy weighs this on the avatar
constexpr float kGrabMass = 2000.0f;       // and a grabber this
constexpr float kGuySpeedUp = 4.0f;        // guys are thrown four times as hard
constexpr float kDazeForce = 0.25f;

// DirectInput key codes.
enum Key : int32_t {
  kKey1 = 0x02, kKey9 = 0x0A, kKeyW = 0x11, kKeyE = 0x12, kKeyR = 0x13, kKeyT = 0x14, kKeyY = 0x15,
  kKeyU = 0x16, kKeyO = 0x18, kKeyP = 0x19, kKeyA = 0x1E, kKeyS = 0x1F, kKeyJ = 0x24, kKeyK = 0x25,
  kKeyV = 0x2F, kKeySpace = 0x39, kKeyF5 = 0x3F, kKeyF6 = 0x40,
};

// The avatar types that keys 1 to 8 put on.
constexpr int32_t kDeveloperAvatarTypes[8] = {0, 87, 96, 88, 89, 90, 97, 91};

bool IsBladed(int32_t avatar_type) {
  return avatar_type == 89 || avatar_type == 90 || avatar_type == 91 || avatar_type == 97;
}

// A guy thrown hard is dazed for a while and, if it is quiet, screams.
void Daze(ZRObject* guy, float force, float seconds) {
  if (std::fabs(force) <= kDazeForce) return;
  if (guy->Kind == kKindGuy) {
    auto* g = static_cast<ZRGuy*>(guy);
    g->TumbleTimer = seconds;
    g->InControl = 0;
  }
  const ZRGameResources* res = GetZRGameResources();
  if (!res || guy->LoopSound.Copy != -1 || res->Scream == 0 || res->SoundCategoryCounts[kSoundGuyScreaming] <= 0)
    return;
  const Vec3 listener(res->ListenerPosition[0], res->ListenerPosition[1], res->ListenerPosition[2]);
  PlayRandomSound(kSoundGuyScreaming, VolumeByDistance(listener, guy->Body.Position, 10.0f), &guy->LoopSound);
}

// The push on an object of force f along n: guys four times as hard. Objects of no mass
// (a template without one) do not move.
void Push(ZRObject* object, float f, const Vec3& n, float factor) {
  if (object->Body.Fixed || !(object->Body.Mass > 0.0f)) return;
  object->Body.Velocity += n * (f / object->Body.Mass * factor);
}

// The pull and push sounds follow their volumes: up by a fifth a step from at least 1 while
// the key is held, down by a tenth otherwise.
void RampVolume(float& volume, bool held, const ZRPlayingSound& sound) {
  volume = held ? std::min(255.0f, std::max(volume, 1.0f) * 1.2f) : volume * 0.9f;
  TavrelSoundController* controller = GetSoundController();
  if (!controller) return;
  controller->SetSoundVolume(sound.Sound, sound.Copy, static_cast<int32_t>(volume));
  if (held) controller->SetSoundPan(sound.Sound, sound.Copy, 0.0f);
}

// A key setting: a key name held (or pressed), else a mouse button of that name.
bool NamedDown(const TavrelInput& input, const char* name) {
  const int32_t code = TavrelInput::KeyCodeFromName(name);
  if (code >= 0) return input.IsKeyDown(code) != 0;
  return input.IsMouseButtonDown(TavrelInput::MouseButtonFromName(name)) != 0;
}
bool NamedPressed(const TavrelInput& input, const char* name) {
  const int32_t code = TavrelInput::KeyCodeFromName(name);
  if (code >= 0) return input.IsKeyPressed(code) != 0;
  return input.IsMouseButtonPressed(TavrelInput::MouseButtonFromName(name)) != 0;
}

}  // namespace

bool ZRRoom::FeelsGravity(const ZRObject* source, const ZRObject* object) {
  return object != source && object->Health > 0.0f && object->TemplateIndex != kPlayerTemplate &&
         object->Template != nullptr && object->Template->Gravity != 0 && object->FadeState == kFadeShown &&
         object->Frozen == 0;
}

void ZRRoom::ApplyPlayerGravity(ZRObject* source, float strength) {
  GravityState = strength == 0.0f ? 0 : strength > 0.0f ? 1 : 2;
  if (source == nullptr) return;
  if (source->Kind == kKindAvatar) static_cast<ZRAvatar*>(source)->GravityStrength = strength;
  source->PullTotal = 0.0f;
  // What the reaction moves: the source, with the avatar's clinging guys and grabber.
  float source_mass = source->Body.Mass;
  if (source->TemplateIndex == kPlayerTemplate && source->Kind == kKindAvatar) {
    const auto* avatar = static_cast<const ZRAvatar*>(source);
    source_mass += static_cast<float>(avatar->ClingCount) * kClingMass + (avatar->Grabbed ? kGrabMass : 0.0f);
  } else if (source->TemplateIndex == kPlayerTemplate) {
    source_mass += static_cast<float>(source->ClingCount) * kClingMass;
  }

  for (ZRObject* n = Objects; n != nullptr; n = n->Next) {
    if (!FeelsGravity(source, n)) continue;
    const Vec3 d = source->Body.Position - n->Body.Position;
    const float m = LengthSq(d);
    float f = strength * n->Body.Mass * source->Body.Mass * GravityFactor / std::max(m, kNearest);
    if (f > kMaxPull) f = kMaxPull;
    if (n->TemplateIndex == kVortexTemplate && f < kVortexBreak) {
      n->Dead = 1;
      n->Health = 0.0f;
    }
    if (m < kTooClose) return;  // an object on top of the source ends the whole pass
    const Vec3 dir = Normalize(d);
    if (n->TemplateIndex == ZRGuy::kTemplate) {
      Push(n, f, dir, kGuySpeedUp);
      Daze(n, f, 3.0f);
    } else if (n->TemplateIndex != kVortexTemplate) {
      Push(n, f, dir, 1.0f);
      if (source_mass > 0.0f) source->Body.Velocity -= dir * (f / source_mass);
    }
    source->PullTotal += f;
    n->PullTotal += f;
  }
}

void ZRRoom::ApplyAttractor(ZRObject* attractor, TavrelCommandLine* queue) {
  if (attractor == nullptr) return;
  for (ZRObject* n = Objects; n != nullptr; n = n->Next) {
    if (n == attractor || !(n->Health > 0.0f)) continue;
    const int32_t t = n->TemplateIndex;
    if (t != kPlayerTemplate && t != 1 && t != ZRGuy::kTemplate && t != 55 && t != 56) continue;
    const Vec3 d = attractor->Body.Position - n->Body.Position;
    const float o = LengthSq(d);
    if (t == kPlayerTemplate && o < (n->Body.Radius + 2.0f) * (n->Body.Radius + 2.0f) && queue)
      queue->AddCommand("Send Player To Level Start", "NULL");
    // Floored as the player's gravity is; an object on the attractor feels nothing.
    if (o < kTooClose) continue;
    float f = n->Body.Mass * attractor->Body.Mass * GravityFactor * attractor->PullStrength * 0.25f /
              std::max(o, kNearest);
    if (attractor->TemplateIndex == 151) f *= 10.0f;
    const Vec3 dir = Normalize(d);
    if (t == ZRGuy::kTemplate) {
      Push(n, f, dir, kGuySpeedUp);
      Daze(n, f, 5.0f);
    } else {
      Push(n, f, dir, 1.0f);
    }
  }
}

void ZRRoom::HandleInput(TavrelInput* input, TavrelCommandLine* queue, float dt) {
  ZRGameResources* res = GetZRGameResources();
  if (input == nullptr || res == nullptr) return;
  ZRAvatar* avatar = res->Avatar;
  const bool developer = IsDeveloperMode(*res);
  const bool pads = input->XInputLoaded != 0;
  const auto pressed = [&](int32_t key) { return input->IsKeyPressed(key) != 0; };
  const auto post = [&](const char* name, const char* argument) {
    if (queue) queue->AddCommand(name, argument);
  };

  // 1. Which pads are there.
  if (pads)
    for (int i = 0; i < TavrelInput::kPadCount; ++i)
      PadConnected[i] = input->GetPadCapabilities(i) != TavrelInput::kPadNotConnected;

  // 2. Developer keys: the camera.
  if (developer) {
    if (pressed(kKeyP)) CameraDown = !CameraDown;
    if (pressed(kKeyY)) CameraMode = 2;
    if (pressed(kKeyU)) CameraMode = 0;
  }

  // 3. The pads' motors stop when their time is up (a silent pad is sent its zeros again).
  if (pads)
    for (int i = 0; i < TavrelInput::kPadCount; ++i) {
      if (!PadConnected[i]) continue;
      PadRumbleRight[i] -= dt;
      PadRumbleLeft[i] -= dt;
      if (PadRumbleRight[i] <= 0.0f) {
        input->Pads[i].Vibration.right_motor = 0;
        input->SendVibration(i);
      }
      if (PadRumbleLeft[i] <= 0.0f) {
        input->Pads[i].Vibration.left_motor = 0;
        input->SendVibration(i);
      }
    }

  // 4. Pad gravity: the triggers pull and push (or brake), the shoulders pull and push, at
  // every difficulty.
  if (pads && avatar)
    for (int i = 0; i < TavrelInput::kPadCount; ++i) {
      if (!PadConnected[i]) continue;
      const platform::PadState& pad = input->Pads[i].Current;
      const float right = pad.right_trigger, left = pad.left_trigger;
      if (right > 0.0f || left > 0.0f) {
        float strength = (right - left) / 255.0f;
        if (Brake) {
          strength = right / 255.0f;
          avatar->Body.Velocity *= 1.0f - 0.1f * left / 255.0f;
        }
        ApplyPlayerGravity(avatar, strength);
      }
      if (pad.buttons & platform::kPadRightShoulder) ApplyPlayerGravity(avatar, 1.0f);
      if (pad.buttons & platform::kPadLeftShoulder) ApplyPlayerGravity(avatar, -1.0f);
    }

  // 5. Developer keys: the avatar, the pilot, the level and the overlay.
  if (developer) {
    if (avatar && pressed(kKeyO)) {
      avatar->PulseCharges += 1;
      avatar->HasPulse = 1;
    }
    if (avatar && pressed(kKeyR)) avatar->Health -= 100.0f;
    if (pressed(kKeyA)) AutoPilot = !AutoPilot;
    if (avatar && pressed(kKeyV)) avatar->Energy = avatar->Energy > 0.0f ? 0.0f : 7.0f;
    if (avatar)
      for (int32_t key = kKey1; key < kKey9; ++key)
        if (pressed(key)) avatar->SetAvatarType(kDeveloperAvatarTypes[key - kKey1]);
    if (avatar && pressed(kKey9)) avatar->CaughtColor = avatar->Caught = avatar->ColorBits = 0;
    if (pressed(kKeyF5)) post("Go to Next Level", "NULL");
    if (pressed(kKeyF6)) ShowOverlay = !ShowOverlay;
  }

  // 6. The player's keys, by the names the options hold.
  const bool gravity_held = NamedDown(*input, res->GravityKey);
  const bool anti_held = NamedDown(*input, res->AntiGravityKey);
  const bool alive = avatar && avatar->Health > 0.0f;
  const bool easy = res->OneSwitch == 0 && res->Difficulty <= 2;

  // 7. Pull; 8. the last pull of the game; 9. push, only on the easier difficulties.
  const bool pull = gravity_held && alive && !res->EndGame;
  if (pull) ApplyPlayerGravity(avatar, 1.0f);
  RampVolume(PullVolume, pull, PullSound);
  res->EndGamePull = gravity_held && res->EndGame ? 1 : 0;
  const bool push = anti_held && alive && easy && !res->EndGame;
  if (push) ApplyPlayerGravity(avatar, -1.0f);
  RampVolume(PushVolume, push, PushSound);

  // 10. On the harder difficulties and in one-switch mode the anti-gravity key spins the blade.
  if (alive && !easy && IsBladed(avatar->AvatarType) && NamedPressed(*input, res->AntiGravityKey)) {
    avatar->Animation.Play("BladeSpin");
    avatar->BladeTimer = 0.333f;
    avatar->BladeActive = 1;
    PlayRandomSound(kSoundSlashblade, 255, &avatar->LoopSound);
  }

  // 11. The pulse.
  if (alive && pressed(kKeySpace) && avatar->HasPulse && avatar->PulseCooldown <= 0.0f && avatar->PulseCharges > 0) {
    ShakeAndShockwave(avatar);
    avatar->PulseCharges -= 1;
    avatar->PulseCooldown = 0.5f;
    avatar->PulseFlash += 1.5f;
  }

  // 12. Developer keys: shockwave, shield, stop, freezing and the timings.
  if (developer) {
    if (avatar && pressed(kKeyS) && avatar->PulseCharges > 0 && avatar->PulseCooldown <= 0.0f) {
      ShakeTime = std::min(1.0f, std::max(0.0f, ShakeTime) + 0.75f);
      SpawnShockwave(avatar, 0);
      avatar->PulseCharges -= 1;
      avatar->PulseCooldown = 0.75f;
    }
    if (avatar && pressed(kKeyW) && avatar->ShieldCooldown <= 0.0f) avatar->ShieldTimer = 1.0f;
    if (avatar && pressed(kKeyE)) {
      avatar->SpinTimer = 0.0f;
      avatar->Body.Velocity = Vec3();
    }
    if (pressed(kKeyJ)) post("Freeze All Objects", "");
    if (pressed(kKeyK)) post("Unfreeze All Objects", "");
    if (pressed(kKeyT))
      for (ZRGameResources::Timing& t : res->Timings) t.Maximum = 0.0;
  }
}
