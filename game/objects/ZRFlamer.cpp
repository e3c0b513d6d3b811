// The flamer: its record, its editor panel, firing, its motion and its light.
#include "objects/ZRFlamer.h"

#include "framework/TavrelBinaryFile.h"
#include "mesh/TavrelMesh.h"
#include "objects/ZRKindRecord.h"
#include "objects/ZRObjectPanel.h"
#include "objects/particles/ZRPGFire.h"
#include "platform/random.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"

namespace {

// Stops a jet that still follows `owner` and forgets it. A generator that follows another
// object (the pool gave it to someone else after the room's start wiped the pool) or has
// finished is only forgotten.
template <class Generator>
void StopOwn(Generator*& generator, const ZRObject* owner) {
  if (generator && generator->Source == owner && !generator->Finished) generator->Stop();
  generator = nullptr;
}

float Unit() { return static_cast<float>(platform::Rand()) / 32767.0f; }

}  // namespace

void InitAtStartPosition(ZRObject& object, int32_t template_index, const Vec3& position) {
  zr_kind_record::TakeTemplate(object, template_index, position);
  if (TavrelMesh* mesh = FindMesh(object.Template->Mesh)) object.Mesh = mesh;
  if (object.Mesh) object.Animation.Bind(&object.Mesh->Model);
  object.Body.Fixed = object.Template->Fixed ? 1 : 0;
}

ZRFlamer::ZRFlamer() {
  Kind = kKindFlamer;
  FadeState = kFadeShown;
  ActionState = kActionAutomatic;
}

ZRFlamer::~ZRFlamer() = default;

void ZRFlamer::AddEditorControls(TavrelDisplayMenu* menu) {
  if (!menu) return;
  zr_object_panel::AddObjectControls(*menu, *this);
  zr_object_panel::AddCheckBox(*menu, "CheckTurn", "Turn", 540.0f, Turn != 0);
}

void ZRFlamer::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::ReadPath(*this, file, version, kVersionPath);
  if (version >= kTurnVersion) Turn = file.ReadInt32();
  zr_kind_record::InitUnrotated(*this);
}

void ZRFlamer::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  zr_kind_record::WritePath(*this, file, version, kVersionPath);
  if (version >= kTurnVersion) file.WriteInt32(Turn);
}

void ZRFlamer::Reset() {
  ZRObject::Reset();
  ActionState = kActionAutomatic;
  // A reset while the room runs would otherwise leave a burning jet that nothing switches off.
  StopOwn(FlameGenerator, this);
  StopOwn(SmokeGenerator, this);
}

void ZRFlamer::OnCollide(ZRObject* other, TavrelCommandLine* queue) {
  Body.Velocity = Vec3();
  ZRObject::OnCollide(other, queue);
}

void ZRFlamer::Init(int32_t template_index, float px, float py, float pz, float /*rx*/, float /*ry*/,
                    float /*rz*/) {
  InitAtStartPosition(*this, template_index, Vec3(px, py, pz));
}

void ZRFlamer::Update(float dt) {
  Timer -= dt;
  StepFade(true, kKeepActionState, kKeepActionState);

  const bool in_reach = LengthSq(Body.Position - AimPoint) <= kReachSquared;
  const bool on = ActionState == kActionOn;
  const bool automatic = FadeState == kFadeShown && ActionState == kActionAutomatic;
  Active = (on || (automatic && in_reach)) ? 1 : 0;

  WaitTimer -= dt;
  FollowPath();
  Body.Position += Body.Velocity * dt;
  if (Turn) Transform.Rotate(0.0f, 0.0f, Body.Spin.z * dt);
  Animation.Advance(dt);

  if (Light) {
    const Vec3 at = Body.Position + Transform.Up * kLightReach;
    Light->Position[0] = at.x;
    Light->Position[1] = at.y;
    Light->Position[2] = at.z;
    Light->Color[0] = 8.6f + 4.4f * Unit();
    Light->Color[1] = 8.6f + 4.4f * Unit();
    Light->Color[2] = 0.0f;
  }
}
