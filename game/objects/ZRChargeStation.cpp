// The charge station: its record, its motion and fades, and its drawing with the prongs'
// positions.
#include "objects/ZRChargeStation.h"

#include <cstdio>
#include <cstring>

#include "app/ZRGameResources.h"
#include "framework/TavrelBinaryFile.h"
#include "math/TavrelSphere.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "objects/ZRFlamer.h"
#include "objects/ZRKindRecord.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"

namespace {

// Where the prong ends stand, from the start position, until the first drawing.
const Vec3 kProngEndOffsets[ZRChargeStation::kProngCount] = {
    {5.0f, 5.0f, -4.0f}, {-5.0f, 5.0f, -4.0f}, {-5.0f, -5.0f, -4.0f}, {5.0f, -5.0f, -4.0f}};

Vec3 LocatorPosition(const TavrelLocator& l) { return {l.Position[0], l.Position[1], l.Position[2]}; }

}  // namespace

int32_t ZRChargeStation::ColorForTemplate(int32_t template_index, int32_t current) {
  // These four templates override a stored colour: a record with template 11 and colour 4 ends up
  // with colour 1.
  switch (template_index) {
    case 11: return 1;
    case 59: return 3;
    case 60: return 2;
    case 83: return 4;
    default: return current;
  }
}

ZRChargeStation::ZRChargeStation() {
  Kind = kKindChargeStation;
  Timer = 0.0f;
  FadeState = kFadeHidden;
  ActionState = kReady;
  for (Vec3& joint : ProngJoints) joint = Vec3(kUnplaced, kUnplaced, kUnplaced);
}

ZRChargeStation::~ZRChargeStation() = default;

void ZRChargeStation::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadHead(*this, file);
  // The colour sits between the head and the rotation in the record, and Write must keep it there.
  // It is read before the station is initialised, since Init keeps this value for templates that
  // force no colour.
  ColorBits = file.ReadInt32();
  zr_kind_record::ReadRotation(*this, file, version);
  // Init keeps the rotation it is given without turning the frame; the stored rotation so
  // survives a load and a save.
  zr_kind_record::InitAtStart(*this);
}

void ZRChargeStation::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WriteHead(*this, file);
  file.WriteInt32(ColorBits);
  zr_kind_record::WriteRotation(*this, file, version);
}

void ZRChargeStation::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  InitAtStartPosition(*this, template_index, Vec3(px, py, pz));
  StartRotation = Vec3(rx, ry, rz);
  ColorBits = ColorForTemplate(template_index, ColorBits);
  // The offsets are added unscaled and unrotated: a start position of (10, 20, 0) puts the first
  // prong end at (15, 25, -4).
  for (int32_t i = 0; i < kProngCount; ++i) ProngEnds[i] = StartPosition + kProngEndOffsets[i];
}

void ZRChargeStation::Update(float dt) {
  Timer -= dt;
  // The fade works from the Timer, so it follows the countdown above. kReady is the action state a
  // station takes once it has faded in.
  StepFade(true, kReady, kKeepActionState);
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  Body.Velocity = Transform.Velocity;
  Body.Position += Body.Velocity * dt;
  Animation.Advance(dt);
}

void ZRChargeStation::DrawAt(TavrelTransform* camera, const TavrelPlane2* frustum, const Vec3& at, ZRLight** lights,
                             bool report_prongs) {
  // Leaving here or at the view test below skips the locator copy, so ProngEnds and ProngJoints
  // keep the positions of the last drawing.
  if (!Mesh || !Template) return;
  const float s = Template->ScaleXYZ;
  TavrelSphere bounds;
  bounds.Center = at;
  // The mesh radius is unscaled, so it takes the factor the transform gets below: radius 4 at
  // scale 1.5 tests a sphere of 6. A null frustum skips the test.
  bounds.Radius = Mesh->GetRadius() * s;
  if (frustum && !bounds.InFrustum(frustum)) return;

  Transform.SetScale(s, s, s);
  // The frame's position is set only for drawing, and differs between game and editor;
  // Body.Position remains the station's real place.
  Transform.Position = at;
  TavrelMeshDrawParams params;
  params.Mode = kMeshModeLit;
  // Sorting can change which light heads the list, so the new head is written back through the
  // caller's pointer. The editor passes null and so draws without room lights.
  if (lights) {
    *lights = SortLightsByInfluence(at.x, at.y, at.z, *lights);
    TakeShownLights(*lights, params.Lights);
  }
  if (const ZRGameResources* res = GetZRGameResources()) {
    std::memcpy(params.EnvLightColor, res->EnvLightColor, sizeof params.EnvLightColor);
    std::memcpy(params.EnvLightDir, res->EnvLightDirection, sizeof params.EnvLightDir);
  }
  params.Alpha = Alpha;
  params.Animation = &Animation;
  params.Eye = camera;
  params.Transform = &Transform;
  if (report_prongs) {
    // Slots 0 to 3 hold the prong ends and slots 4 to 15 the joints, three to a prong. With p = 1
    // and j = 2 the slot is 4 + 3 + 2 = 9 and the name "Bone_CS_Prong2_3". The bone numbers count
    // from 1, the slots from 0.
    for (int32_t p = 0; p < kProngCount; ++p) {
      std::snprintf(Locators[p].Name, sizeof Locators[p].Name, "Bone_CS_Prong%d_End", p + 1);
      for (int32_t j = 0; j < kJointsPerProng; ++j) {
        TavrelLocator& l = Locators[kProngCount + p * kJointsPerProng + j];
        std::snprintf(l.Name, sizeof l.Name, "Bone_CS_Prong%d_%d", p + 1, j + 1);
      }
    }
    for (int32_t i = 0; i < kLocatorCount; ++i) params.Locators[i] = &Locators[i];
  }
  Mesh->Draw(params);
  // The positions are valid only after Draw has filled the locators, so the copy has to follow it.
  // Locator 9 lands in ProngJoints[5].
  if (report_prongs) {
    for (int32_t i = 0; i < kProngCount; ++i) ProngEnds[i] = LocatorPosition(Locators[i]);
    for (int32_t i = 0; i < kJointCount; ++i) ProngJoints[i] = LocatorPosition(Locators[kProngCount + i]);
  }
}

void ZRChargeStation::Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) {
  if (Health <= 0.0f || FadeState == kFadeHidden) return;
  DrawAt(camera, frustum, Body.Position, lights, true);
}

void ZRChargeStation::RenderInEditor(TavrelTransform* camera, const TavrelPlane2* frustum) {
  // This writes the object's own Alpha, which DrawAt passes on to the mesh.
  Alpha = FadeState == kFadeHidden ? 0.33f : 1.0f;
  if (Health <= 0.0f) return;
  DrawAt(camera, frustum, StartPosition, nullptr, false);
}
