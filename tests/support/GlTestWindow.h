// An offscreen window with an OpenGL device of a given size, for tests that draw for real and
// read the pixels back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics_device.h"
#include "platform/window.h"

namespace zrtest {

class GlTestWindow {
 public:
  // A window of width x height pixels (offscreen unless SDL_VIDEODRIVER says otherwise) and a
  // windowed device with a D24S8 depth buffer. `ok()` tells whether both exist.
  GlTestWindow(int width, int height);
  ~GlTestWindow();
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;

  bool ok() const { return device_ != nullptr; }
  platform::GraphicsDevice* device() const { return device_; }
  platform::WindowHandle window() const { return window_; }
  const std::shared_ptr<platform::GraphicsSystem>& system() const { return system_; }

  // The back buffer's pixels as A8R8G8B8 words, rows top first.
  std::vector<uint32_t> Pixels();
  // One pixel of the back buffer (x from the left, y from the top), alpha dropped.
  uint32_t Pixel(int x, int y);

 private:
  std::shared_ptr<platform::GraphicsSystem> system_;
  platform::WindowHandle window_ = nullptr;
  platform::GraphicsDevice* device_ = nullptr;
  int width_, height_;
};

}  // namespace zrtest
