// A glowing ball that a launcher breeds and throws at the avatar; it animates by swapping
// between four meshes.
#pragma once

#include <cstdint>

#include "room/ZRObject.h"

class ZRDoomBall : public ZRObject {
 public:
  // Versions that add fields to the record (PathOffset follows from 1021 as in the plain
  // object record).
  static constexpr int32_t kFixedVersion = 1015;     // the body's fixed flag
  static constexpr int32_t kPathNameVersion = 1020;  // PathName

  // Kind 20, shown, action state 3.
  ZRDoomBall();
  ~ZRDoomBall() override;

  // Name, TemplateIndex, StartPosition, FadeState; StartRotation from 1001; the fixed flag
  // from 1015; PathName from 1020; PathOffset from 1021. After reading, the ball is
  // initialised unrotated.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;

  TavrelMesh* Frames[4] = {};  // "DB0.tvm" to "DB3.tvm"; not owned
  int32_t FrameIndex = 0;      // which frame is drawn
};
