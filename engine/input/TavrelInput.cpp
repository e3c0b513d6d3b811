// Input (stand-in until the devices exist).
#include "input/TavrelInput.h"

TavrelInput::TavrelInput() { ClearState(); }
TavrelInput::~TavrelInput() = default;

int32_t TavrelInput::Init(platform::InstanceHandle, platform::WindowHandle) { return 1; }

void TavrelInput::Poll() {}

int32_t TavrelInput::Acquire() { return 1; }

int32_t TavrelInput::Unacquire() {
  ClearState();
  return 1;
}

void TavrelInput::ClearState() {
  for (auto& k : Keys) k = KeyUp;
}

int32_t TavrelInput::IsKeyDown(int32_t code) const {
  return code >= 0 && code <= 255 && (Keys[code] == KeyHeld || Keys[code] == KeyPressed);
}

int32_t TavrelInput::IsKeyPressed(int32_t code) const {
  return code >= 0 && code <= 255 && Keys[code] == KeyPressed;
}
