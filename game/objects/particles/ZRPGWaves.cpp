// The rings of a shockwave.
#include "objects/particles/ZRPGWaves.h"

#include <cmath>

#include "objects/particles/ZRPGBodies.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRObject.h"

using namespace zrpg;

namespace {

// The emitter every ring starts from: the centre, at rest, sparks in every direction.
void SetRingEmitter(TavrelParticleGenerator_PointEmit& g, float speed, const Vec3& center) {
  SetSpeeds(g, speed, speed);
  SetDirections(g, 1.0f);
  g.Position = center;
  g.Velocity = {};
}

Vec3 CenterOf(const ZRObject* object, const Vec3& otherwise) { return object ? object->Body.Position : otherwise; }

// The Setup numbers of one shockwave kind.
struct RingSetup {
  int32_t count;
  float point_size;
  int32_t streaks;
  float life_min, life_max;
};

// Sets the generator up for kinds 0, 1 and 2 from its table (other kinds skip it). Every ring
// fades by life, bursts at once and lasts 0.65 s.
void SetupRing(TavrelParticleGenerator_PointEmit& g, int32_t textureSlot, int32_t kind,
               const RingSetup (&kinds)[3]) {
  if (kind < 0 || kind > 2) return;
  const RingSetup& k = kinds[kind];
  g.Setup(ZRParticleTextureSlot(textureSlot), k.count, k.point_size, 1, k.streaks, 0.65f, k.life_min, k.life_max,
          -1.0f);
}

}  // namespace

// --- Shockwave ---------------------------------------------------------------------------------

ZRPG_Shockwave::ZRPG_Shockwave() { TypeCode = kType; }

void ZRPG_Shockwave::Configure(int32_t textureSlot, int32_t kind, ZRObject* object) {
  ConfigureAt(textureSlot, kind, CenterOf(object, Position));
}

void ZRPG_Shockwave::ConfigureAt(int32_t textureSlot, int32_t kind, const Vec3& center) {
  static const RingSetup kKinds[3] = {{250, 0.5f, 1, 0.1f, 0.5f}, {170, 0.5f, 1, 0.1f, 0.75f}, {150, 0.5f, 1, 0.1f, 0.5f}};
  SetupRing(*this, textureSlot, kind, kKinds);
  SetRingEmitter(*this, kind == 0 ? 100.0f : 75.0f, center);
}

void ZRPG_Shockwave::EmitParticle(TavrelParticle* p, float /*dt*/) { EmitSpark(*this, p, 1.0f, 1.0f, 1.0f, false); }

void ZRPG_Shockwave::SetRenderStates(platform::GraphicsDevice* device) { StatesAdditive(device); }

int32_t ZRPG_Shockwave::GetStreakCount(TavrelParticle* /*p*/, float squaredSpeed) {
  return StreakWide(*this, squaredSpeed);
}

Vec3 ZRPG_Shockwave::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.0075f, count);
}

// --- Shockwave2 --------------------------------------------------------------------------------

ZRPG_Shockwave2::ZRPG_Shockwave2() { TypeCode = kType; }

void ZRPG_Shockwave2::Configure(int32_t textureSlot, int32_t kind, ZRObject* object) {
  ConfigureAt(textureSlot, kind, CenterOf(object, Position));
}

void ZRPG_Shockwave2::ConfigureAt(int32_t textureSlot, int32_t kind, const Vec3& center) {
  static const RingSetup kKinds[3] = {{500, 5.0f, 0, 0.25f, 2.0f}, {170, 0.5f, 1, 0.1f, 0.75f}, {150, 0.5f, 1, 0.1f, 0.5f}};
  SetupRing(*this, textureSlot, kind, kKinds);
  SetRingEmitter(*this, 75.0f, center);
  FrameRate = -1.0f;
}

// A flat ring in the XY plane; each particle keeps its own drag in Scalar.
void ZRPG_Shockwave2::EmitParticle(TavrelParticle* p, float /*dt*/) {
  DrawLife(*this, p);
  SetColor(p, 1.0f, 1.0f, 1.0f, 1.0f);
  p->Scalar = 1.0f - 0.025f * Unit();
  float speed = Between(SpeedMin, SpeedMax);
  float a = Angle();
  p->Velocity = Vec3{std::cos(a), std::sin(a), 0.0f} * speed + Velocity;
  p->Position = Position;
  p->Acceleration = {};
  p->Dead = 0;
}

void ZRPG_Shockwave2::MoveParticle(TavrelParticle* p, float dt) { MoveEuler(p, p->Scalar, dt); }

int32_t ZRPG_Shockwave2::GetStreakCount(TavrelParticle* /*p*/, float squaredSpeed) {
  return StreakWide(*this, squaredSpeed);
}

Vec3 ZRPG_Shockwave2::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.02f, count);
}
