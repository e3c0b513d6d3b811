// The mesh shader pairs.
#include "mesh/TavrelMeshShaders.h"

#include <string>

#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "platform/graphics_device.h"

namespace {

constexpr int kModeCount = 4;

struct ShaderFiles {
  const char* vertex;
  const char* pixel;
};

// Indexed by draw mode, so the order of the rows must match the mode numbers.
const ShaderFiles kFiles[kModeCount] = {
    {"Shader Code\\Mesh\\MayaMesh.vsh", "Shader Code\\Mesh\\MayaMesh.psh"},
    {"Shader Code\\Mesh\\MayaMeshColorMod.vsh", "Shader Code\\Mesh\\MayaMeshColorMod.psh"},
    {"Shader Code\\Mesh\\LinWall.vsh", "Shader Code\\Mesh\\LinWall.psh"},
    {"Shader Code\\Mesh\\MayaMesh_NoLight.vsh", "Shader Code\\Mesh\\MayaMesh.psh"},
};

// These arrays own one reference per loaded shader; null marks a shader that is not loaded.
platform::Shader* g_vertex[kModeCount] = {};
platform::Shader* g_pixel[kModeCount] = {};

// Nulling the pointer makes a repeated release harmless.
void Drop(platform::Shader** shader) {
  if (*shader) (*shader)->Release();
  *shader = nullptr;
}

bool ValidMode(int32_t mode) { return mode >= 0 && mode < kModeCount; }

}  // namespace

bool ShaderModel2On(platform::GraphicsDevice* device) {
  // The settings object decides alone when it exists, even with a null device; capabilities are
  // only the fallback.
  if (TavrelGameResources* settings = GetGameResources()) return settings->Shader20 != 0;
  if (!device) return false;
  platform::DeviceCaps caps = device->GetCaps();
  return caps.vertex_shader_major >= 2 && caps.pixel_shader_major >= 2;
}

// Needs a non-null device. The caller owns the returned shader and must release it.
platform::Shader* CompileShaderFile(platform::GraphicsDevice* device, platform::ShaderStage stage, const char* path,
                                    const char* what) {
  std::string errors;
  platform::Shader* shader = device->CreateShaderFromFile(stage, path, &errors);
  if (!shader) {
    std::string line = std::string(what) + " shader not loaded: " + path + "\n";
    // A newline is added only when the compiler's text lacks one, so the next log entry starts on
    // its own line.
    if (!errors.empty()) line += errors + (errors.back() == '\n' ? "" : "\n");
    WriteGlobalLog(line.c_str());
  }
  return shader;
}

void LoadMeshShaders(platform::GraphicsDevice* device) {
  // Releasing comes before the checks, so a call with shaders switched off also clears the earlier
  // ones.
  ReleaseMeshShaders();
  if (!device || !ShaderModel2On(device)) return;
  // The shader paths are relative and resolve only from the game's working folder.
  RestoreWorkingDirectory();
  for (int mode = 0; mode < kModeCount; ++mode) {
    g_vertex[mode] = CompileShaderFile(device, platform::ShaderStage::Vertex, kFiles[mode].vertex, "Mesh");
    g_pixel[mode] = CompileShaderFile(device, platform::ShaderStage::Pixel, kFiles[mode].pixel, "Mesh");
  }
}

void ReleaseMeshShaders() {
  for (int mode = 0; mode < kModeCount; ++mode) {
    Drop(&g_vertex[mode]);
    Drop(&g_pixel[mode]);
  }
}

// The pointer is borrowed: ReleaseMeshShaders, and so a reload, gives up the reference behind it.
platform::Shader* GetMeshVertexShader(int32_t mode) { return ValidMode(mode) ? g_vertex[mode] : nullptr; }

platform::Shader* GetMeshPixelShader(int32_t mode) { return ValidMode(mode) ? g_pixel[mode] : nullptr; }
