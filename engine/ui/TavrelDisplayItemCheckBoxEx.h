// A check box with texture extents and textures of its own for the hovered states.
#pragma once

#include "ui/TavrelDisplayItemCheckBox.h"

class TavrelDisplayItemCheckBoxEx : public TavrelDisplayItemCheckBox {
 public:
  TavrelDisplayItemCheckBoxEx();
  ~TavrelDisplayItemCheckBoxEx() override;
  void InitDev(platform::GraphicsDevice* device) override;
  // The check box's record, then the hover texture, the hovered-and-ticked texture and the u
  // and v extents.
  void Read(TavrelDisplayFile& file) override;

  float UExtent = 1.0f;
  float VExtent = 1.0f;
  int32_t HoverTexture = -1;
  int32_t HoverTickedTexture = -1;

 protected:
  int32_t CurrentTexture() const override;
};
