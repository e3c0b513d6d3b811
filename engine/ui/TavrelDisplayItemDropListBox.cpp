// Drop-down lists.
#include "ui/TavrelDisplayItemDropListBox.h"

#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelFont.h"

// Draws the item as a single line, with its list as rows of the item's own size underneath while
// Open is set. The first click on the item sets Open; the next click closes it and, on a row,
// selects that entry. HitTest stores the hovered row for Draw to colour. RowAt and Draw lay the
// rows out by the same arithmetic from DrawX, DrawY and H, so a change to one needs the same
// change in the other.
TavrelDisplayItemDropListBox::TavrelDisplayItemDropListBox() { ItemType = kDropListBox; }
TavrelDisplayItemDropListBox::~TavrelDisplayItemDropListBox() = default;

// Overrides the list box's step, which would select the head entry and queue a command; without it
// the caption can stay up until a row is picked.
void TavrelDisplayItemDropListBox::Update(TavrelInput* /*input*/, TavrelCommandLine* /*queue*/,
                                          float /*clock_seconds*/, float /*frame_seconds*/) {}

void TavrelDisplayItemDropListBox::Read(TavrelDisplayFile& file) {
  TavrelDisplayItem::Read(file);
  ReadListTail(file);
  RowTexture = file.ReadInt();
  file.ReadWord(Caption);
  TavrelDisplayFile::Deunderscore(Caption, 30);
  // AddItem inserts at the head, but Sorted starts as 1, so the rows still run Item1, Item2,
  // Item3.
  AddItem("Item1", nullptr);
  AddItem("Item2", nullptr);
  AddItem("Item3", nullptr);
}

int32_t TavrelDisplayItemDropListBox::RowAt(float x, float y) const {
  if (x < DrawX || x > DrawX + W || H <= 0.0f) return -1;
  int32_t f = 0;
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next, ++f) {
    const float high = DrawY - H * static_cast<float>(f);
    // Both edges count, so a shared edge goes to the upper row: with DrawY 100 and H 20, y = 80
    // gives row 0.
    if (y <= high && y >= high - H) return f;
  }
  return -1;
}

int32_t TavrelDisplayItemDropListBox::HitTest(float x, float y) {
  TavrelDisplayItem::HitTest(x, y);
  HoverRow = -1;
  if (Open) {
    int32_t row = RowAt(x, y);
    if (row >= 0) {
      HoverRow = row;
      Hovered = 1;
    }
  }
  return Hovered;
}

int32_t TavrelDisplayItemDropListBox::OnMouseDown(float x, float y, TavrelCommandLine* /*queue*/) {
  if (!Open) {
    if (!Contains(x, y)) return 0;
    Open = 1;
    return 1;
  }
  // Closes before looking at the point, so a click beside the list shuts it too, though it returns
  // 0 and keeps the selection.
  Open = 0;
  if (Contains(x, y)) return 1;
  int32_t row = RowAt(x, y);
  if (row < 0) return 0;
  ClearSelection();
  if (TavrelListBoxEntry* e = EntryAt(row)) e->Selected = 1;
  return 1;
}

void TavrelDisplayItemDropListBox::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  TavrelDisplayItem::Draw(assets);
  TavrelListBoxEntry* selected = GetSelectedItem();
  DrawText(assets, selected ? selected->Text : Caption, DrawX + TextOffset, DrawY + H / 2.0f,
           Hovered ? kItemGreen : kItemWhite, TavrelFont::kCenterVertical);
  if (!Open) return;
  int32_t f = 0;
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next, ++f) {
    const float y = DrawY - H * static_cast<float>(f) - H;
    DrawQuadAt(assets, RowTexture, false, DrawX, y);
    DrawText(assets, e->Text, DrawX + TextOffset, y + H / 2.0f, f == HoverRow ? kItemGreen : kItemWhite,
             TavrelFont::kCenterVertical);
  }
}
