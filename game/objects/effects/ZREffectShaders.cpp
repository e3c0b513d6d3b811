// Effect shader pairs.
#include "objects/effects/ZREffectShaders.h"

#include "framework/TavrelGlobals.h"
#include "mesh/TavrelMeshShaders.h"
#include "platform/graphics_device.h"

// Keeps one compiled shader pair for an effect. Load drops the old pair before compiling, and may
// leave either shader null; callers should ask InUse before Apply, which sets both without
// checking them or the device.
void ZREffectShaders::Load(platform::GraphicsDevice* device, const char* vertex_file, const char* pixel_file) {
  Release();
  if (!device || !ShaderModel2On(device)) return;
  RestoreWorkingDirectory();
  Vertex = CompileShaderFile(device, platform::ShaderStage::Vertex, vertex_file, "Effect");
  Pixel = CompileShaderFile(device, platform::ShaderStage::Pixel, pixel_file, "Effect");
}

void ZREffectShaders::Release() {
  if (Vertex) Vertex->Release();
  if (Pixel) Pixel->Release();
  // Nulling the pointers makes a repeated Release harmless, including the one that opens Load.
  Vertex = nullptr;
  Pixel = nullptr;
}

bool ZREffectShaders::InUse(platform::GraphicsDevice* device) const {
  return Vertex && Pixel && ShaderModel2On(device);
}

void ZREffectShaders::Apply(platform::GraphicsDevice* device) const {
  device->SetVertexShader(Vertex);
  device->SetPixelShader(Pixel);
}
