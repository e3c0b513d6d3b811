// Launchers and nests: the doom-ball launcher's cycle (load a ball, show it, open, fire it at
// the avatar, close and wait) with at most four balls in a room, and the guy nest that squashes
// and lets a guy out, or hops back from an avatar that comes too near.
#include <algorithm>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelGlobals.h"
#include "objects/ZRDoomBL.h"
#include "objects/ZRDoomBall.h"
#include "objects/particles/ZRPGCreatures.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomEffects.h"
#include "room/ZRRoomSounds.h"
#include "room/behaviour/ZRBehaviours.h"
#include "room/behaviour/ZRTemplateCases.h"
#include "sound/TavrelSoundController.h"

namespace {

// The launcher's states.
constexpr int32_t kLauncherClosed = 1;
constexpr int32_t kLauncherOpen = 2;
constexpr int32_t kLauncherReload = 3;
constexpr int32_t kLauncherFire = 4;
constexpr int32_t kLauncherShow = 5;
constexpr int32_t kDoomBallTemplate = 10;
// Balls a room holds at most: a reload waits while this many were counted.
constexpr int32_t kMaxDoomBalls = 4;
constexpr float kShowSeconds = 2.0f;
constexpr float kOpenSeconds = 1.25f;

// The nest: how near (squared) the avatar makes it hop back, and how many guys it lets live.
constexpr float kNestNearSq = 400.0f;
constexpr int32_t kNestMaxGuys = 15;
constexpr float kSquashSeconds = 1.2916666f;  // 31 frames at 24 a second
constexpr float kSquashRelease = 0.38f;
constexpr int32_t kGuyBornTextures = 27;

// Starts the ball's loop at a random place in its sound.
void StartAtRandomPosition(const ZRPlayingSound& loop) {
  TavrelSoundController* sound = GetSoundController();
  const TavrelSound* slot = sound ? sound->GetSound(loop.Sound) : nullptr;
  if (!slot) return;
  const int32_t size = sound->GetSoundBufferSize(loop.Sound, loop.Copy);
  const int32_t frame = 2 * std::max(slot->Info.channels, 1);  // 16-bit samples
  sound->SetSoundPosition(loop.Sound, loop.Copy, LoopStartOffset(platform::Rand(), size, frame));
}

// A new ball at the launcher: unseen until the show fades it in, spinning, with its loop and
// its light.
ZRDoomBall* LoadBall(ZRRoom& room, ZRDoomBL& launcher) {
  auto* ball = new ZRDoomBall;
  const Vec3& p = launcher.Body.Position;
  ball->Init(kDoomBallTemplate, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
  ball->Health = static_cast<float>(TemplateOf(*ball).MaxHP);
  const float sx = static_cast<float>(platform::Rand() % 200);
  const float sy = static_cast<float>(platform::Rand() % 200);
  const float sz = static_cast<float>(platform::Rand() % 200);
  ball->Body.Spin = Vec3(sx, sy, sz);
  ball->Alpha = 0.0f;
  ball->Alpha255 = 0.0f;
  ball->Next = room.Objects;
  room.Objects = ball;

  const ZRSoundEntry* loop = TemplateSound(room.SoundTrack, kDoomBallTemplate);
  if (IsPlayable(loop) && ball->LoopSound2.Copy == -1 && PlaySoundEntry(loop, 255, &ball->LoopSound2))
    StartAtRandomPosition(ball->LoopSound2);

  if (!ball->AttachedLight) {
    auto* light = new ZRLight;
    light->Next = room.Lights;
    room.Lights = light;
    ball->AttachedLight = light;
    light->FadeState = kFadeShown;
    light->Intensity = 0.0f;
    if (const ZRGameResources* res = GetZRGameResources())
      std::copy(res->DoomBallLightColor, res->DoomBallLightColor + 4, light->Color);
  }
  return ball;
}

}  // namespace

int32_t LoopStartOffset(int32_t draw, int32_t size, int32_t frame_bytes) {
  if (size <= 0 || frame_bytes <= 0) return 0;
  const int64_t offset = static_cast<int64_t>(std::clamp(draw, 0, 32767)) * size / 32767;
  const int64_t last = (static_cast<int64_t>(size) - 1) / frame_bytes * frame_bytes;
  return static_cast<int32_t>(std::min(offset / frame_bytes * frame_bytes, last));
}

void UpdateLauncher(TemplateStep& s) {
  auto* launcher = dynamic_cast<ZRDoomBL*>(&s.object);
  if (!launcher) return;
  ZRDoomBall* ball = launcher->LoadedBall;
  switch (launcher->ActionState) {
    case kLauncherReload:
      if (launcher->Timer <= 0.0f && s.room.DoomBallCount < kMaxDoomBalls) {
        launcher->ActionState = kLauncherShow;
        launcher->LoadedBall = LoadBall(s.room, *launcher);
        launcher->Timer = kShowSeconds;
      }
      break;
    case kLauncherShow:
      if (launcher->Timer >= 0.0f) {
        if (ball) {
          const float alpha = 1.0f - 0.5f * launcher->Timer;
          const ZRGameResources* res = GetZRGameResources();
          ball->Alpha = alpha;
          if (ball->AttachedLight && res) ball->AttachedLight->Intensity = alpha * res->DoomBallLightIntensity;
          ball->Body.Position = launcher->Body.Position;
          ball->Alpha255 = 255.0f * alpha;
        }
      } else {
        launcher->Timer = kOpenSeconds;
        launcher->ActionState = kLauncherOpen;
        SwitchAnimation(*launcher, "Close", "Open");
      }
      break;
    case kLauncherOpen:
      if (ball) ball->Body.Position = launcher->Body.Position;
      if (launcher->Timer <= 0.0f) launcher->ActionState = kLauncherFire;
      break;
    case kLauncherFire:
      if (ball) {
        const float speed = static_cast<float>(7 + platform::Rand() % 7);
        ball->Body.Velocity = launcher->Body.Velocity + s.toward * speed;
        s.room.DoomBallCount += 1;  // counted at once, so a reload in this step sees it
        launcher->Timer = kOpenSeconds;
        launcher->LoadedBall = nullptr;
        launcher->ActionState = kLauncherClosed;
        SwitchAnimation(*launcher, "Open", "Close");
      } else {
        // Nothing to fire (it faded in after it was shown or made in this state): reload.
        launcher->ActionState = kLauncherReload;
      }
      break;
    case kLauncherClosed:
      if (launcher->Timer <= 0.0f) {
        launcher->ActionState = kLauncherReload;
        launcher->Timer = static_cast<float>(platform::Rand() % 10);
      }
      break;
    default:
      break;
  }
}

void UpdateNest(TemplateStep& s) {
  ZRObject& nest = s.object;
  float& countdown = nest.PullStrength;  // seconds to the next birth
  countdown -= s.dt;
  const bool near = s.distance_sq < kNestNearSq && !nest.Body.Fixed;
  const bool birth = s.room.GuyCount < kNestMaxGuys && countdown < 0.0f;
  if (nest.Timer <= 0.0f && (birth || near)) {
    nest.Animation.Play("Squash");
    nest.Timer = kSquashSeconds;
    nest.ActionLatch = 1;
  }
  if (nest.Timer <= kSquashRelease && nest.ActionLatch == 1) {
    nest.ActionLatch = 0;
    if (near) nest.Body.Velocity -= nest.Transform.Up * 10.0f;  // it hops back
    if (birth) {
      nest.ClingLost = 1;  // the walk's release step lets the guy out along the nest's up axis
      StartRoomEffect<ZRPG_GuyBorn>([&](ZRPG_GuyBorn& g) { g.Configure(kGuyBornTextures, &nest); });
      countdown = 1.0f + static_cast<float>(platform::Rand()) * 2.0f / 32767.0f;
    }
  }
  nest.Transform.AimUp(nest.Body.Position, s.avatar.Body.Position);
  nest.Body.Velocity *= 0.975f;
}
