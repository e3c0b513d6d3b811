// A flame-thrower hazard: it can turn, holds a fire jet, a smoke plume and a flickering
// light, and fires when the avatar comes near or when switched on.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "room/ZRObject.h"

class ZRLight;
class ZRPG_Flamer;
class ZRPG_Smoker;

class ZRFlamer : public ZRObject {
 public:
  // Version from which the record holds Turn (its path fields come at the plain object
  // record's versions).
  static constexpr int32_t kTurnVersion = 1022;

  // Kind 100, shown, automatic (125), turning.
  ZRFlamer();
  ~ZRFlamer() override;

  // Name, TemplateIndex, StartPosition, FadeState; StartRotation from 1001; PathName from
  // 1013; PathOffset from 1021; Turn from 1022. After reading, the flamer is initialised with
  // its template and start position; the rotation is not used.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;

  int32_t Turn = 1;    // 1: rotates about z by its spin (editor check box "Turn")
  int32_t Active = 0;  // 1 while it fires; recomputed every step
  Vec3 AimPoint{};     // the point it watches (the avatar's position)
  ZRLight* Light = nullptr;                 // made at room start; on the room's list
  ZRPG_Flamer* FlameGenerator = nullptr;    // attached at room start; the particle manager's
  ZRPG_Smoker* SmokeGenerator = nullptr;    // attached at room start; the particle manager's
};
