// A windowed device of the fake graphics system, for tests that record what is drawn.
#pragma once

#include "platform/fake/fake_graphics_device.h"

namespace zrtest {

// The new device (owned by the caller), or null when the system refuses to make one.
inline platform::FakeGraphicsDevice* MakeFakeDevice(platform::FakeGraphicsSystem& system) {
  platform::PresentParameters p;
  p.window = reinterpret_cast<platform::WindowHandle>(&p);
  platform::GraphicsDevice* device = nullptr;
  if (system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &device) != platform::DeviceResult::Ok) {
    return nullptr;
  }
  return system.last_device;
}

}  // namespace zrtest
