// Lightning beams: the shared tube with its buffers and shaders, each beam's jittered bolt, its
// light and its drawing.
#include "objects/effects/ZRLightning.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/ZRGameResources.h"
#include "math/Matrix.h"
#include "math/TavrelAABB.h"
#include "objects/effects/ZREffectShaders.h"
#include "platform/graphics_device.h"
#include "platform/shapes.h"
#include "room/ZRFadeState.h"
#include "room/ZRLight.h"

namespace {

// Bends one shared tube into a new random bolt for each beam and draws it at once, so a single
// vertex buffer serves them all. CreateSharedResources makes the buffers and the base tube, and
// InitDev stores a beam's own ring positions. For a frame, BeginRender binds states and buffers,
// then Render updates the beam's light, calls BuildBolt and draws. The random numbers come from
// one table index that all beams advance together.
constexpr float kTubeRadius = 0.075f;
constexpr uint32_t kTubeFormat = platform::fvf::kPosition | platform::fvf::kNormal;
constexpr uint32_t kStride = sizeof(platform::ShapeVertex);
// Vertices pulled to the ends of the axis: the bottom cap with the lowest ring, and the last
// inner ring with the top ring (the inner ring is then set again from its profile).
constexpr int32_t kBottomEnd = 12;
// The last inner ring starts at 13 + 14 * 6 = 97, and the top ring follows at 103 to 108.
constexpr int32_t kTopFrom = 97, kTopTo = 108;

// What all beams share.
struct Shared {
  // The buffers, base tube and counts are filled together or left empty together; the shaders can
  // be present without them.
  ZREffectShaders shaders;
  std::vector<platform::ShapeVertex> tube;  // the tube as made: the base every bolt starts from
  uint32_t vertex_count = 0, face_count = 0;
  platform::VertexBuffer* vertices = nullptr;
  platform::IndexBuffer* indices = nullptr;
};
Shared g_shared;

// Shared tube and beam profiles use the same slices and stacks, so a vertex number means the same
// point in both.
platform::Shape MakeTube(float radius, float length) {
  return platform::MakeCylinder(radius, radius, length, ZRLightning::kRingPoints, ZRLightning::kStacks);
}

template <typename T>
void Drop(T*& resource) {
  if (resource) resource->Release();
  resource = nullptr;
}

}  // namespace

ZRLightning::ZRLightning() = default;

ZRLightning::~ZRLightning() = default;

// Releasing first makes a repeated call harmless to earlier resources; with a null device the call
// amounts to a release.
void ZRLightning::CreateSharedResources(platform::GraphicsDevice* device) {
  ReleaseSharedResources();
  if (!device) return;
  g_shared.shaders.Load(device, "Shader Code\\Lightning.vsh", "Shader Code\\Lightning.psh");
  platform::Shape tube = MakeTube(kTubeRadius, 1.0f);
  const uint32_t vertex_count = static_cast<uint32_t>(tube.vertices.size());
  const uint32_t face_count = tube.FaceCount();
  // Dynamic, because BuildBolt locks it with discard for every bolt drawn.
  g_shared.vertices = device->CreateVertexBuffer(vertex_count * kStride,
                                                 platform::usage::kDynamic | platform::usage::kWriteOnly,
                                                 kTubeFormat, platform::Pool::Default);
  // Three 4-byte indices per triangle make 12 bytes per face.
  g_shared.indices = device->CreateIndexBuffer(face_count * 12, platform::usage::kWriteOnly,
                                               platform::Format::Index32, platform::Pool::Default);
  void* v = g_shared.vertices ? g_shared.vertices->Lock(0, 0, platform::lock::kDiscard) : nullptr;
  if (v) {
    std::memcpy(v, tube.vertices.data(), vertex_count * kStride);
    g_shared.vertices->Unlock();
  }
  auto* i = static_cast<uint32_t*>(g_shared.indices ? g_shared.indices->Lock(0, 0, 0) : nullptr);
  if (i) {
    std::copy(tube.indices.begin(), tube.indices.end(), i);
    g_shared.indices->Unlock();
  }
  if (!v || !i) {
    // Without its buffers no beam draws; their lights still follow them.
    Drop(g_shared.vertices);
    Drop(g_shared.indices);
    return;
  }
  // Kept only after both buffers are filled, since the copies above still read from the local
  // tube.
  g_shared.tube = std::move(tube.vertices);
  g_shared.vertex_count = vertex_count;
  g_shared.face_count = face_count;
}

void ZRLightning::ReleaseSharedResources() {
  g_shared.shaders.Release();
  Drop(g_shared.vertices);
  Drop(g_shared.indices);
  g_shared.tube.clear();
  g_shared.vertex_count = g_shared.face_count = 0;
}

// Render rebinds neither buffers nor shaders, so other drawing that changes them must not come
// between this call and the beams.
void ZRLightning::BeginRender(platform::GraphicsDevice* device, const TavrelTransform& camera) {
  if (!device) return;
  using platform::RenderState;
  device->SetTexture(0, nullptr);
  device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
  device->SetRenderState(RenderState::SrcBlend, platform::Blend::One);
  device->SetRenderState(RenderState::DestBlend, platform::Blend::One);
  device->SetRenderState(RenderState::AlphaTestEnable, 1u);
  // With GreaterEqual, a reference of 1 rejects pixels whose alpha is 0.
  device->SetRenderState(RenderState::AlphaRef, 1u);
  device->SetRenderState(RenderState::AlphaFunc, platform::Compare::GreaterEqual);
  device->SetRenderState(RenderState::Lighting, 0u);
  device->SetRenderState(RenderState::CullMode, platform::Cull::CounterClockwise);
  if (g_shared.shaders.InUse(device)) {
    g_shared.shaders.Apply(device);
    const Vec3& eye = camera.Position;
    Vec3 look = Normalize(camera.Look);
    // The eye is a point and has w 1; the look vector is a direction and has w 0.
    g_shared.shaders.Vertex->SetVector("vecEye", Vec4(eye.x, eye.y, eye.z, 1.0f));
    g_shared.shaders.Vertex->SetVector("vecEyeDir", Vec4(look.x, look.y, look.z, 0.0f));
    g_shared.shaders.Pixel->SetFloat("fade", 1.0f);
  } else {
    device->SetRenderState(RenderState::Lighting, 1u);
  }
  device->SetVertexFormat(kTubeFormat);
  device->SetStreamSource(0, g_shared.vertices, 0, kStride);
  device->SetIndices(g_shared.indices);
}

// Radius is read here alone, so a later change shows after the next InitDev. BuildBolt multiplies
// the stored z by Length: with Length 1 here, a ring at z 0.25 lies at 2 once Length is 8.
void ZRLightning::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Transform.Reset();
  platform::Shape tube = MakeTube(Radius, Length);
  // The rings need 13 + 15 * 6 = 103 vertices; with fewer, Profile keeps its earlier values.
  if (tube.vertices.size() < static_cast<size_t>(kFirstRingVertex + kRingCount * kRingPoints)) return;
  for (int32_t r = 0; r < kRingCount; ++r) {
    for (int32_t p = 0; p < kRingPoints; ++p) {
      const Vec3& v = tube.vertices[kFirstRingVertex + r * kRingPoints + p].position;
      Profile[r][p][0] = v.x;
      Profile[r][p][1] = v.y;
      Profile[r][p][2] = v.z;
    }
  }
}

void ZRLightning::BuildBolt() {
  if (!g_shared.vertices || g_shared.tube.size() != kTubeVertexCount) return;
  // Discard gives up the old contents, so every vertex must be written again, including those the
  // loops below do not move.
  auto* v = static_cast<platform::ShapeVertex*>(g_shared.vertices->Lock(0, 0, platform::lock::kDiscard));
  if (!v) return;
  // The whole tube is written from its base each time; normals stay as they are.
  std::memcpy(v, g_shared.tube.data(), kTubeVertexCount * kStride);
  // Transform sits at the beam's middle, so the ends lie half a length to either side on the local
  // z axis.
  const float half = Length / 2.0f;
  for (int32_t i = 0; i <= kBottomEnd; ++i) v[i].position = Vec3(0.0f, 0.0f, -half);
  for (int32_t i = kTopFrom; i <= kTopTo; ++i) v[i].position = Vec3(0.0f, 0.0f, half);
  for (int32_t r = 0; r < kRingCount; ++r) {
    // Maps 0..1 to +Jitter..-Jitter: 0.75 with Jitter 1 gives -0.5. One offset serves all six
    // points, so a ring keeps its shape while the axis zigzags. A bolt takes 15 * 3 = 45 random
    // numbers.
    const float jx = Jitter * (1.0f - 2.0f * NextLightningRandom());
    const float jy = Jitter * (1.0f - 2.0f * NextLightningRandom());
    const float jz = Jitter * (1.0f - 2.0f * NextLightningRandom());
    for (int32_t p = 0; p < kRingPoints; ++p) {
      const float(&base)[3] = Profile[r][p];
      v[kFirstRingVertex + r * kRingPoints + p].position =
          Vec3(jx + base[0], jy + base[1], jz + base[2] * Length);
    }
  }
  g_shared.vertices->Unlock();
}

// Call it for inactive beams too, as that is what hides their light. The light is updated before
// the frustum test because it can reach into view while the beam itself is outside.
void ZRLightning::Render(const TavrelPlane2* frustum) {
  if (Active != 1) {
    if (Light) Light->FadeState = kFadeHidden;
    return;
  }
  if (Light) {
    const float w = NextLightningRandom();
    const Vec3 at = Start + (End - Start) * w;
    Light->Position[0] = at.x;
    Light->Position[1] = at.y;
    Light->Position[2] = at.z;
    std::copy(Color, Color + 4, Light->Color);
    // Varies between a quarter and three quarters of Length: for Length 4, a random 0.5 gives (4 +
    // 4) / 4 = 2.
    Light->Intensity = (Length + NextLightningRandom() * 2.0f * Length) / 4.0f;
    Light->FadeState = kFadeShown;
  }
  if (frustum) {
    TavrelAABB box;
    // The minimum and maximum are taken per axis, so the box is valid whichever end has the larger
    // coordinate. A null frustum skips the test.
    box.Min = Vec3(std::min(Start.x, End.x), std::min(Start.y, End.y), std::min(Start.z, End.z));
    box.Max = Vec3(std::max(Start.x, End.x), std::max(Start.y, End.y), std::max(Start.z, End.z));
    if (!box.InFrustum(frustum)) return;
  }
  platform::GraphicsDevice* d = Device;
  if (!d || !g_shared.vertices || !g_shared.indices) return;
  // The draw must follow before another beam builds, since that overwrites the same vertices.
  BuildBolt();
  Mat4 world;
  Transform.GetWorldMatrix(&world);
  if (g_shared.shaders.InUse(d)) {
    g_shared.shaders.Vertex->SetMatrix("matWorldViewProj", world * d->GetTransform(platform::TransformType::View) *
                                                               d->GetTransform(platform::TransformType::Projection));
    g_shared.shaders.Vertex->SetMatrix("matWorld", world);
    g_shared.shaders.Pixel->SetVector("color", Vec4(Color[0], Color[1], Color[2], Color[3]));
  } else {
    d->SetTransform(platform::TransformType::World, world);
    platform::Material m;
    m.diffuse = {Color[0], Color[1], Color[2], Color[3]};
    // Emissive carries the colour, so the beam shows it even where no light falls.
    m.emissive = m.diffuse;
    d->SetMaterial(m);
  }
  d->DrawIndexedPrimitive(platform::Primitive::TriangleList, 0, 0, g_shared.vertex_count, 0, g_shared.face_count);
}

// The beam is not reserved: until the caller sets Active, the next search returns the same one.
ZRLightning* ZRLightning::FindFree(ZRLightning* beams, int32_t count) {
  for (int32_t i = 0; beams && i < count; ++i) {
    if (beams[i].Active == 0) return &beams[i];
  }
  return nullptr;
}

void SetBeamColor(ZRLightning* beam, float red, float green, float blue) {
  if (!beam) return;
  beam->Color[0] = red;
  beam->Color[1] = green;
  beam->Color[2] = blue;
  beam->Color[3] = 0.5f;
}

// The index is a reference into the resources, so each call moves it for all users. Without
// resources the result is 0, which shifts rings by the full +Jitter on each axis.
float NextLightningRandom() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return 0.0f;
  int32_t& index = res->RandomIndex;
  // An index outside the table (set from outside) starts again at its end.
  if (index <= 0 || index > ZRGameResources::kRandomTableSize) index = ZRGameResources::kRandomTableSize;
  --index;
  return res->RandomTable[index];
}
