// What the drawing tests share: the game's mesh shaders copied into a test folder that
// becomes the saved working folder, and a fake device that offers shader model 2.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/fake/fake_graphics_device.h"
#include "platform/files.h"
#include "support/TempFolder.h"

namespace meshtest {

// Copies the game's mesh shaders into the test folder and makes it the saved working folder.
inline void UseGameShaders(const zrtest::TempFolder& dir) {
  namespace fs = std::filesystem;
  fs::path from = fs::path(ZR_SOURCE_DIR) / "data" / "Shader Code" / "Mesh";
  for (const auto& entry : fs::directory_iterator(from)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    dir.Write("Shader Code/Mesh/" + entry.path().filename().string(), text.str());
  }
  platform::SaveWorkingFolder();
}

inline std::unique_ptr<platform::FakeGraphicsDevice> MakeFakeDevice(uint32_t shader_model) {
  platform::PresentParameters p;
  platform::DeviceCaps caps;
  caps.vertex_shader_major = shader_model;
  caps.pixel_shader_major = shader_model;
  return std::make_unique<platform::FakeGraphicsDevice>(p, caps, 64, 48);
}

}  // namespace meshtest
