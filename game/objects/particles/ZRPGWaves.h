// The rings of a shockwave: a burst of white sparks and a flat ring spreading in the XY plane.
//
// Configure takes the texture slot first (0 to 27, an entry of the resources'
// ParticleTextures), then the shockwave kind: 0 the damaging pulse, 1 the harmless wave, 2 the
// gunner shot's small wave; any other kind sets only the emitter. The object is the one that
// sets the wave off: the ring starts at its position, at rest.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "objects/particles/ZRParticleType.h"
#include "particles/TavrelParticleGenerator_PointEmit.h"

class ZRObject;

class ZRPG_Shockwave : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleShockwave;
  ZRPG_Shockwave();
  void Configure(int32_t textureSlot, int32_t kind, ZRObject* object);
  // The same with the centre given (the gunner shot's wave has no object).
  void ConfigureAt(int32_t textureSlot, int32_t kind, const Vec3& center);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;

  ZRObject* Source = nullptr;  // not owned; not followed
};

class ZRPG_Shockwave2 : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleShockwave2;
  ZRPG_Shockwave2();
  void Configure(int32_t textureSlot, int32_t kind, ZRObject* object);
  void ConfigureAt(int32_t textureSlot, int32_t kind, const Vec3& center);

  void EmitParticle(TavrelParticle* p, float dt) override;
  // Euler motion with each particle's own drag (its Scalar).
  void MoveParticle(TavrelParticle* p, float dt) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;

  ZRObject* Source = nullptr;  // not owned; not followed
};
