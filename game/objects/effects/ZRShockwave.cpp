// Shockwave spheres: the shared shaders, each wave's sphere and its drawing.
#include "objects/effects/ZRShockwave.h"

#include "math/Matrix.h"
#include "objects/effects/ZREffectShaders.h"
#include "platform/graphics_device.h"

namespace {

// Draws a wave as a unit sphere scaled to its current radius, with opacity falling as that radius
// nears its end value. InitDev builds the sphere and must run before Render, which copies Center
// and Radius into Transform and sets the device states it needs. The tint then goes through shader
// constants or a fixed-function material. Growth and the Active flag are left to the caller;
// Render reads neither Speed nor Active.
ZREffectShaders g_shaders;

constexpr float kDefaultColor[4] = {0.294f, 0.294f, 1.0f, 0.1f};
constexpr uint32_t kSphereDetail = 32;  // slices and stacks

}  // namespace

ZRShockwave::ZRShockwave() = default;

ZRShockwave::~ZRShockwave() = default;

void ZRShockwave::LoadShaders(platform::GraphicsDevice* device) {
  g_shaders.Load(device, "Shader Code\\Shockwave.vsh", "Shader Code\\Shockwave.psh");
}

void ZRShockwave::ReleaseShaders() { g_shaders.Release(); }

// The old sphere is released first, so repeated calls do not pile up meshes. A colour chosen
// before this call is lost, while Center, Radius and EndRadius are kept.
void ZRShockwave::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Sphere.Release();
  Sphere.Create(device, platform::MakeSphere(1.0f, kSphereDetail, kSphereDetail));
  for (int i = 0; i < 4; ++i) Color[i] = kDefaultColor[i];
  Transform.Reset();
}

void ZRShockwave::ReleaseDev() {
  Sphere.Release();
  TavrelDevObj::ReleaseDev();
}

// Radius 25 with EndRadius 100 gives 0.75. The result is not clamped, so a radius beyond the end
// gives a negative value; the zero check avoids a division by zero.
float ZRShockwave::Fade() const { return EndRadius != 0.0f ? 1.0f - Radius / EndRadius : 0.0f; }

void ZRShockwave::Render(const TavrelTransform& camera) {
  platform::GraphicsDevice* d = Device;
  if (!d) return;
  using platform::RenderState;
  using platform::StageState;
  // Transform is rewritten at each draw, so move or grow a wave through Center and Radius, not
  // through Transform.
  Transform.SetScale(Radius, Radius, Radius);
  Transform.SetPosition(Center.x, Center.y, Center.z);
  Mat4 world;
  Transform.GetWorldMatrix(&world);

  d->SetRenderState(RenderState::Lighting, 1u);
  d->SetRenderState(RenderState::AlphaBlendEnable, 1u);
  // Ordinary alpha blending: with an alpha of 0.75 the sphere covers three quarters of what lies
  // behind it.
  d->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
  d->SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);
  d->SetSamplerState(0, platform::SamplerState::AddressU, platform::Address::Wrap);
  d->SetSamplerState(0, platform::SamplerState::AddressV, platform::Address::Wrap);
  d->SetSamplerState(0, platform::SamplerState::AddressW, platform::Address::Wrap);
  d->SetTextureStageState(0, StageState::ColorOp, platform::TextureOp::Modulate);
  d->SetTextureStageState(0, StageState::ColorArg1, platform::texarg::kTexture);
  d->SetTextureStageState(0, StageState::ColorArg2, platform::texarg::kDiffuse);
  d->SetTextureStageState(0, StageState::AlphaOp, platform::TextureOp::Modulate);
  d->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kTexture);
  d->SetTextureStageState(0, StageState::AlphaArg2, platform::texarg::kDiffuse);
  // Disabling stage 1 ends the texture cascade, so settings left there by earlier drawing have no
  // effect.
  d->SetTextureStageState(1, StageState::ColorOp, platform::TextureOp::Disable);
  d->SetTextureStageState(1, StageState::AlphaOp, platform::TextureOp::Disable);
  d->SetTexture(0, nullptr);
  d->SetRenderState(RenderState::AlphaTestEnable, 1u);
  d->SetRenderState(RenderState::AlphaRef, 1u);
  d->SetRenderState(RenderState::AlphaFunc, platform::Compare::GreaterEqual);
  d->SetRenderState(RenderState::CullMode, platform::Cull::CounterClockwise);

  const float fade = Fade();
  // The shaders receive the colour's own alpha and the fade as separate values; the material below
  // uses the fade alone as alpha and ignores Color[3].
  if (g_shaders.InUse(d)) {
    g_shaders.Vertex->SetMatrix("matWorldViewProj", world * d->GetTransform(platform::TransformType::View) *
                                                        d->GetTransform(platform::TransformType::Projection));
    g_shaders.Vertex->SetMatrix("matWorld", world);
    const Vec3& eye = camera.Position;
    const Vec3 look = Normalize(camera.Look);
    g_shaders.Vertex->SetVector("vecEye", Vec4(eye.x, eye.y, eye.z, 1.0f));
    g_shaders.Vertex->SetVector("vecEyeDir", Vec4(look.x, look.y, look.z, 0.0f));
    g_shaders.Apply(d);
    g_shaders.Pixel->SetVector("color", Vec4(Color[0], Color[1], Color[2], Color[3]));
    g_shaders.Pixel->SetFloat("fade", fade);
  } else {
    d->SetTransform(platform::TransformType::World, world);
    platform::Material m;
    // Black diffuse and ambient keep the room's lights from tinting the sphere, so its colour
    // comes from emissive. Fixed-function lighting takes the alpha from diffuse, which is why the
    // fade is needed there.
    m.diffuse = {0.0f, 0.0f, 0.0f, fade};
    m.ambient = {0.0f, 0.0f, 0.0f, fade};
    m.emissive = {Color[0], Color[1], Color[2], fade};
    d->SetMaterial(m);
  }
  Sphere.Draw(d);
  // Unbinds the shaders and switches blending off for whatever is drawn next. The other states set
  // above, such as alpha test and culling, stay changed.
  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);
  d->SetRenderState(RenderState::AlphaBlendEnable, 0u);
}

// A null array gives null. The slot stays free until the caller sets Active, so do that before
// searching again.
ZRShockwave* ZRShockwave::FindFree(ZRShockwave* waves, int32_t count) {
  for (int32_t i = 0; waves && i < count; ++i) {
    if (waves[i].Active == 0) return &waves[i];
  }
  return nullptr;
}
