// One entry of a sound table: songs, the general sound list, the sound categories and the
// per-template and per-wall-definition sounds all use it.
#pragma once

#include <cstdint>

struct ZRSoundEntry {
  char Name[52] = {};    // songs and the general list; at most 51 characters
  int32_t Sound = -1;    // slot in the sound controller; -1 none
  int32_t Channel = -1;  // the playing copy or stream; -1 none (set by whoever plays it)
  int32_t Active = 0;    // 0: not to be played
  int32_t MaxVolume = 0; // 0 to 255
};

// The 47 sound categories of SoundFX.tvi, numbered in loading order: the index of each one's
// table in ZRGameResources::SoundCategories.
enum ZRSoundCategory : int32_t {
  kSoundGuyScreaming = 0,
  kSoundBounceOffGate,
  kSoundBounceLargeObject,
  kSoundBounceMediumObject,
  kSoundBounceSmallObject,
  kSoundPointStar,
  kSoundBombStar,
  kSoundSlowStar,
  kSoundFastStar,
  kSoundSuperStar,
  kSoundBounceHabitatObject,
  kSoundGuyBorn,
  kSoundAvatarWallBounce,
  kSoundObjectWallBounce,
  kSoundObjectLinearWallBounce,
  kSoundGuySquishing,
  kSoundGuyBurning,
  kSoundGuyBounce,
  kSoundGuyHabitatDamaged,
  kSoundGuyLeavingHabitat,
  kSoundGuyKnockedOutOfObject,
  kSoundGuyDisolvesIntoOrbital,
  kSoundGuyEnteringObject,
  kSoundGuyHabitatDestroyed,
  kSoundOrbitalShieldDamaged,
  kSoundGravitarWaking,
  kSoundGravitarSleep,
  kSoundChargeStation,
  kSoundDoomBallLaunch,
  kSoundDoomBallExplosion,
  kSoundDoomBallTouchesAvatar,
  kSoundGravityWigDamaged,
  kSoundGravityWigNoises,
  kSoundShockwave,
  kSoundOrbitalDartLaunch,
  kSoundFlamingDeath,
  kSoundBuzzsawHit,
  kSoundPlayerDamaged,
  kSoundFodShatter,
  kSoundDroneBounce,
  kSoundGravpillar1Bounce,
  kSoundSlashblade,
  kSoundElectric,
  kSoundBumper,
  kSoundAmbientWeird,
  kSoundAmbientScary,
  kSoundAmbientFreaky,  // the 47th
};
