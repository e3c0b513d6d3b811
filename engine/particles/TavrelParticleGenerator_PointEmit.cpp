// Particles sprayed from a point.
#include "particles/TavrelParticleGenerator_PointEmit.h"

#include "particles/TavrelParticleRandom.h"

using particle_random::Between;

TavrelParticleGenerator_PointEmit::TavrelParticleGenerator_PointEmit() { TypeCode = kTypeCode; }

TavrelParticleGenerator_PointEmit::~TavrelParticleGenerator_PointEmit() = default;

void TavrelParticleGenerator_PointEmit::EmitParticle(TavrelParticle* p, float /*dt*/) {
  float life = Between(LifeMin, LifeMax);
  float speed = Between(SpeedMin, SpeedMax);
  float accel = Between(AccelMin, AccelMax);
  Vec3 dir;
  dir.x = Between(DirMin.x, DirMax.x);
  dir.y = Between(DirMin.y, DirMax.y);
  dir.z = Between(DirMin.z, DirMax.z);
  Vec3 accel_dir;
  accel_dir.x = Between(AccelDirMin.x, AccelDirMax.x);
  accel_dir.y = Between(AccelDirMin.y, AccelDirMax.y);
  accel_dir.z = Between(AccelDirMin.z, AccelDirMax.z);
  p->Position = Position;
  p->Velocity = dir * speed + Velocity;
  p->Acceleration = accel_dir * accel;
  p->TotalLife = life;
  p->Life = life;
  p->Color[0] = p->Color[1] = p->Color[2] = p->Color[3] = 1.0f;
  p->Scalar = 1.0f;
  p->Dead = 0;
}
