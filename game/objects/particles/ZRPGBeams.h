// Sparks along beams: the charge sparks of a charged wall's lightning beam, and two kinds with
// pools that nothing requests (sparks along a beam under another code, and along a sticky's
// connector).
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "objects/particles/ZRParticleType.h"
#include "particles/TavrelParticleGenerator_PointEmit.h"

class ZRLightning;
class ZRSticky;

// The copy of a beam that the sparks are strewn along.
struct ZRPGBeamCopy {
  float BeamColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // RGBA
  float BeamLength = 0.0f;
  Vec3 BeamVector{};     // end - start
  Vec3 BeamDirection{};  // unit
  Vec3 BeamStart{};
  Vec3 BeamEnd{};
};

// Five sparks strewn along a lightning beam, in the beam's colour.
class ZRPG_Charge : public TavrelParticleGenerator_PointEmit, public ZRPGBeamCopy {
 public:
  static constexpr ZRParticleType kType = kParticleCharge;
  ZRPG_Charge();
  // Copies the beam's ends, colour and length; the emitter at its start, at rest.
  void Configure(int32_t textureSlot, ZRLightning* beam);

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;
};

// The charge sparks under another code; it has no Configure of its own and nothing requests it.
class ZRPG_Lightning : public ZRPG_Charge {
 public:
  static constexpr ZRParticleType kType = kParticleLightning;
  ZRPG_Lightning();
  void Configure(int32_t textureSlot, ZRLightning* beam) = delete;
};

// Sparks along the connector from a sticky to what it clings to (its link LinkIndex), rebuilt
// at each emission; none while that link is empty. It has no Configure; nothing requests it.
class ZRPG_Sticky : public TavrelParticleGenerator_PointEmit, public ZRPGBeamCopy {
 public:
  static constexpr ZRParticleType kType = kParticleSticky;
  ZRPG_Sticky();

  void EmitParticle(TavrelParticle* p, float dt) override;
  void MoveParticle(TavrelParticle* p, float dt) override;
  void SetRenderStates(platform::GraphicsDevice* device) override;
  int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed) override;
  Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) override;
  Vec4 GetColor(TavrelParticle* p) override;

  ZRSticky* StickyObject = nullptr;  // not owned
  int32_t LinkIndex = 0;
};
