// What the effect tests share: the game's effect shaders copied into a fresh working folder,
// a published resources object (its Shader20 decides shaders or fixed-function, its random
// table feeds the beams), a fake device, an OpenGL window, and flat images as BMP files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ZRGameResources.h"
#include "framework/TavrelGlobals.h"
#include "math/Matrix.h"
#include "objects/effects/ZRHalo.h"
#include "objects/effects/ZRLightning.h"
#include "objects/effects/ZRShockwave.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/files.h"
#include "platform/images.h"
#include "support/FakeDevice.h"
#include "support/GlTestWindow.h"
#include "support/TempFolder.h"

namespace effecttest {

inline uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t Blue(uint32_t p) { return p & 0xFF; }

inline Mat4 Projection(int width, int height) {
  return MatrixPerspectiveFovLH(0.7853982f, static_cast<float>(width) / static_cast<float>(height), 1.0f,
                                10000.0f);
}

// The value of a constant last set on a fake shader (empty when never set).
inline std::vector<float> ConstantOf(platform::Shader* shader, const char* name) {
  auto* fake = static_cast<platform::FakeShader*>(shader);
  if (!fake) return {};
  auto it = fake->values.find(name);
  return it == fake->values.end() ? std::vector<float>{} : it->second;
}

inline std::vector<float> Floats(const Mat4& m) { return std::vector<float>(&m.m[0][0], &m.m[0][0] + 16); }

// An image of side x side pixels: `inner` within the middle half, `outer` around it.
inline void SaveBmp(const std::string& name, uint32_t outer, uint32_t inner, uint32_t side = 8) {
  platform::Image img;
  img.width = img.height = side;
  img.pixels.resize(static_cast<size_t>(side) * side);
  for (uint32_t y = 0; y < side; ++y) {
    for (uint32_t x = 0; x < side; ++x) {
      bool middle = x >= side / 4 && x < side - side / 4 && y >= side / 4 && y < side - side / 4;
      img.pixels[static_cast<size_t>(y) * side + x] = middle ? inner : outer;
    }
  }
  ASSERT_TRUE(platform::SaveBmpFile(name, img));
}

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::path from = fs::path(ZR_SOURCE_DIR) / "data" / "Shader Code";
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      dir.Write("Shader Code/" + fs::relative(entry.path(), from).generic_string(), text.str());
    }
    platform::SaveWorkingFolder();
    SaveWorkingDirectory();
    SetZRGameResources(res.get());
    SetGameResources(res.get());
  }
  void TearDown() override {
    ZRHalo::ReleaseShaders();
    ZRLightning::ReleaseSharedResources();
    ZRShockwave::ReleaseShaders();
    ResetEngineGlobals();
    SetZRGameResources(nullptr);
  }
  // A fake device that records what is drawn.
  platform::FakeGraphicsDevice* FakeDevice() {
    if (!fake_) fake_.reset(zrtest::MakeFakeDevice(system_));
    return fake_.get();
  }

  zrtest::TempFolder dir;
  std::unique_ptr<ZRGameResources> res = std::make_unique<ZRGameResources>();

 private:
  platform::FakeGraphicsSystem system_;
  std::unique_ptr<platform::FakeGraphicsDevice> fake_;
};

// The same with an OpenGL window of 64 x 48 pixels, the engine's projection and a view from
// the origin along +z.
class EffectGlTest : public EffectTest {
 protected:
  static constexpr int kW = 64, kH = 48;
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
    EffectTest::SetUp();
    d = gl.device();
    d->SetTransform(platform::TransformType::Projection, Projection(kW, kH));
    d->SetTransform(platform::TransformType::View, MatrixIdentity());
    d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
  }
  void TearDown() override {
    if (gl.ok()) EffectTest::TearDown();
  }

  zrtest::GlTestWindow gl{kW, kH};
  platform::GraphicsDevice* d = nullptr;
};

}  // namespace effecttest
