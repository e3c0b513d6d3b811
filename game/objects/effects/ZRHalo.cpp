// The gravity halo of a room object: its two textures, its quad, its shaders and its drawing.
#include "objects/effects/ZRHalo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/TavrelGlobals.h"
#include "math/Convert.h"
#include "math/Matrix.h"
#include "objects/effects/ZREffectShaders.h"
#include "platform/graphics_device.h"
#include "render/TavrelTexture.h"
#include "render/TavrelTextureFile.h"

namespace {

// Draws two tinted, textured quads that share a centre and size, through a shader pair or
// fixed-function blending, whichever InUse reports. Load builds the textures and describes the
// quad, and InitDev then gives them the device and fills the buffer, so Load comes first.
// SetRenderStates prepares the device, and Render then supplies the matrix, colours and textures.
// The shader pair is shared by all halos, while quad and textures belong to one halo.
ZREffectShaders g_shaders;

constexpr uint32_t kQuadFormat = platform::fvf::kPosition | platform::fvf::kTex1;
constexpr uint32_t kMemoryFormat = platform::fvf::kPosition | platform::fvf::kDiffuse | platform::fvf::kTex1;

struct QuadVertex {  // 20 bytes: position, u, v
  float x, y, z, u, v;
};
struct ColoredVertex {  // 24 bytes: position, ARGB, u, v
  float x, y, z;
  uint32_t color;
  float u, v;
};
// The sizes double as strides, so they must match the vertex formats: 12 + 8 = 20 bytes, and 12 +
// 4 + 8 = 24 with the colour.
static_assert(sizeof(QuadVertex) == 20 && sizeof(ColoredVertex) == 24, "halo vertex sizes");

// The quad as a strip: one unit wide and high around the origin, in the plane z 0.1.
const QuadVertex kQuad[4] = {
    {-0.5f, -0.5f, 0.1f, 0.0f, 0.0f},
    {0.5f, -0.5f, 0.1f, 1.0f, 0.0f},
    {-0.5f, 0.5f, 0.1f, 0.0f, 1.0f},
    {0.5f, 0.5f, 0.1f, 1.0f, 1.0f},
};

// Checks the file before allocating, so a missing file throws with nothing to free. The caller
// owns the result.
TavrelTexture* MakeTexture(const char* name) {
  if (!name || !name[0]) return nullptr;
  RequireTextureFile(name);
  auto* texture = new TavrelTexture();
  texture->SetFile(name, 0, TavrelTexture::kTypeImage);
  texture->UseBrightnessAlpha();
  return texture;
}

// Without the clamp a channel of 2 would give about 510 and spill into its neighbour once
// ColorWord shifts it. An input of 0.5 becomes 127.5 + 0.5 = 128.
uint32_t ColorByte(float c) {
  return static_cast<uint32_t>(FloatToInt(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f));
}

// Input is in RGBA order, but the packed word is ARGB: c[3] goes to the top byte and blue to the
// lowest.
uint32_t ColorWord(const float (&c)[4]) {
  return ColorByte(c[3]) << 24 | ColorByte(c[0]) << 16 | ColorByte(c[1]) << 8 | ColorByte(c[2]);
}

void ReleaseTexture(TavrelTexture* texture) {
  if (texture) texture->ReleaseDev();
}

}  // namespace

ZRHalo::ZRHalo() = default;

ZRHalo::~ZRHalo() {
  delete InnerTexture;
  delete OuterTexture;
}

// Both new textures exist before the old ones are deleted, so a failure on either name leaves the
// halo as it was. New textures get no device here; InitDev has to run afterwards.
void ZRHalo::Load(const char* inner_file, const char* outer_file) {
  RestoreWorkingDirectory();
  TavrelTexture* inner = MakeTexture(inner_file);
  TavrelTexture* outer = nullptr;
  try {
    outer = MakeTexture(outer_file);
  } catch (...) {
    delete inner;
    throw;
  }
  // Loading again replaces the earlier textures.
  delete InnerTexture;
  delete OuterTexture;
  InnerTexture = inner;
  OuterTexture = outer;
  Quad.Setup(kQuadFormat, platform::usage::kWriteOnly, 4, sizeof(QuadVertex));
}

void ZRHalo::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Quad.InitDev(device);
  if (InnerTexture) InnerTexture->InitDev(device);
  if (OuterTexture) OuterTexture->InitDev(device);
  if (Quad.Buffer) {
    std::memcpy(Quad.Lock(), kQuad, sizeof kQuad);
    Quad.Unlock();
  }
}

// The texture objects stay alive and only their device side is released, so InitDev can follow
// without another Load.
void ZRHalo::ReleaseDev() {
  Quad.ReleaseDev();
  ReleaseTexture(InnerTexture);
  ReleaseTexture(OuterTexture);
  TavrelDevObj::ReleaseDev();
}

void ZRHalo::LoadShaders(platform::GraphicsDevice* device) {
  g_shaders.Load(device, "Shader Code\\Mesh\\Halo.vsh", "Shader Code\\Mesh\\Halo.psh");
}

void ZRHalo::ReleaseShaders() { g_shaders.Release(); }

// Render does not apply the shaders itself, so this must run before it. Both ask InUse, which
// keeps states and drawing on the same path.
void ZRHalo::SetRenderStates(platform::GraphicsDevice* device) {
  if (!device) return;
  using platform::RenderState;
  if (g_shaders.InUse(device)) {
    device->SetTexture(0, nullptr);
    device->SetRenderState(RenderState::CullMode, platform::Cull::None);
    device->SetRenderState(RenderState::ZEnable, 1u);
    device->SetRenderState(RenderState::Lighting, 0u);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    g_shaders.Apply(device);
  } else {
    device->SetRenderState(RenderState::ZEnable, 1u);
    device->SetRenderState(RenderState::Lighting, 0u);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    device->SetRenderState(RenderState::CullMode, platform::Cull::Clockwise);
  }
}

void ZRHalo::Render(float x, float y, float z, float size, float strength, const float inner_color[4],
                    const float outer_color[4]) {
  platform::GraphicsDevice* d = Device;
  if (!d) return;
  // The z scale stays 1, so the quad keeps its 0.1 offset at any size. With size 4 at x 10 the
  // corners lie at x 8 and 12.
  const Mat4 world = MatrixScaling(size, size, 1.0f) * MatrixTranslation(x, y, z);
  // The sign of the strength is dropped: 100 and -100 both give 0.5, and from 200 on the colours
  // stay at full strength. Alpha is scaled along with red, green and blue.
  const float k = std::min(std::fabs(strength * 0.005f), 1.0f);
  float inner[4], outer[4];
  for (int i = 0; i < 4; ++i) {
    inner[i] = inner_color[i] * k;
    outer[i] = outer_color[i] * k;
  }
  // The outer quad, then the inner one; a quad without a texture is not drawn.
  struct Pass {
    TavrelTexture* texture;
    // A reference, so the faded arrays must outlive the passes.
    const float (&color)[4];
  };
  const Pass passes[2] = {{OuterTexture, outer}, {InnerTexture, inner}};

  if (g_shaders.InUse(d)) {
    // Needed on this path alone; the fixed-function path draws from memory and works without the
    // buffer.
    if (!Quad.Buffer) return;
    Quad.Bind();
    g_shaders.Vertex->SetMatrix("matWorldViewProj", world * d->GetTransform(platform::TransformType::View) *
                                                        d->GetTransform(platform::TransformType::Projection));
    for (const Pass& pass : passes) {
      if (!pass.texture) continue;
      pass.texture->Bind();
      g_shaders.Pixel->SetVector("GravColor", Vec4(pass.color[0], pass.color[1], pass.color[2], pass.color[3]));
      d->DrawPrimitive(platform::Primitive::TriangleStrip, 0, 2);
    }
    return;
  }

  d->SetTransform(platform::TransformType::World, world);
  d->SetVertexFormat(kMemoryFormat);
  for (const Pass& pass : passes) {
    if (!pass.texture) continue;
    // Without a shader constant the tint has to travel in the vertices, so the quad is rebuilt
    // with each pass's colour.
    ColoredVertex quad[4];
    const uint32_t color = ColorWord(pass.color);
    for (int i = 0; i < 4; ++i) quad[i] = {kQuad[i].x, kQuad[i].y, kQuad[i].z, color, kQuad[i].u, kQuad[i].v};
    pass.texture->Bind();
    d->DrawPrimitiveFromMemory(platform::Primitive::TriangleStrip, 2, quad, sizeof(ColoredVertex));
  }
}

ZRHalo* ZRHalo::OfType(ZRHalo* halos, int32_t type) {
  if (!halos || type < 0 || type >= kTypeCount) return nullptr;
  return &halos[type];
}
