// A check box: a quad that shows its ticked texture while checked, with a label beside it; a
// click or an activation toggles it. It starts checked.
#pragma once

#include "ui/TavrelDisplayItem.h"

class TavrelDisplayItemCheckBox : public TavrelDisplayItem {
 public:
  TavrelDisplayItemCheckBox();
  ~TavrelDisplayItemCheckBox() override;
  // For check boxes made at run time (no tool tip).
  void SetLayout(const char* name, const char* label, float label_offset, int32_t ticked_texture, float x,
                 float y, float w, float h, int32_t draw_order, int32_t font, int32_t texture, uint32_t color);
  // The common record, then the label (underscores in its first 30 characters are spaces), its
  // x offset and the ticked texture.
  void Read(TavrelDisplayFile& file) override;
  int32_t OnMouseDown(float x, float y, TavrelCommandLine* queue) override;
  void Activate(float x, float y, TavrelCommandLine* queue) override;
  void Draw(const TavrelDisplayAssets& assets) override;

  char Label[32] = {};
  float LabelOffset = 0.0f;
  int32_t TickedTexture = -1;
  int32_t Checked = 1;

 protected:
  // The texture the quad shows now.
  virtual int32_t CurrentTexture() const;
};
