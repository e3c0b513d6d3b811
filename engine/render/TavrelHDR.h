// The glow post-process: the scene and its glowing parts drawn apart, the glow shrunk, blurred
// and laid over the scene, with an optional trail of the previous frame's glow.
//
// So far only the trail's switches and the device hooks the game calls stand here; the chain
// itself (its render targets, shaders and passes) comes with the room's drawing.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"

namespace platform {
class Surface;
}

class TavrelHDR : public TavrelDevObj {
 public:
  // Around a device reset: the render targets go and come back.
  void OnLostDevice();
  void OnResetDevice();
  // Stretch-copies the surface into the trail (a picture flashed into the glow).
  void CopySurface(platform::Surface* source);

  int32_t TrailOn = 0;       // 1: the previous frame's glow is mixed into the new one
  float TrailBlend = 0.8f;   // how much of it
};
