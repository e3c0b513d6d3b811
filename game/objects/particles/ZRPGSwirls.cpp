// Swirls of the portal, the attractor and the vortex.
#include "objects/particles/ZRPGSwirls.h"

#include <cmath>

#include "app/ZRGameResources.h"
#include "objects/particles/ZRPGBodies.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRObject.h"

using namespace zrpg;

namespace {

// Shell colour: a grey between 0.6 and 1.2.
void ShellColor(TavrelParticle* p) {
  // One draw serves all three channels, which is what keeps the colour grey: a draw of 0.5 gives
  // 0.9 in each. Draws above two thirds give values over 1.
  float c = 0.6f + 0.6f * Unit();
  SetColor(p, c, c, c, 1.0f);
}

// Both fields must start equal, as the life left is measured against TotalLife; later steps lower
// Life alone.
void SetLife(TavrelParticle* p, float life) {
  p->TotalLife = life;
  p->Life = life;
}

// The configure the swirls share: the ranges and the source.
void SetupSwirl(TavrelParticleGenerator_PointEmit& g, ZRObject*& source, ZRObject* object) {
  // These are shared defaults. A swirl that needs other speeds has to set them after this call, as
  // Pulsar1 does, or they are overwritten.
  SetSpeeds(g, 50.0f, 150.0f);
  SetDirections(g, 1.0f);
  g.FrameRate = -1.0f;
  // source is a reference to the caller's own Source member, so this line binds the effect to its
  // object. Null is accepted and leaves the effect without emission.
  source = object;
}

}  // namespace

// --- Portal ------------------------------------------------------------------------------------

ZRPG_Portal::ZRPG_Portal() { TypeCode = kType; }

void ZRPG_Portal::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 150, 1.0f, 1, 1, -1.0f, 0.2f, 0.5f, 140.0f);
  // Position needs no value here, because EmitParticle works it out afresh from Source for each
  // particle.
  SetupSwirl(*this, Source, object);
}

void ZRPG_Portal::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!Source) return;
  ShellColor(p);
  // v is a distance from the portal, not a speed; it also sets the life below.
  float v = 5.0f + 30.0f * Unit();
  float a = Angle();
  float b = Angle();
  // The generator's own Position and Velocity are rewritten per particle, so between emissions
  // they describe the last one born, not the portal.
  Position = Source->Body.Position + SparkDirection(a, b) * v;
  Velocity = Source->Body.Velocity;
  p->Position = Position;
  // This is the time needed to cover v from rest at a steady 50 units per second squared, sqrt(2v
  // / 50): 1 s for v = 25, about 0.45 s for 5 and 1.18 s for 35. Outer particles thus get longer
  // to arrive.
  SetLife(p, std::sqrt(0.04f * v));
  p->Velocity = Source->Body.Velocity;
  p->Acceleration = p->Position * Between(AccelMin, AccelMax);
  p->Dead = 0;
}

void ZRPG_Portal::MoveParticle(TavrelParticle* p, float dt) {
  if (!Source) {
    // With the portal gone there is no centre to pull towards, so particles already born coast
    // undamped until their life runs out.
    MoveDrag(p, 1.0f, dt);
    return;
  }
  MovePull(p, Source->Body.Position + Vec3{0.0f, 0.0f, 2.5f}, Source->PullStrength, true, dt);
}

void ZRPG_Portal::SetRenderStates(platform::GraphicsDevice* device) { StatesGlow(device); }

int32_t ZRPG_Portal::GetStreakCount(TavrelParticle* /*p*/, float squaredSpeed) {
  return StreakFew(*this, squaredSpeed);
}

Vec4 ZRPG_Portal::GetColor(TavrelParticle* p) { return ColorSwirl(*this, p); }

// --- Pulsar1 -----------------------------------------------------------------------------------

ZRPG_Pulsar1::ZRPG_Pulsar1() { TypeCode = kType; }

void ZRPG_Pulsar1::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 230, 8.0f, 1, 0, -1.0f, 0.5f, 1.5f, 200.0f);
  SetupSwirl(*this, Source, object);
  // Must follow SetupSwirl, which has just set 50 to 150; in the other order the spray would fly
  // at those speeds.
  SetSpeeds(*this, 25.0f, 40.0f);
  if (object) Position = object->Body.Position;
}

void ZRPG_Pulsar1::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!Source) return;
  ZRGameResources* resources = GetZRGameResources();
  static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // The sign is read at each birth, so when PullStrength flips, new particles take the other
  // colour while live ones keep theirs. A strength of exactly 0 counts as pushing.
  const float* color = !resources ? kWhite
                       : Source->PullStrength > 0.0f ? resources->PulsarPullColor
                                                     : resources->PulsarPushColor;
  SetColor(p, color[0], color[1], color[2], color[3]);
  Position = Source->Body.Position;
  Velocity = Source->Body.Velocity;
  DrawLife(*this, p);
  float speed = Between(SpeedMin, SpeedMax);
  float a = Angle();
  float b = Angle();
  // The jitter is scaled along with the direction, so a deviation of 0.05 becomes 2 units a second
  // at speed 40. Velocity has to be taken from Source first, as it is added here.
  p->Velocity = (SparkDirection(a, b) + JitterVector(0.05f)) * speed + Velocity;
  p->Position = Position;
  p->Acceleration = StandardAcceleration(*this);
  p->Dead = 0;
}

void ZRPG_Pulsar1::SortParticles(int32_t liveCount, float dt) { SortWithoutFinish(*this, liveCount, dt); }

Vec4 ZRPG_Pulsar1::GetColor(TavrelParticle* p) { return ColorLifeAlpha(*this, p); }

// --- Pulsar2 -----------------------------------------------------------------------------------

ZRPG_Pulsar2::ZRPG_Pulsar2() { TypeCode = kType; }

void ZRPG_Pulsar2::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 150, 0.65f, 1, 1, -1.0f, 0.2f, 0.5f, 140.0f);
  SetupSwirl(*this, Source, object);
}

// Pulling, the shell lies 5 to 35 units out and lives until it could reach the centre;
// pushing, it starts close in (0.5 to 2.5) and lives up to 1.35 s.
void ZRPG_Pulsar2::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!Source) return;
  ShellColor(p);
  float h, life;
  // Must agree with the test in MoveParticle, which picks the matching motion; 0 falls on the
  // pushing side in both.
  if (Source->PullStrength > 0.0f) {
    h = 5.0f + 30.0f * Unit();
    life = std::sqrt(0.04f * h);
  } else {
    h = 0.5f + 2.0f * Unit();
    // Pushed particles have no centre to reach, so their life is drawn without regard to h.
    life = 0.1f + 1.25f * Unit();
  }
  SetLife(p, life);
  Position = Source->Body.Position;
  // The jitter is drawn anew for each particle, giving each its own starting drift besides the
  // object's velocity.
  Velocity = Source->Body.Velocity + JitterVector(20.0f);
  float a = Angle();
  float b = Angle();
  p->Position = Position + SparkDirection(a, b) * h;
  p->Velocity = Velocity;
  p->Acceleration = p->Position * Between(AccelMin, AccelMax);
  p->Dead = 0;
}

void ZRPG_Pulsar2::MoveParticle(TavrelParticle* p, float dt) {
  if (!Source) {
    MoveDrag(p, 1.0f, dt);
    return;
  }
  // The flag lets particles die near the centre, and is on only while pulling. Pushed ones are
  // born 0.5 to 2.5 units out, inside the 4-unit limit, so with the flag on they would vanish at
  // once.
  MovePull(p, Source->Body.Position, Source->PullStrength, Source->PullStrength > 0.0f, dt);
}

void ZRPG_Pulsar2::SetRenderStates(platform::GraphicsDevice* device) { StatesGlow(device); }

int32_t ZRPG_Pulsar2::GetStreakCount(TavrelParticle* /*p*/, float squaredSpeed) {
  return StreakFew(*this, squaredSpeed);
}

Vec4 ZRPG_Pulsar2::GetColor(TavrelParticle* p) { return ColorSpeedGlow(*this, p); }

// --- Vortex ------------------------------------------------------------------------------------

ZRPG_Vortex::ZRPG_Vortex() { TypeCode = kType; }

void ZRPG_Vortex::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 150, 1.0f, 1, 1, -1.0f, 0.5f, 0.7f, 100.0f);
  SetupSwirl(*this, Source, object);
  if (object) Position = object->Body.Position;
}

void ZRPG_Vortex::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!Source) return;
  // Green and blue are drawn separately from 0.4 to 1 while red stays at 0.07, so the shell varies
  // from greenish to bluish cyan.
  float g = 0.4f + 0.6f * Unit();
  float b = 0.4f + 0.6f * Unit();
  SetColor(p, 0.07f, g, b, 1.0f);
  float v = 4.0f + 2.0f * Unit();
  float a = Angle();
  float c = Angle();
  Position = Source->Body.Position + SparkDirection(a, c) * v;
  Velocity = Source->Body.Velocity + JitterVector(20.0f);
  p->Position = Position;
  // Same rule as the portal's; 4 to 6 units give lives of 0.4 to about 0.49 s.
  SetLife(p, std::sqrt(0.04f * v));
  p->Velocity = Velocity;
  // MoveParticle works out the pull itself and does not read this field.
  p->Acceleration = {};
  p->Dead = 0;
}

void ZRPG_Vortex::MoveParticle(TavrelParticle* p, float dt) {
  if (Source) {
    // The pull has the same strength at any distance: a step of 0.02 adds 1.6 units a second
    // towards the centre. The 0.98 applies per call, not per second. Particles do not die at the
    // centre; only their life ends them.
    p->Velocity = p->Velocity * 0.98f - Normalize(p->Position - Source->Body.Position) * (80.0f * dt);
  } else {
    p->Velocity *= 0.98f;
  }
  p->Position += p->Velocity * dt;
}

int32_t ZRPG_Vortex::GetStreakCount(TavrelParticle* /*p*/, float squaredSpeed) {
  return StreakFew(*this, squaredSpeed);
}

Vec4 ZRPG_Vortex::GetColor(TavrelParticle* p) { return ColorSwirl(*this, p); }
