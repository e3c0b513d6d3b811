// A scrolling list box: a keyboard-driven list (up and down move the selection) that shows the
// rows around its selection and ends with return ("Load New Player" with the selected entry's
// user text) or escape ("Cancel New Player"), hiding itself. Its owner fills the list.
#pragma once

#include "ui/TavrelDisplayItem.h"

struct TavrelScrollingListEntry {
  char Text[100] = {};
  const char* UserText = nullptr;  // the owner's; not owned
  int32_t Index = 0;
  int32_t Selected = 0;
  TavrelScrollingListEntry* Next = nullptr;
};

class TavrelDisplayItemScrollingListBox : public TavrelDisplayItem {
 public:
  static constexpr int32_t kEscapeKey = 1;
  static constexpr int32_t kReturnKey = 28;
  static constexpr int32_t kUpKey = 200;
  static constexpr int32_t kDownKey = 208;

  TavrelDisplayItemScrollingListBox();
  ~TavrelDisplayItemScrollingListBox() override;
  // A new entry (text cut to its field) at the end of the list, its Index the next number.
  // Answers the entry (owned by the list).
  TavrelScrollingListEntry* AddEntry(const char* text, const char* user_text);
  void Clear();

  // While visible: the head entry selected when nothing is, the arrow keys, return and escape.
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds) override;
  // The common record, then the text offset, the row range and the row height.
  void Read(TavrelDisplayFile& file) override;
  // Selects the row under the point. Always 0.
  int32_t OnMouseDown(float x, float y, TavrelCommandLine* queue) override;
  void Draw(const TavrelDisplayAssets& assets) override;

  int32_t MultiSelect = 0;
  TavrelScrollingListEntry* Entries = nullptr;  // owned
  int32_t RowRange = 0;
  float TextOffset = 0.0f;
  int32_t RowHeight = 0;
  int32_t SelectionChanged = 0;

 private:
  TavrelScrollingListEntry* FirstSelected() const;
};
