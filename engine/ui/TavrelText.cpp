// Text tables: fonts and text-box entries read from a settings file.
#include "ui/TavrelText.h"

TavrelText::TavrelText() = default;

TavrelText::~TavrelText() { Free(); }

void TavrelText::Free() {
  delete[] Fonts;
  Fonts = nullptr;
  FontCount = 0;
  delete[] TextBoxes;
  TextBoxes = nullptr;
  TextBoxCount = 0;
}

void TavrelText::Load(const char*) { Free(); }

void TavrelText::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  for (int32_t i = 0; i < FontCount; ++i) Fonts[i].InitDev(device);
}

void TavrelText::ReleaseDev() {
  for (int32_t i = 0; i < FontCount; ++i) Fonts[i].ReleaseDev();
  TavrelDevObj::ReleaseDev();
}
