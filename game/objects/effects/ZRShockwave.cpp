// Shockwave spheres.
#include "objects/effects/ZRShockwave.h"

ZRShockwave::ZRShockwave() = default;

ZRShockwave::~ZRShockwave() = default;

void ZRShockwave::LoadShaders(platform::GraphicsDevice* /*device*/) {}

void ZRShockwave::ReleaseShaders() {}

void ZRShockwave::InitDev(platform::GraphicsDevice* device) { TavrelDevObj::InitDev(device); }

void ZRShockwave::ReleaseDev() {
  Sphere.Release();
  TavrelDevObj::ReleaseDev();
}

void ZRShockwave::Render(const TavrelTransform& /*camera*/) {}

float ZRShockwave::Fade() const { return EndRadius != 0.0f ? 1.0f - Radius / EndRadius : 0.0f; }

ZRShockwave* ZRShockwave::FindFree(ZRShockwave* waves, int32_t count) {
  for (int32_t i = 0; waves && i < count; ++i) {
    if (waves[i].Active == 0) return &waves[i];
  }
  return nullptr;
}
