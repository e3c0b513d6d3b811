// The game's shared resources and settings object, reached through one global pointer.
// (Until loading is built this holds the members the game object's frame and start-up use.)
#pragma once

#include <cstdint>

#include "framework/TavrelGameResources.h"

class ZRGameResources : public TavrelGameResources {
 public:
  ZRGameResources();
  ~ZRGameResources() override;
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  void OnLostDevice() override;
  void OnResetDevice() override;

  void LoadOptions();
  void SaveOptions();
  // Loads every asset and settings file; throws TavrelError when one is missing.
  void LoadAll();
  void FreeAll();
  void UpdateCursor();

  int32_t WindowActive = 1;
  float ClearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t MenuSystem = 0;
  int32_t GameMode = 0;
  float GameSpeed = 1.0f;
  int32_t Glow = 1;
};

// The global resources pointer: set by the game's start-up.
ZRGameResources* GetZRGameResources();
void SetZRGameResources(ZRGameResources* resources);

// Whether the developer access code is set (ZR.tvi "MenuSystem").
bool IsDeveloperMode(const ZRGameResources& resources);
