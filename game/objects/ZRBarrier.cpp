// The barrier: its record, its set-up and its motion.
#include "objects/ZRBarrier.h"

#include "objects/ZRFlamer.h"
#include "objects/ZRKindRecord.h"

bool ZRBarrier::StartsDown(int32_t t) {
  return t == 53 || t == 92 || t == 98 || t == 99 || (t >= 119 && t <= 122);
}

ZRBarrier::ZRBarrier() {
  Kind = kKindBarrier;
  FadeState = kFadeShown;
  ActionState = kUp;
}

ZRBarrier::~ZRBarrier() = default;

void ZRBarrier::Read(TavrelBinaryReader& file, int32_t version) {
  // The reads must keep the order in which Write puts the fields out. Initialising comes last
  // because it works from the template, position and rotation just read.
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::ReadPath(*this, file, version, kPathNameVersion);
  zr_kind_record::InitAtStart(*this);
}

void ZRBarrier::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  zr_kind_record::WritePath(*this, file, version, kPathNameVersion);
}

void ZRBarrier::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  InitAtStartPosition(*this, template_index, Vec3(px, py, pz));
  StartRotation = Vec3(rx, ry, rz);
  Transform.RotateAngles(StartRotation);
  // This only ever lowers: a new barrier is up from its constructor, but one already down stays
  // down when initialised again with a template outside StartsDown.
  if (StartsDown(template_index)) ActionState = kDown;
}

void ZRBarrier::Update(float dt) {
  Timer -= dt;
  // The velocity is limited and steered in Transform, then copied back to the body before the
  // position step. FollowPath runs after the limit, so what it leaves in Transform.Velocity is
  // what moves the barrier this frame.
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  WaitTimer -= dt;
  FollowPath();
  Body.Velocity = Transform.Velocity;
  Body.Position += Body.Velocity * dt;
  Transform.RotateAngles(Body.Spin * dt);
  Animation.Advance(dt);
}
