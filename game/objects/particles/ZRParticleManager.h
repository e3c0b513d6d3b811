// The game's particle manager: the engine's manager with fixed pools of the 27 game effect
// classes, one pool per type code. Game code never creates a generator: it asks for a free one
// of a type, configures it and starts it:
//
//   auto* fire = resources->ParticleManager.GetFree<ZRPG_Flamer>();   // or GetFreeGenerator
//   if (fire) {                                                        //   (kParticleFlamer)
//     fire->Configure(13, flamer);
//     fire->Start();
//   }
//
// A null answer (the pool is busy) means the effect is left out. Nothing is allocated while a
// room runs.
#pragma once

#include <cstdint>

#include "objects/particles/ZRPGBeams.h"
#include "objects/particles/ZRPGCreatures.h"
#include "objects/particles/ZRPGFire.h"
#include "objects/particles/ZRPGSparks.h"
#include "objects/particles/ZRPGSwirls.h"
#include "objects/particles/ZRPGWalls.h"
#include "objects/particles/ZRPGWaves.h"
#include "objects/particles/ZRParticleType.h"
#include "particles/TavrelParticleManager.h"

class TavrelTexture;
class ZRObject;
class ZRWall;

class ZRParticleManager : public TavrelParticleManager {
 public:
  // The pool sizes, in the order the pools are built.
  static constexpr int32_t kBncSparkCount = 20;
  static constexpr int32_t kLaserSparkCount = 50;
  static constexpr int32_t kBreakSparkCount = 4;
  static constexpr int32_t kGreenStarCount = 4;
  static constexpr int32_t kModSparkCount = 10;
  static constexpr int32_t kDBSparkCount = 5;
  static constexpr int32_t kChargeCount = 40;
  static constexpr int32_t kLightningCount = 200;
  static constexpr int32_t kStickyCount = 200;
  static constexpr int32_t kFlamerCount = 20;
  static constexpr int32_t kGuyBloodCount = 30;
  static constexpr int32_t kGuyDustCount = 30;
  static constexpr int32_t kGuyFireCount = 30;
  static constexpr int32_t kJetPackCount = 30;
  static constexpr int32_t kGunnerShotCount = 30;
  static constexpr int32_t kPortalCount = 20;
  static constexpr int32_t kShockwaveCount = 20;
  static constexpr int32_t kShockwave2Count = 20;
  static constexpr int32_t kSmokerCount = 20;
  static constexpr int32_t kPulsar1Count = 10;
  static constexpr int32_t kPulsar2Count = 10;
  static constexpr int32_t kSteamerCount = 20;
  static constexpr int32_t kSuperDartCount = 20;
  static constexpr int32_t kVortexCount = 20;
  static constexpr int32_t kSawSparkCount = 20;
  static constexpr int32_t kGate1Count = 10;
  static constexpr int32_t kGuyBornCount = 10;

  ZRParticleManager();
  ~ZRParticleManager() override;

  // The first free generator of the type's pool (free: finished and not on the running list),
  // bound to this manager and linked at the head of the running list; null when the pool is
  // busy or the code is not a game type.
  TavrelParticleGeneratorInstance* GetFreeGenerator(int32_t code) override;
  // The same, typed: GetFree<ZRPG_Flamer>().
  template <class Generator>
  Generator* GetFree() {
    return static_cast<Generator*>(GetFreeGenerator(Generator::kType));
  }
  // The base's reset (pool wiped, stock generators reset, running list empty), then every
  // generator of every pool reset: all are free afterwards.
  void ResetAll() override;

  // For the room, before it deletes an object or a wall: every generator that follows it (its
  // Source, a sticky's StickyObject) forgets it, so it sees null from then on.
  void ForgetSource(const ZRObject* object);
  void ForgetSource(const ZRWall* wall);

  // The pools, in the order they are built (destroyed in reverse).
  ZRPG_BncSpark BncSparks[kBncSparkCount];
  ZRPG_LaserSpark LaserSparks[kLaserSparkCount];
  ZRPG_BreakSpark BreakSparks[kBreakSparkCount];
  ZRPG_GreenStar GreenStars[kGreenStarCount];
  ZRPG_ModSpark ModSparks[kModSparkCount];
  ZRPG_DBSpark DBSparks[kDBSparkCount];
  ZRPG_Charge Charges[kChargeCount];
  ZRPG_Lightning Lightnings[kLightningCount];
  ZRPG_Sticky Stickies[kStickyCount];
  ZRPG_Flamer Flamers[kFlamerCount];
  ZRPG_GuyBlood GuyBloods[kGuyBloodCount];
  ZRPG_GuyDust GuyDusts[kGuyDustCount];
  ZRPG_GuyFire GuyFires[kGuyFireCount];
  ZRPG_JetPack JetPacks[kJetPackCount];
  ZRPG_GunnerShot GunnerShots[kGunnerShotCount];
  ZRPG_Portal Portals[kPortalCount];
  ZRPG_Shockwave Shockwaves[kShockwaveCount];
  ZRPG_Shockwave2 Shockwave2s[kShockwave2Count];
  ZRPG_Smoker Smokers[kSmokerCount];
  ZRPG_Pulsar1 Pulsar1s[kPulsar1Count];
  ZRPG_Pulsar2 Pulsar2s[kPulsar2Count];
  ZRPG_Steamer Steamers[kSteamerCount];
  ZRPG_SuperDart SuperDarts[kSuperDartCount];
  ZRPG_Vortex Vortices[kVortexCount];
  ZRPG_SawSpark SawSparks[kSawSparkCount];
  ZRPG_Gate1 Gate1s[kGate1Count];
  ZRPG_GuyBorn GuyBorns[kGuyBornCount];

 private:
  // Calls f(pool) for every pool in the order above.
  template <class F>
  void ForEachPool(F&& f);
};

// The texture slot `slot` of the resources' ParticleTextures (0 to 27), for a generator's
// TextureSet; null for any other number or before the resources exist.
TavrelTexture** ZRParticleTextureSlot(int32_t slot);
