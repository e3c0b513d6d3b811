// Check boxes.
#include "ui/TavrelDisplayItemCheckBox.h"

#include "framework/TextCopy.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelFont.h"

// Keeps a Checked flag that clicks and activations flip, and draws the matching texture with a
// label beside it. Draw asks the virtual CurrentTexture for the texture, so a derived box can
// change the choice without drawing anything itself.
TavrelDisplayItemCheckBox::TavrelDisplayItemCheckBox() { ItemType = kCheckBox; }
TavrelDisplayItemCheckBox::~TavrelDisplayItemCheckBox() = default;

void TavrelDisplayItemCheckBox::SetLayout(const char* name, const char* label, float label_offset,
                                          int32_t ticked_texture, float x, float y, float w, float h,
                                          int32_t draw_order, int32_t font, int32_t texture, uint32_t color) {
  CopyText(Label, label);
  LabelOffset = label_offset;
  TickedTexture = ticked_texture;
  TavrelDisplayItem::SetLayout(name, x, y, w, h, draw_order, font, texture, color, -1);
}

void TavrelDisplayItemCheckBox::Read(TavrelDisplayFile& file) {
  TavrelDisplayItem::Read(file);
  file.ReadWord(Label);
  TavrelDisplayFile::Deunderscore(Label, 30);
  LabelOffset = file.ReadFloat();
  TickedTexture = file.ReadInt();
}

int32_t TavrelDisplayItemCheckBox::OnMouseDown(float x, float y, TavrelCommandLine* /*queue*/) {
  // A miss returns 0 and leaves the state alone; Activate has no such test and toggles wherever
  // the point is.
  if (!Contains(x, y)) return 0;
  Checked = !Checked;
  return 1;
}

void TavrelDisplayItemCheckBox::Activate(float /*x*/, float /*y*/, TavrelCommandLine* /*queue*/) {
  Checked = !Checked;
}

int32_t TavrelDisplayItemCheckBox::CurrentTexture() const {
  // With no ticked texture (-1), a checked box looks the same as an unchecked one.
  return Checked && TickedTexture != -1 ? TickedTexture : Texture;
}

void TavrelDisplayItemCheckBox::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  DrawQuad(assets, CurrentTexture(), false);
  // The label starts LabelOffset from the box's left edge, so an offset larger than W puts it to
  // the right of the quad.
  DrawText(assets, Label, DrawX + LabelOffset, DrawY + H / 2.0f, Hovered ? kItemGreen : kItemWhite,
           TavrelFont::kCenterVertical);
}
