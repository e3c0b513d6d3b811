// The charge station: a ring of four animated prongs that catches the avatar, charges it with
// its colour and throws it out again. ColorBits holds its colour index 1 to 4, given by the
// template.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "mesh/TavrelLocator.h"
#include "room/ZRObject.h"

class ZRChargeStation : public ZRObject {
 public:
  static constexpr int32_t kProngCount = 4;
  static constexpr int32_t kJointsPerProng = 3;
  static constexpr int32_t kJointCount = kProngCount * kJointsPerProng;
  static constexpr int32_t kLocatorCount = kProngCount + kJointCount;
  // Where the joints sit until the first drawing places them: far outside any room.
  static constexpr float kUnplaced = -99999.0f;

  // The colour index a template forces (11 -> 1, 59 -> 3, 60 -> 2, 83 -> 4); `current` for
  // any other template.
  static int32_t ColorForTemplate(int32_t template_index, int32_t current);

  // Kind 2, hidden, ready (action state 4), every joint unplaced.
  ZRChargeStation();
  ~ZRChargeStation() override;

  // Name, TemplateIndex, StartPosition, FadeState, ColorBits, and from 1001 StartRotation.
  // After reading, the station is initialised unrotated and takes its template's colour.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;

  Vec3 ProngEnds[kProngCount];     // world positions of "Bone_CS_Prong1_End" ... "4_End"
  Vec3 ProngJoints[kJointCount];   // "Bone_CS_Prong%d_%d", prong-major
  TavrelLocator Locators[kLocatorCount];  // the drawing's bone queries, created empty
};
