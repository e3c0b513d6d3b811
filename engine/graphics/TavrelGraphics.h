// The graphics device owner. (Until the device is built this keeps only what the game's
// frame calls: creation, frame begin and present, resets, screenshots.)
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {
class GraphicsDevice;
}
class TavrelGameResources;

class TavrelGraphics {
 public:
  TavrelGraphics();
  virtual ~TavrelGraphics();

  void InitializeRenderer(platform::WindowHandle window, int32_t width, int32_t height,
                          int32_t unused1, int32_t unused2, int32_t refresh, int32_t full_screen);
  void BeginFrame(uint32_t clear_color);
  void PostDraw();
  void ResetRendererWindowed(int32_t resize);
  void ResetRenderer(int32_t width, int32_t height, int32_t refresh);
  void SaveScreenshot(const char* file_name);
  void ReleaseDevice();

  platform::GraphicsDevice* Device = nullptr;
  platform::WindowHandle Window = nullptr;
  TavrelGameResources* Settings = nullptr;  // not owned
};
