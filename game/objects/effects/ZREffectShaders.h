// The vertex and pixel shader pair of an effect object (halo, lightning, shockwave), compiled
// from the game's shader files when the device has shader model 2.
#pragma once

namespace platform {
class GraphicsDevice;
class Shader;
}  // namespace platform

struct ZREffectShaders {
  // Releases the earlier pair; with shader model 2 restores the working folder and compiles
  // both files. A file that is missing or does not compile leaves its shader null (a line in
  // the global log names it), and the effect then draws fixed-function.
  void Load(platform::GraphicsDevice* device, const char* vertex_file, const char* pixel_file);
  void Release();
  // Both shaders there and shader model 2 on: the effect draws with them.
  bool InUse(platform::GraphicsDevice* device) const;
  // Both on the device.
  void Apply(platform::GraphicsDevice* device) const;

  platform::Shader* Vertex = nullptr;  // owned
  platform::Shader* Pixel = nullptr;   // owned
};
