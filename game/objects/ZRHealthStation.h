// The health station: catches the avatar and restores its health.
#pragma once

#include "room/ZRObject.h"

class ZRHealthStation : public ZRObject {
 public:
  // Kind 40, shown, ready (action state 4).
  ZRHealthStation();
  ~ZRHealthStation() override;

  // The gunner's record: Name, TemplateIndex, StartPosition, FadeState and, from 1001,
  // StartRotation. After reading, the station is initialised unrotated.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
};
