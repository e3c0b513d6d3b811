// The generator base: its default operations, setup, start and stop.
#include "particles/TavrelParticleGeneratorInstance.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "math/Convert.h"
#include "particles/TavrelParticleManager.h"
#include "platform/graphics_device.h"
#include "render/TavrelTexture.h"

TavrelParticleGeneratorInstance::~TavrelParticleGeneratorInstance() = default;

void TavrelParticleGeneratorInstance::UpdateGenerator(float /*dt*/) {}

void TavrelParticleGeneratorInstance::EmitParticle(TavrelParticle* /*p*/, float /*dt*/) {}

void TavrelParticleGeneratorInstance::MoveEmitter(float dt) { Position += Velocity * dt; }

void TavrelParticleGeneratorInstance::MoveParticle(TavrelParticle* p, float dt) {
  // Velocity changes first, so the position already moves with the new one: from rest,
  // acceleration 10 and dt 0.1 give velocity 1 and a move of 0.1 in the first step.
  p->Velocity += p->Acceleration * dt;
  p->Position += p->Velocity * dt;
}

void TavrelParticleGeneratorInstance::AgeParticle(TavrelParticle* p, float dt) {
  p->Life -= dt;
  if (p->Life <= 0.0f) {
    p->Dead = 1;
    return;
  }
  int32_t frames = GetFrameCount();
  if (FrameRate == -1.0f) {
    // The elapsed share of the life picks the frame: with TotalLife 2, Life 0.5 and 8 frames, (1 -
    // 0.25) x 8 = frame 6. Life is above 0 here, so the share stays below 1.
    p->Frame = FloatToInt((1.0f - p->Life / p->TotalLife) * static_cast<float>(frames));
    return;
  }
  // Without frames the test below would hold at once, and the particle would die or the modulo
  // would divide by zero.
  if (frames == 0) {
    p->Frame = 0;
    return;
  }
  // The frame follows the age: TotalLife 2, Life 1.5 and FrameRate 10 give frame 5. With 4 frames,
  // looping shows 5 % 4 = 1; without LoopFrames the particle dies although it has life left.
  int32_t f = FloatToInt((p->TotalLife - p->Life) * FrameRate);
  p->Frame = f;
  if (f >= frames) {
    if (LoopFrames) {
      p->Frame = f % frames;
    } else {
      p->Dead = 1;
    }
  }
}

void TavrelParticleGeneratorInstance::ComputeBounds() {
  if (!UseBounds || !Manager || FirstParticle < 0 || BlockCount <= 0) return;
  const TavrelParticle* block = Manager->Pool + FirstParticle;
  // Dead records count too, with whatever position they hold, so the box can be larger than what
  // is drawn.
  Vec3 lo = block[0].Position, hi = block[0].Position;
  for (int32_t i = 1; i < BlockCount; ++i) {
    const Vec3& q = block[i].Position;
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
  }
  Bounds.Min = lo;
  Bounds.Max = hi;
}

namespace {

// Orders the block by frame exactly as an exchange sort does: for each position in turn, every
// later record with a smaller frame is swapped into it. The exchanges run on the frame numbers
// and record indices; the records move once at the end.
void SortByFrame(TavrelParticle* block, int32_t count) {
  // A block already in order would see no exchange, so this single pass can skip the quadratic
  // work without changing the result.
  bool sorted = true;
  for (int32_t i = 1; i < count && sorted; ++i) sorted = block[i - 1].Frame <= block[i].Frame;
  if (sorted) return;
  // Kept between calls so that sorting does not allocate anew each step; each thread has its own
  // buffers.
  static thread_local std::vector<int32_t> frames, order;
  static thread_local std::vector<TavrelParticle> copy;
  frames.resize(static_cast<size_t>(count));
  order.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    frames[static_cast<size_t>(i)] = block[i].Frame;
    order[static_cast<size_t>(i)] = i;
  }
  // Ties do not keep their order: frames 2, 2, 1 exchange places 0 and 2 and leave the order 2, 1,
  // 0, where a stable sort would give 2, 0, 1.
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t j = i + 1; j < count; ++j) {
      if (frames[static_cast<size_t>(j)] < frames[static_cast<size_t>(i)]) {
        std::swap(frames[static_cast<size_t>(i)], frames[static_cast<size_t>(j)]);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
      }
    }
  }
  // The records are read from a copy because writing in place would overwrite some that are still
  // to be moved.
  copy.assign(block, block + count);
  for (int32_t i = 0; i < count; ++i) block[i] = copy[static_cast<size_t>(order[static_cast<size_t>(i)])];
}

}  // namespace

void TavrelParticleGeneratorInstance::SortParticles(int32_t liveCount, float dt) {
  // Tested before the countdown, so the step that ends emission does not also finish the
  // generator; that takes a later call with nothing alive.
  if (liveCount == 0 && EmitDone) Finished = 1;
  // A duration of 0 or -1 never enters this branch, so EmitDone stays 0 and emission has no time
  // limit.
  if (EmitTimeLeft > 0.0f) {
    EmitTimeLeft -= dt;
    if (EmitTimeLeft <= 0.0f) EmitDone = 1;
  }
  // Sorting moves whole records, dead ones included, so a pointer or index into the block may
  // refer to another particle afterwards.
  if (Manager && FirstParticle >= 0) SortByFrame(Manager->Pool + FirstParticle, BlockCount);
}

void TavrelParticleGeneratorInstance::SetStageAndBlend(platform::GraphicsDevice* device, uint32_t colorOp,
                                                       uint32_t alphaOp, uint32_t srcBlend, uint32_t destBlend) {
  using platform::StageState;
  device->SetTextureStageState(0, StageState::ColorOp, colorOp);
  device->SetTextureStageState(0, StageState::ColorArg1, platform::texarg::kTexture);
  device->SetTextureStageState(0, StageState::ColorArg2, platform::texarg::kDiffuse);
  device->SetTextureStageState(0, StageState::AlphaOp, alphaOp);
  device->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kTexture);
  device->SetTextureStageState(0, StageState::AlphaArg2, platform::texarg::kDiffuse);
  device->SetRenderState(platform::RenderState::SrcBlend, srcBlend);
  device->SetRenderState(platform::RenderState::DestBlend, destBlend);
}

void TavrelParticleGeneratorInstance::SetRenderStates(platform::GraphicsDevice* device) {
  auto op = [](platform::TextureOp o) { return static_cast<uint32_t>(o); };
  auto blend = [](platform::Blend b) { return static_cast<uint32_t>(b); };
  SetStageAndBlend(device, op(platform::TextureOp::Modulate), op(platform::TextureOp::Modulate),
                   blend(platform::Blend::SrcAlpha), blend(platform::Blend::InvSrcAlpha));
}

// The limits are squares of the speeds 1, 2, 3, 3.5, 4 and 4.5, which saves a square root. A speed
// of 3 gives s = 9, which is not below 9 but is below 12.25, so 5 points.
int32_t TavrelParticleGeneratorInstance::GetStreakCount(TavrelParticle* /*p*/, float s) {
  if (!Streaks) return 1;
  if (s < 1.0f) return 2;
  if (s < 4.0f) return 3;
  if (s < 9.0f) return 4;
  if (s < 12.25f) return 5;
  if (s < 16.0f) return 6;
  if (s < 20.25f) return 7;
  return 8;
}

Vec3 TavrelParticleGeneratorInstance::GetStreakStep(TavrelParticle* /*p*/, const Vec3& velocity,
                                                    int32_t count) {
  // Dividing by the count, which must not be 0, keeps count steps equal to 0.04 seconds of travel
  // backwards: at speed 10 with 5 points each step is 0.08 long.
  return velocity * (-0.04f / static_cast<float>(count));
}

// Saturating, so that a bright channel (a colour above 1) does not wrap round to a dark one.
float TavrelParticleGeneratorInstance::Quantise(float c) {
  // A channel of 1.2 becomes 306, is clamped to 255 and comes out as 1.
  return static_cast<float>(std::clamp(FloatToInt(c * 255.0f), 0, 255)) / 255.0f;
}

Vec4 TavrelParticleGeneratorInstance::GetColor(TavrelParticle* p) {
  // Without fading the stored colour goes out as it is, neither clamped nor rounded to 255ths.
  if (!FadeByLife) return {p->Color[0], p->Color[1], p->Color[2], p->Color[3]};
  float f = LifeRatio(p);
  return {Quantise(f * p->Color[0]), Quantise(f * p->Color[1]), Quantise(f * p->Color[2]),
          Quantise(f * p->Color[3])};
}

void TavrelParticleGeneratorInstance::Setup(TavrelTexture** textureSet, int32_t particleCount,
                                            float pointSize, int32_t fadeByLife, int32_t streaks,
                                            float emitDuration, float lifeMin, float lifeMax,
                                            float emitRate) {
  // Setup leaves the block alone, so a generator that still holds one keeps it until Start or Stop
  // gives it back.
  TextureSet = textureSet;
  ParticleCount = particleCount;
  PointSize = pointSize;
  FadeByLife = fadeByLife;
  Streaks = streaks;
  EmitDuration = emitDuration;
  LifeMin = lifeMin;
  LifeMax = lifeMax;
  EmitRate = emitRate;
  UseBounds = 1;
  EmitDone = 0;
  Finished = 1;
}

int32_t TavrelParticleGeneratorInstance::Start() {
  if (!Manager) {
    FirstParticle = -1;
    BlockCount = 0;
    return -1;
  }
  // The old block goes back before the new one is requested, so its records can serve the new
  // request. BlockCount gives its true size, since Setup may have changed ParticleCount meanwhile.
  Manager->FreeBlock(FirstParticle, BlockCount);
  FirstParticle = Manager->AllocateBlock(ParticleCount);
  BlockCount = FirstParticle >= 0 ? ParticleCount : 0;
  // Leaving before the flags are touched keeps an idle generator marked finished when the pool has
  // no room.
  if (FirstParticle < 0) return -1;
  EmitTimeLeft = EmitDuration;
  EmitAccumulator = 0.0f;
  EmitDone = 0;
  Finished = 0;
  return 0;
}

int32_t TavrelParticleGeneratorInstance::StartAt(float x, float y, float z) {
  Position = {x, y, z};
  return Start();
}

int32_t TavrelParticleGeneratorInstance::Stop() {
  // The block must be given back before the two fields that describe it are cleared. Next and
  // Linked stay, because the manager's list still runs through this generator.
  if (Manager) Manager->FreeBlock(FirstParticle, BlockCount);
  EmitTimeLeft = 0.0f;
  FirstParticle = -1;
  BlockCount = 0;
  EmitDone = 1;
  Finished = 1;
  return 1;
}

void TavrelParticleGeneratorInstance::Reset() {
  FirstParticle = -1;
  BlockCount = 0;
  // Unlike Stop, this cuts the link to the next generator, so it suits only a running list that is
  // being dropped as a whole.
  Next = nullptr;
  Linked = 0;
  Finished = 1;
}

TavrelParticle* TavrelParticleGeneratorInstance::GetParticle(int32_t index) const {
  // The limit is the block actually held: after a start with 10 records and a Setup to 50, index
  // 20 still answers null.
  if (!Manager || FirstParticle < 0 || index < 0 || index >= BlockCount) return nullptr;
  return Manager->Pool + FirstParticle + index;
}

int32_t TavrelParticleGeneratorInstance::GetFrameCount() const {
  TavrelTexture* texture = GetTexture();
  // A negative length counts as no frames, so AgeParticle's test for 0 is enough to protect its
  // modulo.
  return texture ? std::max(texture->SequenceLength, 0) : 0;
}

float TavrelParticleGeneratorInstance::LifeRatio(const TavrelParticle* p) {
  // With TotalLife 0 the ratio is 0, so a fading particle gets colour and alpha 0 and the division
  // is avoided.
  return p->TotalLife != 0.0f ? p->Life / p->TotalLife : 0.0f;
}
