// A hot menu: a tree of pop-up entries. The top column stands on the item's rectangle with its
// entries going upward, each entry's children form a column to its right, level with it. A
// click opens the entries on the path to the pointer (the others of each column it touches
// close); the game reads which entries are open.
#pragma once

#include "ui/TavrelDisplayItem.h"

struct TavrelHotMenuEntry {
  TavrelHotMenuEntry() = default;
  ~TavrelHotMenuEntry();
  TavrelHotMenuEntry(const TavrelHotMenuEntry&) = delete;
  TavrelHotMenuEntry& operator=(const TavrelHotMenuEntry&) = delete;

  int32_t Level = 0;  // nesting level, 0 for the top column
  char Text[50] = {};
  int32_t Open = 0;   // under the pointer, or on the path to it, at the last click
  int32_t ChildCount = 0;
  TavrelHotMenuEntry* Children = nullptr;  // owned array of ChildCount entries
};

class TavrelDisplayItemHotMenu : public TavrelDisplayItem {
 public:
  // Most entries of one column, and the deepest nesting, that a file may give.
  static constexpr int32_t kColumnLimit = 1024;
  static constexpr int32_t kNestingLimit = 16;

  TavrelDisplayItemHotMenu();
  ~TavrelDisplayItemHotMenu() override;
  // The common record, then the marker text, the marker offset, the entry count and the
  // hot-item lines up to "EndHotItems" (children's lines follow their parent's at once, each
  // list with its own "EndHotItems"). Throws TavrelError 2 for an entry index outside its
  // column or too deep a nesting, 3 for a column larger than kColumnLimit.
  void Read(TavrelDisplayFile& file) override;
  // The first entry with that text, depth first (an entry before its children), or null.
  TavrelHotMenuEntry* FindHotItem(const char* text) const;
  // The cell under the point in the top column and in the columns of the open entries: its
  // level and position go to HoverLevel and HoverIndex.
  int32_t HitTest(float x, float y) override;
  // Opens the path to the point; 1 when the point is in a column that it visited.
  int32_t OnMouseDown(float x, float y, TavrelCommandLine* queue) override;
  void Draw(const TavrelDisplayAssets& assets) override;

  char MarkerText[12] = {};
  float MarkerOffset = 0.0f;
  int32_t HoverLevel = -1;
  int32_t HoverIndex = -1;
  int32_t EntryCount = 0;
  TavrelHotMenuEntry* Entries = nullptr;  // owned array of EntryCount entries
  int32_t Nesting = 0;                     // while reading

 private:
  void ReadEntries(TavrelDisplayFile& file, TavrelHotMenuEntry* entries, int32_t count);
  bool InCell(int32_t i, float cx, float cy, float x, float y) const;
  bool VisitColumn(TavrelHotMenuEntry* entries, int32_t count, float cx, float cy, float x, float y);
  void DrawColumn(const TavrelDisplayAssets& assets, const TavrelHotMenuEntry* entries, int32_t count, float cx,
                  float cy);
};
