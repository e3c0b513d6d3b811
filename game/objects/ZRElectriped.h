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

  // The base reset (which puts the head into its wander state, 100); then the flame and smoke
  // generators are forgotten (the room start attaches new ones), every segment gets 5 hit
  // points, and the sensors are taken from the start pose.
  void Reset() override;
  // An electriped has no contact response of its own: the blade is what hurts it.
  void OnCollide(ZRObject* other, TavrelCommandLine* queue) override;
  // The head's own motion, in place of the base's: the timer, the speed held to 40, the move,
  // the glow of head and body from its health, the joints relaxing, the sensors refreshed.
  void Update(float dt) override;

  // Builds the twenty segments straight behind the head along its Up axis and links each at
  // the head of `objects` (the room's object list, which owns them): segment 0 at the sum of
  // the two radii behind the head, each further one 2 x (segment radius + 0.025) further
  // back. The tail ends up first in the list, and all segments ahead of the head.
  void CreateSegments(ZRObject*& objects);

  // Turns the head about its Look axis toward `target`: 4 x (1 - c) degrees, c the cosine
  // (at least 0) between Up and the direction to the target, to the left (positive) when the
  // target lies left of Right, held within +-max_turn. The first ten joints bend the other
  // way by an eighth of the turn, each kept within +-20 degrees.
  void SteerTowards(const Vec3& target, float max_turn);
  // On which side of the front of the body (the first fourteen segments) a point lies: 1 right
  // of all of them, -1 left of all, 0 mixed, 8.12 units or more (a squared 66) from any of
  // them, or when the front of the body is not all there.
  int32_t ClassifyPoint(const Vec3& p) const;
  // The sensors from the current pose: 1.5 units ahead of the head and to either side, in the
  // room's plane at the head's height.
  void RefreshSensors();

  static constexpr int32_t kJointLimit = 20;       // degrees either way
  static constexpr int32_t kSteeredJoints = 10;    // the joints a turn of the head bends
  static constexpr int32_t kClassifiedSegments = 14;
  static constexpr float kClassifyRangeSq = 66.0f;
  static constexpr float kMaxSpeed = 40.0f;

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
