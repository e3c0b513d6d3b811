// The electriped's data, the building of its body, its motion and the two geometric
// questions its behaviour asks: which way to turn, and which side of the body a point is on.
#include "objects/ZRElectriped.h"

#include <algorithm>

#include "room/ZRObjectTemplate.h"

ZRElectriped::ZRElectriped() {
  Kind = kKindElectriped;
  Alpha = 1.0f;
  Glow = 1.0f;
  Timer = 0.0f;
  FadeState = kFadeShown;
  ActionState = 0;
  Transform.SetRotationMode(1);
  for (int32_t i = 0; i < kSegmentCount; ++i) SegmentStiffness[i] = 1000.0f - 12.0f * static_cast<float>(i);
}

ZRElectriped::~ZRElectriped() = default;

void ZRElectriped::CreateSegments(ZRObject*& objects) {
  const float head_radius = Body.Radius;
  const Vec3 up = Transform.Up;
  for (int32_t i = 0; i < kSegmentCount; ++i) {
    ZRObject* segment = new ZRObject;
    segment->Init(i == kSegmentCount - 1 ? kTailTemplate : kSegmentTemplate, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    const float r = segment->Body.Radius;
    const float f = (r + head_radius) + 2.0f * static_cast<float>(i) * (r + 0.025f);
    segment->Body.Position = Body.Position - up * f;
    segment->StartPosition = segment->Body.Position;
    // Init gave it its template's health; it is shown at full alpha as constructed.
    segment->Next = objects;
    objects = segment;
    Segments[i] = segment;
  }
}

void ZRElectriped::Reset() {
  ZRObject::Reset();
  Effects[0] = Effects[1] = nullptr;
  // The room start resets the segments first (they stand ahead of the head in the list), so
  // the base reset has already taken their health; they live again here.
  for (ZRObject* segment : Segments)
    if (segment) segment->Health = 5.0f;
  // The sensors are read before the first Update refreshes them: from the start pose, not the
  // room's origin (a line to the origin crosses the walls of the room's corner and would fling
  // the head away from it on its first step).
  RefreshSensors();
}

void ZRElectriped::OnCollide(ZRObject* /*other*/, TavrelCommandLine* /*queue*/) {}

void ZRElectriped::Update(float dt) {
  Timer -= dt;
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  Body.Velocity = Transform.Velocity;
  Body.Position += Body.Velocity * dt;

  // The creature dims as it loses health (a template without hit points leaves it as it is).
  if (Template && Template->MaxHP > 0) {
    Glow = Health / static_cast<float>(Template->MaxHP);
    for (ZRObject* segment : Segments)
      if (segment) segment->Glow = Glow;
  }
  const float relax = 1.0f - 0.9f * dt;
  for (float& angle : JointAngle) angle *= relax;
  RefreshSensors();
}

void ZRElectriped::RefreshSensors() {
  const Vec3& p = Body.Position;
  const Vec3 up(Transform.Up.x, Transform.Up.y, 0.0f);
  const Vec3 right(Transform.Right.x, Transform.Right.y, 0.0f);
  SensorLeft = p + (up - right) * 1.5f;
  SensorRight = p + (up + right) * 1.5f;
  SensorFront = p + up * 1.5f;
}

void ZRElectriped::SteerTowards(const Vec3& target, float max_turn) {
  const Vec3 d = target - Body.Position;
  const float side = Dot(d, Transform.Right);
  const float c = std::max(Dot(Normalize(d), Transform.Up), 0.0f);
  float turn = 4.0f * (1.0f - c);
  if (!(side < 0.0f)) turn = -turn;
  turn = std::clamp(turn, -max_turn, max_turn);
  Transform.Rotate(0.0f, 0.0f, turn);
  const float limit = static_cast<float>(kJointLimit);
  for (int32_t i = 0; i < kSteeredJoints; ++i)
    JointAngle[i] = std::clamp(JointAngle[i] - turn / 8.0f, -limit, limit);
}

int32_t ZRElectriped::ClassifyPoint(const Vec3& p) const {
  int32_t right = 0;
  bool near = true;  // within range of every one of them (a point that is not a number is not)
  for (int32_t i = 0; i < kClassifiedSegments; ++i) {
    const ZRObject* segment = Segments[i];
    if (!segment) return 0;
    const Vec3 e = p - segment->Body.Position;
    if (Dot(e, segment->Transform.Right) >= 0.0f) ++right;
    if (!(LengthSq(e) < kClassifyRangeSq)) near = false;
  }
  if (!near) return 0;
  if (right == kClassifiedSegments) return 1;
  if (right == 0) return -1;
  return 0;
}
