// Check boxes with hover textures.
#include "ui/TavrelDisplayItemCheckBoxEx.h"

#include "ui/TavrelDisplayFile.h"

// Adds hovered textures and texture extents to the check box, leaving toggling and drawing to the
// parent.
TavrelDisplayItemCheckBoxEx::TavrelDisplayItemCheckBoxEx() { ItemType = kCheckBoxEx; }
TavrelDisplayItemCheckBoxEx::~TavrelDisplayItemCheckBoxEx() = default;

void TavrelDisplayItemCheckBoxEx::InitDev(platform::GraphicsDevice* device) {
  TavrelDisplayItem::InitDev(device);
  // Replaces the 1 by 1 extents that the base InitDev has just written.
  FillQuad(UExtent, VExtent);
}

void TavrelDisplayItemCheckBoxEx::Read(TavrelDisplayFile& file) {
  TavrelDisplayItemCheckBox::Read(file);
  HoverTexture = file.ReadInt();
  HoverTickedTexture = file.ReadInt();
  UExtent = file.ReadFloat();
  VExtent = file.ReadFloat();
}

int32_t TavrelDisplayItemCheckBoxEx::CurrentTexture() const {
  // With hover texture 6 and hovered-and-ticked texture 7, a hovered box shows 7 when checked,
  // else 6.
  if (Hovered && Checked && HoverTickedTexture != -1) return HoverTickedTexture;
  if (Hovered && HoverTexture != -1) return HoverTexture;
  return TavrelDisplayItemCheckBox::CurrentTexture();
}
