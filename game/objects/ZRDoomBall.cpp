// The doom ball: its record, its frames, its motion and its drawing.
#include "objects/ZRDoomBall.h"

#include <cstring>

#include "app/ZRGameResources.h"
#include "framework/TavrelBinaryFile.h"
#include "math/TavrelSphere.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "objects/ZRKindRecord.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"

// The order is the display order, since FrameIndex selects from Frames by the same index. The
// first entry also supplies the animation's model and the size for the view test.
const char* const ZRDoomBall::kFrameMeshes[kFrameCount] = {"DB0.tvm", "DB1.tvm", "DB2.tvm", "DB3.tvm"};

ZRDoomBall::ZRDoomBall() {
  Kind = kKindDoomBall;
  FadeState = kFadeShown;
  ActionState = 3;
}

ZRDoomBall::~ZRDoomBall() = default;

void ZRDoomBall::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  // The fixed flag stands between the placement and the path in the record; Write must keep the
  // same order and version limits.
  if (version >= kFixedVersion) Body.Fixed = file.ReadInt32();
  zr_kind_record::ReadPath(*this, file, version, kPathNameVersion);
  zr_kind_record::InitUnrotated(*this);
}

void ZRDoomBall::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  if (version >= kFixedVersion) file.WriteInt32(Body.Fixed);
  zr_kind_record::WritePath(*this, file, version, kPathNameVersion);
}

void ZRDoomBall::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  zr_kind_record::TakeTemplate(*this, template_index, Vec3(px, py, pz));
  StartRotation = Vec3(rx, ry, rz);
  ColorBits = 2;
  // An entry can end up null when its mesh is not loaded; Render checks for that, so the other
  // frames still show.
  for (int i = 0; i < kFrameCount; ++i) Frames[i] = FindLastMeshNamed(kFrameMeshes[i]);
  if (Frames[0]) Animation.Bind(&Frames[0]->Model);
  // This only sets the flag; a value of 1 read from the record stays even when the template is not
  // fixed.
  if (Template->Fixed) Body.Fixed = 1;
}

void ZRDoomBall::Update(float dt) {
  StepFlag = 0;
  Timer -= dt;
  // Four frames in a cycle of 0.1 s; exactly 0.075 keeps the frame it had.
  if (Timer > 0.075f) FrameIndex = 0;
  // The tests run from high to low and the last one that holds wins: a Timer of 0.03 passes this
  // test and the next, giving frame 2, and 0.01 passes all three, giving frame 3.
  if (Timer < 0.075f) FrameIndex = 1;
  if (Timer < 0.05f) FrameIndex = 2;
  if (Timer < 0.025f) FrameIndex = 3;
  // This comes after the frame choice, so the frame that runs below 0 still shows index 3. The
  // overshoot is dropped: -0.01 becomes 0.1, not 0.09.
  if (Timer < 0.0f) Timer = kFrameCycle;
  // The fade runs on the same timer, which never gets below 0 here: a fading ball flickers
  // and its fade never ends.
  StepFade(true);

  // The speed limit applies before FollowPath, and the result goes back to the body only
  // afterwards, so the path has the last word on this frame's velocity.
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  WaitTimer -= dt;
  FollowPath();
  Body.Velocity = Transform.Velocity;
  Body.Position += Body.Velocity * dt;
  Transform.RotateAngles(Body.Spin * dt);

  // The light is placed after the position step, so it sits where the ball is now and not one
  // frame behind.
  if (AttachedLight) {
    AttachedLight->Position[0] = Body.Position.x;
    AttachedLight->Position[1] = Body.Position.y;
    AttachedLight->Position[2] = Body.Position.z;
  }
  Animation.Advance(dt);
}

void ZRDoomBall::Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** /*lights*/) {
  // FrameIndex is a public field, so its range is checked before it indexes Frames.
  if (!Template || FrameIndex < 0 || FrameIndex >= kFrameCount) return;
  TavrelMesh* frame = Frames[FrameIndex];
  // The view test takes the first frame's size; without it, the drawn frame's.
  const TavrelMesh* sized = Frames[0] ? Frames[0] : frame;
  // Once this passes, sized cannot be null either, because it falls back to the drawn frame.
  if (!frame) return;
  const float s = Template->ScaleXYZ;
  TavrelSphere bounds;
  bounds.Center = Body.Position;
  bounds.Radius = sized->GetRadius() * s;
  if (frustum && !bounds.InFrustum(frustum)) return;
  // Written as a negated comparison, the test also refuses a health that is not a number.
  if (!(Health > 0.0f) || FadeState == kFadeHidden) return;

  Transform.SetScale(s, s, s);
  Transform.Position = Body.Position;
  TavrelMeshDrawParams params;
  params.Mode = kMeshModeUnlit;
  if (const ZRGameResources* res = GetZRGameResources()) {
    std::memcpy(params.EnvLightColor, res->EnvLightColor, sizeof params.EnvLightColor);
    std::memcpy(params.EnvLightDir, res->EnvLightDirection, sizeof params.EnvLightDir);
  }
  params.Alpha = Alpha;
  params.Glow = Glow;
  params.Animation = &Animation;
  params.Eye = camera;
  params.Transform = &Transform;
  // Whichever frame is drawn, it gets the animation that Init bound to the first frame's model.
  frame->Draw(params);
}
