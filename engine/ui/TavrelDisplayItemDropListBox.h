// A drop-down list: a list box shown as one line (the selected entry, or its caption while
// nothing is selected) that a click opens into a column of rows under itself. A click on a row
// selects its entry and closes the list; it pushes no command (the game reads the selection).
#pragma once

#include "ui/TavrelDisplayItemListBox.h"

class TavrelDisplayItemDropListBox : public TavrelDisplayItemListBox {
 public:
  TavrelDisplayItemDropListBox();
  ~TavrelDisplayItemDropListBox() override;
  // Nothing per step.
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds) override;
  // The list box's record, then the row texture and the caption (underscores are spaces), and
  // three placeholder entries "Item1", "Item2", "Item3" for the game to replace.
  void Read(TavrelDisplayFile& file) override;
  // The item itself, or while open a row (which becomes HoverRow).
  int32_t HitTest(float x, float y) override;
  int32_t OnMouseDown(float x, float y, TavrelCommandLine* queue) override;
  void Draw(const TavrelDisplayAssets& assets) override;

  int32_t Open = 0;
  int32_t RowTexture = -1;
  int32_t HoverRow = -1;
  char Caption[30] = "Select...";

 private:
  // The row (0 for the head entry, counted downward under the item) that holds a point, or -1.
  int32_t RowAt(float x, float y) const;
};
