// The game's particle manager: its pools, the request by type code and the reset.
#include "objects/particles/ZRParticleManager.h"

#include <type_traits>

#include "app/ZRGameResources.h"
#include "objects/ZRGunner.h"
#include "objects/ZRSticky.h"
#include "room/ZRObject.h"
#include "room/ZRWall.h"

// Each pool is an array of a different class and length, so f must be generic; passing the array
// itself keeps its length for range loops. A pool left out here would be skipped by requests,
// resets and source clearing alike.
template <class F>
void ZRParticleManager::ForEachPool(F&& f) {
  f(BncSparks);
  f(LaserSparks);
  f(BreakSparks);
  f(GreenStars);
  f(ModSparks);
  f(DBSparks);
  f(Charges);
  f(Lightnings);
  f(Stickies);
  f(Flamers);
  f(GuyBloods);
  f(GuyDusts);
  f(GuyFires);
  f(JetPacks);
  f(GunnerShots);
  f(Portals);
  f(Shockwaves);
  f(Shockwave2s);
  f(Smokers);
  f(Pulsar1s);
  f(Pulsar2s);
  f(Steamers);
  f(SuperDarts);
  f(Vortices);
  f(SawSparks);
  f(Gate1s);
  f(GuyBorns);
}

ZRParticleManager::ZRParticleManager() = default;

ZRParticleManager::~ZRParticleManager() = default;

TavrelParticleGeneratorInstance* ZRParticleManager::GetFreeGenerator(int32_t code) {
  TavrelParticleGeneratorInstance* found = nullptr;
  ForEachPool([&](auto& pool) {
    using Generator = std::remove_reference_t<decltype(pool[0])>;
    // A return ends only this pool's call, and the walk still visits the remaining pools, so found
    // keeps a later pool from replacing the generator already taken.
    if (found || Generator::kType != code) return;
    for (Generator& g : pool) {
      // TakeIfFree answers null for a busy generator, which leaves found null and lets the scan go
      // on.
      if ((found = TakeIfFree(&g))) return;
    }
  });
  return found;
}

void ZRParticleManager::ResetAll() {
  TavrelParticleManager::ResetAll();
  ForEachPool([](auto& pool) {
    for (auto& g : pool) g.Reset();
  });
}

void ZRParticleManager::ForgetSource(const ZRObject* object) {
  if (!object) return;
  ForEachPool([object](auto& pool) {
    for (auto& g : pool) {
      // The member test runs at compile time, so classes without the member compile to nothing
      // here.
      if constexpr (requires { g.StickyObject; }) {
        if (static_cast<const ZRObject*>(g.StickyObject) == object) g.StickyObject = nullptr;
      }
      if constexpr (requires { g.Source; }) {
        using SourceType = std::remove_reference_t<decltype(*g.Source)>;
        // A Source of a type not derived from ZRObject is skipped, since the cast below would not
        // compile for it.
        if constexpr (std::is_base_of_v<ZRObject, SourceType>) {
          if (static_cast<const ZRObject*>(g.Source) == object) g.Source = nullptr;
        }
      }
    }
  });
}

void ZRParticleManager::ForgetSource(const ZRWall* wall) {
  if (!wall) return;
  ForEachPool([wall](auto& pool) {
    for (auto& g : pool) {
      if constexpr (requires { g.Source; }) {
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_reference_t<decltype(*g.Source)>>, ZRWall>) {
          if (g.Source == wall) g.Source = nullptr;
        }
      }
    }
  });
}

TavrelTexture** ZRParticleTextureSlot(int32_t slot) {
  ZRGameResources* resources = GetZRGameResources();
  if (!resources || slot < 0 || slot >= ZRGameResources::kParticleTextureCount) return nullptr;
  // The result is the address of the slot's pointer, so whoever holds it reads whatever texture
  // the slot has at that moment.
  return &resources->ParticleTextures[slot].Texture;
}
