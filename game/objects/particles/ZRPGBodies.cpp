// The shared operation bodies of the game's particle generators.
#include "objects/particles/ZRPGBodies.h"

#include <algorithm>
#include <cmath>

#include "particles/TavrelParticleGenerator_PointEmit.h"
#include "particles/TavrelParticleManager.h"
#include "platform/graphics_device.h"
#include "room/ZRObject.h"
#include "room/ZRWall.h"

namespace zrpg {

namespace {

using Instance = TavrelParticleGeneratorInstance;

constexpr uint32_t Op(platform::TextureOp op) { return static_cast<uint32_t>(op); }
constexpr uint32_t Factor(platform::Blend blend) { return static_cast<uint32_t>(blend); }

// The count of the first limit that s stays below, else `last`.
template <int N>
int32_t CountBelow(float s, const float (&limits)[N], const int32_t (&counts)[N], int32_t last) {
  // The limits must rise, since the first hit wins. The comparison is strict, so a value equal to
  // a limit takes the next count: in StreakWide, s = 10 fails against 1 and 10, passes 20 and
  // gives 4.
  for (int i = 0; i < N; ++i) {
    if (s < limits[i]) return counts[i];
  }
  return last;
}

// Scales alpha together with the colour, which a blend that ignores alpha needs in order to fade
// at all. AlphaScaled is the counterpart for blends weighted by source alpha.
Vec4 Scaled(const TavrelParticle* p, float f, bool quantised) {
  Vec4 c{p->Color[0] * f, p->Color[1] * f, p->Color[2] * f, p->Color[3] * f};
  if (!quantised) return c;
  return {Quantise(c.x), Quantise(c.y), Quantise(c.z), Quantise(c.w)};
}

Vec4 AlphaScaled(const TavrelParticle* p, float f) { return {p->Color[0], p->Color[1], p->Color[2], p->Color[3] * f}; }

// 2r in the second half of the life, 2 - 2r in the first: 0 at both ends, 1 halfway.
float Tent(float r) { return r > 0.5f ? 2.0f - 2.0f * r : 2.0f * r; }

}  // namespace

// The length is sqrt(2) x |sin a|, anywhere from 0 to about 1.41, and z always equals s. For a =
// pi/2 and b = 0 the result is (1, 0, 1). Normalising it would change both the speed and the
// offset of sparks.
Vec3 SparkDirection(float a, float b) {
  float s = std::sin(a);
  return {s * std::cos(b), s * std::sin(b), s};
}

// The drawn direction is not normalised, so the speed is a factor and not the final pace. With
// directions of -1 to 1 and a speed of 20, a corner draw moves at about 34.6 before the emitter's
// velocity is added.
Vec3 StandardVelocity(TavrelParticleGenerator_PointEmit& g) {
  Vec3 dir = Between(g.DirMin, g.DirMax);
  float speed = Between(g.SpeedMin, g.SpeedMax);
  return dir * speed + g.Velocity;
}

// One draw fills both fields, so Life / TotalLife starts at exactly 1. Two separate draws would
// start the colour and streak curves at a random age.
void DrawLife(Instance& g, TavrelParticle* p) {
  float life = Between(g.LifeMin, g.LifeMax);
  p->TotalLife = life;
  p->Life = life;
}

void SetColor(TavrelParticle* p, float r, float g, float b, float a) {
  p->Color[0] = r;
  p->Color[1] = g;
  p->Color[2] = b;
  p->Color[3] = a;
}

void SetDirections(TavrelParticleGenerator_PointEmit& g, float k) {
  g.DirMin = {-k, -k, -k};
  g.DirMax = {k, k, k};
}

void SetSpeeds(TavrelParticleGenerator_PointEmit& g, float lo, float hi) {
  g.SpeedMin = lo;
  g.SpeedMax = hi;
}

Vec3 StandardAcceleration(Instance& g) {
  float magnitude = Between(g.AccelMin, g.AccelMax);
  return Between(g.AccelDirMin, g.AccelDirMax) * magnitude;
}

void EmitSpark(TavrelParticleGenerator_PointEmit& g, TavrelParticle* p, float r, float gr, float b, bool offset) {
  DrawLife(g, p);
  float speed = Between(g.SpeedMin, g.SpeedMax);
  float a = Angle();
  float c = Angle();
  Vec3 d = SparkDirection(a, c);
  // The same d serves the offset and the velocity, so an offset spark starts further along its own
  // path and not at an unrelated point.
  p->Position = offset ? g.Position + d : g.Position;
  p->Velocity = d * speed + g.Velocity;
  p->Acceleration = {};
  SetColor(p, r, gr, b, 1.0f);
  p->Dead = 0;
}

bool EmitJet(TavrelParticleGenerator_PointEmit& g, ZRObject* source, TavrelParticle* p) {
  // Leaves before any draw or write, so the caller can skip its colour step and the particle slot
  // stays as it was.
  if (!source) return false;
  const Vec3& up = source->Transform.Up;
  g.Position = source->Body.Position + up * source->Body.Radius;
  g.Velocity = source->Body.Velocity;
  DrawLife(g, p);
  p->Position = g.Position;
  float speed = Between(g.SpeedMin, g.SpeedMax);
  // The jitter is added before the multiplication by speed, so the cone keeps its width at any
  // speed. Added afterwards, it would hardly be noticed at speeds of 100 or more.
  p->Velocity = (up + JitterVector(0.05f)) * speed + g.Velocity;
  p->Acceleration = StandardAcceleration(g);
  p->Dead = 0;
  return true;
}

bool EmitFollow(TavrelParticleGenerator_PointEmit& g, ZRObject* source, TavrelParticle* p) {
  if (!source) return false;
  g.Position = source->Body.Position;
  g.Velocity = source->Body.Velocity;
  DrawLife(g, p);
  p->Position = g.Position;
  // The emission gives no velocity: the particle starts at rest, whatever the record held.
  p->Velocity = {};
  p->Acceleration = StandardAcceleration(g);
  p->Dead = 0;
  return true;
}

void WatchSource(Instance& g, const ZRObject* source) {
  if (!source || source->Health <= 0.0f) g.EmitDone = 1;
}

// k is applied once per call, whatever dt is, so the slowdown depends on the number of steps. The
// velocity is damped before the move: at speed 100 with k = 0.97 and dt = 0.1 the particle covers
// 9.7. Acceleration plays no part here.
void MoveDrag(TavrelParticle* p, float k, float dt) {
  p->Velocity *= k;
  p->Position += p->Velocity * dt;
}

void MoveDragJitter(TavrelParticle* p, float k, float dt) {
  MoveDrag(p, k, dt);
  p->Position += JitterVector(0.1f);
}

// The move uses the velocity that already includes this step's acceleration, and drag comes last.
// At speed 10 without acceleration, with k = 0.98 and dt = 0.1, the particle covers 1.0 and keeps
// 9.8, where MoveDrag would cover 0.98.
void MoveEuler(TavrelParticle* p, float k, float dt) {
  p->Velocity += p->Acceleration * dt;
  p->Position += p->Velocity * dt;
  p->Velocity *= k;
}

void MovePull(TavrelParticle* p, const Vec3& center, float pull, bool dies_near, float dt) {
  Vec3 q = p->Position - center;
  // Compares squares, 16 being 4 x 4, to avoid a root. Only Life is zeroed; the rest of this step
  // still runs.
  if (dies_near && LengthSq(q) < 16.0f) p->Life = 0.0f;
  // The pull has the same strength at any distance because q is normalised: with pull = 1 and dt =
  // 0.1 the velocity changes by 12 towards the center.
  p->Velocity -= Normalize(q) * (120.0f * pull * dt);
  p->Position += p->Velocity * dt;
}

void SortWithoutFinish(Instance& g, int32_t liveCount, float dt) {
  // The base's sort without its finish: keep Finished as it was around it.
  int32_t finished = g.Finished;
  // The qualified name switches off virtual dispatch. Generators call this function from their own
  // SortParticles override, so a plain call would recurse without end.
  g.TavrelParticleGeneratorInstance::SortParticles(liveCount, dt);
  g.Finished = finished;
}

void StatesAdditive(platform::GraphicsDevice* device) {
  using platform::Blend;
  using platform::TextureOp;
  // One over one adds the pixel without regard to alpha, so particles drawn this way must fade
  // through their colour channels.
  Instance::SetStageAndBlend(device, Op(TextureOp::Modulate), Op(TextureOp::Modulate), Factor(Blend::One),
                             Factor(Blend::One));
}

void StatesGlow(platform::GraphicsDevice* device) {
  using platform::Blend;
  using platform::TextureOp;
  // The texture and diffuse colours are added, and the doubled alpha product then weighs the sum.
  // Alpha therefore controls the fade here, unlike in StatesAdditive.
  Instance::SetStageAndBlend(device, Op(TextureOp::Add), Op(TextureOp::Modulate2x), Factor(Blend::SrcAlpha),
                             Factor(Blend::One));
}

void StatesFire(platform::GraphicsDevice* device) {
  using platform::Blend;
  using platform::TextureOp;
  Instance::SetStageAndBlend(device, Op(TextureOp::Add), Op(TextureOp::Modulate), Factor(Blend::SrcAlpha),
                             Factor(Blend::One));
}

void StatesAlphaTested(platform::GraphicsDevice* device, bool additive) {
  using platform::Blend;
  using platform::RenderState;
  using platform::StageState;
  using platform::TextureOp;
  Instance::SetStageAndBlend(device, Op(TextureOp::Modulate), Op(TextureOp::Modulate),
                             Factor(additive ? Blend::One : Blend::SrcAlpha),
                             Factor(additive ? Blend::One : Blend::InvSrcAlpha));
  device->SetTextureStageState(1, StageState::ColorOp, TextureOp::Disable);
  device->SetTextureStageState(1, StageState::AlphaOp, TextureOp::Disable);
  device->SetRenderState(RenderState::AlphaTestEnable, 1u);
  // Reference 1 with GreaterEqual discards just the pixels whose alpha is 0. This holds for the
  // additive case too, where alpha has no weight in the blend.
  device->SetRenderState(RenderState::AlphaRef, 1u);
  device->SetRenderState(RenderState::AlphaFunc, platform::Compare::GreaterEqual);
}

int32_t StreakWide(const Instance& g, float s) {
  if (!g.Streaks) return 1;
  static const float kLimits[] = {1.0f, 10.0f, 20.0f, 30.25f, 40.0f, 50.25f};
  static const int32_t kCounts[] = {2, 3, 4, 5, 6, 7};
  return CountBelow(s, kLimits, kCounts, 8);
}

// The limits are the squares of 1, 2, 3, 3.5, 4 and 4.5. A speed of 3.2 gives s = 10.24, which
// first falls below 12.25, so 4 points are drawn.
int32_t StreakFew(const Instance& g, float s) {
  if (!g.Streaks) return 1;
  static const float kLimits[] = {1.0f, 4.0f, 9.0f, 12.25f, 16.0f, 20.25f};
  static const int32_t kCounts[] = {1, 2, 3, 4, 5, 6};
  return CountBelow(s, kLimits, kCounts, 7);
}

// 600.25 is 24.5 squared. The age limits 0.75 and 0.6 must stay the same as in StepFire, or a
// count would be paired with the step of another age.
int32_t StreakFire(const Instance& g, const TavrelParticle* p, float s) {
  if (!g.Streaks) return 1;
  float r = Instance::LifeRatio(p);
  if (r > 0.75f) return s >= 600.25f ? 5 : 1;
  if (r > 0.6f) return s >= 600.25f ? 3 : 1;
  return 1;
}

int32_t StreakSteam(const Instance& g, float s) {
  if (!g.Streaks) return 1;
  // Seven is never answered: past 100.25 the count jumps from six to eight.
  static const float kLimits[] = {1.0f, 20.0f, 35.0f, 50.25f, 70.0f, 100.25f};
  static const int32_t kCounts[] = {1, 2, 3, 4, 5, 6};
  return CountBelow(s, kLimits, kCounts, 8);
}

// The minus sign lays the points behind the particle. Dividing by count makes more points denser
// and not the streak longer. count must be at least 1, which holds for the results of the streak
// count functions here.
Vec3 StepScaled(const Vec3& velocity, float k, int32_t count) {
  return velocity * (-k / static_cast<float>(count));
}

Vec3 StepRelative(const Vec3& velocity, const ZRObject* source, int32_t count) {
  // Subtracting the source's velocity keeps a particle that merely travels along with its source
  // from drawing a streak.
  Vec3 relative = source ? velocity - source->Body.Velocity : velocity;
  return StepScaled(relative, 0.02f, count);
}

// At r = 0.8 five points sit 0.01 x velocity apart, at r = 0.7 three points 0.05 x velocity apart.
// Older particles have a single point and need no step.
Vec3 StepFire(const TavrelParticle* p, const Vec3& velocity, int32_t count) {
  float r = Instance::LifeRatio(p);
  if (r > 0.75f) return StepScaled(velocity, 0.05f, count);
  if (r > 0.6f) return StepScaled(velocity, 0.15f, count);
  return {};
}

float Quantise(float c) { return Instance::Quantise(c); }

Vec4 Plain(const TavrelParticle* p) { return {p->Color[0], p->Color[1], p->Color[2], p->Color[3]}; }

Vec4 ColorFlame(const Instance& g, TavrelParticle* p, bool shot) {
  if (!g.FadeByLife) return Plain(p);
  float r = Instance::LifeRatio(p);
  Vec3 rgb = shot ? Vec3{0.1f, 1.0f, 0.25f} : Vec3{1.0f, 0.25f, 0.1f};
  float factor = 1.0f;
  // Negative for r above about 0.93, so the newest flames are invisible once clamped. At r = 0.91
  // the doubled fade gives about 0.04, at r = 0.7 it is about 0.25, and from 0.6 down the fade is
  // r itself.
  float fade = 1.0f - 1.075f * r;
  if (r > 0.9f) {
    rgb = {0.1f, 0.1f, 1.0f};
    factor = 2.0f;
  } else if (r <= 0.6f) {
    fade = r;
  }
  // Stores the unfaded factor as alpha, not the returned one. Each call works from the age again,
  // so repeated calls do not fade the particle twice.
  SetColor(p, rgb.x, rgb.y, rgb.z, factor);
  return {rgb.x, rgb.y, rgb.z, factor * std::max(fade, 0.0f)};
}

Vec4 ColorJet(const Instance& g, const TavrelParticle* p) {
  if (!g.FadeByLife) return Plain(p);
  float r = Instance::LifeRatio(p);
  // The early branch is negative close to birth, hence the clamp below. At r = 0.8 the factor is
  // 0.28 and at r = 0.5 it is 1.
  float f = r > 0.6f ? 2.0f * (1.0f - 1.075f * r) : 2.0f * r;
  return AlphaScaled(p, std::max(f, 0.0f));
}

Vec4 ColorLifeAlpha(const Instance& g, const TavrelParticle* p) {
  if (!g.FadeByLife) return Plain(p);
  return AlphaScaled(p, Instance::LifeRatio(p));
}

Vec4 ColorSpeedGlow(const Instance& g, const TavrelParticle* p) {
  if (!g.FadeByLife) return Plain(p);
  // 0.0025 is 1 / 400, so halfway through its life a particle at speed 20 reaches full brightness
  // and one at speed 10 gets 0.25. Faster ones rely on the clamp.
  float h = Tent(Instance::LifeRatio(p)) * LengthSq(p->Velocity) * 0.0025f;
  return Scaled(p, std::clamp(h, 0.0f, 1.0f), true);
}

Vec4 ColorSmoke(const Instance& g, const TavrelParticle* p) {
  if (!g.FadeByLife) return Plain(p);
  float r = Instance::LifeRatio(p);
  // Both branches meet at 0.4, the peak. Above r = 2/3 the value is negative and clamped, so smoke
  // stays invisible for the first third of its life.
  float f = r > 0.4f ? 1.0f - 1.5f * r : r;
  return AlphaScaled(p, std::max(f, 0.0f));
}

Vec4 ColorSteam(const Instance& g, const TavrelParticle* p) {
  if (!g.FadeByLife) return Plain(p);
  float r = Instance::LifeRatio(p);
  float f = r > 0.5f ? 1.0f - 1.15f * r : r;
  return AlphaScaled(p, std::min(std::max(f, 0.0f), 0.7f));
}

Vec4 ColorTent(const Instance& g, const TavrelParticle* p) {
  if (!g.FadeByLife) return Plain(p);
  return Scaled(p, Tent(Instance::LifeRatio(p)), true);
}

Vec4 ColorSwirl(const Instance& g, const TavrelParticle* p) {
  if (!g.FadeByLife) return Plain(p);
  float r = Instance::LifeRatio(p);
  // The branches meet at 0.7 for r = 0.4. A newborn particle already shows at 0.25, and the factor
  // falls to 0 at death.
  float f = r > 0.4f ? 1.0f - 0.75f * r : 1.75f * r;
  return Scaled(p, std::clamp(f, 0.0f, 1.0f), true);
}

Vec3 WallMidpoint(const ZRWall& wall) { return {(wall.X0 + wall.X1) / 2.0f, (wall.Y0 + wall.Y1) / 2.0f, 0.0f}; }

Vec3 WallNormal(const ZRWall& wall) { return {wall.Normal[0], wall.Normal[1], wall.Normal[2]}; }

}  // namespace zrpg
