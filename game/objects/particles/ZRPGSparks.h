// Spark effects: bounce, laser, pickup, doom-ball, saw and shockwave sparks that burst once, and
// the two glitters that trail the avatar (break sparks while it flies fast, green stars).
//
// Every Configure takes the texture slot first (0 to 27, an entry of the resources'
// ParticleTextures; the slot each caller passes is in the particle manager's table), sets up the
// effect and leaves it finished until Start or StartAt.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "objects/particles/ZRParticleType.h"
#include "particles/TavrelParticleGenerator_PointEmit.h"

class ZRObject;

// A burst of yellow sparks at a contact (StartAt the contact point), as fast as the impact.
class ZRPG_BncSpark : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleBncSpark;
  ZRPG_BncSpark();
  // Speeds 0.55 s to 1.1 s with s = min(impactSpeed, 50); 32 sparks at once.
  void Configure(int32_t textureSlot, float impactSpeed);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;

  ZRObject* Source = nullptr;  // not owned; not followed
  float ImpactSpeed = 0.0f;
};

// Five red sparks where a guy's laser hits (StartAt the hit point), drifting along `direction`.
class ZRPG_LaserSpark : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleLaserSpark;
  ZRPG_LaserSpark();
  // Velocity := direction x (2 + 7u).
  void Configure(int32_t textureSlot, float x, float y, float z);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;

  ZRObject* Source = nullptr;  // not owned; not followed
};

// A pickup's burst of pale blue sparks (StartAt the pickup), slowed by time drag.
class ZRPG_ModSpark : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleModSpark;
  ZRPG_ModSpark();
  void Configure(int32_t textureSlot);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;

  ZRObject* Source = nullptr;  // not owned; not followed
};

// The avatar's doom-ball burst (StartAt the avatar): 150 sparks on a ring around the point.
class ZRPG_DBSpark : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleDBSpark;
  ZRPG_DBSpark();
  void Configure(int32_t textureSlot);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;

  ZRObject* Source = nullptr;  // not owned; not followed
};

// The avatar's blade striking: 20 sparks from `point` thrown along `direction` at 23.
class ZRPG_SawSpark : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleSawSpark;
  ZRPG_SawSpark();
  void Configure(int32_t textureSlot, const Vec3& point, const Vec3& direction);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
};

// The glitter a fast-flying object leaves behind it, from its leading edge; visible only above
// 42 units per second. Never finishes by itself.
class ZRPG_BreakSpark : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleBreakSpark;
  ZRPG_BreakSpark();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SortParticles(int32_t liveCount, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;

  ZRObject* Source = nullptr;  // not owned; null: nothing is emitted
};

// White stars on a shell around an object. Never finishes by itself.
class ZRPG_GreenStar : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleGreenStar;
  ZRPG_GreenStar();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SortParticles(int32_t liveCount, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;

  ZRObject* Source = nullptr;  // not owned; null: nothing is emitted
};
