// The graphics system on OpenGL (compatibility profile) through SDL2.
#pragma once

#include <memory>

#include "platform/graphics_device.h"

namespace platform::gl {

// A new system over SDL's video: one adapter, the display's modes, devices on SDL windows.
std::shared_ptr<GraphicsSystem> CreateOpenGlSystem();

}  // namespace platform::gl
