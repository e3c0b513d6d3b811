// The room's rules: play time, the player's death and the respawn.
#include "app/ZRGameResources.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "room/ZRAvatar.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomSounds.h"
#include "sound/TavrelSoundController.h"

namespace {

constexpr float kDeathSeconds = 2.0f;  // from the death to the respawn
constexpr int32_t kDeathSound = 11;    // entry of the general sound list
constexpr int32_t kDeathShockwave = 0;

}  // namespace

void ZRRoom::UpdateRules(TavrelCommandLine* queue, float dt, float* play_time) {
  if (play_time) *play_time += dt;
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  const bool developer = IsDeveloperMode(*res);
  if (developer) {
    res->ZoneTestInfo.ZoneTime += dt;
    res->ZoneTestInfo.AddRoomSample(Name, dt, 0, 0.0f, 0.0f);
  }

  ZRAvatar* player = res->Avatar;
  if (!player) return;
  if (player->Health <= 0.0f) {
    DeathTimer -= dt;
    if (!Dying) {
      DeathTimer = kDeathSeconds;
      Dying = 1;
      player->Alpha = 0.0f;
      player->Body.Velocity = Vec3();
      SpawnShockwave(player, kDeathShockwave);
      if (TavrelSoundController* sound = GetSoundController())
        sound->SetSoundVolume(AmbientSound.Sound, AmbientSound.Copy, 0);
      PlayListedSound(kDeathSound, 255, &player->LoopSound);
    }
  }

  // The respawn belongs to a death: a healthy player is left where it is.
  if (Dying && DeathTimer <= 0.0f && res->AdventureStarted == 1) {
    if (developer) res->ZoneTestInfo.AddRoomSample(Name, 0.0f, 1, 0.0f, 0.0f);
    player->Health = 100.0f;
    player->Alpha = 1.0f;
    player->Glow = 1.0f;
    player->Body.Velocity = Vec3();
    Dying = 0;
    if (queue) queue->AddCommand("Go To Room Start", player->StartName);
  }
}
