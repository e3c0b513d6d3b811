// A list box: rows of texts with scroll arrows and a thumb in a 32-unit strip on its right,
// single or multiple selection, and the command "LB Selection Change" ("<item name> <index of
// the first selected entry>") whenever its selection may have changed. The game fills it at
// run time (resolutions, folder contents, editor lists) and reads its selection.
#pragma once

#include "graphics/TavrelGraphics.h"
#include "ui/TavrelDisplayItem.h"

struct TavrelListBoxEntry {
  char Text[100] = {};
  char ShownText[100] = {};
  void* UserData = nullptr;  // the owner's; not owned
  int32_t Index = 0;         // position from the head, 0 first
  int32_t Selected = 0;
  TavrelListBoxEntry* Next = nullptr;
};

// Rows of a list counted down from `top` in bands of `row_height`, shifted by `scroll` rows:
// the entry of Index i covers top - h (i + 1) - 2 - h scroll up to (not including)
// top - h i - 2 - h scroll. Every entry whose band holds y is toggled (multiple selection), or
// every entry is deselected and that one selected. Answers whether a row was hit.
template <typename Entry>
bool SelectRowAt(Entry* head, float y, float top, float scroll, int32_t row_height, bool multiple) {
  if (row_height <= 0) return false;
  const float h = static_cast<float>(row_height);
  bool hit = false;
  for (Entry* e = head; e; e = e->Next) {
    const float i = static_cast<float>(e->Index);
    const float low = top - h * (i + 1.0f) - 2.0f - h * scroll;
    const float high = top - h * i - 2.0f - h * scroll;
    if (y < low || y >= high) continue;
    hit = true;
    if (multiple) {
      e->Selected = !e->Selected;
    } else {
      for (Entry* o = head; o; o = o->Next) o->Selected = 0;
      e->Selected = 1;
    }
  }
  return hit;
}

class TavrelDisplayItemListBox : public TavrelDisplayItem, public TavrelTextList {
 public:
  // Width of the scroll strip and side of its arrows and thumb, in menu units.
  static constexpr float kStripSize = 32.0f;
  // Rows one arrow click scrolls.
  static constexpr float kArrowRows = 10.0f;

  TavrelDisplayItemListBox();
  ~TavrelDisplayItemListBox() override;

  // A new entry (texts cut to their fields) at the head, then the list sorted when Sorted is
  // set, then every Index renumbered from the head. Answers the entry (owned by the list).
  TavrelListBoxEntry* AddItem(const char* text, void* user_data);
  // Removes every entry whose text equals `text`, then renumbers.
  void RemoveItem(const char* text);
  void Clear();
  int32_t CountItems() const;
  TavrelListBoxEntry* FindItem(const char* text) const;
  // The first selected entry from the head, or null.
  TavrelListBoxEntry* GetSelectedItem() const;
  // Every entry is selected exactly when its text equals `text`.
  void SelectItem(const char* text);
  // Every entry is selected exactly when its Index equals `key`.
  void SelectItemByKey(int32_t key);
  void ClearSelection();
  // The entry at a position from the head, or null.
  TavrelListBoxEntry* EntryAt(int32_t index) const;
  // Adds the name of every file and folder in a folder (a game path) that does not begin with
  // ".", with no user data.
  void AddDirectoryEntries(const char* folder);

  // The list as a text list (the display-mode list of the options).
  bool ContainsText(const char* text) const override;
  void AddText(const char* text) override;

  // The wheel while hovered, the head entry selected when nothing is, the selection command,
  // the scroll kept in range.
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds) override;
  // The common record, then the text offset, multiple selection, row height, arrow texture and
  // thumb texture.
  void Read(TavrelDisplayFile& file) override;
  // Clicks on the arrows, the track or a row. Always 0 (no select sound, no focus change).
  int32_t OnMouseDown(float x, float y, TavrelCommandLine* queue) override;
  // Dragging in the track.
  int32_t OnMouseHeld(float x, float y, TavrelCommandLine* queue) override;
  void Draw(const TavrelDisplayAssets& assets) override;

  int32_t MultiSelect = 0;
  TavrelListBoxEntry* Entries = nullptr;  // owned
  int32_t SelectionChanged = 0;
  float Scroll = 0.0f;  // rows; 0 shows the head entry on the top row, negative scrolls down
  int32_t Sorted = 1;
  float TextOffset = 0.0f;
  int32_t RowHeight = 0;
  int32_t ArrowTexture = -1;
  int32_t ThumbTexture = -1;

 protected:
  // Reads the list box's tail behind the common record.
  void ReadListTail(TavrelDisplayFile& file);
  // Rows that fit in the item (H / RowHeight; 0 without a row height).
  float RowsShown() const;
  // The lowest scroll position: RowsShown - entry count, or 0 when every entry fits.
  float ScrollFloor() const;

 private:
  void Renumber();
  void SortEntries();
  // The scroll position for a point in the track.
  void ScrollToTrack(float y);
  bool InTrack(float x, float y) const;
};
