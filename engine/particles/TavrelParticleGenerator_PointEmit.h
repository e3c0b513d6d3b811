// The stock generator that sprays particles from a point; the base of every game effect.
#pragma once

#include "particles/TavrelParticleGeneratorInstance.h"

class TavrelParticleGenerator_PointEmit : public TavrelParticleGeneratorInstance {
 public:
  static constexpr int32_t kTypeCode = 1;

  TavrelParticleGenerator_PointEmit();
  ~TavrelParticleGenerator_PointEmit() override;

  // Draws life, speed, acceleration magnitude, direction (x, y, z) and acceleration direction
  // (x, y, z), in that order, from their ranges; the particle starts at the emitter with
  // direction x speed + the emitter's velocity, white, Scalar 1. The direction is not
  // normalised.
  void EmitParticle(TavrelParticle* p, float dt) override;

  float SpeedMin = 0.0f, SpeedMax = 1.0f;
  Vec3 DirMin{-1.0f, -1.0f, -1.0f};
  Vec3 DirMax{1.0f, 1.0f, 1.0f};
};
