// The electriped's data and the building of its body.
#include "objects/ZRElectriped.h"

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
