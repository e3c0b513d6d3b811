// The doom-ball launcher: its record and its motion.
#include "objects/ZRDoomBL.h"

#include "framework/TavrelBinaryFile.h"
#include "mesh/TavrelMesh.h"
#include "objects/ZRKindRecord.h"
#include "room/ZRObjectTemplate.h"

ZRDoomBL::ZRDoomBL() {
  Kind = kKindDoomBL;
  FadeState = kFadeShown;
  ActionState = 3;
}

ZRDoomBL::~ZRDoomBL() = default;

void ZRDoomBL::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  // The flag is read before initialising, and Init can set it but not clear it, so a stored 1
  // survives a template that is not fixed.
  if (version >= kFixedVersion) Body.Fixed = file.ReadInt32();
  zr_kind_record::InitUnrotated(*this);
}

void ZRDoomBL::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  if (version >= kFixedVersion) file.WriteInt32(Body.Fixed);
}

void ZRDoomBL::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  zr_kind_record::TakeTemplate(*this, template_index, Vec3(px, py, pz));
  StartRotation = Vec3(rx, ry, rz);
  // When no mesh of that name is found, the launcher keeps the Mesh it had, and the animation is
  // bound to that one if there is one.
  if (TavrelMesh* mesh = FindMesh(Template->Mesh)) Mesh = mesh;
  if (Mesh) Animation.Bind(&Mesh->Model);
  if (Template->Fixed) Body.Fixed = 1;
}

void ZRDoomBL::Update(float dt) {
  Timer -= dt;
  if (FadeState == kFadeIn) {
    if (Timer >= 0.0f) {
      // The alpha rises as the last second of the Timer runs out: 0.25 s left gives 0.75.
      Alpha = 1.0f - Timer;
    } else {
      ActionState = kFireState;
      FadeState = kFadeShown;
      Alpha = 1.0f;
    }
    // No motion happens while fading, nor in the frame that ends the fade; the launcher moves from
    // the next Update on.
    return;
  }
  // The Timer has already been counted down above, so it keeps running while the launcher is
  // hidden.
  if (FadeState == kFadeHidden) {
    Alpha = 0.0f;
    return;
  }
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  Body.Velocity = Transform.Velocity;
  Body.Position += Body.Velocity * dt;
  Transform.RotateAngles(Body.Spin * dt);
  Animation.Advance(dt);
}
