// A movable barrier that the barrier commands raise and lower through its animations.
#pragma once

#include <cstdint>

#include "room/ZRObject.h"

class ZRBarrier : public ZRObject {
 public:
  // Version from which the barrier's record holds its path name (later than the plain
  // object record's); the path offset follows from 1021 as in the plain record.
  static constexpr int32_t kPathNameVersion = 1016;

  // Kind 11, shown, action state 1.
  ZRBarrier();
  ~ZRBarrier() override;

  // Name, TemplateIndex, StartPosition, FadeState; StartRotation from 1001; PathName from
  // 1016; PathOffset from 1021. After reading, the barrier is initialised with its template,
  // start position and the stored start rotation.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
};
