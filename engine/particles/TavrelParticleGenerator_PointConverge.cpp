// Particles that start around a point and fly into it.
#include "particles/TavrelParticleGenerator_PointConverge.h"

#include "particles/TavrelParticleRandom.h"

using particle_random::Between;

TavrelParticleGenerator_PointConverge::TavrelParticleGenerator_PointConverge() { TypeCode = kTypeCode; }

TavrelParticleGenerator_PointConverge::~TavrelParticleGenerator_PointConverge() = default;

void TavrelParticleGenerator_PointConverge::EmitParticle(TavrelParticle* p, float /*dt*/) {
  float distance = Between(RadiusMin, RadiusMax);
  float accel = Between(AccelMin, AccelMax);
  Vec3 dir = Between(DirMin, DirMax);
  Vec3 accel_dir = Between(AccelDirMin, AccelDirMax);
  float life = Between(LifeMin, LifeMax);
  p->Position = Position + dir * distance;
  p->TotalLife = life;
  p->Life = life;
  p->Velocity = Normalize(Position - p->Position) * 15.0f + Velocity;
  p->Acceleration = accel_dir * accel;
  // The pool record's old colour would otherwise show: converging particles start white.
  p->Color[0] = p->Color[1] = p->Color[2] = p->Color[3] = 1.0f;
  p->Scalar = 1.0f;
  p->Dead = 0;
}
