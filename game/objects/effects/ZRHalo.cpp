// The gravity halo of a room object.
#include "objects/effects/ZRHalo.h"

#include "render/TavrelTexture.h"

ZRHalo::ZRHalo() = default;

ZRHalo::~ZRHalo() {
  delete InnerTexture;
  delete OuterTexture;
}

void ZRHalo::Load(const char* /*inner_file*/, const char* /*outer_file*/) {}

void ZRHalo::InitDev(platform::GraphicsDevice* device) { TavrelDevObj::InitDev(device); }

void ZRHalo::ReleaseDev() { TavrelDevObj::ReleaseDev(); }

void ZRHalo::LoadShaders(platform::GraphicsDevice* /*device*/) {}

void ZRHalo::ReleaseShaders() {}

void ZRHalo::SetRenderStates(platform::GraphicsDevice* /*device*/) {}

void ZRHalo::Render(float, float, float, float, float, const float*, const float*) {}

ZRHalo* ZRHalo::OfType(ZRHalo* halos, int32_t type) {
  if (!halos || type < 0 || type >= kTypeCount) return nullptr;
  return &halos[type];
}
