// Spark effects and the avatar's glitters.
#include "objects/particles/ZRPGSparks.h"

#include <algorithm>

#include "objects/particles/ZRPGBodies.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRObject.h"

using namespace zrpg;

namespace {

// The offset the glitters take across the source's flight: a jitter of half its radius across
// the velocity in XY, and of 0.5 along z.
Vec3 SideOffset(const ZRObject& source) {
  const Vec3& v = source.Body.Velocity;
  // (v.y, -v.x) is at right angles to the XY flight direction: a velocity of (3, 4, 0) gives (4,
  // -3, 0), normalised to (0.8, -0.6, 0). The z part of the velocity plays no role. One w scales
  // both x and y, which keeps the offset on that sideways line, while z gets a draw of its own.
  Vec3 side = Normalize(Vec3{v.y, -v.x, 0.0f});
  float w = Jitter(source.Body.Radius * 0.5f);
  return {w * side.x, w * side.y, Jitter(0.5f)};
}

}  // namespace

// --- BncSpark ----------------------------------------------------------------------------------

ZRPG_BncSpark::ZRPG_BncSpark() { TypeCode = kType; }

void ZRPG_BncSpark::Configure(int32_t textureSlot, float impactSpeed) {
  // The cap limits the top end only: an impact of 80 counts as 50 and gives speeds of 27.5 to 55,
  // while an impact of 10 gives 5.5 to 11.
  float s = std::min(impactSpeed, 50.0f);
  Setup(ZRParticleTextureSlot(textureSlot), 32, 0.2f, 1, 1, 0.65f, 0.0f, 0.25f, -1.0f);
  SetSpeeds(*this, 0.55f * s, 1.1f * s);
  SetDirections(*this, 1.0f);
  // Holds the capped value, not the argument, so it agrees with the speeds set above.
  ImpactSpeed = s;
}

void ZRPG_BncSpark::EmitParticle(TavrelParticle* p, float /*dt*/) { EmitSpark(*this, p, 1.0f, 1.0f, 0.3f, false); }

void ZRPG_BncSpark::SetRenderStates(platform::GraphicsDevice* device) { StatesAdditive(device); }

Vec3 ZRPG_BncSpark::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.02f, count);
}

// --- LaserSpark --------------------------------------------------------------------------------

ZRPG_LaserSpark::ZRPG_LaserSpark() { TypeCode = kType; }

void ZRPG_LaserSpark::Configure(int32_t textureSlot, float x, float y, float z) {
  Setup(ZRParticleTextureSlot(textureSlot), 5, 0.2f, 1, 1, 0.65f, 0.0f, 0.2f, -1.0f);
  SetSpeeds(*this, 4.0f, 12.0f);
  SetDirections(*this, 1.0f);
  // The factor is drawn once per Configure, so the whole burst shares one drift of 2 to 9 times
  // the given vector. The vector is not normalised here, so its length counts too: (0, 1, 0) with
  // a draw of 0.5 gives (0, 5.5, 0).
  Velocity = Vec3{x, y, z} * (2.0f + 7.0f * Unit());
}

void ZRPG_LaserSpark::EmitParticle(TavrelParticle* p, float /*dt*/) { EmitSpark(*this, p, 1.0f, 0.25f, 0.0f, false); }

void ZRPG_LaserSpark::SetRenderStates(platform::GraphicsDevice* device) { StatesAdditive(device); }

Vec3 ZRPG_LaserSpark::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.02f, count);
}

// --- ModSpark ----------------------------------------------------------------------------------

ZRPG_ModSpark::ZRPG_ModSpark() { TypeCode = kType; }

void ZRPG_ModSpark::Configure(int32_t textureSlot) {
  Setup(ZRParticleTextureSlot(textureSlot), 180, 2.0f, 1, 0, 0.65f, 0.0f, 1.0f, -1.0f);
  SetSpeeds(*this, 0.0f, 90.0f);
  SetDirections(*this, 1.0f);
  FrameRate = -1.0f;
}

void ZRPG_ModSpark::EmitParticle(TavrelParticle* p, float /*dt*/) { EmitSpark(*this, p, 0.85f, 0.85f, 1.0f, false); }

// The factor depends on dt, so the slowing per second stays about the same at different step
// lengths: 0.95 for a step of 0.02, 0.975 for 0.01. It reaches zero at a step of 0.4, so steps
// have to stay well below that.
void ZRPG_ModSpark::MoveParticle(TavrelParticle* p, float dt) { MoveDrag(p, 1.0f - 2.5f * dt, dt); }

void ZRPG_ModSpark::SetRenderStates(platform::GraphicsDevice* device) { StatesGlow(device); }

Vec3 ZRPG_ModSpark::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.02f, count);
}

// --- DBSpark -----------------------------------------------------------------------------------

ZRPG_DBSpark::ZRPG_DBSpark() { TypeCode = kType; }

void ZRPG_DBSpark::Configure(int32_t textureSlot) {
  Setup(ZRParticleTextureSlot(textureSlot), 150, 2.0f, 1, 0, 0.65f, 0.0f, 0.75f, -1.0f);
  SetSpeeds(*this, 10.0f, 80.0f);
  SetDirections(*this, 1.0f);
  FrameRate = -1.0f;
}

// Same colour as ModSpark; the final true, which no other spark here passes to EmitSpark, is what
// sets this burst's emission apart.
void ZRPG_DBSpark::EmitParticle(TavrelParticle* p, float /*dt*/) { EmitSpark(*this, p, 0.85f, 0.85f, 1.0f, true); }

// A fixed factor per call, whatever dt is, unlike ModSpark: 60 calls leave about 22 % of the
// speed, so more steps per second mean stronger slowing.
void ZRPG_DBSpark::MoveParticle(TavrelParticle* p, float dt) { MoveDrag(p, 0.975f, dt); }

void ZRPG_DBSpark::SetRenderStates(platform::GraphicsDevice* device) { StatesGlow(device); }

Vec3 ZRPG_DBSpark::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.02f, count);
}

// --- SawSpark ----------------------------------------------------------------------------------

ZRPG_SawSpark::ZRPG_SawSpark() { TypeCode = kType; }

void ZRPG_SawSpark::Configure(int32_t textureSlot, const Vec3& point, const Vec3& direction) {
  Setup(ZRParticleTextureSlot(textureSlot), 20, 0.35f, 1, 1, 0.65f, 0.0f, 0.25f, -1.0f);
  SetSpeeds(*this, 5.0f, 20.0f);
  SetDirections(*this, 1.0f);
  Position = point;
  // The 23 is a speed only if direction has unit length, since nothing normalises it here.
  // Position and Velocity are both set by now, after Setup, so the burst needs no further placing
  // by the caller.
  Velocity = direction * 23.0f;
}

void ZRPG_SawSpark::EmitParticle(TavrelParticle* p, float /*dt*/) { EmitSpark(*this, p, 1.0f, 1.0f, 0.3f, false); }

void ZRPG_SawSpark::SetRenderStates(platform::GraphicsDevice* device) { StatesAdditive(device); }

// --- BreakSpark --------------------------------------------------------------------------------

ZRPG_BreakSpark::ZRPG_BreakSpark() { TypeCode = kType; }

void ZRPG_BreakSpark::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 150, 0.5f, 1, 1, -1.0f, 0.5f, 1.5f, 70.0f);
  // Both ends are equal, so Between in EmitParticle gives 30 for each particle; widen the range
  // here to vary the sideways spread.
  SetSpeeds(*this, 30.0f, 30.0f);
  SetDirections(*this, 1.0f);
  if (object) Position = object->Body.Position;
  // Kept as a plain pointer and read again at each emission, so it must stay valid for as long as
  // the effect emits, or be set to null before the object goes.
  Source = object;
}

// The trail from the leading edge: e measures the speed above 42 per 33 units a second, and
// gives both the share of the life range and the alpha (below 42 the particles are invisible
// and die at once).
void ZRPG_BreakSpark::EmitParticle(TavrelParticle* p, float /*dt*/) {
  // Returns before anything is written, so p keeps the contents it came with.
  if (!Source) return;
  const Vec3& v = Source->Body.Velocity;
  float e = (Length(v) - 42.0f) / 33.0f;
  // At speed 75, e is 1 and the life spans the full LifeMin to LifeMax; at 58.5, e is 0.5, which
  // halves the random part and the alpha. e is not clamped: at 108 it is 2, and a life can then
  // exceed LifeMax.
  float life = LifeMin + (LifeMax - LifeMin) * Unit() * e;
  p->TotalLife = life;
  p->Life = life;
  SetColor(p, 1.0f, 0.5f, 0.1f, e);
  float speed = Between(SpeedMin, SpeedMax);
  Vec3 o = SideOffset(*Source);
  p->Position = Source->Body.Position + Normalize(v) * Source->Body.Radius + o;
  // The birth offset also serves as the sideways velocity, so a particle born further from the
  // flight line spreads faster: an offset of 0.2 gives 6 units a second. Adding v makes the trail
  // start out moving with the object.
  p->Velocity = o * speed + v + Velocity;
  p->Acceleration = {};
  p->Dead = 0;
}

void ZRPG_BreakSpark::MoveParticle(TavrelParticle* p, float dt) { MoveDrag(p, 0.95f, dt); }

// Pairs with the endless trail: running out of particles does not end the effect, so whoever
// started it has to stop it.
void ZRPG_BreakSpark::SortParticles(int32_t liveCount, float dt) { SortWithoutFinish(*this, liveCount, dt); }

void ZRPG_BreakSpark::SetRenderStates(platform::GraphicsDevice* device) { StatesGlow(device); }

Vec3 ZRPG_BreakSpark::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepRelative(velocity, Source, count);
}

// --- GreenStar ---------------------------------------------------------------------------------

ZRPG_GreenStar::ZRPG_GreenStar() { TypeCode = kType; }

void ZRPG_GreenStar::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 150, 1.5f, 1, 0, -1.0f, 0.5f, 1.5f, 70.0f);
  SetSpeeds(*this, 30.0f, 30.0f);
  SetDirections(*this, 1.0f);
  if (object) Position = object->Body.Position;
  Source = object;
}

void ZRPG_GreenStar::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!Source) return;
  DrawLife(*this, p);
  SetColor(p, 1.0f, 1.0f, 1.0f, 1.0f);
  float speed = Between(SpeedMin, SpeedMax);
  // Drawing a and b in separate statements fixes the order of the random draws, which C++ leaves
  // open between the arguments of one call.
  float a = Angle();
  float b = Angle();
  Vec3 o = SideOffset(*Source);
  // The shell lies at one and a half radii, so stars are born clear of the body: 3 units from the
  // centre for a radius of 2. Unlike in BreakSpark, the side offset is left out of the position.
  p->Position = Source->Body.Position + SparkDirection(a, b) * (1.5f * Source->Body.Radius);
  // Here the side offset gives only a drift across the flight, on top of the object's own
  // velocity, so the stars travel along with it at first.
  p->Velocity = o * speed + Source->Body.Velocity + Velocity;
  p->Acceleration = {};
  p->Dead = 0;
}

void ZRPG_GreenStar::MoveParticle(TavrelParticle* p, float dt) { MoveDrag(p, 0.95f, dt); }

void ZRPG_GreenStar::SortParticles(int32_t liveCount, float dt) { SortWithoutFinish(*this, liveCount, dt); }

void ZRPG_GreenStar::SetRenderStates(platform::GraphicsDevice* device) { StatesGlow(device); }

Vec3 ZRPG_GreenStar::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepRelative(velocity, Source, count);
}
