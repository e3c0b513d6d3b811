// The sticky: its record, catching the avatar, its motion and its drawing.
#include "objects/ZRSticky.h"

#include <cmath>

#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "objects/ZRKindRecord.h"
#include "room/ZRAvatar.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoomSounds.h"

// Implements a creature that hooks on to an avatar and draws a connector to it. OnCollide stores
// the avatar in Links[0], and Render reads that link to stretch the connector between the two.
// Init finds the meshes that Render needs; Read reaches it directly after a short record. Shatter
// is overridden as empty, so calling it leaves the inherited break state alone.
ZRSticky::ZRSticky() {
  Kind = kKindSticky;
  Alpha = 1.0f;
  Glow = 1.0f;
  FadeState = kFadeShown;
  ActionState = 1;
}

ZRSticky::~ZRSticky() = default;

void ZRSticky::Read(TavrelBinaryReader& file, int32_t version) {
  if (version >= kFullRecordVersion) {
    ZRObject::Read(file, version);
    return;
  }
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::InitUnrotated(*this);
}

void ZRSticky::Write(TavrelBinaryWriter& file, int32_t version) {
  if (version >= kFullRecordVersion) {
    ZRObject::Write(file, version);
    return;
  }
  zr_kind_record::WritePlacement(*this, file, version);
}

void ZRSticky::OnCollide(ZRObject* other, TavrelCommandLine* queue) {
  ZRObject::OnCollide(other, queue);
  if (!other || other->TemplateIndex != 0 || other == Links[0]) return;
  const auto* avatar = dynamic_cast<const ZRAvatar*>(other);
  // The limit is checked where the object really is a ZRAvatar. The count is only compared here;
  // catching does not raise it.
  if (avatar && avatar->StickyCount >= kMaxPerAvatar) return;
  // An existing link is not replaced, so touching a second avatar changes nothing.
  if (Links[0]) return;
  Links[0] = other;
  PlayListedSound(kCatchSound, 255, &LoopSound);
}

void ZRSticky::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  // The breakable's Init takes the template, the start pose, the body's values and the health;
  // the sticky then takes the last of the meshes of each name.
  ZRObjectTriShatter::Init(template_index, px, py, pz, rx, ry, rz);
  // If no mesh has that name, the breakable's choice stays in Mesh. WholeMesh, which Render draws,
  // is not changed by this.
  if (TavrelMesh* mesh = FindLastMeshNamed(Template->Mesh)) Mesh = mesh;
  ConnectorMesh = FindLastMeshNamed(kConnectorMesh);
  GooberMesh = FindLastMeshNamed(kGooberMesh);
  // Bound only once Mesh is final, so the animation refers to the model of the mesh chosen above.
  if (Mesh) Animation.Bind(&Mesh->Model);
}

void ZRSticky::Update(float dt) {
  ZRObjectTriShatter::Update(dt);
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  Body.Velocity = Transform.Velocity;
  Transform.Position = Body.Position;
  Animation.Advance(dt);
}

float ZRSticky::ConnectorWidth(float m, float s) {
  const float span = kConnectorReach - s;
  if (span == 0.0f) return 1.0f;
  // Slope of the line through width 1.0 at m = s and 0.25 at m = 15. For s = 3 the span is 12 and
  // h is -0.0625, giving 1.0 at m = 3, 0.625 at m = 9 and 0.25 at m = 15.
  const float h = -0.75f / span;
  return h * m + (0.25f - kConnectorReach * h);
}

void ZRSticky::Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) {
  TavrelMeshDrawParams params;
  if (!BeginDraw(camera, frustum, lights, true, params)) return;
  // The negated comparison also stops a NaN alpha. BeginDraw has already updated the Transform by
  // then.
  if (!(Alpha > 0.0f)) return;
  params.Alpha = Alpha;
  params.Glow = Glow;
  params.Animation = &Animation;
  DrawIn(GooberMesh, &Transform, params);
  DrawIn(WholeMesh, &Transform, params);

  ZRObject* held = Links[0];
  if (!(Health > 0.0f) || !held || !ConnectorMesh) return;
  const Vec3 from = Transform.Position;
  const Vec3 to = held->Transform.Position;
  const float m = Distance(from, to);
  TavrelTransform connector;
  // Stretching and turning a copy leaves the sticky's own frame as it was.
  connector.CopyFrom(Transform);
  // The distance itself is the y scale, and AimUp then points that axis at the held object.
  connector.SetScale(ConnectorWidth(m, held->Body.Radius + Body.Radius), m, 1.0f);
  connector.AimUp(from, to);
  // The animation is bound to the sticky's mesh, so the connector is drawn without one.
  params.Animation = nullptr;
  DrawIn(ConnectorMesh, &connector, params);
}

void ZRSticky::Shatter() {}
