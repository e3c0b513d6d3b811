// Lightning beams.
#include "objects/effects/ZRLightning.h"

#include "app/ZRGameResources.h"

ZRLightning::ZRLightning() = default;

ZRLightning::~ZRLightning() = default;

void ZRLightning::CreateSharedResources(platform::GraphicsDevice* /*device*/) {}

void ZRLightning::ReleaseSharedResources() {}

void ZRLightning::BeginRender(platform::GraphicsDevice* /*device*/, const TavrelTransform& /*camera*/) {}

void ZRLightning::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Transform.Reset();
}

void ZRLightning::BuildBolt() {}

void ZRLightning::Render(const TavrelPlane2* /*frustum*/) {}

ZRLightning* ZRLightning::FindFree(ZRLightning* beams, int32_t count) {
  for (int32_t i = 0; beams && i < count; ++i) {
    if (beams[i].Active == 0) return &beams[i];
  }
  return nullptr;
}

void SetBeamColor(ZRLightning* beam, float red, float green, float blue) {
  if (!beam) return;
  beam->Color[0] = red;
  beam->Color[1] = green;
  beam->Color[2] = blue;
  beam->Color[3] = 0.5f;
}

float NextLightningRandom() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return 0.0f;
  int32_t& index = res->RandomIndex;
  // The index may have been set from outside; anything out of the table starts again at its end.
  if (index <= 0 || index > ZRGameResources::kRandomTableSize) index = ZRGameResources::kRandomTableSize;
  --index;
  return res->RandomTable[index];
}
