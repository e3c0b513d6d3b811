// Walls: setup from the definition, the per-step bookkeeping, drawing and the wall record.
#include "room/ZRWall.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ZRGameResources.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "math/Matrix.h"
#include "math/TavrelAABB.h"
#include "math/TavrelSphere.h"
#include "mesh/TavrelBoneOverride.h"
#include "mesh/TavrelMayaPart.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelShatterState.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics_device.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRWallDef.h"
#include "sound/TavrelSoundController.h"

namespace {

// Turns a wall's stored fields into what is drawn and collided with. Load ends in Setup, which
// looks up the definition and meshes and derives the normal, the shape-set words and the bounding
// sphere from the type and the two points. Update then advances timers, fades and gate states, and
// Draw reads the resulting alpha, pulse phase and age. Timer serves both the fades and the barred
// gate, and ShapeSets is written by Setup, the fades and the wall joins, so changing one user
// affects the others. Without a Setup that found a definition and a mesh, Draw shows nothing.
constexpr int32_t kFadeStateVersion = 1006;
constexpr int32_t kHitBlinkVersion = 1019;
// Measured in the unit of Age, which Setup puts at 1000 for walls that are already shattered.
constexpr float kShatterDuration = 4.0f;
constexpr const char* kRingAnimation = "Outer Ring Cycle";
constexpr const char* kSwitchMaterial = "DynColor_Switch1";

// ---- Shared resources the walls read (the resources object and the object templates) ----
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The gate light's colour (ZR.tvi GateLightR, G, B); null without a resources object.
const float* GateLightColor() {
  ZRGameResources* res = GetZRGameResources();
  return res ? res->GateLightColor : nullptr;
}
// The colour of walls stretched between their points (ZR.tvi LinWallR, G, B).
const float* LinearWallColor() {
  ZRGameResources* res = GetZRGameResources();
  return res ? res->LinWallColor : kWhite;
}
// The bar of a barred gate is the mesh of object template 57.
constexpr int32_t kBarTemplate = 57;
const char* BarMeshName() {
  ZRObjectTemplate* t = FindObjectTemplate(kBarTemplate);
  return t ? t->Mesh : nullptr;
}
// Entry 17 of the general sound list, when it is active and the sound option is on, at the
// volume for the wall's centre; its pair is kept in LoopSound.
constexpr int32_t kGateClosedSound = 17;
// A missing piece leaves LoopSound as it was. The volume is taken at wall.Center, which Update
// refreshes before it gets here.
void PlayGateClosedSound(ZRWall& wall) {
  ZRGameResources* res = GetZRGameResources();
  TavrelSoundController* sound = GetSoundController();
  if (!res || !sound || !res->Sound || !res->Sounds || res->SoundCount <= kGateClosedSound) return;
  const ZRSoundEntry& entry = res->Sounds[kGateClosedSound];
  if (entry.Active != 1) return;
  int32_t volume = res->GetVolumeAt(wall.Center[0], wall.Center[1], wall.Center[2]);
  wall.LoopSound.Copy = sound->PlaySoundAtVolume(entry.Sound, volume);
  wall.LoopSound.Sound = entry.Sound;
}
// Binds the resources' linear-wall texture for the draw of a stretched wall. The resources
// hold no loaded texture there yet, so nothing is bound until they do.
void BindLinearWallTexture() {}
// ------------------------------------------------------------------------------------------

bool IsStretched(int32_t def_index) {
  return def_index == ZRWallDef::kStretchedWall || def_index == ZRWallDef::kBeamWall;
}

// The last mesh of the engine's list named `name`, ignoring case.
TavrelMesh* FindLastMesh(const char* name) {
  TavrelMesh* found = nullptr;
  for (TavrelMesh* m = GetMeshList(); m; m = m->Next)
    if (platform::EqualsIgnoreCase(m->Name, name)) found = m;
  return found;
}

// A null frustum counts as seeing everything.
bool BoxVisible(const TavrelPlane2* frustum, const Vec3& lo, const Vec3& hi) {
  if (!frustum) return true;
  TavrelAABB box;
  box.Min = lo;
  box.Max = hi;
  return box.InFrustum(frustum) != 0;
}

// A bone override that fades the named nodes by the animation frame between two frames.
void FrameFade(TavrelBoneOverride* o, const char* name, float start, float end) {
  o->Flags = TavrelBoneOverride::kFadeByFrame;
  CopyText(o->Name, name);
  o->FadeStart = start;
  o->FadeEnd = end;
}

}  // namespace

// Must count the same fields as Save and Load: two 50-byte names, three integers, four
// coordinates, then Type and ColorCode, with FadeState and HitBlink added by version.
int32_t ZRWall::RecordSize(int32_t version) {
  int32_t size = 50 + 50 + 4 * 3 + 4 * 4 + 4 * 2;
  if (version >= kFadeStateVersion) size += 4;
  if (version >= kHitBlinkVersion) size += 4;
  return size;
}

// Every set starts in force. Setup rewrites only words 1 to 3, so shapes of the other sets stay in
// force until something else clears their word.
ZRWall::ZRWall() {
  std::fill(std::begin(ShapeSets), std::end(ShapeSets), 1);
  Seed = static_cast<int32_t>(platform::GetClock().CalendarSeconds());
}

void ZRWall::GetCenter(Vec3* out) const { *out = Vec3{(X0 + X1) * 0.5f, (Y0 + Y1) * 0.5f, 0.0f}; }

void ZRWall::GetDirection(Vec3* out) const { *out = Normalize(Vec3{X1 - X0, Y1 - Y0, 0.0f}); }

bool ZRWall::ShapeInForce(int32_t set) const { return set >= 0 && set < kShapeSetCount && ShapeSets[set] != 0; }

float ZRWall::ShapeScale() const { return IsStretched(DefIndex) ? Length : 1.0f; }

// Needs Normal and, for stretched walls, Length from Setup. On a stretched wall from (0, 0) to
// (100, 0), the local point (0.5, 0, 3) lands on (100, 0, 3): x is scaled by 100 from the
// midpoint, while z is added unscaled.
Vec3 ZRWall::PlaceShapePoint(float x, float y, float z) const {
  Vec3 mid, dir;
  GetCenter(&mid);
  GetDirection(&dir);
  Vec3 normal{Normal[0], Normal[1], Normal[2]};
  float s = ShapeScale();
  Vec3 p = mid + (dir * x + normal * y) * s;
  p.z += z;
  return p;
}

void ZRWall::Setup() {
  Def = GetWallDef(DefIndex);
  Mesh = Def ? FindLastMesh(Def->Mesh) : nullptr;

  if (Type == kWallBarredGate) {
    const char* bar = BarMeshName();
    BarMesh = bar ? FindMesh(bar) : nullptr;
    if (BarMesh) BarAnimation.Bind(&BarMesh->Model);
    else BarAnimation.Clear();
    // A wall just turned into a barred gate, or one whose bar was opening, starts closing over one
    // second. A gate already closing or closed is left alone, so running Setup again does not
    // restart it.
    if (GateState != kGateClosing && GateState != kGateClosed) {
      GateState = kGateClosing;
      Timer = 1.0f;
    }
    // The gate's particle effect (Particles) is to stop emitting here; the walls hold no
    // generator until the particle effects exist.
  }
  if (Mesh) Animation.Bind(&Mesh->Model);
  else Animation.Clear();

  // The direction turned a quarter clockwise: a wall from (0, 0) to (100, 0) gets (0, -1, 0).
  // Swapping the two points flips the normal.
  Vec3 normal = Normalize(Vec3{Y1 - Y0, X0 - X1, 0.0f});
  Normal[0] = normal.x;
  Normal[1] = normal.y;
  Normal[2] = normal.z;

  // Moves the shatter far past its duration. Code that wants the burst to be seen has to set Age
  // after calling Setup, or this overwrites it.
  if (Type == kWallBroken || Type == kWallSteamOn) Age = 1000.0f;

  // A barred or charged gate has both the solid set and its own set in force; types not listed
  // here are solid.
  bool passable = Type == kWallOpenGate || Type == kWallGateOpen || Type == kWallGate6 || Type == kWallBroken;
  ShapeSets[kSetSolid] = passable ? 0 : 1;
  ShapeSets[kSetBarred] = Type == kWallBarredGate ? 1 : 0;
  ShapeSets[kSetCharged] = Type == kWallChargedGate ? 1 : 0;

  float s = 1.0f;
  if (IsStretched(DefIndex)) {
    // Must be known before PlaceShapePoint is used, since ShapeScale reads it. Points (0, 0) and
    // (30, 40) give 50.
    Length = std::sqrt((X1 - X0) * (X1 - X0) + (Y1 - Y0) * (Y1 - Y0));
    s = Length;
  }

  // The shapes' local origin is the wall's midpoint, so the farthest local distance is the
  // bounding radius. Only x and y stretch: at length 100, a sphere at x = 0.5 with radius 2 gives
  // 50 + 2 = 52. The leading :: is needed because the member Length hides the vector function.
  float radius = 0.0f;
  if (Def) {
    for (const ZRWallCollisionLine& l : Def->Lines) {
      radius = std::max(radius, ::Length(Vec3{s * std::fabs(l.X0), s * std::fabs(l.Y0), l.Z0}));
      radius = std::max(radius, ::Length(Vec3{s * std::fabs(l.X1), s * std::fabs(l.Y1), l.Z1}));
    }
    for (const ZRWallCollisionSphere& c : Def->Spheres)
      radius = std::max(radius, ::Length(Vec3{s * std::fabs(c.CenterX), s * std::fabs(c.CenterY), c.CenterZ}) + c.Radius);
  }
  Body.Radius = radius;
  GetCenter(&Body.Position);
}

void ZRWall::Update(float dt) {
  // Counted down first, so the fade and gate code below sees the time left after this step.
  Timer -= dt;
  Vec3 mid;
  GetCenter(&mid);
  Center[0] = mid.x;
  Center[1] = mid.y;
  Center[2] = mid.z;
  Transform.Position = mid;
  Animation.Advance(dt);
  BarAnimation.Advance(dt);
  // Runs even when Pulse is 0, because Draw also pulses the switch material with it. At the
  // default rate of 30 the sine makes about 4.8 cycles a second.
  PulsePhase += dt * PulseRate;
  if (AgeRunning) Age += dt;

  switch (FadeState) {
    case kFadeIn:
      // Relies on Timer having started at 1: with 0.25 left, Alpha is 0.75 and Alpha255 is 191.25.
      // The step that takes Timer below 0 settles both on their exact end values.
      if (Timer >= 0.0f) {
        Alpha = 1.0f - Timer;
        Alpha255 = Alpha * 255.0f;
      } else {
        FadeState = kFadeShown;
        Alpha = 1.0f;
        Alpha255 = 255.0f;
      }
      break;
    case kFadeOut:
      if (Timer >= 0.0f) {
        Alpha = Timer;
      } else {
        FadeState = kFadeHidden;
        Alpha = 0.0f;
        Alpha255 = 0.0f;
      }
      break;
    case kFadeHidden:
      // First runs on the step after the fade ends. Any non-zero word is in force, so turning 2
      // into 1 changes no collision.
      for (int32_t i = kFirstJoinSet; i <= kLastJoinSet; ++i)
        if (ShapeSets[i] == 2) ShapeSets[i] = 1;
      Alpha = 0.0f;
      Alpha255 = 0.0f;
      break;
    // An edge join writes 3 while the joined wall fades in: the sphere stays in force until a
    // fully shown wall holding that word drops it here.
    case kFadeShown:
      // Alpha stays: a wall whose alpha a trigger set keeps it.
      for (int32_t i = kFirstJoinSet; i <= kLastJoinSet; ++i)
        if (ShapeSets[i] == 3) ShapeSets[i] = 0;
      Alpha255 = 255.0f;
      break;
    default:
      break;
  }

  // Comes after the fade so that it works on this step's Alpha. A shown wall goes from 1 to 0 in
  // 0.2 seconds, but a running fade rewrites Alpha each step, so the blink then takes off only one
  // step's worth.
  if (HitBlink) Alpha = std::max(0.0f, Alpha - 5.0f * dt);

  if (Type == kWallBarredGate) {
    if (GateState == kGateClosing) {
      BarAlpha = std::max(0.0f, 1.0f - Timer);
      // Leaving kGateClosing here makes the close animation and the sound start once instead of on
      // every later step.
      if (Timer <= 0.0f) {
        Animation.Stop(kRingAnimation);
        BarAnimation.Play("Close");
        GateState = kGateClosed;
        PlayGateClosedSound(*this);
      }
    } else if (GateState == kGateOpening) {
      // Timer may start above 1; the bar then keeps its opacity until the last second.
      if (Timer <= 1.0f) BarAlpha = std::max(0.0f, Timer);
      if (Timer <= 0.0f) {
        // The type has to change before Setup, which would otherwise find a barred gate that is
        // opening and start closing it again. Setup also rebinds Animation, so the ring is started
        // after it.
        Type = kWallOpenGate;
        BarAlpha = 0.0f;
        Setup();
        Animation.Play(kRingAnimation);
      }
    }
  }

  // The light stands 10 units from the midpoint, against the normal, and stays in the room's plane
  // because the normal has no z. Without a resources object it keeps its colour.
  if (GateLight) {
    GateLight->Position[0] = Center[0] - 10.0f * Normal[0];
    GateLight->Position[1] = Center[1] - 10.0f * Normal[1];
    GateLight->Position[2] = -10.0f * Normal[2];
    if (const float* color = GateLightColor()) std::memcpy(GateLight->Color, color, sizeof GateLight->Color);
  }
}

void ZRWall::Draw(const TavrelPlane2* frustum, ZRLight** lights, TavrelTransform* camera) {
  if (FadeState == kFadeHidden || DefIndex == ZRWallDef::kBeamWall) return;
  if (!Mesh || !Def) return;

  Vec3 mid;
  GetCenter(&mid);
  Transform.Position = mid;

  TavrelMeshDrawParams params;
  params.Transform = &Transform;
  params.Eye = camera;
  // The parameters hold pointers to these locals, so they have to live until the last mesh draw
  // below.
  TavrelBoneOverride overrides[4];
  TavrelShatterState shatter;

  if (DefIndex == ZRWallDef::kStretchedWall) {
    Vec3 lo{std::min(X0, X1), std::min(Y0, Y1), 0.0f};
    Vec3 hi{std::max(X0, X1), std::max(Y0, Y1), 0.0f};
    if (!BoxVisible(frustum, lo, hi)) return;
    Transform.AimUp(Vec3{X0, Y0, 0.0f}, Vec3{X1, Y1, 0.001f});
    // The mesh is stretched along its own y axis. The midpoint is written again afterwards, so the
    // mesh is placed there whatever the aiming did to the position.
    Transform.SetScale(1.0f, Length, 1.0f);
    Transform.Position = mid;
    FrameFade(&overrides[0], "Bone_ScalingPlane1", 21.0f, 31.0f);
    FrameFade(&overrides[1], "Bone_ScalingPlane2", 6.0f, 17.0f);
    FrameFade(&overrides[2], "StaticPlain", 100000.0f, 100000.0f);
    FrameFade(&overrides[3], "CylinderWall", 100000.0f, 100000.0f);
    for (int i = 0; i < 4; ++i) params.BoneOverrides[i] = &overrides[i];
    params.Mode = kMeshModeWall;
    const float* color = LinearWallColor();
    // Glow brightens only red, green and blue; the colour's alpha is passed on unscaled.
    for (int i = 0; i < 3; ++i) params.Color[i] = color[i] * Glow;
    params.Color[3] = color[3];
    BindLinearWallTexture();
  } else {
    float scale = Def->ScaleXYZ;
    Transform.SetScale(scale, scale, scale);
    // Orientation 2 with a non-zero Angle gives 180 + 45 = 225 degrees.
    float angle = (Orientation >= 1 && Orientation <= 3 ? Orientation * 90.0f : 0.0f) + (Def->Angle ? 45.0f : 0.0f);
    Transform.SetRotation(0.0f, 0.0f, angle);
    Transform.Position = mid;

    // Shattered walls skip the view test, since their pieces drift away and the intact mesh's
    // bounds would no longer cover them.
    bool shattered = Type == kWallBroken || Type == kWallSteamOn;
    if (!shattered && frustum) {
      // The mesh's bounds, a cube of its radius, placed by the world matrix.
      Mat4 world;
      Transform.GetWorldMatrix(&world);
      float r = Mesh->GetRadius();
      Vec3 lo{}, hi{};
      // The three bits of the corner number pick the signs: corner 5 is (r, -r, r). The first
      // corner seeds the box, so the room's origin is not pulled into it.
      for (int corner = 0; corner < 8; ++corner) {
        Vec3 p = TransformCoord(Vec3{corner & 1 ? r : -r, corner & 2 ? r : -r, corner & 4 ? r : -r}, world);
        if (corner == 0) {
          lo = hi = p;
        } else {
          lo = Vec3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
          hi = Vec3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
      }
      if (!BoxVisible(frustum, lo, hi)) return;
    }
    shatter.Seed = Seed;
    const float drift_lo[3] = {-10.0f, -10.0f, 0.0f}, drift_hi[3] = {10.0f, 10.0f, 20.0f};
    for (int i = 0; i < 3; ++i) {
      shatter.MinDrift[i] = drift_lo[i];
      shatter.MaxDrift[i] = drift_hi[i];
      shatter.MinSpin[i] = -1.0f;
      shatter.MaxSpin[i] = 1.0f;
    }
    // Stands still unless AgeRunning is set, because only then does Update advance Age.
    shatter.Time = Age;
    shatter.Duration = kShatterDuration;
    if (shattered) params.Shatter = &shatter;
    // Sorting may put another light at the head, so the new head goes back to the caller before
    // the draw's lights are taken from it.
    if (lights) {
      *lights = SortLightsByInfluence(mid.x, mid.y, mid.z, *lights);
      TakeShownLights(*lights, params.Lights);
    }

    if (Type == kWallSwitchOff || Type == kWallSwitchNoReset) {
      // The switch's material pulses. A mesh without that node gets the default switch
      // colour on nodes whose names contain the material's name.
      float pulse = std::sin(PulsePhase) + 1.0f;
      TavrelBoneOverride& o = overrides[0];
      o.Flags = TavrelBoneOverride::kReplaceColor;
      CopyText(o.Name, kSwitchMaterial);
      TavrelMayaPart* part = Mesh->Model.FindNode(kSwitchMaterial);
      // A node whose colour channel is not constant takes the default colour too.
      if (part && part->Channels[kColorChannel].IsConstant()) {
        o.MatchMode = TavrelBoneOverride::kMatchEquals;
        const float* own = part->Channels[kColorChannel].CurrentColor;
        // The pulse runs from 0 to 2, so the halved product swings between black and the
        // material's full colour.
        for (int i = 0; i < 3; ++i) o.ColorA[i] = own[i] * 0.5f * pulse;
        o.ColorA[3] = own[3];
      } else {
        o.MatchMode = TavrelBoneOverride::kMatchContains;
        const float fallback[3] = {0.0f, 0.12125f, 0.25f};
        // Not halved, so blue peaks at 0.5, twice the listed value.
        for (int i = 0; i < 3; ++i) o.ColorA[i] = fallback[i] * pulse;
        o.ColorA[3] = 1.0f;
      }
      params.BoneOverrides[0] = &o;
    }
  }

  // The pulse swings between 0 and 1 and multiplies Alpha, so a fade still dims a pulsing wall.
  params.Alpha = (Pulse ? std::sin(PulsePhase) * 0.5f + 0.5f : 1.0f) * Alpha;
  params.Glow = Glow;
  params.Animation = &Animation;
  Mesh->Draw(params);

  // The bar reuses the wall's transform, lights and glow, but its opacity comes from BarAlpha
  // alone.
  if (Type == kWallBarredGate && BarMesh) {
    params.Alpha = BarAlpha;
    params.Animation = &BarAnimation;
    params.BoneOverrides[0] = nullptr;
    BarMesh->Draw(params);
  }
}

// Appends to both lists without clearing them. True means the wall was not culled, even if it
// added no shapes.
bool ZRWall::CollectCollisionShapes(const TavrelPlane2* frustum, std::vector<PlacedLine>* lines,
                                    std::vector<PlacedPoint>* points) const {
  if (frustum) {
    TavrelSphere sphere;
    GetCenter(&sphere.Center);
    // Without a mesh the radius is 0, which leaves only the midpoint to be tested.
    sphere.Radius = (Mesh ? Mesh->GetRadius() : 0.0f) * (Def ? Def->ScaleXYZ : 1.0f);
    if (!sphere.InFrustum(frustum)) return false;
  }
  if (!Def) return true;
  for (const ZRWallCollisionLine& l : Def->Lines)
    if (ShapeInForce(l.Set)) lines->push_back({PlaceShapePoint(l.X0, l.Y0, l.Z0), PlaceShapePoint(l.X1, l.Y1, l.Z1)});
  // A radius of 1 gives size 50; a radius of 0.03 would give 1.5 and is raised to 2.
  for (const ZRWallCollisionSphere& c : Def->Spheres)
    if (ShapeInForce(c.Set))
      points->push_back({PlaceShapePoint(c.CenterX, c.CenterY, c.CenterZ), std::max(2.0f, 50.0f * c.Radius)});
  return true;
}

void ZRWall::DrawCollisionShapes(platform::GraphicsDevice* device, const TavrelPlane2* frustum) const {
  if (!device) return;
  std::vector<PlacedLine> lines;
  std::vector<PlacedPoint> points;
  if (!CollectCollisionShapes(frustum, &lines, &points)) return;

  // Position and colour: 16 bytes a vertex.
  struct Vertex {
    float x, y, z;
    uint32_t color;
  };
  constexpr uint32_t kRed = 0xFFFF0000u;
  device->SetRenderState(platform::RenderState::ZEnable, 0u);
  device->SetRenderState(platform::RenderState::Lighting, 0u);
  // The collected points are already in room coordinates, so no world transform may be applied to
  // them.
  device->SetTransform(platform::TransformType::World, MatrixIdentity());
  device->SetVertexFormat(platform::fvf::kPosition | platform::fvf::kDiffuse);
  for (const PlacedLine& l : lines) {
    Vertex v[2] = {{l.From.x, l.From.y, l.From.z, kRed}, {l.To.x, l.To.y, l.To.z, kRed}};
    device->DrawPrimitiveFromMemory(platform::Primitive::LineList, 1, v, sizeof(Vertex));
  }
  for (const PlacedPoint& p : points) {
    Vertex v = {p.Center.x, p.Center.y, p.Center.z, kRed};
    device->SetRenderStateFloat(platform::RenderState::PointSize, p.Size);
    device->DrawPrimitiveFromMemory(platform::Primitive::PointList, 1, &v, sizeof(Vertex));
  }
  device->SetRenderState(platform::RenderState::ZEnable, 1u);
}

// Always writes the newest layout, including FadeState and HitBlink, in the order Load reads it. A
// new field needs a version check in Load and a matching size in RecordSize.
void ZRWall::Save(TavrelBinaryWriter& file) const {
  file.WriteText(Name);
  file.WriteText(SequenceName);
  file.WriteInt32(SequenceIndex);
  file.WriteInt32(DefIndex);
  file.WriteInt32(Orientation);
  file.WriteFloat(X0);
  file.WriteFloat(Y0);
  file.WriteFloat(X1);
  file.WriteFloat(Y1);
  file.WriteInt32(Type);
  file.WriteInt32(ColorCode);
  file.WriteInt32(FadeState);
  file.WriteInt32(HitBlink);
}

void ZRWall::Load(TavrelBinaryReader& file, int32_t version) {
  // Everything is read into locals first, so an exception partway through leaves the wall
  // unchanged.
  char name[sizeof Name], sequence[sizeof SequenceName];
  file.ReadText(name);
  file.ReadText(sequence);
  int32_t sequence_index = file.ReadInt32();
  int32_t def_index = file.ReadInt32();
  int32_t orientation = file.ReadInt32();
  float x0 = file.ReadFloat();
  float y0 = file.ReadFloat();
  float x1 = file.ReadFloat();
  float y1 = file.ReadFloat();
  int32_t type = file.ReadInt32();
  int32_t color = file.ReadInt32();
  // Records too old to hold these fields keep the wall's current values.
  int32_t fade = FadeState, blink = HitBlink;
  if (version >= kFadeStateVersion) fade = file.ReadInt32();
  if (version >= kHitBlinkVersion) blink = file.ReadInt32();

  std::memcpy(Name, name, sizeof Name);
  std::memcpy(SequenceName, sequence, sizeof SequenceName);
  SequenceIndex = sequence_index;
  DefIndex = def_index;
  Orientation = orientation;
  X0 = x0;
  Y0 = y0;
  X1 = x1;
  Y1 = y1;
  Type = type;
  // Kept as read, so the wall saves as it was; whoever indexes the colour table with it checks
  // it there.
  ColorCode = color;
  FadeState = fade;
  HitBlink = blink;
  // Comes last because it reads the type, the definition index and the points. GateState is not in
  // the record, so a barred gate loaded into a new wall starts by closing.
  Setup();
}
