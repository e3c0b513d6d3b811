// One-shot bursts of creatures: blood where a creature dies, dust where one is burnt up or
// struck, and the glow of a guy being born (from an object or from a spawner wall's panel).
//
// Every Configure takes the texture slot first (0 to 27, an entry of the resources'
// ParticleTextures), sets up the effect and leaves it finished until Start.
#pragma once

#include <cstdint>

#include "objects/particles/ZRParticleType.h"
#include "particles/TavrelParticleGenerator_PointEmit.h"

class ZRObject;
class ZRWall;

// 90 drops of red at the object's position.
class ZRPG_GuyBlood : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleGuyBlood;
  ZRPG_GuyBlood();
  void Configure(int32_t textureSlot, ZRObject* object);

  void UpdateGenerator(float dt) override;
  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
};

// 32 grey puffs at the object's position, carried on with its velocity.
class ZRPG_GuyDust : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleGuyDust;
  ZRPG_GuyDust();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
};

// 70 green particles where a guy appears, thrown along the object's Up axis, or out of a
// spawner wall's panel along its normal.
class ZRPG_GuyBorn : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleGuyBorn;
  ZRPG_GuyBorn();
  void Configure(int32_t textureSlot, ZRObject* object);
  // From the wall's midpoint (z 0) + 3 x its normal, thrown along the normal.
  void ConfigureOnPanel(int32_t textureSlot, ZRWall* wall);

  void UpdateGenerator(float dt) override;
  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;

 private:
  void SetupBurst(int32_t textureSlot);
};
