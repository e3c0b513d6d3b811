// The breakable object: its break steps, the flight of its pieces and its drawing.
#include "objects/ZRObjectTriShatter.h"

#include <cmath>
#include <cstring>
#include <string>

#include "app/ZRGameResources.h"
#include "math/TavrelSphere.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelShatterState.h"
#include "platform/random.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"

namespace {

// The mesh file name of the template up to its first full stop.
std::string BaseName(const ZRObjectTemplate& t) {
  // The length is capped at the array's size, so a name that fills the field without a terminating
  // zero is not read past its end.
  std::string name(t.Mesh, strnlen(t.Mesh, sizeof t.Mesh));
  // Cuts at the first full stop, so "Wall.v2.tvm" gives "Wall"; with no full stop, find returns
  // npos and the whole name is kept.
  return name.substr(0, name.find('.'));
}

// How the pieces fly: drift of up to 5 units a second and a spin of up to 1 radian a second
// on each axis.
TavrelShatterState PiecesState(int32_t seed, float time, float duration) {
  // Rebuilt for each draw: the seed and ranges repeat and only the time advances, so the object
  // stores no data for single pieces.
  TavrelShatterState s;
  s.Seed = seed;
  for (int i = 0; i < 3; ++i) {
    s.MinDrift[i] = -5.0f;
    s.MaxDrift[i] = 5.0f;
    s.MinSpin[i] = -1.0f;
    s.MaxSpin[i] = 1.0f;
  }
  s.Time = time;
  s.Duration = duration;
  return s;
}

}  // namespace

ZRObjectTriShatter::ZRObjectTriShatter() {
  Kind = kKindTriShatter;
  ShardsSeed = platform::Rand();
  BrokenSeed = platform::Rand();
}

ZRObjectTriShatter::~ZRObjectTriShatter() = default;

void ZRObjectTriShatter::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  ZRObject::Init(template_index, px, py, pz, rx, ry, rz);
  // The base Init has to run first, as it supplies Mesh and Template. WholeMesh is a pointer of
  // its own, so a derived class that replaces Mesh afterwards still draws this one as the whole
  // form.
  WholeMesh = Mesh;
  const std::string base = BaseName(*Template);
  // A template mesh "Crate.tvm" leads to "Crate_Shards.tvm" here and "Crate_Broke.tvm" below.
  ShardsMesh = FindMesh((base + "_Shards.tvm").c_str());
  BrokenMesh = FindMesh((base + "_Broke.tvm").c_str());
  if (template_index == kTongueTemplate) TongueMesh = FindMesh(kTongueMesh);
}

// Each step restarts its own clock and puts the flying frame back at the object's present position
// and velocity. The second break therefore starts where the object is now, not where the shards
// have drifted to.
void ZRObjectTriShatter::Shatter() {
  if (BreakState >= 2) return;
  BreakState += 1;
  ShatterTransform.Position = Transform.Position;
  ShatterTransform.Velocity = Transform.Velocity;
  if (BreakState == 1) {
    ShardsTime = 0.0f;
  } else {
    BrokenTime = 0.0f;
    Body.Radius = 0.0f;
    Health = 0.0f;
  }
}

void ZRObjectTriShatter::Update(float dt) {
  ZRObject::Update(dt);
  if (BreakState == 1) {
    ShardsTime += dt;
    ShatterTransform.TimeStep = dt;
    // The flying frame travels only in this state. After the second break it stays where that
    // break put it, and the remainder spreads through BrokenTime alone.
    ShatterTransform.Integrate();
  } else if (BreakState == 2) {
    BrokenTime += dt;
    // Repeated on every step, so health given to a broken object in between does not last.
    Health = 0.0f;
  }
}

bool ZRObjectTriShatter::BeginDraw(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights,
                                   bool env_light, TavrelMeshDrawParams& params) {
  if (!Mesh || !Template) return false;
  const float s = Template->ScaleXYZ;
  TavrelSphere bounds;
  bounds.Center = Body.Position;
  // The scale is the same on all axes, so the bounds stay a sphere: a mesh radius of 2 at scale 3
  // is tested as 6. A null frustum skips the test.
  bounds.Radius = Mesh->GetRadius() * s;
  if (frustum && !bounds.InFrustum(frustum)) return false;

  // Set only after the frustum test, so an object that is culled keeps the scale and position of
  // its Transform from before.
  Transform.SetScale(s, s, s);
  Transform.Position = Body.Position;
  if (env_light) {
    if (const ZRGameResources* res = GetZRGameResources()) {
      std::memcpy(params.EnvLightColor, res->EnvLightColor, sizeof params.EnvLightColor);
      std::memcpy(params.EnvLightDir, res->EnvLightDirection, sizeof params.EnvLightDir);
    }
  }
  if (lights) {
    *lights = SortLightsByInfluence(Body.Position.x, Body.Position.y, Body.Position.z, *lights);
    // Has to follow the sort, because the lights are taken from the front of the list.
    TakeShownLights(*lights, params.Lights);
  }
  params.Eye = camera;
  return true;
}

void ZRObjectTriShatter::DrawIn(TavrelMesh* mesh, TavrelTransform* frame, TavrelMeshDrawParams& params) {
  if (!mesh) return;
  params.Transform = frame;
  mesh->Draw(params);
}

void ZRObjectTriShatter::DrawBreakForm(TavrelMeshDrawParams& params, float duration, bool tongue) {
  switch (BreakState) {
    case 0:
      params.Shatter = nullptr;
      // The tongue needs all three conditions and is drawn before the body.
      if (tongue && ActionState == kActionAsleep && TemplateIndex == kTongueTemplate)
        DrawIn(TongueMesh, &Transform, params);
      DrawIn(WholeMesh, &Transform, params);
      break;
    case 1: {
      TavrelShatterState shards = PiecesState(ShardsSeed, ShardsTime, duration);
      params.Shatter = &shards;
      DrawIn(ShardsMesh, &ShatterTransform, params);
      // Cleared so that the remainder is drawn in one piece in the object's own frame, and so that
      // params does not keep a pointer to a local that is about to go out of scope.
      params.Shatter = nullptr;
      DrawIn(BrokenMesh, &Transform, params);
      break;
    }
    default: {
      TavrelShatterState remainder = PiecesState(BrokenSeed, BrokenTime, duration);
      params.Shatter = &remainder;
      DrawIn(BrokenMesh, &ShatterTransform, params);
      params.Shatter = nullptr;
      break;
    }
  }
}

void ZRObjectTriShatter::Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) {
  TavrelMeshDrawParams params;
  if (!BeginDraw(camera, frustum, lights, true, params)) return;
  // A pulse maps the sine from -1..1 to 0..1 and multiplies Alpha by it: at phase 0 the factor is
  // 0.5, so an Alpha of 0.8 draws at 0.4.
  params.Alpha = Alpha * (Pulse ? std::sin(PulsePhase) * 0.5f + 0.5f : 1.0f);
  params.Glow = Glow;
  params.Animation = &Animation;
  DrawBreakForm(params, kShatterDuration, true);
}
