// The operation bodies that the game's particle generators share: each generator class picks
// its bodies for motion, device states, streaks and colour from these by name. r is a
// particle's Life / TotalLife (1 at birth, 0 at death).
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "particles/TavrelParticle.h"
#include "particles/TavrelParticleRandom.h"

class TavrelParticleGeneratorInstance;
class TavrelParticleGenerator_PointEmit;
class ZRObject;
class ZRWall;
namespace platform {
class GraphicsDevice;
}

namespace zrpg {

using particle_random::Angle;
using particle_random::Between;
using particle_random::Jitter;
using particle_random::JitterVector;
using particle_random::Unit;

// The spark direction of two angle draws: (sin a cos b, sin a sin b, sin a); not a unit vector.
Vec3 SparkDirection(float a, float b);
// Each axis drawn between the PointEmit's DirMin and DirMax, times a speed drawn between its
// SpeedMin and SpeedMax, plus the emitter's velocity (the standard direction and speed).
Vec3 StandardVelocity(TavrelParticleGenerator_PointEmit& g);
// Life drawn between LifeMin and LifeMax into TotalLife and Life.
void DrawLife(TavrelParticleGeneratorInstance& g, TavrelParticle* p);
void SetColor(TavrelParticle* p, float r, float g, float b, float a);
// DirMin := (-k, -k, -k), DirMax := (k, k, k).
void SetDirections(TavrelParticleGenerator_PointEmit& g, float k);
// SpeedMin and SpeedMax.
void SetSpeeds(TavrelParticleGenerator_PointEmit& g, float lo, float hi);
// Acceleration by the standard rule: a direction drawn per axis times a drawn magnitude.
Vec3 StandardAcceleration(TavrelParticleGeneratorInstance& g);

// --- emission bodies used by several classes ---
// A spark of colour (r, g, b, 1): life, speed and two angles drawn; from the emitter
// (offset by the spark direction itself when `offset`), at the spark direction x speed plus the
// emitter's velocity.
void EmitSpark(TavrelParticleGenerator_PointEmit& g, TavrelParticle* p, float r, float gr, float b,
               bool offset);
// A jet along the source's Up axis from one radius out (the flamer's and the smoker's):
// false (nothing emitted) without a source.
bool EmitJet(TavrelParticleGenerator_PointEmit& g, ZRObject* source, TavrelParticle* p);
// The emitter at the source, the particle at the emitter, at rest: false without a source.
bool EmitFollow(TavrelParticleGenerator_PointEmit& g, ZRObject* source, TavrelParticle* p);
// The emission end of a follower: EmitDone when the source is gone or has no health left.
void WatchSource(TavrelParticleGeneratorInstance& g, const ZRObject* source);

// --- motion bodies ---
void MoveDrag(TavrelParticle* p, float k, float dt);
void MoveDragJitter(TavrelParticle* p, float k, float dt);
void MoveEuler(TavrelParticle* p, float k, float dt);
// Pulled towards `center` with 120 x pull; dies within 4 units of it when `dies_near`.
void MovePull(TavrelParticle* p, const Vec3& center, float pull, bool dies_near, float dt);

// --- emission countdown and frame sort without the base's finish ---
void SortWithoutFinish(TavrelParticleGeneratorInstance& g, int32_t liveCount, float dt);

// --- device states (stage 0 arguments texture and diffuse) ---
void StatesAdditive(platform::GraphicsDevice* device);
void StatesGlow(platform::GraphicsDevice* device);
void StatesFire(platform::GraphicsDevice* device);
// Alpha tested, blended over (additive: one over one); alpha testing stays on afterwards.
void StatesAlphaTested(platform::GraphicsDevice* device, bool additive);

// --- streak counts (1 without Streaks), s the squared speed ---
int32_t StreakWide(const TavrelParticleGeneratorInstance& g, float s);
int32_t StreakFew(const TavrelParticleGeneratorInstance& g, float s);
int32_t StreakFire(const TavrelParticleGeneratorInstance& g, const TavrelParticle* p, float s);
int32_t StreakSteam(const TavrelParticleGeneratorInstance& g, float s);

// --- streak steps ---
Vec3 StepScaled(const Vec3& velocity, float k, int32_t count);  // (-k / count) x velocity
Vec3 StepRelative(const Vec3& velocity, const ZRObject* source, int32_t count);
Vec3 StepFire(const TavrelParticle* p, const Vec3& velocity, int32_t count);

// --- colours (the particle's colour as it is without FadeByLife) ---
// A channel quantised as the faded colours are: 255ths, truncated, within 0 to 1.
float Quantise(float c);
Vec4 Plain(const TavrelParticle* p);
// The flame (and, with `shot`, the gunner shot's green) colour of the particle's age; the
// particle's colour is overwritten.
Vec4 ColorFlame(const TavrelParticleGeneratorInstance& g, TavrelParticle* p, bool shot);
Vec4 ColorJet(const TavrelParticleGeneratorInstance& g, const TavrelParticle* p);
Vec4 ColorLifeAlpha(const TavrelParticleGeneratorInstance& g, const TavrelParticle* p);
Vec4 ColorSpeedGlow(const TavrelParticleGeneratorInstance& g, const TavrelParticle* p);
Vec4 ColorSmoke(const TavrelParticleGeneratorInstance& g, const TavrelParticle* p);
Vec4 ColorSteam(const TavrelParticleGeneratorInstance& g, const TavrelParticle* p);
Vec4 ColorTent(const TavrelParticleGeneratorInstance& g, const TavrelParticle* p);
Vec4 ColorSwirl(const TavrelParticleGeneratorInstance& g, const TavrelParticle* p);

// --- walls ---
// ((X0 + X1) / 2, (Y0 + Y1) / 2, 0).
Vec3 WallMidpoint(const ZRWall& wall);
Vec3 WallNormal(const ZRWall& wall);

}  // namespace zrpg
