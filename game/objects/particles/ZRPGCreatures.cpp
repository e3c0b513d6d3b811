// Blood, dust and the birth glow of guys.
#include "objects/particles/ZRPGCreatures.h"

#include "objects/particles/ZRPGBodies.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRObject.h"
#include "room/ZRWall.h"

using namespace zrpg;

// --- GuyBlood ----------------------------------------------------------------------------------

ZRPG_GuyBlood::ZRPG_GuyBlood() { TypeCode = kType; }

void ZRPG_GuyBlood::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 90, 0.37f, 1, 1, 0.0f, 0.0f, 0.95f, -1.0f);
  SetSpeeds(*this, 0.0f, 20.0f);
  SetDirections(*this, 1.0f);
  FrameRate = -1.0f;
  // Only the position is copied and no pointer is kept, so the burst does not depend on the object
  // afterwards.
  if (object) Position = object->Body.Position;
  Velocity = {};
}

void ZRPG_GuyBlood::UpdateGenerator(float /*dt*/) { Velocity *= 0.98f; }

void ZRPG_GuyBlood::EmitParticle(TavrelParticle* p, float dt) {
  TavrelParticleGenerator_PointEmit::EmitParticle(p, dt);
  // Set after the base emission so that this colour is the one that stays. The additive states
  // ignore alpha, so the drawn red alone makes one drop dimmer than another.
  SetColor(p, Unit(), 0.0f, 0.0f, 0.75f);
}

void ZRPG_GuyBlood::MoveParticle(TavrelParticle* p, float dt) { MoveEuler(p, 0.98f, dt); }

void ZRPG_GuyBlood::SetRenderStates(platform::GraphicsDevice* device) { StatesAdditive(device); }

// --- GuyDust -----------------------------------------------------------------------------------

ZRPG_GuyDust::ZRPG_GuyDust() { TypeCode = kType; }

void ZRPG_GuyDust::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 32, 4.0f, 1, 0, 0.0f, 0.25f, 1.0f, -1.0f);
  SetSpeeds(*this, 5.0f, 10.0f);
  SetDirections(*this, 1.0f);
  FrameRate = -1.0f;
  if (object) {
    Position = object->Body.Position;
    // The burst inherits the object's motion once, at configuration. Later changes of the object's
    // velocity do not reach it.
    Velocity = object->Body.Velocity;
  }
}

void ZRPG_GuyDust::EmitParticle(TavrelParticle* p, float dt) {
  TavrelParticleGenerator_PointEmit::EmitParticle(p, dt);
  // One draw feeds all three channels, which keeps the dust grey; a draw of 0.5 gives 0.625. The
  // 0.25 floor keeps it from turning black.
  float g = 0.25f + 0.75f * Unit();
  SetColor(p, g, g, g, 1.0f);
}

void ZRPG_GuyDust::MoveParticle(TavrelParticle* p, float dt) { MoveEuler(p, 0.98f, dt); }

// --- GuyBorn -----------------------------------------------------------------------------------

ZRPG_GuyBorn::ZRPG_GuyBorn() { TypeCode = kType; }

// Holds what both ways of starting the burst share. It assigns no Position or Velocity itself, so
// each caller sets them afterwards, or leaves them alone when its object or wall is null.
void ZRPG_GuyBorn::SetupBurst(int32_t textureSlot) {
  Setup(ZRParticleTextureSlot(textureSlot), 70, 0.5f, 1, 1, 0.0f, 0.0f, 0.75f, -1.0f);
  SetSpeeds(*this, 5.0f, 15.0f);
  SetDirections(*this, 1.0f);
  FrameRate = -1.0f;
}

void ZRPG_GuyBorn::Configure(int32_t textureSlot, ZRObject* object) {
  SetupBurst(textureSlot);
  if (!object) return;
  Position = object->Body.Position;
  Velocity = object->Transform.Up * 20.0f;
}

void ZRPG_GuyBorn::ConfigureOnPanel(int32_t textureSlot, ZRWall* wall) {
  SetupBurst(textureSlot);
  if (!wall) return;
  Vec3 normal = WallNormal(*wall);
  // Moves the burst off the wall's plane. A wall from (0, 0) to (10, 0) with normal (0, 1, 0)
  // gives the position (5, 3, 0) and the velocity (0, 20, 0).
  Position = WallMidpoint(*wall) + normal * 3.0f;
  Velocity = normal * 20.0f;
}

// Damps the emitter itself, once per call: a throw of 20 becomes 19.6, then 19.208. MoveParticle
// damps the particles already emitted separately.
void ZRPG_GuyBorn::UpdateGenerator(float /*dt*/) { Velocity *= 0.98f; }

void ZRPG_GuyBorn::EmitParticle(TavrelParticle* p, float dt) {
  TavrelParticleGenerator_PointEmit::EmitParticle(p, dt);
  // Separate draws vary the tint from particle to particle, while the small factor keeps red and
  // blue well under the full green.
  float r = 0.35f * Unit();
  float b = 0.35f * Unit();
  SetColor(p, r, 1.0f, b, 0.75f);
}

void ZRPG_GuyBorn::MoveParticle(TavrelParticle* p, float dt) { MoveEuler(p, 0.98f, dt); }

void ZRPG_GuyBorn::SetRenderStates(platform::GraphicsDevice* device) { StatesGlow(device); }
