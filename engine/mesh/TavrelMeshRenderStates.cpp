// Mesh render states.
#include "mesh/TavrelMeshRenderStates.h"

#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "platform/graphics_device.h"

using platform::RenderState;

void SetMeshRenderStates(platform::GraphicsDevice* device) {
  if (!device) return;
  namespace tex = platform::texarg;
  // Stage 0 starts unbound, so a texture left by earlier drawing does not show up on the first
  // mesh.
  device->SetTexture(0, nullptr);
  device->SetRenderState(RenderState::CullMode, platform::Cull::CounterClockwise);
  device->SetRenderState(RenderState::ZEnable, 1u);
  device->SetRenderState(RenderState::Lighting, 0u);
  // Diffuse 0.5 with texture 0.8 gives 0.4.
  device->SetTextureStageState(0, platform::StageState::ColorOp, platform::TextureOp::Modulate);
  device->SetTextureStageState(0, platform::StageState::ColorArg1, tex::kDiffuse);
  device->SetTextureStageState(0, platform::StageState::ColorArg2, tex::kTexture);
  // SelectArg1 ignores the second argument, so diffuse alpha has no influence on the stage's
  // result.
  device->SetTextureStageState(0, platform::StageState::AlphaOp, platform::TextureOp::SelectArg1);
  device->SetTextureStageState(0, platform::StageState::AlphaArg1, tex::kTexture);
  device->SetTextureStageState(1, platform::StageState::ColorOp, platform::TextureOp::Disable);
  device->SetTextureStageState(1, platform::StageState::AlphaOp, platform::TextureOp::Disable);
  device->SetSamplerState(0, platform::SamplerState::AddressU, platform::Address::Clamp);
  device->SetSamplerState(0, platform::SamplerState::AddressV, platform::Address::Clamp);
  // These factors matter only while AlphaBlendEnable is on, and this function leaves that switch
  // as it finds it.
  device->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
  device->SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);
  TavrelGameResources* settings = GetGameResources();
  if (settings && settings->SeparateAlpha) {
    device->SetRenderState(RenderState::SeparateAlphaBlendEnable, 1u);
    device->SetRenderState(RenderState::SrcBlendAlpha, platform::Blend::SrcAlpha);
    // A destination factor of one means drawing never lowers the target's alpha: source alpha 0.5
    // over a stored 0.25 gives 0.5 x 0.5 + 0.25 = 0.5.
    device->SetRenderState(RenderState::DestBlendAlpha, platform::Blend::One);
    device->SetRenderState(RenderState::BlendOpAlpha, platform::BlendOp::Add);
  }
}

void ResetMeshRenderStates(platform::GraphicsDevice* device) {
  if (!device) return;
  device->SetTexture(0, nullptr);
  // Null shaders hand later draws back to the fixed-function pipeline; culling, depth, stage and
  // sampler states keep their mesh values.
  device->SetVertexShader(nullptr);
  device->SetPixelShader(nullptr);
  device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
}
