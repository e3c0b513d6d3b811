// Keyboard, mouse and pads read once per step. (Until the devices are built this keeps only
// the key states that the game's step reads.)
#pragma once

#include <cstdint>

#include "platform/window.h"

class TavrelInput {
 public:
  enum : uint8_t { KeyHeld = 1, KeyUp = 2, KeyPressed = 3, KeyReleased = 4 };

  TavrelInput();
  virtual ~TavrelInput();

  int32_t Init(platform::InstanceHandle instance, platform::WindowHandle window);
  void Poll();
  int32_t Acquire();
  int32_t Unacquire();
  void ClearState();
  int32_t IsKeyDown(int32_t code) const;
  int32_t IsKeyPressed(int32_t code) const;

  uint8_t Keys[256];
};
