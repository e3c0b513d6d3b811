// The stock generator whose particles start around a point and fly into it.
#pragma once

#include "particles/TavrelParticleGeneratorInstance.h"

class TavrelParticleGenerator_PointConverge : public TavrelParticleGeneratorInstance {
 public:
  static constexpr int32_t kTypeCode = 2;

  TavrelParticleGenerator_PointConverge();
  ~TavrelParticleGenerator_PointConverge() override;

  // Draws distance, acceleration magnitude, direction (x, y, z), acceleration direction and
  // life, in that order; the particle starts distance x direction from the emitter and flies
  // at 15 units per second towards it (plus the emitter's velocity), white, Scalar 1.
  void EmitParticle(TavrelParticle* p, float dt) override;

  float RadiusMin = 0.0f, RadiusMax = 0.0f;
  Vec3 DirMin{-1.0f, -1.0f, -1.0f};
  Vec3 DirMax{1.0f, 1.0f, 1.0f};
};
