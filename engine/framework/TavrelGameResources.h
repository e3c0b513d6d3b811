// Base of the game's settings object: display options and device capability flags that the
// engine reads, and the device-loss hooks.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"

class TavrelGameResources : public TavrelDevObj {
 public:
  TavrelGameResources();
  ~TavrelGameResources() override;
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Device loss: release default-pool resources here, recreate them in OnResetDevice.
  virtual void OnLostDevice();
  virtual void OnResetDevice();

  int32_t Width = 0;      // display width in pixels
  int32_t Height = 0;     // display height in pixels
  int32_t Refresh = 0;    // full-screen refresh rate in Hz
  int32_t Windowed = 1;   // 1 windowed, 0 full screen
  int32_t OneSwitch = 0;  // the game's; the engine does not read it
  int32_t Shader20 = 1;   // vertex and pixel shader model 2 or better (set at device creation)
  int32_t SeparateAlpha = 0;  // separate alpha blending (set at device creation)
  char ExitKey[50];       // key name of the exit key
  char SelectKey[50];     // key name of the select key
};
