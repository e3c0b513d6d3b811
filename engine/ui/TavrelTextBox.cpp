// Text boxes: background, border and wrapped text of one text-table entry.
#include "ui/TavrelTextBox.h"

#include "ui/TavrelFont.h"

TavrelTextBox::TavrelTextBox() = default;

TavrelTextBox::~TavrelTextBox() = default;

void TavrelTextBox::SetTexture(const char* file) {
  Background.SetTintedFile(0xFFFFFFFFu, file, 0, TavrelTexture::kTypeImage);
  Quad.Setup(platform::fvf::kPosition | platform::fvf::kDiffuse | platform::fvf::kTex1, 0, 4, 24);
  Border.Setup(platform::fvf::kPosition | platform::fvf::kDiffuse, 0, 5, 16);
}

void TavrelTextBox::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Background.InitDev(device);
  Quad.InitDev(device);
  Border.InitDev(device);
}

void TavrelTextBox::ReleaseDev() {
  Background.ReleaseDev();
  Quad.ReleaseDev();
  Border.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

void TavrelTextBox::Draw(const TavrelTextBoxEntry&, TavrelFont*, int32_t) {}
