// A long electrified creature: a head (template 31) and a chain of twenty body segments,
// plain objects of template 32 with a tail of template 33. Only the head is stored, as the
// plain object record; it rebuilds its segments after it has been read.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "room/ZRObject.h"

class ZRElectriped : public ZRObject {
 public:
  static constexpr int32_t kSegmentCount = 20;
  static constexpr int32_t kHeadTemplate = 31;
  static constexpr int32_t kSegmentTemplate = 32;
  static constexpr int32_t kTailTemplate = 33;

  // Whether an object is a body segment or the tail of an electriped (which room files never
  // hold: the head rebuilds them).
  static bool IsSegment(const ZRObject& object) {
    return object.TemplateIndex == kSegmentTemplate || object.TemplateIndex == kTailTemplate;
  }

  // Kind 3, shown, action state 0, free rotation.
  ZRElectriped();
  ~ZRElectriped() override;

  // Builds the twenty segments straight behind the head along its Up axis and links each at
  // the head of `objects` (the room's object list, which owns them): segment 0 at the sum of
  // the two radii behind the head, each further one 2 x (segment radius + 0.025) further
  // back. The tail ends up first in the list, and all segments ahead of the head.
  void CreateSegments(ZRObject*& objects);

  ZRObject* Segments[kSegmentCount] = {};  // 0 next to the head, 19 the tail; not owned
  float SegmentStiffness[kSegmentCount];   // 1000 - 12 i
  float JointAngle[kSegmentCount] = {};    // degrees, within +-20
  float SpringStiffness = 550.0f;
  float SpringDamping = 0.18f;
  float LinkLength = 1.39f;
  // Written by the behaviour before they are read (the creature starts wandering).
  float StrikeCountdown = 0.0f;
  float ChargeTimer = 0.0f;
  Vec3 Waypoint{};
  Vec3 WanderTarget{};
  Vec3 SensorLeft{};
  Vec3 SensorRight{};
  Vec3 SensorFront{};
  // The flame and smoke generators the room start attaches; the particle manager's.
  TavrelParticleGeneratorInstance* Effects[2] = {nullptr, nullptr};
};
