// Particles sprayed from a point.
#include "particles/TavrelParticleGenerator_PointEmit.h"

#include "particles/TavrelParticleRandom.h"

using particle_random::Between;

TavrelParticleGenerator_PointEmit::TavrelParticleGenerator_PointEmit() { TypeCode = kTypeCode; }

TavrelParticleGenerator_PointEmit::~TavrelParticleGenerator_PointEmit() = default;

void TavrelParticleGenerator_PointEmit::EmitParticle(TavrelParticle* p, float /*dt*/) {
  // Every Between call takes the next values from one shared random sequence, so reordering these
  // draws changes which value each property receives.
  float life = Between(LifeMin, LifeMax);
  float speed = Between(SpeedMin, SpeedMax);
  float accel = Between(AccelMin, AccelMax);
  Vec3 dir = Between(DirMin, DirMax);
  Vec3 accel_dir = Between(AccelDirMin, AccelDirMax);
  p->Position = Position;
  // With the default direction range, a corner draw of (1, 1, 1) at speed 1 leaves at about 1.73
  // units per second.
  p->Velocity = dir * speed + Velocity;
  p->Acceleration = accel_dir * accel;
  p->TotalLife = life;
  p->Life = life;
  p->Color[0] = p->Color[1] = p->Color[2] = p->Color[3] = 1.0f;
  p->Scalar = 1.0f;
  p->Dead = 0;
}
