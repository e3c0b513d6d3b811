// The sky box.
#include "render/TavrelSkyBox.h"

TavrelSkyBox::TavrelSkyBox() = default;

TavrelSkyBox::~TavrelSkyBox() = default;

void TavrelSkyBox::Setup(int32_t mode, float size, const char* /*base_name*/, const char* /*extension*/,
                         uint32_t color) {
  Mode = mode;
  Size = size;
  Color = color;
}

void TavrelSkyBox::SetColor(int32_t r, int32_t g, int32_t b) {
  Color = 0xFF000000u | (static_cast<uint32_t>(r) & 0xFF) << 16 | (static_cast<uint32_t>(g) & 0xFF) << 8 |
          (static_cast<uint32_t>(b) & 0xFF);
}

void TavrelSkyBox::Move(float seconds) { Angle += SpinRate * seconds; }

void TavrelSkyBox::InitDev(platform::GraphicsDevice* device) { TavrelDevObj::InitDev(device); }

void TavrelSkyBox::ReleaseDev() { TavrelDevObj::ReleaseDev(); }

void TavrelSkyBox::Draw() {}

void TavrelSkyBox::BuildVertices(float /*size*/, uint32_t /*color*/, Vertex (&/*out*/)[kVertexCount]) {}

void TavrelSkyBox::WriteVertices() {}
