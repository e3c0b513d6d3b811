// For game tests that give a resources object the device without running the whole of
// LoadAll: the start-up files written and the loaders run that set up every texture the device
// hooks hand the device to (the loading screen, the displays' and the game's text boxes, the
// effect textures, the halos and the sky box).
#pragma once

#include "app/ZRGameResources.h"
#include "support/StartUpFiles.h"
#include "support/TempFolder.h"

namespace zrtest {

inline void LoadTexturesForDevice(const TempFolder& dir, ZRGameResources& r) {
  WriteStartUpFiles(dir);
  r.LoadDisplay.Setup("Menu\\Menu4.jpg", "Menu\\TavrelDev.jpg", "Music\\logomusic.ogg", 0, 0);
  r.LoadMenus();
  r.LoadEffects();
}

}  // namespace zrtest
