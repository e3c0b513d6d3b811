// The particle manager: one shared pool of particles, the running list of generators (each
// owning a contiguous block of the pool), the per-step update and the per-frame drawing of
// every running generator as point sprites (with motion streaks) through one dynamic vertex
// buffer locked 512 vertices at a time. It owns 20 + 20 generators of the two stock kinds;
// the game derives its own manager with pools of its effect classes.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "particles/TavrelParticle.h"
#include "particles/TavrelParticleGeneratorInstance.h"
#include "particles/TavrelParticleGenerator_PointConverge.h"
#include "particles/TavrelParticleGenerator_PointEmit.h"

class TavrelPlane2;
namespace platform {
class VertexBuffer;
}

class TavrelParticleManager : public TavrelDevObj {
 public:
  static constexpr int32_t kStockCount = 20;
  static constexpr int32_t kChunkVertices = 512;  // vertices per lock of the vertex buffer
  static constexpr int32_t kVertexBytes = 16;     // position float[3], colour A8R8G8B8

  TavrelParticleManager();
  ~TavrelParticleManager() override;
  TavrelParticleManager(const TavrelParticleManager&) = delete;
  TavrelParticleManager& operator=(const TavrelParticleManager&) = delete;

  // Creates the vertex buffer of PoolSize vertices (dynamic, write-only, points, default
  // pool); nothing without a pool. Throws TavrelError 5 "Failed to create particle system
  // vertex buffer".
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // A free generator of the type (1 PointEmit, 2 PointConverge), bound to this manager and
  // linked at the head of the running list; null when none is free or for any other type.
  virtual TavrelParticleGeneratorInstance* GetFreeGenerator(int32_t type);
  // Every record freed, every stock generator reset, the running list emptied.
  virtual void ResetAll();

  // The pool of n records (n rounded up to a multiple of 512; below 1 no pool), all free.
  // Replaces an earlier pool (call it before InitDev). Throws TavrelError 3 when it cannot be
  // allocated.
  void CreatePool(int32_t n);
  // Takes the lowest run of n free records and answers its first index; -1 when there is none.
  int32_t AllocateBlock(int32_t n);
  // Gives n records from `first` back (nothing for -1).
  void FreeBlock(int32_t first, int32_t n);
  // Records that belong to a block.
  int32_t CountActiveParticles() const;

  // One step of every running generator: finished ones are stopped and unlinked, the others
  // emit, move, age and sort their particles.
  void Update(float dt);
  // Draws every running generator; `frustum`: six planes with outward normals, or null.
  void Draw(const TavrelPlane2* frustum);

  // The first running generator of the type (from the head), remembered for FindNextGenerator;
  // null when there is none.
  TavrelParticleGeneratorInstance* FindGenerator(int32_t type);
  // The next running generator of the type after the one last found; null when there is
  // none (the one last found is kept) or nothing was found.
  TavrelParticleGeneratorInstance* FindNextGenerator(int32_t type);

  TavrelParticleGenerator_PointEmit PointEmitGenerators[kStockCount];
  TavrelParticleGenerator_PointConverge PointConvergeGenerators[kStockCount];
  TavrelParticleGeneratorInstance* LastFound = nullptr;
  int32_t DrawCursor = -kChunkVertices;  // first vertex of the current chunk
  int32_t PoolSize = 0;
  platform::VertexBuffer* VertexBuffer = nullptr;  // PoolSize vertices
  TavrelParticle* Pool = nullptr;                  // owned, PoolSize records
  TavrelParticleGeneratorInstance* Running = nullptr;

 protected:
  // For derived managers: hands `g` out when it is free (finished and not on the running
  // list): bound to this manager, linked at the head. Answers it, or null when it is busy.
  TavrelParticleGeneratorInstance* TakeIfFree(TavrelParticleGeneratorInstance* g);

 private:
  void WipePool();
  // Maps the next 512-vertex chunk of the vertex buffer (discarding at its start).
  void OpenChunk();
  // Unlocks the chunk and draws its `count` points.
  void FlushChunk(int32_t count);
  void DrawGenerator(TavrelParticleGeneratorInstance* g);

  uint8_t* chunk_ = nullptr;  // the mapped chunk while a generator draws; null when the lock failed
};
