// For tests that give a display made from a few lines of text the device: the game's display
// files name their tool-tip box's picture ("#TextBoxTexture"); a test's display that does not
// gets a small grey one, written into the working folder, so the box's texture has its file.
#pragma once

#include "framework/TavrelGlobals.h"
#include "platform/files.h"
#include "platform/images.h"
#include "ui/TavrelDisplay.h"

namespace zrtest {

inline void GiveToolTipPicture(TavrelDisplay& display) {
  if (display.ToolTipBox.Background.Type != 0) return;
  RestoreWorkingDirectory();
  platform::Image back;
  back.width = back.height = 2;
  back.pixels.assign(4, 0xFF808080u);
  platform::CreateFolder("Textures");
  platform::CreateFolder("Textures\\TextBox");
  platform::SaveBmpFile("Textures\\TextBox\\Back.bmp", back);
  display.ToolTipBox.SetTexture("Textures\\TextBox\\Back.bmp");
}

}  // namespace zrtest
