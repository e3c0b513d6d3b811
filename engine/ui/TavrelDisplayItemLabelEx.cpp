// Labels with texture extents.
#include "ui/TavrelDisplayItemLabelEx.h"

#include "ui/TavrelDisplayFile.h"

// Limits a label's quad to part of its texture: InitDev passes the extents to FillQuad, so Read
// must come first for the file's values to count.
TavrelDisplayItemLabelEx::TavrelDisplayItemLabelEx() { ItemType = kLabelEx; }
TavrelDisplayItemLabelEx::~TavrelDisplayItemLabelEx() = default;

void TavrelDisplayItemLabelEx::InitDev(platform::GraphicsDevice* device) {
  TavrelDisplayItem::InitDev(device);
  FillQuad(UExtent, VExtent);
}

void TavrelDisplayItemLabelEx::Read(TavrelDisplayFile& file) {
  TavrelDisplayItemLabel::Read(file);
  UExtent = file.ReadFloat();
  VExtent = file.ReadFloat();
}
