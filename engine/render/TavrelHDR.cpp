// The glow post-process: its images, shaders, two passes and the chain that lays the blurred
// glow over the scene.
#include "render/TavrelHDR.h"

#include <cstdlib>

#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "math/Matrix.h"
#include "mesh/TavrelMeshShaders.h"
#include "platform/graphics_device.h"

using platform::RenderState;
using platform::SamplerState;
using platform::StageState;

namespace {

// Draws the scene and its glow into separate images, then blurs the glow and combines both on the
// target that was set before. A frame runs in a fixed order: BeginPass1, the scene's drawing,
// BeginPass2, the glowing parts' drawing, Apply. SavedTarget links the steps: BeginPass1 sets it,
// the other two do nothing without it, and Apply clears it. Textures are released on device loss
// and rebuilt on reset, while shaders stay from InitDev to ReleaseDev. Resource pointers are
// released through Drop, which nulls them so that releasing twice does no harm.
template <typename T>
void Drop(T** resource) {
  if (*resource) (*resource)->Release();
  *resource = nullptr;
}

// The shader files, in the order they are compiled.
struct ShaderFile {
  platform::Shader* TavrelHDR::*member;
  platform::ShaderStage stage;
  const char* path;
};
// This table drives compiling, releasing and the check in Ready, so a shader added here is covered
// by all three.
const ShaderFile kShaderFiles[] = {
    {&TavrelHDR::DownsampleShader, platform::ShaderStage::Pixel, "Shader Code\\Downsample.psh"},
    {&TavrelHDR::DownsampleBlurShader, platform::ShaderStage::Pixel, "Shader Code\\DownsampleBlur.psh"},
    {&TavrelHDR::CopyBackShader, platform::ShaderStage::Pixel, "Shader Code\\CopyBack.psh"},
    {&TavrelHDR::HBlurShader, platform::ShaderStage::Pixel, "Shader Code\\HBlur.psh"},
    {&TavrelHDR::VBlurShader, platform::ShaderStage::Pixel, "Shader Code\\VBlur.psh"},
    {&TavrelHDR::FinalPassShader, platform::ShaderStage::Pixel, "Shader Code\\FinalPass.psh"},
    {&TavrelHDR::FinalPassAltShader, platform::ShaderStage::Pixel, "Shader Code\\FinalPassAlt.psh"},
    {&TavrelHDR::PostProcessShader, platform::ShaderStage::Vertex, "Shader Code\\PostProcess.vsh"},
};

// A pre-transformed corner of the quad: screen position, 1 / w, texture coordinates.
struct QuadVertex {
  float x, y, z, rhw, u, v;
};
// The size is also the stride given to DrawPrimitiveFromMemory, and the fields must match
// kPositionRhw | kTex1: four floats, then two.
static_assert(sizeof(QuadVertex) == 24, "24 bytes a vertex");

platform::Texture* MakeTarget(platform::GraphicsDevice* device, uint32_t width, uint32_t height) {
  return device->CreateTexture(width, height, 1, platform::usage::kRenderTarget, platform::Format::A8R8G8B8,
                               platform::Pool::Default);
}

}  // namespace

TavrelHDR::TavrelHDR() = default;

// Neither call uses Device, so this also works after ReleaseDev has run.
TavrelHDR::~TavrelHDR() {
  ReleaseTextures();
  ReleaseShaders();
}

void TavrelHDR::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  RestoreWorkingDirectory();
  if (!device) return;
  CreateTextures();
  // A repeated InitDev would otherwise overwrite the old shader pointers without releasing them.
  ReleaseShaders();
  for (const ShaderFile& f : kShaderFiles) this->*f.member = CompileShaderFile(device, f.stage, f.path, "Glow");
}

void TavrelHDR::ReleaseDev() {
  ReleaseShaders();
  ReleaseTextures();
  TavrelDevObj::ReleaseDev();
}

// The saved surfaces go too, so a frame cut short by the loss ends quietly: BeginPass2 and Apply
// return because SavedTarget is null.
void TavrelHDR::OnLostDevice() { ReleaseTextures(); }

void TavrelHDR::OnResetDevice() {
  if (Device) CreateTextures();
}

void TavrelHDR::CreateTextures() {
  ReleaseTextures();
  uint32_t width = 0, height = 0;
  if (platform::Surface* back = Device->GetBackBuffer()) {
    platform::SurfaceDesc d = back->GetDesc();
    width = d.width;
    height = d.height;
    // GetBackBuffer hands out a reference; keeping it would hold the back buffer alive.
    back->Release();
  }
  // Without a known size the scene and glow images stay null, Ready answers false and BeginPass1
  // leaves the target alone.
  if (width && height) {
    SceneTexture = MakeTarget(Device, width, height);
    GlowTexture = MakeTarget(Device, width, height);
  }
  // The blur images are kBlurSize square whatever the screen's shape; drawing them over a full
  // target stretches them back.
  DownsampleTexture = MakeTarget(Device, kBlurSize, kBlurSize);
  HBlurTexture = MakeTarget(Device, kBlurSize, kBlurSize);
  VBlurTexture = MakeTarget(Device, kBlurSize, kBlurSize);
  TrailTexture = MakeTarget(Device, kBlurSize, kBlurSize);
}

void TavrelHDR::ReleaseTextures() {
  Drop(&SavedTarget);
  Drop(&TargetSurface);
  for (platform::Texture** t :
       {&SceneTexture, &GlowTexture, &DownsampleTexture, &HBlurTexture, &VBlurTexture, &TrailTexture}) {
    Drop(t);
  }
}

void TavrelHDR::ReleaseShaders() {
  for (const ShaderFile& f : kShaderFiles) Drop(&(this->*f.member));
}

// Demands every image and shader, even those the current settings would not use, so Apply can
// switch the trail or the final shader without checking for null.
bool TavrelHDR::Ready() const {
  if (!Device) return false;
  for (platform::Texture* t :
       {SceneTexture, GlowTexture, DownsampleTexture, HBlurTexture, VBlurTexture, TrailTexture}) {
    if (!t) return false;
  }
  for (const ShaderFile& f : kShaderFiles) {
    if (!(this->*f.member)) return false;
  }
  return true;
}

void TavrelHDR::Target(platform::Texture* texture) {
  platform::Surface* surface = texture->GetSurfaceLevel(0);
  Device->SetRenderTarget(0, surface);  // the device holds the surface while it draws into it
  if (surface) surface->Release();
}

void TavrelHDR::BeginPass1() {
  // When something is missing the scene is simply drawn to the current target, and SavedTarget is
  // not set here.
  if (!Ready()) return;
  Drop(&SavedTarget);
  Drop(&TargetSurface);
  // The reference is held until Apply. Each BeginPass1 needs its Apply before the next one;
  // otherwise the target saved here would be one of the glow chain's own images.
  SavedTarget = Device->GetRenderTarget(0);
  TargetSurface = SceneTexture->GetSurfaceLevel(0);
  Device->SetRenderTarget(0, TargetSurface);
  Device->Clear(platform::clear::kTarget | platform::clear::kZBuffer | platform::clear::kStencil, PassClearColor,
                1.0f, 0);
}

void TavrelHDR::BeginPass2() {
  if (!Device || !SavedTarget || !GlowTexture) return;
  Drop(&TargetSurface);
  TargetSurface = GlowTexture->GetSurfaceLevel(0);
  Device->SetRenderTarget(0, TargetSurface);
  // Only colour is cleared. The depth left by the first pass stays, so glowing parts can still be
  // hidden by the scene in front of them.
  Device->Clear(platform::clear::kTarget, PassClearColor, 1.0f, 0);
}

// Fills seven rows, for k from -3 to 3: an offset along one axis and a weight. Both sides share
// weights through abs(k), so k = -2 and k = 2 (rows 1 and 5) use StepDiv[2]. Brightness is kept
// when StepDiv[0] plus twice the sum of the other three is 256.
void TavrelHDR::BlurTaps(bool vertical, float out[kTapCount][4]) const {
  for (int k = -3; k <= 3; ++k) {
    float* tap = out[k + 3];
    float offset = static_cast<float>(k) * BlurStep;
    tap[0] = vertical ? 0.0f : offset;
    tap[1] = vertical ? offset : 0.0f;
    tap[2] = 0.0f;
    tap[3] = StepDiv[std::abs(k)] / 256.0f;
  }
}

// Fills the current target, whose size is read here, so the target, textures and pixel shader must
// be set before the call.
void TavrelHDR::DrawQuad() {
  Device->SetRenderState(RenderState::CullMode, platform::Cull::CounterClockwise);
  float w = 0.0f, h = 0.0f;
  if (platform::Surface* target = Device->GetRenderTarget(0)) {
    platform::SurfaceDesc d = target->GetDesc();
    w = static_cast<float>(d.width);
    h = static_cast<float>(d.height);
    target->Release();
  }
  // Half a pixel up and left: texel centres fall on pixel centres.
  const QuadVertex quad[4] = {{-0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 0.0f},
                              {w - 0.5f, -0.5f, 0.0f, 1.0f, 1.0f, 0.0f},
                              {-0.5f, h - 0.5f, 0.0f, 1.0f, 0.0f, 1.0f},
                              {w - 0.5f, h - 0.5f, 0.0f, 1.0f, 1.0f, 1.0f}};
  Device->SetVertexFormat(platform::fvf::kPositionRhw | platform::fvf::kTex1);
  Device->SetVertexShader(PostProcessShader);
  // Four corners as a strip make two triangles. The order top left, top right, bottom left is
  // clockwise, which the culling set above keeps.
  Device->DrawPrimitiveFromMemory(platform::Primitive::TriangleStrip, 2, quad, sizeof(QuadVertex));
}

void TavrelHDR::Apply() {
  if (!Device || !SavedTarget) return;
  // Without this the drawing that follows would still land in the scene or glow image.
  if (!Ready()) {
    // Nothing to run the chain with: drawing goes back where it was.
    Device->SetRenderTarget(0, SavedTarget);
    Drop(&SavedTarget);
    Drop(&TargetSurface);
    return;
  }
  platform::GraphicsDevice* d = Device;
  // 1. States.
  d->SetTexture(0, nullptr);
  // With blending and alpha test off, each quad replaces what its target held, so the small images
  // need no clearing.
  d->SetRenderState(RenderState::AlphaBlendEnable, 0u);
  d->SetRenderState(RenderState::AlphaTestEnable, 0u);
  d->SetRenderState(RenderState::Lighting, 0u);
  d->SetRenderState(RenderState::ZWriteEnable, 0u);
  d->SetTransform(platform::TransformType::World, MatrixIdentity());
  for (SamplerState s : {SamplerState::AddressU, SamplerState::AddressV, SamplerState::AddressW}) {
    d->SetSamplerState(0, s, platform::Address::Wrap);
  }
  d->SetTextureStageState(0, StageState::ColorOp, platform::TextureOp::Modulate);
  d->SetTextureStageState(0, StageState::ColorArg1, platform::texarg::kTexture);
  d->SetTextureStageState(0, StageState::ColorArg2, platform::texarg::kDiffuse);
  d->SetTextureStageState(0, StageState::AlphaOp, platform::TextureOp::Modulate);
  d->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kTexture);
  d->SetTextureStageState(0, StageState::AlphaArg2, platform::texarg::kDiffuse);
  d->SetTextureStageState(1, StageState::ColorOp, platform::TextureOp::Disable);
  d->SetTextureStageState(1, StageState::AlphaOp, platform::TextureOp::Disable);

  // 2. The glow shrunk, with the trail mixed in.
  Target(DownsampleTexture);
  d->SetTexture(0, GlowTexture);
  // The trail image holds the previous frame's mix. While TrailOn is off it is not updated here,
  // so switching it on first blends in whatever it last held.
  if (TrailOn) {
    d->SetTexture(1, TrailTexture);
    d->SetPixelShader(DownsampleBlurShader);
    DownsampleBlurShader->SetFloat("blur", TrailBlend);
  } else {
    d->SetPixelShader(DownsampleShader);
  }
  DrawQuad();

  // 3. The mix becomes the next frame's trail.
  if (TrailOn) {
    Target(TrailTexture);
    d->SetTexture(0, DownsampleTexture);
    // The trail image has just become the target, so it must not stay bound as a source while the
    // quad is drawn.
    d->SetTexture(1, nullptr);
    d->SetPixelShader(CopyBackShader);
    DrawQuad();
  }

  // 4 and 5. Blurred across, then down.
  const struct {
    platform::Texture* into;
    platform::Texture* from;
    platform::Shader* shader;
    bool vertical;
  } blurs[] = {{HBlurTexture, DownsampleTexture, HBlurShader, false},
               {VBlurTexture, HBlurTexture, VBlurShader, true}};
  // Blurring across and then down takes 7 + 7 samples a pixel where a square filter would take 49.
  // The second pass reads the first one's result, so their order is fixed.
  for (const auto& b : blurs) {
    Target(b.into);
    d->SetTexture(0, b.from);
    d->SetPixelShader(b.shader);
    float taps[kTapCount][4];
    BlurTaps(b.vertical, taps);
    b.shader->SetFloatArray("gaussFilter", &taps[0][0], kTapCount * 4);
    // One texel of the blur image is 1 / kBlurSize in texture coordinates, so ScalerDiv counts
    // texels. One value serves both directions because the image is square.
    b.shader->SetFloat("texScaler", ScalerDiv / static_cast<float>(kBlurSize));
    b.shader->SetFloat("texOffset", 0.0f);
    DrawQuad();
  }

  // 6. The scene, the sharp glow and the blurred glow onto the saved target.
  d->SetRenderTarget(0, SavedTarget);
  d->SetTexture(0, SceneTexture);
  d->SetTexture(1, GlowTexture);
  d->SetTexture(2, VBlurTexture);
  TavrelGameResources* settings = GetGameResources();
  // Without settings the plain final shader is used.
  platform::Shader* final_pass = settings && settings->SeparateAlpha ? FinalPassAltShader : FinalPassShader;
  d->SetPixelShader(final_pass);
  final_pass->SetFloat("Exposure", Exposure);
  // Clamping keeps linear filtering from mixing in the opposite edge at the border, and linear
  // filtering smooths the small blur image as it is enlarged.
  for (uint32_t stage = 0; stage < 3; ++stage) {
    d->SetSamplerState(stage, SamplerState::AddressU, platform::Address::Clamp);
    d->SetSamplerState(stage, SamplerState::AddressV, platform::Address::Clamp);
    d->SetSamplerState(stage, SamplerState::MagFilter, platform::Filter::Linear);
    d->SetSamplerState(stage, SamplerState::MinFilter, platform::Filter::Linear);
  }
  DrawQuad();
  // Gives back the reference from BeginPass1 and marks the frame as finished: a second Apply
  // returns at once.
  Drop(&SavedTarget);
  Drop(&TargetSurface);

  // 7. States back.
  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);
  // The scene and glow images are targets again in the next frame and must not still be bound as
  // sources then.
  for (uint32_t stage = 0; stage < 3; ++stage) d->SetTexture(stage, nullptr);
  // Only depth writing is switched back on. Blending, alpha test and lighting stay off and the
  // three samplers stay clamped, so later drawing must set what it needs.
  d->SetRenderState(RenderState::ZWriteEnable, 1u);
}

// Replaces the trail image with a scaled copy of the whole source, which the next Apply mixes in
// when TrailOn is set. The source's reference stays with the caller.
void TavrelHDR::CopySurface(platform::Surface* source) {
  if (!Device || !TrailTexture || !source) return;
  platform::Surface* trail = TrailTexture->GetSurfaceLevel(0);
  if (!trail) return;
  Device->StretchRect(source, nullptr, trail, nullptr, platform::Filter::Linear);
  trail->Release();
}
