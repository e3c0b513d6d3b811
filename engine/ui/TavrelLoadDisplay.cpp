// The loading screen.
#include "ui/TavrelLoadDisplay.h"

TavrelLoadDisplay::TavrelLoadDisplay() = default;

TavrelLoadDisplay::~TavrelLoadDisplay() = default;

void TavrelLoadDisplay::Setup(const char*, const char*, const char*, int32_t sound_on, int32_t music_on) {
  SoundOn = sound_on;
  MusicOn = music_on;
}

int32_t TavrelLoadDisplay::PlaySound() { return MusicCopy; }

void TavrelLoadDisplay::InitDev(platform::GraphicsDevice* device) {
  if (Device) return;
  TavrelDevObj::InitDev(device);
}

void TavrelLoadDisplay::ReleaseDev() {
  Font.ReleaseDev();
  Background.ReleaseDev();
  Logo.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

void TavrelLoadDisplay::Draw(int32_t) {}
