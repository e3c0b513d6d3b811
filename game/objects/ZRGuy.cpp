// The guy: its data and record, its motion and timers, its contacts, its steering, its laser
// and its editor panel.
#include "objects/ZRGuy.h"

#include <algorithm>
#include <cmath>

#include "app/ZRGameResources.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "mesh/TavrelBoneOverride.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "objects/ZRKindRecord.h"
#include "objects/ZRObjectPanel.h"
#include "objects/particles/ZRPGFire.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {

// Templates whose touch kills a guy: the saws and the blade wheel; and the dart.
constexpr int32_t kKillerTemplates[] = {2, 74, 111};
constexpr int32_t kDartTemplate = 3100;
constexpr int32_t kAvatarTemplate = 0;

// The aim wobble's phase, shared by every guy of the program.
struct SharedPhase {
  bool started = false;
  float value = 0.0f;
};
SharedPhase g_phase;

// The last mesh of the engine's list named `name`, ignoring case.
TavrelMesh* LastMeshNamed(const char* name) {
  TavrelMesh* found = nullptr;
  for (TavrelMesh* m = GetMeshList(); m; m = m->Next)
    if (platform::EqualsIgnoreCase(m->Name, name)) found = m;
  return found;
}

// The laser's nodes and the animation frames over which each fades.
struct LaserNode {
  const char* name;
  float from, to;
};
constexpr LaserNode kLaserNodes[4] = {
    {"Bone_ScalingPlane1", 21.0f, 31.0f},
    {"Bone_ScalingPlane2", 6.0f, 17.0f},
    {"StaticPlain", 99999.0f, 99999.0f},
    {"CylinderWall", 99999.0f, 99999.0f},
};
constexpr float kLaserColor[4] = {1.0f, 0.0f, 0.05f, 1.0f};

// Binds the resources' linear-wall alpha texture ("Textures\LinearWall_Alpha.bmp") for the
// laser.
void BindLaserTexture() {
  if (ZRGameResources* res = GetZRGameResources()) res->LinearWallAlphaTexture.Bind();
}

// When `generator` is one of `Generator`'s that follows `guy`, it forgets the guy and stops
// emitting.
template <class Generator>
void LetGo(TavrelParticleGeneratorInstance* generator, const ZRGuy* guy) {
  if (!generator || generator->TypeCode != Generator::kType) return;
  auto* g = static_cast<Generator*>(generator);
  if (g->Source != guy) return;
  g->Source = nullptr;
  g->EmitDone = 1;
}

}  // namespace

ZRGuy::ZRGuy() {
  Kind = kKindGuy;
  Flyer = platform::Rand() % 100 < 50 ? 1 : 0;
  Shooter = platform::Rand() % 100 < 50 ? 1 : 0;
  Shooting = 1;
  Goal = Vec3();
}

ZRGuy::~ZRGuy() {
  // Generators live on in the particle manager's pools; one that still follows this guy must
  // not read it once it is gone.
  LetGo<ZRPG_JetPack>(EffectGenerator, this);
  LetGo<ZRPG_GuyFire>(EffectGenerator, this);
}

void ZRGuy::ResetSharedPhase() { g_phase = SharedPhase(); }

void ZRGuy::AddEditorControls(TavrelDisplayMenu* menu) {
  if (!menu) return;
  zr_object_panel::AddObjectControls(*menu, *this);
  zr_object_panel::AddCheckBox(*menu, "CheckStupid", "Stupid", 540.0f, Stupid != 0);
}

void ZRGuy::Read(TavrelBinaryReader& file, int32_t version) {
  ZRObject::Read(file, version);
  if (version >= kStupidVersion) Stupid = file.ReadInt32();
  zr_kind_record::InitAtStart(*this);
}

void ZRGuy::Write(TavrelBinaryWriter& file, int32_t version) {
  ZRObject::Write(file, version);
  if (version >= kStupidVersion) file.WriteInt32(Stupid);
}

void ZRGuy::OnCollide(ZRObject* other, TavrelCommandLine* /*queue*/) {
  const float speed = Length(Body.Velocity);
  if (InControl) {
    InControl = 0;
    TumbleTimer = 0.05f * speed;
  }
  if (!(other && other->Kind == kKindBarrier)) StepFlag += 1;
  if (StepFlag > 1) {  // a second hit in one step: crushed
    Dead = 1;
    return;
  }
  if (ActionState == kGuyDying && Health > 0.0f) {
    Dead = 3;
    return;
  }
  if (!other) {
    if (speed > kDeadlySpeed && Health > 0.0f) Dead = 1;
    return;
  }
  if (speed > kDeadlySpeed && other->TemplateIndex != kAvatarTemplate) {
    Dead = 1;
    return;
  }
  if (other->TemplateIndex == kDartTemplate) Health -= other->Armed == 1 ? 25.0f : 5.0f;
  if (std::find(std::begin(kKillerTemplates), std::end(kKillerTemplates), other->TemplateIndex) !=
      std::end(kKillerTemplates))
    Dead = 1;
}

void ZRGuy::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  ZRObject::Init(template_index, px, py, pz, rx, ry, rz);
  BeamMesh = LastMeshNamed(kBeamMeshName);
  if (BeamMesh) BeamAnimation.Bind(&BeamMesh->Model);
}

void ZRGuy::Update(float dt) {
  ZRObject::Update(dt);
  TumbleTimer -= dt;
  FireCooldown -= dt;
  BeamTimer -= dt;

  if (!g_phase.started) {
    g_phase.started = true;
    g_phase.value = static_cast<float>(platform::Rand()) / 32767.0f;
  }
  g_phase.value += dt;  // once per guy update: the more guys, the faster it runs
  Wobble = Vec3(3.0f * std::cos(g_phase.value / 4.0f), 3.0f * std::sin(g_phase.value / 4.0f), 0.0f);

  BeamAnimation.Advance(10.0f * dt);
  BeamStart = Body.Position - Transform.Right * 0.5f;
  BeamTransform.AimUp(BeamStart, Vec3(BeamEnd.x, BeamEnd.y, 0.001f));
  BeamTransform.SetScale(0.07f, BeamLength, 1.0f);
  BeamTransform.Position = (BeamStart + BeamEnd) * 0.5f;
}

void ZRGuy::SteerTowards(float x, float y, float z, float max_turn) {
  if (!(Timer > 0.85f)) return;
  const Vec3 v = Vec3(x, y, z) - Body.Position;
  if (LengthSq(v) == 0.0f) return;  // already there: no way to turn
  const float s = Dot(v, Transform.Right);
  const float c = std::max(Dot(Normalize(v), Transform.Up), 0.0f);
  const float turn = s < 0.0f ? std::min(4.0f * (1.0f - c), max_turn) : std::max(-4.0f * (1.0f - c), -max_turn);
  Transform.RotateAngles(Vec3(0.0f, 0.0f, turn));
}

void ZRGuy::RenderLaser(TavrelTransform* camera) {
  if (!(BeamTimer > 0.0f && BeamTimer < kBeamShownBelow) || !BeamMesh) return;
  BindLaserTexture();

  TavrelBoneOverride overrides[4];
  TavrelMeshDrawParams params;
  for (int i = 0; i < 4; ++i) {
    overrides[i].Flags = TavrelBoneOverride::kFadeByFrame;
    CopyText(overrides[i].Name, kLaserNodes[i].name);
    overrides[i].FadeStart = kLaserNodes[i].from;
    overrides[i].FadeEnd = kLaserNodes[i].to;
    params.BoneOverrides[i] = &overrides[i];
  }
  params.Mode = kMeshModeWall;
  std::copy(std::begin(kLaserColor), std::end(kLaserColor), params.Color);
  params.Alpha = 1.0f;
  params.Glow = 1.0f;
  params.Transform = &BeamTransform;
  params.Animation = &BeamAnimation;
  params.Eye = camera;
  BeamMesh->Draw(params);
}
