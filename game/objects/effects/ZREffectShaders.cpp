// Effect shader pairs.
#include "objects/effects/ZREffectShaders.h"

#include <string>

#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "platform/graphics_device.h"

namespace {

platform::Shader* Compile(platform::GraphicsDevice* device, platform::ShaderStage stage, const char* path) {
  std::string errors;
  platform::Shader* shader = device->CreateShaderFromFile(stage, path, &errors);
  if (!shader) {
    std::string line = std::string("Effect shader not loaded: ") + path + "\n";
    if (!errors.empty()) line += errors + (errors.back() == '\n' ? "" : "\n");
    WriteGlobalLog(line.c_str());
  }
  return shader;
}

}  // namespace

bool EffectShaderModel2(platform::GraphicsDevice* device) {
  if (TavrelGameResources* settings = GetGameResources()) return settings->Shader20 != 0;
  if (!device) return false;
  platform::DeviceCaps caps = device->GetCaps();
  return caps.vertex_shader_major >= 2 && caps.pixel_shader_major >= 2;
}

void ZREffectShaders::Load(platform::GraphicsDevice* device, const char* vertex_file, const char* pixel_file) {
  Release();
  if (!device || !EffectShaderModel2(device)) return;
  RestoreWorkingDirectory();
  Vertex = Compile(device, platform::ShaderStage::Vertex, vertex_file);
  Pixel = Compile(device, platform::ShaderStage::Pixel, pixel_file);
}

void ZREffectShaders::Release() {
  if (Vertex) Vertex->Release();
  if (Pixel) Pixel->Release();
  Vertex = nullptr;
  Pixel = nullptr;
}

bool ZREffectShaders::InUse(platform::GraphicsDevice* device) const {
  return Vertex && Pixel && EffectShaderModel2(device);
}

void ZREffectShaders::Apply(platform::GraphicsDevice* device) const {
  device->SetVertexShader(Vertex);
  device->SetPixelShader(Pixel);
}
