// Swirls around attracting objects: the portal's shell pulled into its mouth, the attractor's
// spray and shell (pulled in or pushed out by its PullStrength) and the vortex shell.
//
// Every Configure takes the texture slot first (0 to 27, an entry of the resources'
// ParticleTextures), sets up the effect and leaves it finished until Start. Each follows its
// object; with the object gone (null) nothing more is emitted.
#pragma once

#include <cstdint>

#include "objects/particles/ZRPGFire.h"
#include "objects/particles/ZRParticleType.h"
#include "particles/TavrelParticleGenerator_PointEmit.h"

class ZRObject;

// Particles born 5 to 35 units around the portal and pulled into a point 2.5 above it with
// 120 x PullStrength; within 4 units of it they die.
class ZRPG_Portal : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticlePortal;
  ZRPG_Portal();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRObject* Source = nullptr;  // not owned
};

// The attractor's spray in its pull or push colour, with the fire look. Never finishes by itself; its owner
// switches it by EmitDone.
class ZRPG_Pulsar1 : public ZRPGFireJet {
 public:
  static constexpr ZRParticleType kType = kParticlePulsar1;
  ZRPG_Pulsar1();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void SortParticles(int32_t liveCount, float dt) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRObject* Source = nullptr;  // not owned
};

// The attractor's shell: pulled into the object (dying within 4 units) while its PullStrength
// is above 0, pushed out while it is negative.
class ZRPG_Pulsar2 : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticlePulsar2;
  ZRPG_Pulsar2();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  // Brighter the faster the particle moves.
  Vec4 GetColor(TavrelParticle* p) override;

  ZRObject* Source = nullptr;  // not owned
};

// A cyan shell 4 to 6 units around a vortex, pulled round it.
class ZRPG_Vortex : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleVortex;
  ZRPG_Vortex();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRObject* Source = nullptr;  // not owned
};
