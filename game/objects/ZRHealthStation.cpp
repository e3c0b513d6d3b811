// The health station: its record, its fade-in and its motion.
#include "objects/ZRHealthStation.h"

#include "objects/ZRFlamer.h"
#include "objects/ZRKindRecord.h"

ZRHealthStation::ZRHealthStation() {
  Kind = kKindHealthStation;
  Timer = 0.0f;
  FadeState = kFadeShown;
  ActionState = kReady;
}

ZRHealthStation::~ZRHealthStation() = default;

void ZRHealthStation::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  // Runs last because it works from the template index and start position just read.
  zr_kind_record::InitUnrotated(*this);
}

void ZRHealthStation::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
}

void ZRHealthStation::Init(int32_t template_index, float px, float py, float pz, float /*rx*/, float /*ry*/,
                           float /*rz*/) {
  InitAtStartPosition(*this, template_index, Vec3(px, py, pz));
}

void ZRHealthStation::Update(float dt) {
  Timer -= dt;
  if (FadeState == kFadeIn) {
    // Timer is the fade time left: at 0.25 Alpha is 0.75. It also runs down in the other states,
    // so a fade entered with Timer below zero completes in a single update.
    if (Timer >= 0.0f) {
      Alpha = 1.0f - Timer;
    } else {
      ActionState = kReady;
      FadeState = kFadeShown;
      Alpha = 1.0f;
    }
    // No motion or animation while fading in, even on the step that completes the fade.
    return;
  }
  if (FadeState == kFadeHidden) {
    Alpha = 0.0f;
    return;
  }
  // ClampSpeed acts on the transform's velocity, so the body's goes through it and back before
  // moving the position.
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  Body.Velocity = Transform.Velocity;
  Body.Position += Body.Velocity * dt;
  Animation.Advance(dt);
}
