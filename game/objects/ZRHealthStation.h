// The health station: catches the avatar and restores its health. Its catch, heal and release
// are template 12's behaviour; the class moves it and fades it in. It uses the object's contact
// rules and draws as a plain object.
#pragma once

#include "room/ZRObject.h"

class ZRHealthStation : public ZRObject {
 public:
  // The station's speed limit.
  static constexpr float kMaxSpeed = 50.0f;
  // The action state of a station that is ready to catch the avatar.
  static constexpr int32_t kReady = 4;

  // Kind 40, shown, ready (action state 4).
  ZRHealthStation();
  ~ZRHealthStation() override;

  // The gunner's record: Name, TemplateIndex, StartPosition, FadeState and, from 1001,
  // StartRotation. After reading, the station is initialised at its start position, unturned;
  // the stored rotation is kept (and written back) and the room's start turns it by it.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // Takes the template and the start position; the rotation arguments are ignored, so the
  // start rotation stays as it was.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // While fading in it only fades (and is ready once shown); hidden, it only stays invisible;
  // otherwise it moves at most 50 units a second and animates.
  void Update(float dt) override;
};
