// The four shader pairs of the mesh drawing, one per draw mode, compiled from the game's
// files when the device has shader model 2:
//   0 lit          "Shader Code\Mesh\MayaMesh.vsh"          "Shader Code\Mesh\MayaMesh.psh"
//   1 colour-mod   "Shader Code\Mesh\MayaMeshColorMod.vsh"  "Shader Code\Mesh\MayaMeshColorMod.psh"
//   2 wall         "Shader Code\Mesh\LinWall.vsh"           "Shader Code\Mesh\LinWall.psh"
//   3 unlit        "Shader Code\Mesh\MayaMesh_NoLight.vsh"  "Shader Code\Mesh\MayaMesh.psh"
// Each mode keeps its own shader objects, so constants set for one mode stay with it.
#pragma once

#include <cstdint>

namespace platform {
class GraphicsDevice;
class Shader;
enum class ShaderStage : uint32_t;
}  // namespace platform

// Whether the game draws with shaders: the settings object's Shader20 (the device's
// capabilities when there is no settings object).
bool ShaderModel2On(platform::GraphicsDevice* device);
// Compiles one of the game's shader files; null when it is missing or does not compile, with
// the line "<what> shader not loaded: <path>" and the compiler's words in the global log.
platform::Shader* CompileShaderFile(platform::GraphicsDevice* device, platform::ShaderStage stage, const char* path,
                                    const char* what);

// With shader model 2 (the settings object's Shader20; the device's capabilities when there is
// no settings object): restores the working folder and compiles the eight sources. A source
// that is missing or does not compile leaves its shader null (a line in the global log says
// which); a mode without both of its shaders draws with the fixed-function pipeline. Calling
// it again releases the earlier shaders first.
void LoadMeshShaders(platform::GraphicsDevice* device);
void ReleaseMeshShaders();

// The shaders of a draw mode (0 to 3); null when not loaded.
platform::Shader* GetMeshVertexShader(int32_t mode);
platform::Shader* GetMeshPixelShader(int32_t mode);
