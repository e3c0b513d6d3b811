// The gunner: its record, the crosshair and the turret's aim, the shot it fires and its drawing.
#include "objects/ZRGunner.h"

#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "objects/ZRKindRecord.h"
#include "objects/particles/ZRParticleManager.h"
#include "platform/random.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"

namespace {

// The last mesh of the list named by the mesh of template `t`; null when the template is not
// in the table, names no mesh or its mesh is not loaded.
TavrelMesh* TemplateMesh(int32_t t) {
  const ZRObjectTemplate* entry = FindObjectTemplate(t);
  if (!entry || entry->Mesh[0] == '\0') return nullptr;
  return FindLastMeshNamed(entry->Mesh);
}

}  // namespace

ZRGunner::ZRGunner() {
  Kind = kKindGunner;
  Alpha = 1.0f;
  FadeState = kFadeShown;
  ActionState = 1;
  ShotCooldown = 5.0f * static_cast<float>(platform::Rand()) / 32767.0f;
}

ZRGunner::~ZRGunner() = default;

void ZRGunner::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::InitUnrotated(*this);
}

void ZRGunner::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
}

void ZRGunner::Reset() {
  ZRObject::Reset();
  Crosshair = Body.Position;
  CrosshairVelocity = Vec3();
}

void ZRGunner::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  // The breakable's Init takes the template, the start pose, radius, mass and health.
  ZRObjectTriShatter::Init(template_index, px, py, pz, rx, ry, rz);
  if (TavrelMesh* mesh = FindLastMeshNamed(Template->Mesh)) Mesh = mesh;
  TurretMesh = TemplateMesh(kTurretTemplate);
  CrosshairMesh = TemplateMesh(kCrosshairTemplate);
  if (Mesh) Animation.Bind(&Mesh->Model);
  if (TurretMesh) TurretAnimation.Bind(&TurretMesh->Model);
  Body.Fixed = Template->Fixed ? 1 : 0;
}

void ZRGunner::AimTurret() {
  TurretTransform.Reset();
  TurretTransform.SetRotationMode(1);
  TurretTransform.Position = Transform.Position - Vec3(0.0f, 0.0f, kTurretDrop);
  const float d = Distance(Body.Position, Crosshair);
  TurretTransform.LookAtFromHere(Vec3(Crosshair.x, Crosshair.y, Crosshair.z - d));
  AimDirection = TurretTransform.Look;
  TurretTransform.Rotate(180.0f, 0.0f, 0.0f);
}

void ZRGunner::Update(float dt) {
  ZRObjectTriShatter::Update(dt);
  ShotCooldown -= dt;
  if (!ShotInFlight) Crosshair += CrosshairVelocity * dt;
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  Body.Velocity = Transform.Velocity;
  Transform.Position = Body.Position;
  AimTurret();
  Animation.Advance(dt);
  TurretAnimation.Advance(dt);
}

ZRPG_GunnerShot* ZRGunner::FireShot(ZRParticleManager& particles, ZRLight*& lights) {
  ShotCooldown = 3.0f + static_cast<float>(platform::Rand()) * 5.0f / 32767.0f;
  ZRPG_GunnerShot* shot = particles.GetFree<ZRPG_GunnerShot>();
  if (!shot) return nullptr;
  shot->Configure(kShotTextures, this);
  // Without a block of particles the shot never flies, so it never lands to give the
  // crosshair back: the gunner is not told it fired.
  if (shot->Start() != 0) return nullptr;
  ShotInFlight = 1;
  if (!shot->ShotLight) {
    auto* light = new ZRLight;
    light->Next = lights;
    lights = light;
    shot->ShotLight = light;
  }
  ZRLight& light = *shot->ShotLight;
  light.FadeState = kFadeShown;
  const float green[4] = {0.0f, 1.0f, 0.1f, 0.9f};
  for (int i = 0; i < 4; ++i) light.Color[i] = green[i];
  light.Intensity = 100.0f;
  light.Timer = 100.0f;
  light.Reserved1 = 0.0f;
  return shot;
}

void ZRGunner::Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) {
  if (Alpha > 0.0f && BreakState == 0 && CanShoot == 1 && CrosshairMesh) {
    TavrelTransform marker;
    marker.Position = Vec3(Crosshair.x, Crosshair.y, Crosshair.z - 1.0f);
    TavrelMeshDrawParams p;
    p.Eye = camera;
    DrawIn(CrosshairMesh, &marker, p);
  }

  // The body keeps the draw record's own environment light and does not pulse.
  TavrelMeshDrawParams params;
  if (!BeginDraw(camera, frustum, lights, false, params)) return;
  if (!(Alpha > 0.0f)) return;
  params.Alpha = Alpha;
  params.Glow = Glow;
  params.Animation = &Animation;
  DrawBreakForm(params, kShatterDuration, false);
  if (BreakState != 0) return;

  AimTurret();
  TurretAnimation.StopAll();
  TurretAnimation.Advance(1.0f);
  params.Alpha = 1.0f;
  params.Glow = 1.0f;
  params.Animation = &TurretAnimation;
  DrawIn(TurretMesh, &TurretTransform, params);
}
