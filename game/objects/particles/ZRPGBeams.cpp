// Sparks along beams: charge sparks, and sparks along a sticky's connector.
#include "objects/particles/ZRPGBeams.h"

#include <algorithm>

#include "objects/ZRSticky.h"
#include "objects/effects/ZRLightning.h"
#include "objects/particles/ZRPGBodies.h"
#include "objects/particles/ZRParticleManager.h"

using namespace zrpg;

namespace {

// A spark strewn along the copied beam in its colour, thrown by the standard direction and speed.
void EmitAlongBeam(TavrelParticleGenerator_PointEmit& g, const ZRPGBeamCopy& beam, TavrelParticle* p) {
  const float* c = beam.BeamColor;
  SetColor(p, c[0], c[1], c[2], c[3]);
  DrawLife(g, p);
  p->Position = beam.BeamStart + beam.BeamDirection * (Unit() * beam.BeamLength);
  p->Velocity = StandardVelocity(g);
  p->Acceleration = {};
  p->Dead = 0;
}

void CopyBeam(ZRPGBeamCopy& copy, const Vec3& start, const Vec3& end, const float* color, float length) {
  copy.BeamStart = start;
  copy.BeamEnd = end;
  std::copy(color, color + 4, copy.BeamColor);
  copy.BeamLength = length;
  copy.BeamVector = end - start;
  copy.BeamDirection = Normalize(copy.BeamVector);
}

}  // namespace

// --- Charge ------------------------------------------------------------------------------------

ZRPG_Charge::ZRPG_Charge() { TypeCode = kType; }

void ZRPG_Charge::Configure(int32_t textureSlot, ZRLightning* beam) {
  Setup(ZRParticleTextureSlot(textureSlot), 5, 0.5f, 1, 1, 0.65f, 0.1f, 0.5f, -1.0f);
  SetSpeeds(*this, 20.0f, 40.0f);
  SetDirections(*this, 1.0f);
  if (beam) CopyBeam(*this, beam->Start, beam->End, beam->Color, beam->Length);
  Position = BeamStart;
  Velocity = {};
}

void ZRPG_Charge::EmitParticle(TavrelParticle* p, float /*dt*/) { EmitAlongBeam(*this, *this, p); }

void ZRPG_Charge::MoveParticle(TavrelParticle* p, float dt) { MoveEuler(p, 0.95f, dt); }

void ZRPG_Charge::SetRenderStates(platform::GraphicsDevice* device) { StatesAdditive(device); }

int32_t ZRPG_Charge::GetStreakCount(TavrelParticle* /*p*/, float squaredSpeed) {
  return StreakWide(*this, squaredSpeed);
}

Vec3 ZRPG_Charge::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.02f, count);
}

// --- Lightning ---------------------------------------------------------------------------------

ZRPG_Lightning::ZRPG_Lightning() { TypeCode = kType; }

// --- Sticky ------------------------------------------------------------------------------------

ZRPG_Sticky::ZRPG_Sticky() { TypeCode = kType; }

// The beam copy is rebuilt from the sticky to what it clings to at every emission; nothing is
// emitted while that link is empty (or the link number is not one of the sticky's).
void ZRPG_Sticky::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!StickyObject || LinkIndex < 0 || LinkIndex >= 2) return;
  const ZRObject* linked = StickyObject->Links[LinkIndex];
  if (!linked) return;
  static const float kConnectorColor[4] = {0.5f, 1.0f, 0.6f, 1.0f};
  const Vec3& start = StickyObject->Body.Position;
  const Vec3& end = linked->Body.Position;
  CopyBeam(*this, start, end, kConnectorColor, Distance(start, end));
  Velocity = {};
  EmitAlongBeam(*this, *this, p);
}

void ZRPG_Sticky::MoveParticle(TavrelParticle* p, float dt) { MoveEuler(p, 0.95f, dt); }

void ZRPG_Sticky::SetRenderStates(platform::GraphicsDevice* device) { StatesAdditive(device); }

int32_t ZRPG_Sticky::GetStreakCount(TavrelParticle* /*p*/, float squaredSpeed) {
  return StreakWide(*this, squaredSpeed);
}

Vec3 ZRPG_Sticky::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.02f, count);
}

Vec4 ZRPG_Sticky::GetColor(TavrelParticle* p) { return ColorTent(*this, p); }
