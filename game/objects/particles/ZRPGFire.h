// Jets and trails that follow an object: the flamer's fire and smoke, a burning guy, a jet
// pack, the gunner's shot (which flies, lands and sets off a small shockwave) and the dart's
// trail.
//
// Every Configure takes the texture slot first (0 to 27, an entry of the resources'
// ParticleTextures), sets up the effect and leaves it finished until Start.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "objects/particles/ZRParticleType.h"
#include "particles/TavrelParticleGenerator_PointEmit.h"

class ZRGunner;
class ZRLight;
class ZRObject;

// What the fire-like jets share: drag 0.97 with a jitter of 0.1 on the position each step, fire
// states (colour texture + diffuse, alpha texture x diffuse, blended source alpha over one),
// and streaks only while a particle is young and fast (5 points in its first quarter, 3 up to
// 40 %, from a squared speed of 600.25).
class ZRPGFireJet : public TavrelParticleGenerator_PointEmit {
 public:
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;
};

// The fire jet of a flamer or an electriped head: 300 particles a second from one radius
// along the object's Up axis, turning with it. Never finishes by itself; the owner stops it.
class ZRPG_Flamer : public ZRPGFireJet {
 public:
  static constexpr ZRParticleType kType = kParticleFlamer;
  ZRPG_Flamer();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;  // drag 0.968, jitter
  void SortParticles(int32_t liveCount, float dt) override;
  // A faint blue core for the first tenth of the life, then orange, fading; the particle's
  // colour is overwritten with the colour of its age.
  Vec4 GetColor(TavrelParticle* p) override;

  ZRObject* Source = nullptr;  // not owned; null: nothing is emitted
};

// The flamer's smoke plume, emitted like the fire jet. Never finishes by itself.
class ZRPG_Smoker : public ZRPGFireJet {
 public:
  static constexpr ZRParticleType kType = kParticleSmoker;
  ZRPG_Smoker();
  void Configure(int32_t textureSlot, ZRObject* object);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void SortParticles(int32_t liveCount, float dt) override;
  // Blended over, as the base generator draws.
  void SetRenderStates(platform::GraphicsDevice* device) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRObject* Source = nullptr;  // not owned; null: nothing is emitted
};

// Flames on a burning guy, at the guy's position. Emission ends when the guy is gone or dead.
class ZRPG_GuyFire : public ZRPGFireJet {
 public:
  static constexpr ZRParticleType kType = kParticleGuyFire;
  ZRPG_GuyFire();
  void Configure(int32_t textureSlot, ZRObject* object);

  void UpdateGenerator(float dt) override;
  void EmitParticle(TavrelParticle* p, float dt) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRObject* Source = nullptr;  // not owned; null (gone) ends the emission
};

// A flying guy's jet pack. Emission ends when the guy is gone or dead.
class ZRPG_JetPack : public ZRPGFireJet {
 public:
  static constexpr ZRParticleType kType = kParticleJetPack;
  ZRPG_JetPack();
  void Configure(int32_t textureSlot, ZRObject* object);

  void UpdateGenerator(float dt) override;
  void EmitParticle(TavrelParticle* p, float dt) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRObject* Source = nullptr;  // not owned; null (gone) ends the emission
};

// The gunner's projectile and its trail: the emitter is the shot. It flies from the turret
// towards the crosshair under a pull of 60 along z; when it lands (z above 1 while moving up)
// it sets off a small shockwave with two rings in a free shockwave slot, hides its light and
// hands the gunner its crosshair back. Emission ends when the gunner is gone or dead.
class ZRPG_GunnerShot : public ZRPGFireJet {
 public:
  static constexpr ZRParticleType kType = kParticleGunnerShot;
  ZRPG_GunnerShot();
  // Position := the gunner's - 2 x AimDirection; Velocity := AimDirection x 1.5 x sqrt(15 D),
  // D the distance from the gunner to its Crosshair. ShotLight is kept: a shot of the pool
  // flies again with the light the room gave it the first time (the gunner makes one only
  // for a shot that has none), so the room's light list does not grow with every shot.
  void Configure(int32_t textureSlot, ZRGunner* gunner);
  // The base Reset, and the light forgotten (it belonged to the room the shot flew in; the
  // room's start resets every generator).
  void Reset();

  void UpdateGenerator(float dt) override;
  void EmitParticle(TavrelParticle* p, float dt) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRGunner* Source = nullptr;    // not owned; null (gone) ends the emission
  ZRLight* ShotLight = nullptr;  // a light of the room's list (not owned); follows the shot
};

// The trail of a dart: as many particles a second as 1.5 x its speed, coloured by the speed.
// Emission ends when the dart is gone or dead.
class ZRPG_SuperDart : public TavrelParticleGenerator_PointEmit {
 public:
  static constexpr ZRParticleType kType = kParticleSuperDart;
  ZRPG_SuperDart();
  void Configure(int32_t textureSlot, ZRObject* object);

  void UpdateGenerator(float dt) override;
  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;

  ZRObject* Source = nullptr;  // not owned; null (gone) ends the emission
};
