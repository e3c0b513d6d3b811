// A button with texture extents and a texture of its own while hovered (its quad is not
// whitened).
#pragma once

#include "ui/TavrelDisplayItemButton.h"

class TavrelDisplayItemButtonEx : public TavrelDisplayItemButton {
 public:
  TavrelDisplayItemButtonEx();
  ~TavrelDisplayItemButtonEx() override;
  void InitDev(platform::GraphicsDevice* device) override;
  // The common record, then the hover texture, the u and v extents, the caption, the command
  // count and the command lines.
  void Read(TavrelDisplayFile& file) override;
  void Draw(const TavrelDisplayAssets& assets) override;

  float UExtent = 1.0f;
  float VExtent = 1.0f;
  int32_t HoverTexture = -1;
};
