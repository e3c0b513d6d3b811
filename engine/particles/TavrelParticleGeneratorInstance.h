// The particle generator base: a generator owns one contiguous block of the manager's pool and
// defines an effect through eleven virtual operations (emission, motion, ageing, sorting, the
// device states it draws with, streaks and colour). The manager runs every generator on its
// running list once per step and draws them once per frame.
//
// Use: get a generator from the manager, Setup (through a game class's Configure), set the
// ranges and the emitter, then Start or StartAt. It runs until it finishes by itself or its
// owner calls Stop; the manager's next Update takes it off the running list.
#pragma once

#include <cstdint>

#include "math/TavrelAABB.h"
#include "math/Vector.h"
#include "particles/TavrelParticle.h"

class TavrelParticleManager;
class TavrelTexture;
namespace platform {
class GraphicsDevice;
}

class TavrelParticleGeneratorInstance {
 public:
  TavrelParticleGeneratorInstance() = default;
  TavrelParticleGeneratorInstance(const TavrelParticleGeneratorInstance&) = delete;
  TavrelParticleGeneratorInstance& operator=(const TavrelParticleGeneratorInstance&) = delete;

  // --- the eleven operations of an effect, in this order ---
  // Once per step, before the emitter moves. Base: nothing.
  virtual void UpdateGenerator(float dt);
  // Brings the dead record `p` of the block to life. Base: nothing.
  virtual void EmitParticle(TavrelParticle* p, float dt);
  // Base: Position += Velocity * dt.
  virtual void MoveEmitter(float dt);
  // Base: velocity += acceleration * dt, then position += velocity * dt.
  virtual void MoveParticle(TavrelParticle* p, float dt);
  // Base: counts the life down (dead at 0 or below) and picks the texture frame.
  virtual void AgeParticle(TavrelParticle* p, float dt);
  // Base: with UseBounds, Bounds holds the position of every record of the block.
  virtual void ComputeBounds();
  // Base: finished when nothing lives and emission is done; the emission countdown; the block
  // sorted by frame.
  virtual void SortParticles(int32_t liveCount, float dt);
  // Base: stage 0 colour and alpha = texture x diffuse; blend source alpha over inverse.
  virtual void SetRenderStates(platform::GraphicsDevice* device);
  // How many points a live particle is drawn as (1 without Streaks). `squaredSpeed`: the
  // squared length of its velocity.
  virtual int32_t GetStreakCount(TavrelParticle* p, float squaredSpeed);
  // The offset between successive streak points. Base: (-0.04 / count) x velocity.
  virtual Vec3 GetStreakStep(TavrelParticle* p, const Vec3& velocity, int32_t count);
  // The colour a live particle is drawn with (RGBA as x, y, z, w). Base: its Color, faded by
  // its remaining life with FadeByLife.
  virtual Vec4 GetColor(TavrelParticle* p);
  virtual ~TavrelParticleGeneratorInstance();

  // --- use ---
  // Stores the nine values; UseBounds := 1, EmitDone := 0, Finished := 1 (until started).
  // `textureSet`: the texture slot to draw from (read at every draw; may be null or hold null).
  void Setup(TavrelTexture** textureSet, int32_t particleCount, float pointSize, int32_t fadeByLife,
             int32_t streaks, float emitDuration, float lifeMin, float lifeMax, float emitRate);
  // Gives back the old block and takes a new one of ParticleCount records. Answers 0 and runs
  // (emission time, accumulator and flags restarted); -1 when the pool has no such block (the
  // generator stays as it was, without a block) or it was never handed out by a manager.
  int32_t Start();
  // Position := (x, y, z), then Start.
  int32_t StartAt(float x, float y, float z);
  // Gives the block back and ends emission; finished. Answers 1.
  int32_t Stop();
  // Forgets the block without giving it back (after the pool was wiped), unlinked, finished.
  void Reset();

  // The record `index` of the block (0 .. BlockCount - 1); null without a block or outside it.
  TavrelParticle* GetParticle(int32_t index) const;
  // The texture in the slot, or null.
  TavrelTexture* GetTexture() const { return TextureSet ? *TextureSet : nullptr; }
  // Frames of the texture (its SequenceLength); 0 without a texture.
  int32_t GetFrameCount() const;
  // Life / TotalLife of a particle (1 at birth, 0 at death); 0 when TotalLife is 0.
  static float LifeRatio(const TavrelParticle* p);
  // A faded colour channel in 255ths, truncated; values beyond 0 to 1 saturate.
  static float Quantise(float c);
  // Stage 0 combines texture and diffuse with the two operations; the blend factors are set.
  // Enumeration values of the device (platform::TextureOp, platform::Blend).
  static void SetStageAndBlend(platform::GraphicsDevice* device, uint32_t colorOp, uint32_t alphaOp,
                               uint32_t srcBlend, uint32_t destBlend);

  TavrelParticleManager* Manager = nullptr;  // set when the manager hands the generator out
  int32_t FirstParticle = -1;                // pool index of the block; -1 none
  int32_t ParticleCount = 0;
  TavrelTexture** TextureSet = nullptr;      // not owned
  int32_t TypeCode = 0;
  int32_t Finished = 1;  // 1 idle or finished, 0 running
  Vec3 Position{};       // the emitter
  Vec3 Velocity{};
  float AccelMin = 0.0f, AccelMax = 0.0f;  // acceleration magnitude
  Vec3 AccelDirMin{-1.0f, -1.0f, -1.0f};
  Vec3 AccelDirMax{1.0f, 1.0f, 1.0f};
  float LifeMin = 1.0f, LifeMax = 1.0f;  // seconds
  float PointSize = 1.0f;
  float EmitRate = 0.0f;         // particles per second; -1 the whole block at once
  float EmitAccumulator = 0.0f;  // emission time carried between updates
  float FrameRate = 0.0f;        // frames per second of age; -1 frames spread over the life
  int32_t LoopFrames = 0;        // 1: frames wrap; 0: a particle past the last frame dies
  float EmitTimeLeft = 0.0f;
  float EmitDuration = 0.0f;     // seconds per start; -1 or 0 no limit
  int32_t EmitDone = 1;
  TavrelAABB Bounds;
  int32_t UseBounds = 0;
  int32_t Streaks = 0;
  int32_t FadeByLife = 0;
  TavrelParticleGeneratorInstance* Next = nullptr;  // running list
  int32_t Linked = 0;  // 1 while on the manager's running list (Next alone cannot tell)
  // Records of the block taken by the last Start (ParticleCount may be set again meanwhile);
  // 0 without a block.
  int32_t BlockCount = 0;
};
