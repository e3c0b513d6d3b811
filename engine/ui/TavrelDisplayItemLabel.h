// A label: the item's quad with a line of text, vertically centred, left-aligned at an offset.
#pragma once

#include "ui/TavrelDisplayItem.h"

class TavrelDisplayItemLabel : public TavrelDisplayItem {
 public:
  TavrelDisplayItemLabel();
  ~TavrelDisplayItemLabel() override;
  // The common record, then the text (underscores are spaces) and its x offset.
  void Read(TavrelDisplayFile& file) override;
  void Draw(const TavrelDisplayAssets& assets) override;

  char Text[100] = {};
  float TextOffset = 0.0f;
};
