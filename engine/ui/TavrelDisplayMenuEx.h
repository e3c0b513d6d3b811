// A menu that fits itself to the window: its extent is the viewport's size (at least its
// minimum), and its items' y is measured from its top edge.
#pragma once

#include "ui/TavrelDisplayMenu.h"

class TavrelDisplayMenuEx : public TavrelDisplayMenu {
 public:
  TavrelDisplayMenuEx();
  ~TavrelDisplayMenuEx() override;
  // The base, then the layout.
  void InitDev(platform::GraphicsDevice* device) override;
  // The header behind the "MenuEx" keyword: name, default item, item count, minimum width and
  // height.
  void ReadHeader(TavrelDisplayFile& file) override;
  void Read(TavrelDisplayFile& file) override;
  // The layout, then an orthographic projection of 0..Width x 0..Height.
  void SetupProjection() override;
  // The extent from the viewport (at least the minimum) and every item's DrawY = Height - Y - H.
  virtual void UpdateLayout();

  int32_t MinWidth = 0, MinHeight = 0;
  int32_t ViewportWidth = 0, ViewportHeight = 0;  // at the last layout
};
