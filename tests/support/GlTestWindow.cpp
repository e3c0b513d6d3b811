// Offscreen windows with OpenGL devices for drawing tests.
#include "support/GlTestWindow.h"

#include <cstdlib>

#include "platform/gl/gl_system.h"

namespace zrtest {

// Each failed step leaves device_ null, which is what ok() reports.
GlTestWindow::GlTestWindow(int width, int height) : width_(width), height_(height) {
  // The final 0 keeps a driver already set in the environment. This comes before the window system
  // is first asked for here.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::WindowSystem& ws = platform::GetWindowSystem();
  if (!ws.RegisterClass("ZRTest")) return;
  window_ = ws.CreateWindow("ZRTest", "test", 0, 0, width, height);
  if (!window_) return;
  system_ = platform::gl::CreateOpenGlSystem();
  platform::PresentParameters p;
  p.window = window_;
  p.windowed = true;
  p.auto_depth_stencil = true;
  p.depth_stencil_format = platform::Format::D24S8;
  p.presentation_interval = 0;
  platform::GraphicsDevice* device = nullptr;
  if (system_->CreateDevice(0, platform::VertexProcessing::Hardware, p, &device) ==
      platform::DeviceResult::Ok) {
    device_ = device;
  }
}

GlTestWindow::~GlTestWindow() {
  // The device goes before the window it draws to; system_ is let go last, after this body.
  // Deleting a null device does nothing.
  delete device_;
  if (window_) platform::GetWindowSystem().DestroyWindow(window_);
}

std::vector<uint32_t> GlTestWindow::Pixels() {
  std::vector<uint32_t> pixels;
  if (!device_) return pixels;
  platform::Surface* back = device_->GetBackBuffer();
  device_->ReadPixels(back, &pixels, nullptr, nullptr);
  back->Release();
  return pixels;
}

// Copies the whole back buffer for one pixel, so call Pixels() once to check many. Rows follow one
// another: at width 640, (10, 2) is index 1290. An index past the end, or no device, gives
// 0xDEADBEEF, which no pixel can equal because its top byte is masked off.
uint32_t GlTestWindow::Pixel(int x, int y) {
  std::vector<uint32_t> p = Pixels();
  size_t i = static_cast<size_t>(y) * width_ + x;
  return i < p.size() ? (p[i] & 0xFFFFFFu) : 0xDEADBEEFu;
}

}  // namespace zrtest
