// Guide wires.
#include "room/ZRGuideWire.h"

#include <cmath>
#include <cstring>
#include <string>

#include "framework/TavrelBinaryFile.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"

namespace {

constexpr int32_t kFadeStateVersion = 1011;
constexpr float kWireHeight = 1.9f;

const char* ColourName(int32_t type) {
  switch (type) {
    case 0: return "Blue";
    case 1: return "Green";
    case 2: return "Orng";
    case 3: return "Prpl";
    default: return nullptr;
  }
}

void DrawWireMesh(TavrelMesh* mesh, TavrelTransform& transform, TavrelTransform* camera, float alpha, float glow) {
  TavrelMeshDrawParams params;
  params.Transform = &transform;
  params.Eye = camera;
  params.Alpha = alpha;
  params.Glow = glow;
  mesh->Draw(params);
}

}  // namespace

// Must agree with the fields Write and Read transfer: 50 bytes of name, 4 of colour type and 24
// for two points of three floats make 78, or 82 with the fade state.
int32_t ZRGuideWire::RecordSize(int32_t version) { return 50 + 4 + 24 + (version >= kFadeStateVersion ? 4 : 0); }

void ZRGuideWire::SetColor(int32_t type) {
  ColorType = type;
  // Clearing both first keeps an unknown type from showing the previous colour's meshes.
  SegmentMesh = nullptr;
  CornerMesh = nullptr;
  const char* colour = ColourName(type);
  if (!colour) return;
  SegmentMesh = FindMesh((std::string("Wire_Sqr_") + colour + ".tvm").c_str());
  CornerMesh = FindMesh((std::string("Wire_Crnr_") + colour + ".tvm").c_str());
}

// Timer is not in the record, so a new wire read in mid-fade finishes that fade on its first step
// with a positive dt.
void ZRGuideWire::UpdateFade(float dt) { StepLevelFade(FadeState, Timer, Alpha, dt); }

void ZRGuideWire::Draw(TavrelTransform* camera) {
  if (!CornerMesh) return;
  if (SegmentMesh) {
    Vec3 from{P0[0], P0[1], kWireHeight};
    // The extra 0.001 keeps the two aim points distinct even when the ends coincide in x and y.
    Vec3 to{P1[0], P1[1], kWireHeight + 0.001f};
    float dx = P1[0] - P0[0], dy = P1[1] - P0[1];
    Transform.AimUp(from, to);
    // The y scale is the length in plan and the position is the midpoint: ends (0, 0) and (3, 4)
    // give length 5 and centre (1.5, 2). The third coordinate of P0 and P1 plays no part.
    Transform.SetScale(0.25f, std::sqrt(dx * dx + dy * dy), 1.0f);
    Transform.SetPosition((P0[0] + P1[0]) * 0.5f, (P0[1] + P1[1]) * 0.5f, kWireHeight);
    DrawWireMesh(SegmentMesh, Transform, camera, Alpha, Glow);
  }
  CornerTransform.SetScale(0.25f, 0.25f, 1.0f);
  CornerTransform.SetPosition(P0[0], P0[1], kWireHeight);
  DrawWireMesh(CornerMesh, CornerTransform, camera, Alpha, Glow);
  CornerTransform.SetPosition(P1[0], P1[1], kWireHeight);
  DrawWireMesh(CornerMesh, CornerTransform, camera, Alpha, Glow);
}

void ZRGuideWire::Write(TavrelBinaryWriter& file, int32_t version) const {
  file.WriteText(Name);
  file.WriteInt32(ColorType);
  file.WriteFloats(P0, 3);
  file.WriteFloats(P1, 3);
  if (version >= kFadeStateVersion) file.WriteInt32(FadeState);
}

void ZRGuideWire::Read(TavrelBinaryReader& file, int32_t version) {
  // Fields go into locals until the last read has succeeded, which is what keeps the wire intact
  // when a read throws.
  char name[sizeof Name];
  float p0[3], p1[3];
  file.ReadText(name);
  int32_t type = file.ReadInt32();
  file.ReadFloats(p0, 3);
  file.ReadFloats(p1, 3);
  // Older records hold no fade state, so the wire keeps its current one.
  int32_t fade = FadeState;
  if (version >= kFadeStateVersion) fade = file.ReadInt32();

  Valid = 1;
  std::memcpy(Name, name, sizeof Name);
  std::memcpy(P0, p0, sizeof P0);
  std::memcpy(P1, p1, sizeof P1);
  FadeState = fade;
  SetColor(type);
}
