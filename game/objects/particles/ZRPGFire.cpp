// Jets and trails: fire, smoke, burning guys, jet packs, the gunner's shot and the dart trail.
#include "objects/particles/ZRPGFire.h"

#include <algorithm>
#include <cmath>

#include "app/ZRGameResources.h"
#include "objects/ZRGunner.h"
#include "objects/effects/ZRShockwave.h"
#include "objects/particles/ZRPGBodies.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLight.h"
#include "room/ZRObject.h"

using namespace zrpg;

namespace {

// The follow-on setup every object-following jet shares: position at the object, following it.
template <class Generator>
void Follow(Generator& g, ZRObject* object) {
  // A null object leaves Position alone, but Source is still overwritten, so a generator used
  // again cannot go on following its former object. This is a template because each jet class
  // declares its own Source.
  if (object) g.Position = object->Body.Position;
  g.Source = object;
}

}  // namespace

// --- the fire look ----------------------------------------------------------------------------

void ZRPGFireJet::MoveParticle(TavrelParticle* p, float dt) { MoveDragJitter(p, 0.97f, dt); }

void ZRPGFireJet::SetRenderStates(platform::GraphicsDevice* device) { StatesFire(device); }

// Works as a pair with GetStreakStep: both read the particle's age against the same limits, so
// change the two together.
int32_t ZRPGFireJet::GetStreakCount(TavrelParticle* p, float squaredSpeed) { return StreakFire(*this, p, squaredSpeed); }

Vec3 ZRPGFireJet::GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count) {
  return StepFire(p, velocity, count);
}

// --- Flamer ------------------------------------------------------------------------------------

ZRPG_Flamer::ZRPG_Flamer() { TypeCode = kType; }

void ZRPG_Flamer::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 300, 5.0f, 1, 1, -1.0f, 0.9f, 1.25f, 300.0f);
  SetSpeeds(*this, 100.0f, 130.0f);
  DirMin = DirMax = {0.0f, 1.0f, 0.0f};
  FrameRate = -1.0f;
  // The pointer is kept and read at each emission, so whoever owns the object must clear Source
  // before the object goes away.
  Follow(*this, object);
}

void ZRPG_Flamer::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (EmitJet(*this, Source, p)) SetColor(p, 1.0f, 0.25f, 0.1f, 1.0f);
}

void ZRPG_Flamer::MoveParticle(TavrelParticle* p, float dt) { MoveDragJitter(p, 0.968f, dt); }

void ZRPG_Flamer::SortParticles(int32_t liveCount, float dt) { SortWithoutFinish(*this, liveCount, dt); }

Vec4 ZRPG_Flamer::GetColor(TavrelParticle* p) { return ColorFlame(*this, p, false); }

// --- Smoker ------------------------------------------------------------------------------------

ZRPG_Smoker::ZRPG_Smoker() { TypeCode = kType; }

void ZRPG_Smoker::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 230, 10.0f, 1, 1, -1.0f, 1.5f, 2.5f, 200.0f);
  SetSpeeds(*this, 100.0f, 130.0f);
  DirMin = DirMax = {0.0f, 1.0f, 0.0f};
  FrameRate = -1.0f;
  Follow(*this, object);
}

void ZRPG_Smoker::EmitParticle(TavrelParticle* p, float /*dt*/) {
  // The colour draw happens only for a particle that was really emitted. Without a source the slot
  // is left untouched.
  if (!EmitJet(*this, Source, p)) return;
  float g = 0.58f * Unit();
  SetColor(p, g, g, g, 1.0f);
}

void ZRPG_Smoker::SortParticles(int32_t liveCount, float dt) { SortWithoutFinish(*this, liveCount, dt); }

// Names the base class to bypass the fire states inherited from ZRPGFireJet. Those only add light,
// and dark smoke could not cover anything with them.
void ZRPG_Smoker::SetRenderStates(platform::GraphicsDevice* device) {
  TavrelParticleGeneratorInstance::SetRenderStates(device);
}

// ColorSmoke gives alpha 0 for the first third of the life, so the plume becomes visible some way
// out from the source and not at its mouth.
Vec4 ZRPG_Smoker::GetColor(TavrelParticle* p) { return ColorSmoke(*this, p); }

// --- GuyFire -----------------------------------------------------------------------------------

ZRPG_GuyFire::ZRPG_GuyFire() { TypeCode = kType; }

void ZRPG_GuyFire::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 50, 2.5f, 1, 1, -1.0f, 0.25f, 0.6f, 100.0f);
  SetSpeeds(*this, 30.0f, 40.0f);
  SetDirections(*this, 0.2f);
  FrameRate = -1.0f;
  Follow(*this, object);
}

// Runs the health check that EmitFollow lacks: without it a dead guy that still exists would go on
// burning.
void ZRPG_GuyFire::UpdateGenerator(float /*dt*/) { WatchSource(*this, Source); }

void ZRPG_GuyFire::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (EmitFollow(*this, Source, p)) SetColor(p, 1.0f, 0.25f, 0.1f, 1.0f);
}

Vec4 ZRPG_GuyFire::GetColor(TavrelParticle* p) { return ColorFlame(*this, p, false); }

// --- JetPack -----------------------------------------------------------------------------------

ZRPG_JetPack::ZRPG_JetPack() { TypeCode = kType; }

void ZRPG_JetPack::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 200, 1.0f, 1, 1, -1.0f, 0.45f, 0.6f, 300.0f);
  SetSpeeds(*this, 30.0f, 40.0f);
  SetDirections(*this, 0.2f);
  FrameRate = -1.0f;
  Follow(*this, object);
}

void ZRPG_JetPack::UpdateGenerator(float /*dt*/) { WatchSource(*this, Source); }

void ZRPG_JetPack::EmitParticle(TavrelParticle* p, float /*dt*/) {
  // White is kept for the whole life, because ColorJet changes only alpha. The flames of GuyFire
  // are recoloured by age instead.
  if (EmitFollow(*this, Source, p)) SetColor(p, 1.0f, 1.0f, 1.0f, 1.0f);
}

Vec4 ZRPG_JetPack::GetColor(TavrelParticle* p) { return ColorJet(*this, p); }

// --- GunnerShot --------------------------------------------------------------------------------

ZRPG_GunnerShot::ZRPG_GunnerShot() { TypeCode = kType; }

void ZRPG_GunnerShot::Configure(int32_t textureSlot, ZRGunner* gunner) {
  Setup(ZRParticleTextureSlot(textureSlot), 70, 2.0f, 1, 1, -1.0f, 0.1f, 0.3f, 170.0f);
  SetSpeeds(*this, 30.0f, 40.0f);
  SetDirections(*this, 0.2f);
  FrameRate = -1.0f;
  // Assigned before the null test, so a null gunner also clears the previous one and the next
  // UpdateGenerator ends the emission.
  Source = gunner;
  if (!gunner) return;
  Position = gunner->Body.Position - gunner->AimDirection * 2.0f;
  float distance = Distance(gunner->Body.Position, gunner->Crosshair);
  // The speed grows with the root of the distance: at 60 units it is 1.5 x sqrt(900) = 45. A
  // crosshair on the gunner itself gives 0.
  Velocity = gunner->AimDirection * (1.5f * std::sqrt(15.0f * distance));
}

void ZRPG_GunnerShot::Reset() {
  TavrelParticleGeneratorInstance::Reset();
  // EmitParticle writes through this pointer whenever it is set, so a light of an earlier room
  // must not survive the reset.
  ShotLight = nullptr;
}

void ZRPG_GunnerShot::UpdateGenerator(float /*dt*/) { WatchSource(*this, Source); }

namespace {

// The small shockwave where a shot lands, in the first free slot, with its two rings. False
// when every slot is busy (then nothing starts).
bool StartShotWave(TavrelParticleManager* manager, const Vec3& center) {
  ZRGameResources* resources = GetZRGameResources();
  if (!resources) return false;
  ZRShockwave* wave = ZRShockwave::FindFree(resources->Shockwaves, ZRGameResources::kShockwaveCount);
  // Nothing has been written up to this point, so a failed search leaves the existing waves as
  // they are.
  if (!wave) return false;
  wave->Active = 1;
  wave->Damage = GetDamageTable().Gunner;
  wave->Radius = 0.17f;
  wave->Speed = 75.0f;
  wave->EndRadius = 10.0f;
  const float color[4] = {0.0f, 1.0f, 0.0784f, 0.1f};
  std::copy(color, color + 4, wave->Color);
  // A wave may have no light. If it has one, the light takes the wave's colour so that the two
  // match.
  if (wave->Light) {
    wave->Light->FadeState = kFadeShown;
    std::copy(color, color + 4, wave->Light->Color);
    wave->Light->Intensity = 100.0f;
    wave->Light->Timer = 500.0f;
  }
  wave->Center = center;
  // The rings are only the visible part. The wave is already active, so a missing manager or a
  // ring without a free generator still counts as a start.
  if (!manager) return true;
  // The cast relies on the manager returning a generator of the requested type code.
  if (auto* ring = static_cast<ZRPG_Shockwave*>(manager->GetFreeGenerator(kParticleShockwave))) {
    ring->ConfigureAt(8, 2, center);
    ring->Start();
  }
  if (auto* ring = static_cast<ZRPG_Shockwave2*>(manager->GetFreeGenerator(kParticleShockwave2))) {
    ring->ConfigureAt(8, 2, center);
    ring->Start();
  }
  return true;
}

}  // namespace

// One call both advances the shot and lays a trail particle. UpdateGenerator does not move it, so
// the flight goes forward only as particles are emitted, each call covering its own dt.
void ZRPG_GunnerShot::EmitParticle(TavrelParticle* p, float dt) {
  Position += Velocity * dt;
  if (ShotLight) std::copy(&Position.x, &Position.x + 3, ShotLight->Position);
  // Added after the move, so the pull counts from the next step on: with dt = 0.1 and a z velocity
  // of -30, the shot moves by -3 and leaves with -24.
  Velocity.z += 60.0f * dt;
  // The EmitDone test makes the landing happen once, even if further particles are emitted after
  // it.
  if (Position.z > 1.0f && !EmitDone && Velocity.z > 0.0f) {
    if (ShotLight) ShotLight->FadeState = kFadeHidden;
    // The wave is centred at z = 0 and not at the height the shot reached. The result is ignored
    // on purpose: the gunner must be released even when no wave slot is free.
    StartShotWave(Manager, {Position.x, Position.y, 0.0f});
    if (Source) {
      Source->Crosshair = Source->Body.Position;
      Source->ShotInFlight = 0;
    }
    EmitDone = 1;
  }
  // Reached on the landing step too, so the last trail particle sits where the shot ended.
  p->Position = Position;
  SetColor(p, 0.1f, 1.0f, 0.25f, 1.0f);
  DrawLife(*this, p);
  p->Acceleration = {};
  p->Velocity = {};  // the shot gives its trail no velocity: it starts at rest
  p->Dead = 0;
}

Vec4 ZRPG_GunnerShot::GetColor(TavrelParticle* p) { return ColorFlame(*this, p, true); }

// --- SuperDart ---------------------------------------------------------------------------------

ZRPG_SuperDart::ZRPG_SuperDart() { TypeCode = kType; }

void ZRPG_SuperDart::Configure(int32_t textureSlot, ZRObject* object) {
  Setup(ZRParticleTextureSlot(textureSlot), 120, 3.5f, 1, 0, -1.0f, 0.6f, 0.6f, 70.0f);
  SetSpeeds(*this, 30.0f, 40.0f);
  SetDirections(*this, 0.2f);
  FrameRate = -1.0f;
  Follow(*this, object);
}

// The rate follows the dart's speed; a dart that is gone or dead ends the trail.
void ZRPG_SuperDart::UpdateGenerator(float /*dt*/) {
  if (!Source) {
    EmitDone = 1;
    return;
  }
  // Replaces the configured rate at each update: a dart at speed 38 leaves 57 particles a second,
  // a resting one none.
  EmitRate = 1.5f * Length(Source->Body.Velocity);
  if (Source->Health <= 0.0f) EmitDone = 1;
}

void ZRPG_SuperDart::EmitParticle(TavrelParticle* p, float /*dt*/) {
  if (!Source) return;
  float s = Length(Source->Body.Velocity);
  float d = 0.25f + 0.75f * Unit();
  // Slow darts leave blue, fast ones orange. With d = 1, speed 0 gives (0, 0, 0.3, 0) and speed 75
  // gives (1, 0.3, 0, 0.1). Red reaches its cap at about 63.
  SetColor(p, d * std::min(0.6f * s / 38.0f, 1.0f), d * 0.3f * s / 75.0f, d * 0.3f * (1.0f - s / 75.0f),
           0.1f * s / 75.0f);
  Position = Source->Body.Position;
  Velocity = Source->Body.Velocity;
  p->Position = Position;
  // Draws its own life instead of calling DrawLife, so LifeMin and LifeMax do not affect this
  // trail.
  float life = 0.3f + 0.2f * Unit();
  p->TotalLife = life;
  p->Life = life;
  p->Acceleration = {};
  p->Velocity = {};  // the trail is given no velocity: it starts at rest
  p->Dead = 0;
}

void ZRPG_SuperDart::MoveParticle(TavrelParticle* p, float dt) { MoveDrag(p, 0.97f, dt); }

// In the additive mode alpha does not dim the trail; it only decides, through the alpha test,
// whether a pixel is drawn.
void ZRPG_SuperDart::SetRenderStates(platform::GraphicsDevice* device) { StatesAlphaTested(device, true); }
