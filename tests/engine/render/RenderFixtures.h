// What the sky-box and star-field tests share: a fake device in a fresh working folder, flat
// images written as BMP files, a camera for the OpenGL drawings and pixel channels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/TavrelGlobals.h"
#include "math/Matrix.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/files.h"
#include "platform/images.h"
#include "support/FakeDevice.h"
#include "support/TempFolder.h"

namespace rendertest {

inline uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t Blue(uint32_t p) { return p & 0xFF; }

// A side x side image of one colour; its folder is made when missing.
inline void SaveFlatBmp(const std::string& name, uint32_t argb, uint32_t side = 4) {
  size_t slash = name.find_last_of('\\');
  if (slash != std::string::npos) {
    ASSERT_TRUE(platform::CreateFolder(name.substr(0, slash)));
  }
  platform::Image img;
  img.width = side;
  img.height = side;
  img.pixels.assign(static_cast<size_t>(side) * side, argb);
  ASSERT_TRUE(platform::SaveBmpFile(name, img));
}

// The engine's projection for a width x height target.
inline Mat4 Projection(int width, int height) {
  return MatrixPerspectiveFovLH(0.7853982f, static_cast<float>(width) / static_cast<float>(height), 1.0f,
                                10000.0f);
}

class FakeDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveWorkingDirectory();
    device = zrtest::MakeFakeDevice(system);
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override { delete device; }

  zrtest::TempFolder folder;
  platform::FakeGraphicsSystem system;
  platform::FakeGraphicsDevice* device = nullptr;
};

}  // namespace rendertest
