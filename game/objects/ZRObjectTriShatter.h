// A room object that breaks in two steps: whole, shattering (its shards fly apart while the
// broken remainder stays) and broken (the remainder flies apart and the object counts as
// destroyed). The base of the gunner and of the sticky. Stored as the plain object record.
#pragma once

#include <cstdint>

#include "math/TavrelTransform.h"
#include "room/ZRObject.h"

class TavrelMesh;

class ZRObjectTriShatter : public ZRObject {
 public:
  // Kind 7; both shatter seeds drawn from the random generator (shards first).
  ZRObjectTriShatter();
  ~ZRObjectTriShatter() override;

  // One step further to pieces: whole to shattering, shattering to broken. Callers that want
  // the object broken at once call it twice.
  virtual void Shatter();

  int32_t BreakState = 0;  // 0 whole, 1 shattering, 2 broken
  TavrelMesh* WholeMesh = nullptr;   // the template's mesh; not owned
  TavrelMesh* ShardsMesh = nullptr;  // "<base>_Shards.tvm"; not owned
  TavrelMesh* BrokenMesh = nullptr;  // "<base>_Broke.tvm"; not owned
  TavrelMesh* TongueMesh = nullptr;  // "Fdr_Encapsulator_Tounge.tvm", template 48 only
  float ShardsTime = 0.0f;  // seconds since the first break step
  float BrokenTime = 0.0f;  // seconds since the second break step
  int32_t ShardsSeed = 0;
  int32_t BrokenSeed = 0;
  TavrelTransform ShatterTransform;  // frame the flying pieces are drawn from
};
