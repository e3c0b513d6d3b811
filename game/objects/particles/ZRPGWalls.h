// Effects of walls: the glitter of an open gate, falling back into it, and the steam of a
// steam vent.
//
// Every Configure takes the texture slot first (0 to 27, an entry of the resources'
// ParticleTextures), sets up the effect and leaves it finished until Start. With the wall
// gone (null) nothing more is emitted.
#pragma once

#include <cstdint>

#include "objects/particles/ZRParticleType.h"
#include "particles/TavrelParticleGenerator_PointEmit.h"

class ZRWall;

// Glitter in the gate colour along the wall, thrown out along its normal and falling back
// until it is within 0.1 of a line 1.5 in front of the wall.
class ZRPG_Gate1 : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleGate1;
  ZRPG_Gate1();
  void Configure(int32_t textureSlot, ZRWall* wall);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;

  ZRWall* Source = nullptr;  // not owned
};

// Steam blown out of the wall's middle along its normal.
class ZRPG_Steamer : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleSteamer;
  ZRPG_Steamer();
  void Configure(int32_t textureSlot, ZRWall* wall);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRWall* Source = nullptr;  // not owned
};
