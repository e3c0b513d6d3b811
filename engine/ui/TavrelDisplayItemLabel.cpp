// Labels.
#include "ui/TavrelDisplayItemLabel.h"

#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelFont.h"

// Draws an item's quad with one line of text at half its height; Read takes the text and its
// offset from the display file, and Draw adds that offset to the left edge.
TavrelDisplayItemLabel::TavrelDisplayItemLabel() { ItemType = kLabel; }
TavrelDisplayItemLabel::~TavrelDisplayItemLabel() = default;

void TavrelDisplayItemLabel::Read(TavrelDisplayFile& file) {
  TavrelDisplayItem::Read(file);
  file.ReadWord(Text);
  TavrelDisplayFile::Deunderscore(Text, 100);
  TextOffset = file.ReadFloat();
}

void TavrelDisplayItemLabel::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  TavrelDisplayItem::Draw(assets);
  DrawText(assets, Text, DrawX + TextOffset, DrawY + H / 2.0f, kItemWhite, TavrelFont::kCenterVertical);
}
