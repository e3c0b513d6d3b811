// The doom-ball launcher: breeds doom balls and throws them at the avatar.
#pragma once

#include <cstdint>

#include "room/ZRObject.h"

class ZRDoomBall;

class ZRDoomBL : public ZRObject {
 public:
  // Version from which the body's fixed flag is stored.
  static constexpr int32_t kFixedVersion = 1015;

  // Kind 10, no ball loaded, shown, action state 3.
  ZRDoomBL();
  ~ZRDoomBL() override;

  // Name, TemplateIndex, StartPosition, FadeState; StartRotation from 1001; the fixed flag
  // from 1015. After reading, the launcher is initialised unrotated.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;

  ZRDoomBall* LoadedBall = nullptr;  // the ball it carries; on the room's list, not owned
};
