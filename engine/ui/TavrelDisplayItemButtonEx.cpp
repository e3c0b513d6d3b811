// Buttons with a hover texture.
#include "ui/TavrelDisplayItemButtonEx.h"

#include "ui/TavrelDisplayFile.h"

// Draws a button that swaps textures under the pointer instead of whitening its quad, and reuses
// the base button's command list and caption.
TavrelDisplayItemButtonEx::TavrelDisplayItemButtonEx() { ItemType = kButtonEx; }
TavrelDisplayItemButtonEx::~TavrelDisplayItemButtonEx() = default;

void TavrelDisplayItemButtonEx::InitDev(platform::GraphicsDevice* device) {
  TavrelDisplayItem::InitDev(device);
  FillQuad(UExtent, VExtent);
}

void TavrelDisplayItemButtonEx::Read(TavrelDisplayFile& file) {
  // Skips the plain button's Read because the three fields below come before the caption in this
  // record.
  TavrelDisplayItem::Read(file);
  HoverTexture = file.ReadInt();
  UExtent = file.ReadFloat();
  VExtent = file.ReadFloat();
  file.ReadWord(Caption);
  TavrelDisplayFile::Deunderscore(Caption, 100);
  ReadCommands(file);
}

void TavrelDisplayItemButtonEx::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  // Without a hover texture (-1) the normal one stays.
  DrawQuad(assets, Hovered && HoverTexture != -1 ? HoverTexture : Texture, false);
  DrawCaption(assets);
}
