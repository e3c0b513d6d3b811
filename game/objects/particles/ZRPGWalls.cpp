// Gate glitter and steam vents.
#include "objects/particles/ZRPGWalls.h"

#include <algorithm>
#include <cmath>

#include "app/ZRGameResources.h"
#include "objects/particles/ZRPGBodies.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRWall.h"

using namespace zrpg;

// --- Gate1 -------------------------------------------------------------------------------------

ZRPG_Gate1::ZRPG_Gate1() { TypeCode = kType; }

void ZRPG_Gate1::Configure(int32_t textureSlot, ZRWall* wall) {
  Setup(ZRParticleTextureSlot(textureSlot), 350, 6.0f, 1, 0, -1.0f, 0.0f, 1.25f, 220.0f);
  SetSpeeds(*this, 15.0f, 40.0f);
  SetDirections(*this, 1.0f);
  FrameRate = -1.0f;
  // Taken once here and used as the centre for births, whereas MoveParticle works out the midpoint
  // again at each step; the two agree as long as the wall stays where it is.
  if (wall) Position = WallMidpoint(*wall);
  Source = wall;
}

// Glitter on a sphere of radius 4 stretched along the wall, 2.5 in front of it, thrown out
// along the normal.
void ZRPG_Gate1::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!Source) return;
  ZRGameResources* resources = GetZRGameResources();
  if (resources) {
    const float* c = resources->GateParticleColor;
    SetColor(p, c[0], c[1], c[2], c[3]);
  } else {
    SetColor(p, 1.0f, 1.0f, 1.0f, 1.0f);
  }
  DrawLife(*this, p);
  float speed = Between(SpeedMin, SpeedMax);
  Vec3 t = Normalize(Vec3{Source->X1 - Source->X0, Source->Y1 - Source->Y0, 0.0f});
  // On a wall along x, t is (1, 0), so oy is 0 and the births stay on the wall's line; on a
  // slanted wall both offsets vary independently.
  float ox = Jitter(4.0f * t.x);
  float oy = Jitter(4.0f * t.y);
  // The height shrinks towards the ends: ox = 3 with oy = 0 leaves sqrt(7), about 2.65. The max
  // keeps rounding from handing sqrt a negative number, which would give NaN.
  float oz = Jitter(std::sqrt(std::max(16.0f - ox * ox - oy * oy, 0.0f)));
  Vec3 normal = WallNormal(*Source);
  p->Position = Position + Vec3{ox, oy, oz} + normal * 2.5f;
  p->Velocity = normal * speed;
  p->Acceleration = {};
  p->Dead = 0;
}

// Pulled back into the wall at 60; a particle within 0.1 of the line 1.5 in front of it dies.
void ZRPG_Gate1::MoveParticle(TavrelParticle* p, float dt) {
  if (!Source) {
    MoveDrag(p, 1.0f, dt);
    return;
  }
  Vec3 normal = WallNormal(*Source);
  // Velocity changes before position, so each move uses the new speed. Born 2.5 out and dying at
  // 1.6, a particle thrown at 15 returns after about 0.55 s, one thrown at 40 after about 1.35 s.
  p->Velocity += normal * (-60.0f * dt);
  p->Position += p->Velocity * dt;
  Vec3 line = WallMidpoint(*Source) + normal * 1.5f;
  // Only the distance along the normal counts, and the test is one-sided, so a particle that jumps
  // past the line in one long step dies as well.
  if (Dot(p->Position - line, normal) <= 0.1f) p->Life = 0.0f;
}

void ZRPG_Gate1::SetRenderStates(platform::GraphicsDevice* device) { StatesGlow(device); }

// --- Steamer -----------------------------------------------------------------------------------

ZRPG_Steamer::ZRPG_Steamer() { TypeCode = kType; }

void ZRPG_Steamer::Configure(int32_t textureSlot, ZRWall* wall) {
  Setup(ZRParticleTextureSlot(textureSlot), 220, 7.0f, 1, 1, -1.0f, 0.4f, 1.1f, 250.0f);
  SetSpeeds(*this, 95.0f, 115.0f);
  DirMin = {-0.4f, 1.0f, -0.4f};
  DirMax = {0.4f, 1.0f, 0.4f};
  FrameRate = -1.0f;
  if (wall) Position = WallMidpoint(*wall);
  Source = wall;
}

void ZRPG_Steamer::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!Source) return;
  float g = 0.75f + 0.25f * Unit();
  // The alpha is drawn apart from the grey, so puffs differ far more in density than in shade.
  SetColor(p, g, g, g, Unit());
  DrawLife(*this, p);
  Vec3 mid = WallMidpoint(*Source);
  float x = mid.x + Jitter(1.25f);
  float y = mid.y + Jitter(1.25f);
  Position = {x, y, Jitter(1.25f)};
  Velocity = {};
  float speed = Between(SpeedMin, SpeedMax);
  // Jitter is added before scaling, so the cone keeps its angle at any speed: a deviation of 0.075
  // is 7.5 units a second at speed 100.
  p->Velocity = (WallNormal(*Source) + JitterVector(0.075f)) * speed;
  p->Position = Position;
  p->Acceleration = {};  // the steam's motion does not use it
  p->Dead = 0;
}

// Slowed every step, and more so in the last 45 % of the life.
void ZRPG_Steamer::MoveParticle(TavrelParticle* p, float dt) {
  p->Velocity *= 0.975f;
  // Both factors apply in this phase, about 0.926 per call. They do not scale with dt. Source is
  // not used, so steam already out keeps moving after the wall is gone.
  if (LifeRatio(p) < 0.45f) p->Velocity *= 0.95f;
  p->Position += p->Velocity * dt;
}

void ZRPG_Steamer::SetRenderStates(platform::GraphicsDevice* device) { StatesAlphaTested(device, false); }

int32_t ZRPG_Steamer::GetStreakCount(TavrelParticle* /*p*/, float squaredSpeed) {
  return StreakSteam(*this, squaredSpeed);
}

Vec3 ZRPG_Steamer::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity, int32_t count) {
  return StepScaled(velocity, 0.025f, count);
}

Vec4 ZRPG_Steamer::GetColor(TavrelParticle* p) { return ColorSteam(*this, p); }
