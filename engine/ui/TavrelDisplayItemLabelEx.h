// A label whose quad shows only part of its texture (u and v extents).
#pragma once

#include "ui/TavrelDisplayItemLabel.h"

class TavrelDisplayItemLabelEx : public TavrelDisplayItemLabel {
 public:
  TavrelDisplayItemLabelEx();
  ~TavrelDisplayItemLabelEx() override;
  void InitDev(platform::GraphicsDevice* device) override;
  // The label's record, then the u and v extents.
  void Read(TavrelDisplayFile& file) override;

  float UExtent = 1.0f;
  float VExtent = 1.0f;
};
