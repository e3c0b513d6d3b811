// The particle manager: the pool and its blocks, the running list, the step and the drawing.
#include "particles/TavrelParticleManager.h"

#include <cstring>
#include <new>

#include "framework/TavrelError.h"
#include "math/Convert.h"
#include "math/Matrix.h"
#include "math/TavrelPlane2.h"
#include "platform/graphics_device.h"
#include "render/TavrelTexture.h"

namespace {

// One channel of a packed colour: 255 from 1 up, 0 from 0 down, else rounded.
uint32_t PackChannel(float c) {
  if (c >= 1.0f) return 255u;
  // The negated test also sends NaN to 0, because every comparison with NaN is false. In between,
  // 0.5 becomes 127.5 + 0.5 = 128.
  if (!(c > 0.0f)) return 0u;
  return static_cast<uint32_t>(FloatToInt(c * 255.0f + 0.5f));
}

// The vertex colour is A8R8G8B8, so w (alpha) goes in the top byte: (1, 0, 0, 1) packs to
// 0xFFFF0000.
uint32_t PackColor(const Vec4& c) {
  return PackChannel(c.w) << 24 | PackChannel(c.x) << 16 | PackChannel(c.y) << 8 | PackChannel(c.z);
}

}  // namespace

TavrelParticleManager::TavrelParticleManager() = default;

TavrelParticleManager::~TavrelParticleManager() {
  if (VertexBuffer) VertexBuffer->Release();
  delete[] Pool;
}

void TavrelParticleManager::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  // A repeated call drops the earlier buffer first, so it is not leaked, and the new one is sized
  // from the current PoolSize: 1024 records take 16384 bytes.
  if (VertexBuffer) {
    VertexBuffer->Release();
    VertexBuffer = nullptr;
  }
  if (!device || PoolSize <= 0) return;
  VertexBuffer = device->CreateVertexBuffer(
      static_cast<uint32_t>(PoolSize) * kVertexBytes,
      platform::usage::kDynamic | platform::usage::kWriteOnly | platform::usage::kPoints,
      platform::fvf::kPosition | platform::fvf::kDiffuse, platform::Pool::Default);
  if (!VertexBuffer) throw TavrelError(TavrelError::kFailed, "Failed to create particle system vertex buffer");
}

// Only the vertex buffer goes; the pool and the running list stay, so Update can still step the
// particles while Draw returns early. Clearing the pointer keeps the destructor from releasing the
// buffer twice.
void TavrelParticleManager::ReleaseDev() {
  if (VertexBuffer) VertexBuffer->Release();
  VertexBuffer = nullptr;
  TavrelDevObj::ReleaseDev();
}

TavrelParticleGeneratorInstance* TavrelParticleManager::TakeIfFree(TavrelParticleGeneratorInstance* g) {
  // A finished generator stays linked until the next Update sweeps it out. Handing it out before
  // then would overwrite its Next and cut off the rest of the running list.
  if (!g->Finished || g->Linked) return nullptr;
  g->Manager = this;
  g->Next = Running;
  g->Linked = 1;
  Running = g;
  return g;
}

TavrelParticleGeneratorInstance* TavrelParticleManager::GetFreeGenerator(int32_t type) {
  TavrelParticleGeneratorInstance* found = nullptr;
  if (type == TavrelParticleGenerator_PointEmit::kTypeCode) {
    for (auto& g : PointEmitGenerators) {
      if ((found = TakeIfFree(&g))) break;
    }
  } else if (type == TavrelParticleGenerator_PointConverge::kTypeCode) {
    for (auto& g : PointConvergeGenerators) {
      if ((found = TakeIfFree(&g))) break;
    }
  }
  return found;
}

void TavrelParticleManager::WipePool() {
  for (int32_t i = 0; i < PoolSize; ++i) Pool[i] = TavrelParticle{};
}

void TavrelParticleManager::ResetAll() {
  WipePool();
  for (auto& g : PointEmitGenerators) g.Reset();
  for (auto& g : PointConvergeGenerators) g.Reset();
  Running = nullptr;
  // A remembered generator is no longer on the list, so FindNextGenerator must not continue from
  // it.
  LastFound = nullptr;
  // One chunk before the start, so that the next OpenChunk adds 512, lands on vertex 0 and
  // discards the old contents.
  DrawCursor = -kChunkVertices;
}

void TavrelParticleManager::CreatePool(int32_t n) {
  // The old pool is cleared before anything can throw, so a failure leaves a null Pool with
  // PoolSize 0, which AllocateBlock and Draw both handle.
  delete[] Pool;
  Pool = nullptr;
  PoolSize = 0;
  if (n <= 0) return;
  // The drawing locks whole chunks of the vertex buffer, so the pool holds whole chunks.
  int64_t size = (static_cast<int64_t>(n) + kChunkVertices - 1) / kChunkVertices * kChunkVertices;
  // The size is worked out in 64 bits so that rounding up cannot overflow: 1000 gives 1511 / 512 =
  // 2 chunks, or 1024 records. The limit keeps the vertex buffer's byte size within a signed
  // 32-bit integer.
  if (size > 0x7FFFFFFF / kVertexBytes) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate particle pool");
  Pool = new (std::nothrow) TavrelParticle[static_cast<size_t>(size)];
  if (!Pool) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate particle pool");
  PoolSize = static_cast<int32_t>(size);
}

int32_t TavrelParticleManager::AllocateBlock(int32_t n) {
  if (n <= 0 || n > PoolSize) return -1;
  int32_t run = 0;
  for (int32_t i = 0; i < PoolSize; ++i) {
    // Counts consecutive free records and starts over at each used one. With record 0 used and 1
    // to 3 free, a request for 3 is met at i = 3 and starts at 3 - 3 + 1 = 1.
    run = Pool[i].InUse ? 0 : run + 1;
    if (run == n) {
      int32_t start = i - n + 1;
      for (int32_t k = start; k <= i; ++k) Pool[k].InUse = 1;
      return start;
    }
  }
  return -1;
}

void TavrelParticleManager::FreeBlock(int32_t first, int32_t n) {
  if (first < 0) return;
  for (int32_t i = first; i < first + n && i < PoolSize; ++i) {
    Pool[i].InUse = 0;
    // Update emits only into dead records, so marking them here lets the block's next owner fill
    // them.
    Pool[i].Dead = 1;
  }
}

int32_t TavrelParticleManager::CountActiveParticles() const {
  int32_t count = 0;
  for (int32_t i = 0; i < PoolSize; ++i) count += Pool[i].InUse ? 1 : 0;
  return count;
}

void TavrelParticleManager::Update(float dt) {
  // Sweep: finished generators are stopped and leave the list.
  TavrelParticleGeneratorInstance** link = &Running;
  // link points at whichever pointer leads to the current generator, either Running or the
  // previous one's Next, so removing the head needs no special case.
  while (*link) {
    TavrelParticleGeneratorInstance* g = *link;
    if (g->Finished) {
      g->Stop();
      *link = g->Next;
      g->Next = nullptr;
      g->Linked = 0;
    } else {
      link = &g->Next;
    }
  }

  for (TavrelParticleGeneratorInstance* g = Running; g; g = g->Next) {
    // A generator without a block stays on the list but has no records to step.
    if (g->FirstParticle < 0) continue;
    g->UpdateGenerator(dt);
    g->MoveEmitter(dt);
    TavrelParticle* block = Pool + g->FirstParticle;
    int32_t count = g->BlockCount;

    if (!g->EmitDone) {
      float interval = 1.0f / g->EmitRate;
      g->EmitAccumulator += dt;
      bool whole_block = g->EmitRate == -1.0f;
      int32_t search = 0;  // records before it are known to be alive
      bool came_up_empty = false;
      for (;;) {
        // At a rate of 10 the interval is 0.1, so an accumulator of 0.25 emits twice and carries
        // 0.05 into the next step. A rate of 0, or a negative one other than -1, emits nothing.
        if (!((g->EmitRate > 0.0f && g->EmitAccumulator > interval) || (whole_block && !came_up_empty))) break;
        while (search < count && !block[search].Dead) ++search;
        if (search < count) {
          g->EmitParticle(&block[search], dt);
          // A whole-block emission offers each record once: an emission that leaves its
          // record dead (a source gone) must not be offered the same record for ever.
          if (whole_block) ++search;
        } else {
          // At a timed rate the loop goes on spending intervals although no record is free, so
          // missed emissions do not pile up into a later burst. For a whole block this ends the
          // loop.
          came_up_empty = true;
        }
        float before = g->EmitAccumulator;
        g->EmitAccumulator -= interval;
        // Subtracting 1e-9 from 1.0 leaves a float unchanged, and the loop would never end. A
        // whole block is exempt because its interval is -1, which makes the accumulator grow.
        if (!(g->EmitAccumulator < before) && !whole_block) break;  // an interval too small to count
      }
      // A whole block is emitted once; records that die afterwards are not refilled.
      if (whole_block) g->EmitDone = 1;
    }

    // Counts the records that were alive when the loop reached them, including those emitted in
    // this step.
    int32_t live = 0;
    for (int32_t i = 0; i < count; ++i) {
      if (block[i].Dead) continue;
      g->MoveParticle(&block[i], dt);
      g->AgeParticle(&block[i], dt);
      ++live;
    }
    // Runs after the moves, so it sees this step's positions; Draw later tests Bounds against the
    // frustum.
    g->ComputeBounds();
    g->SortParticles(live, dt);
  }
}

TavrelParticleGeneratorInstance* TavrelParticleManager::FindGenerator(int32_t type) {
  LastFound = nullptr;
  for (TavrelParticleGeneratorInstance* g = Running; g; g = g->Next) {
    if (g->TypeCode == type) {
      LastFound = g;
      break;
    }
  }
  return LastFound;
}

TavrelParticleGeneratorInstance* TavrelParticleManager::FindNextGenerator(int32_t type) {
  if (!LastFound) return nullptr;
  // Walks on towards the tail. Generators handed out since the last find were linked at the head,
  // so this walk does not meet them.
  for (TavrelParticleGeneratorInstance* g = LastFound->Next; g; g = g->Next) {
    if (g->TypeCode == type) {
      LastFound = g;
      return g;
    }
  }
  return nullptr;
}

// --- drawing ---------------------------------------------------------------------------------

void TavrelParticleManager::OpenChunk() {
  // With a pool of 1024 the cursor goes 0, 512, 0 and so on. Locking at 0 discards the buffer for
  // fresh memory; the later lock promises not to touch vertices already handed to the device,
  // which holds because the cursor only moves forward between discards.
  DrawCursor += kChunkVertices;
  if (DrawCursor >= PoolSize) DrawCursor = 0;
  uint32_t flags = DrawCursor == 0 ? platform::lock::kDiscard : platform::lock::kNoOverwrite;
  chunk_ = static_cast<uint8_t*>(VertexBuffer->Lock(static_cast<uint32_t>(DrawCursor) * kVertexBytes,
                                                    kChunkVertices * kVertexBytes, flags));
}

void TavrelParticleManager::FlushChunk(int32_t count) {
  if (!chunk_) return;
  // The buffer must be unlocked before it is drawn from. DrawCursor still names this chunk, so a
  // flush has to come before the next OpenChunk.
  VertexBuffer->Unlock();
  chunk_ = nullptr;
  if (count > 0) {
    Device->DrawPrimitive(platform::Primitive::PointList, static_cast<uint32_t>(DrawCursor),
                          static_cast<uint32_t>(count));
  }
}

void TavrelParticleManager::DrawGenerator(TavrelParticleGeneratorInstance* g) {
  using platform::RenderState;
  platform::GraphicsDevice* device = Device;
  device->SetVertexShader(nullptr);
  device->SetPixelShader(nullptr);
  device->SetTransform(platform::TransformType::World, MatrixIdentity());
  device->SetRenderState(RenderState::CullMode, platform::Cull::CounterClockwise);
  device->SetRenderState(RenderState::Lighting, 0u);
  device->SetSamplerState(0, platform::SamplerState::AddressU, platform::Address::Wrap);
  device->SetSamplerState(0, platform::SamplerState::AddressV, platform::Address::Wrap);
  device->SetSamplerState(0, platform::SamplerState::AddressW, platform::Address::Wrap);
  // The generator can override the states set above, but not the blending, depth-write and point
  // states set below.
  g->SetRenderStates(device);
  device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
  device->SetRenderState(RenderState::ZWriteEnable, 0u);
  device->SetRenderState(RenderState::PointSpriteEnable, 1u);
  device->SetRenderState(RenderState::PointScaleEnable, 1u);
  device->SetRenderStateFloat(RenderState::PointSize, g->PointSize);
  device->SetRenderStateFloat(RenderState::PointSizeMin, 0.0f);
  // With A and B at 0 and C at 1, the point size falls in proportion to distance: twice as far
  // away is half as large.
  device->SetRenderStateFloat(RenderState::PointScaleA, 0.0f);
  device->SetRenderStateFloat(RenderState::PointScaleB, 0.0f);
  device->SetRenderStateFloat(RenderState::PointScaleC, 1.0f);
  device->SetStreamSource(0, VertexBuffer, 0, kVertexBytes);
  device->SetVertexFormat(platform::fvf::kPosition | platform::fvf::kDiffuse);

  OpenChunk();
  int32_t count = 0;
  int32_t frame = -1;
  const TavrelParticle* end = Pool + g->FirstParticle + g->BlockCount;
  for (TavrelParticle* p = Pool + g->FirstParticle; p < end; ++p) {
    // A texture binding applies to a whole draw call, so the points gathered under the old frame
    // must be drawn before another is bound.
    if (p->Frame != frame) {
      FlushChunk(count);
      OpenChunk();
      count = 0;
      // Without a texture (or one not loaded on the device) the stage reads opaque white
      // rather than whatever was bound last.
      TavrelTexture* texture = g->GetTexture();
      if (texture && texture->Device) {
        texture->BindFrame(p->Frame);
      } else {
        device->SetTexture(0, nullptr);
      }
      frame = p->Frame;
    }
    if (p->Dead) continue;
    int32_t n = g->GetStreakCount(p, LengthSq(p->Velocity));
    if (n <= 0) continue;
    Vec3 step = g->GetStreakStep(p, p->Velocity, n);
    uint32_t color = PackColor(g->GetColor(p));
    Vec3 point = p->Position;
    for (int32_t k = 0; k < n; ++k) {
      // After a failed lock the points are still counted but not written, and FlushChunk skips the
      // draw, so that batch is simply missing.
      if (chunk_) {
        uint8_t* v = chunk_ + static_cast<size_t>(count) * kVertexBytes;
        float xyz[3] = {point.x, point.y, point.z};
        std::memcpy(v, xyz, sizeof xyz);
        std::memcpy(v + 12, &color, sizeof color);
      }
      // A streak may run over the end of a chunk; its remaining points continue in the next one.
      if (++count == kChunkVertices) {
        FlushChunk(count);
        OpenChunk();
        count = 0;
      }
      point += step;
    }
  }
  // Needed even with no points left over, because the chunk is still mapped and must be unlocked.
  FlushChunk(count);

  device->SetRenderState(RenderState::ZWriteEnable, 1u);
  device->SetRenderState(RenderState::PointSpriteEnable, 0u);
  device->SetRenderState(RenderState::PointScaleEnable, 0u);
  device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
}

void TavrelParticleManager::Draw(const TavrelPlane2* frustum) {
  if (!Device || !VertexBuffer || !Pool) return;
  for (TavrelParticleGeneratorInstance* g = Running; g; g = g->Next) {
    if (g->FirstParticle < 0) continue;
    // Culling needs both UseBounds and a frustum; with a null frustum every generator that has a
    // block is drawn.
    if (g->UseBounds && frustum && !g->Bounds.InFrustum(frustum)) continue;
    DrawGenerator(g);
  }
}
