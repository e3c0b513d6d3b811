// Hot menus.
#include "ui/TavrelDisplayItemHotMenu.h"

#include <cstring>
#include <new>

#include "framework/TavrelError.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelFont.h"

namespace {

// Reads a tree of entries from a display file, then hit-tests, opens and draws it as columns. Read
// makes the top column and ReadEntries fills it, calling itself for each child list. HitTest,
// VisitColumn and DrawColumn share one layout: entry i of a column at (cx, cy) has its cell at cy
// + i * H and its children's column at (cx + W, cy + i * H), so they must change together. Clicks
// set the Open flags that decide which columns show; HitTest leaves the hovered cell for
// DrawColumn.
TavrelHotMenuEntry* NewColumn(int32_t count) {
  if (count > TavrelDisplayItemHotMenu::kColumnLimit) {
    throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate hot menu items");
  }
  auto* entries = new (std::nothrow) TavrelHotMenuEntry[count];
  if (!entries) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate hot menu items");
  return entries;
}

// The match is exact, case included. An entry without children ends the recursion, as its count of
// 0 skips the loop.
const TavrelHotMenuEntry* Find(const TavrelHotMenuEntry* entries, int32_t count, const char* text) {
  for (int32_t i = 0; i < count; ++i) {
    if (std::strcmp(entries[i].Text, text) == 0) return &entries[i];
    if (const TavrelHotMenuEntry* e = Find(entries[i].Children, entries[i].ChildCount, text)) return e;
  }
  return nullptr;
}

}  // namespace

// Deleting the array runs this destructor for each child, so a whole subtree goes with its root.
TavrelHotMenuEntry::~TavrelHotMenuEntry() { delete[] Children; }

TavrelDisplayItemHotMenu::TavrelDisplayItemHotMenu() { ItemType = kHotMenu; }

TavrelDisplayItemHotMenu::~TavrelDisplayItemHotMenu() { delete[] Entries; }

void TavrelDisplayItemHotMenu::Read(TavrelDisplayFile& file) {
  TavrelDisplayItem::Read(file);
  file.ReadWord(MarkerText);
  MarkerOffset = file.ReadFloat();
  int32_t count = file.ReadInt();
  delete[] Entries;
  // Emptied before NewColumn can throw, so the destructor does not free the old tree again.
  Entries = nullptr;
  EntryCount = 0;
  if (count > 0) {
    Entries = NewColumn(count);
    EntryCount = count;
  }
  // An error thrown inside a child list skips the decrements in ReadEntries, so the depth is reset
  // here.
  Nesting = 0;
  ReadEntries(file, Entries, EntryCount);
}

// Entries are placed by their index, so lines may come in any order, and a repeated index replaces
// the earlier entry and its children. An entry with a child count of 0 must have no list of its
// own: that list's "EndHotItems" would end this column instead.
void TavrelDisplayItemHotMenu::ReadEntries(TavrelDisplayFile& file, TavrelHotMenuEntry* entries, int32_t count) {
  char keyword[TavrelDisplayFile::kKeywordSize];
  while (file.NextKeyword(keyword) && std::strcmp(keyword, "EndHotItems") != 0) {
    if (std::strcmp(keyword, "HotItem") != 0) continue;
    int32_t index = file.ReadInt();
    if (index < 0 || index >= count) {
      throw TavrelError(TavrelError::kInvalidArgument, "Index for hot menu item is not within valid range");
    }
    TavrelHotMenuEntry& entry = entries[index];
    entry.Level = Nesting;
    file.ReadWord(entry.Text);
    TavrelDisplayFile::Deunderscore(entry.Text, 50);
    int32_t children = file.ReadInt();
    delete[] entry.Children;
    entry.Children = nullptr;
    entry.ChildCount = 0;
    if (children > 0) {
      // Levels run from 0 to 15: an entry at level 15 gives 15 + 1 >= 16 and may not have
      // children.
      if (Nesting + 1 >= kNestingLimit) {
        throw TavrelError(TavrelError::kInvalidArgument, "Hot menu items are nested too deeply");
      }
      entry.Children = NewColumn(children);
      entry.ChildCount = children;
      ++Nesting;
      // Consumes the child list through its "EndHotItems", so the loop goes on with this column's
      // next line.
      ReadEntries(file, entry.Children, entry.ChildCount);
      --Nesting;
    }
  }
}

TavrelHotMenuEntry* TavrelDisplayItemHotMenu::FindHotItem(const char* text) const {
  return text ? const_cast<TavrelHotMenuEntry*>(Find(Entries, EntryCount, text)) : nullptr;
}

// The upper edge is left out, so a point belongs to one cell of a column: with cy 100 and H 20, y
// = 120 is in cell 1, not 0.
bool TavrelDisplayItemHotMenu::InCell(int32_t i, float cx, float cy, float x, float y) const {
  const float low = cy + static_cast<float>(i) * H;
  return x >= cx && x <= cx + W && y >= low && y < low + H;
}

// Follows one chain of columns, through the first open entry with children in each. Neighbouring
// columns share an x edge; there the later, deeper column overwrites the hover.
int32_t TavrelDisplayItemHotMenu::HitTest(float x, float y) {
  HoverLevel = -1;
  HoverIndex = -1;
  int32_t found = 0;
  const TavrelHotMenuEntry* column = Entries;
  int32_t count = EntryCount;
  float cx = DrawX, cy = DrawY;
  while (column) {
    const TavrelHotMenuEntry* next = nullptr;
    int32_t next_count = 0;
    float next_y = cy;
    for (int32_t i = 0; i < count; ++i) {
      if (InCell(i, cx, cy, x, y)) {
        HoverLevel = column[i].Level;
        HoverIndex = i;
        found = 1;
      }
      if (!next && column[i].Open && column[i].ChildCount > 0) {
        next = column[i].Children;
        next_count = column[i].ChildCount;
        next_y = cy + static_cast<float>(i) * H;
      }
    }
    column = next;
    count = next_count;
    cx += W;
    cy = next_y;
  }
  Hovered = found;
  return found;
}

bool TavrelDisplayItemHotMenu::VisitColumn(TavrelHotMenuEntry* entries, int32_t count, float cx, float cy, float x,
                                           float y) {
  // The range reaches one cell height above the last entry. A click in that band hits no cell, so
  // it closes the column's entries and still counts as inside.
  const bool inside = x >= cx && x <= cx + W && y >= cy && y <= cy + static_cast<float>(count + 1) * H;
  if (inside) {
    // A column that the point misses keeps its flags, which holds the path open while a click
    // lands further right. Flags below a closed entry stay too, so its old sub-columns return when
    // it reopens.
    for (int32_t i = 0; i < count; ++i) entries[i].Open = InCell(i, cx, cy, x, y) ? 1 : 0;
  }
  bool any = inside;
  for (int32_t i = 0; i < count; ++i) {
    if (entries[i].Open && entries[i].ChildCount > 0) {
      // The call stands before `any` because || would otherwise skip the child column once this
      // one was hit.
      any = VisitColumn(entries[i].Children, entries[i].ChildCount, cx + W, cy + static_cast<float>(i) * H, x, y) ||
            any;
    }
  }
  return any;
}

int32_t TavrelDisplayItemHotMenu::OnMouseDown(float x, float y, TavrelCommandLine* /*queue*/) {
  return VisitColumn(Entries, EntryCount, DrawX, DrawY, x, y) ? 1 : 0;
}

void TavrelDisplayItemHotMenu::DrawColumn(const TavrelDisplayAssets& assets, const TavrelHotMenuEntry* entries,
                                          int32_t count, float cx, float cy) {
  for (int32_t i = 0; i < count; ++i) {
    const TavrelHotMenuEntry& e = entries[i];
    const float cell_y = cy + static_cast<float>(i) * H;
    DrawQuadAt(assets, Texture, false, cx, cell_y);
    uint32_t color = kItemWhite;
    if (e.Open) {
      color = kItemMagenta;
    } else if (i == HoverIndex && e.Level == HoverLevel) {
      color = kItemGreen;
    }
    DrawText(assets, e.Text, cx + W / 2.0f, cell_y + H / 2.0f, color, TavrelFont::kCenterVertical | TavrelFont::kCenterHorizontal);
    if (e.ChildCount > 0) {
      DrawText(assets, MarkerText, cx + W - MarkerOffset, cell_y + H / 2.0f, kItemWhite, TavrelFont::kCenterVertical);
    }
  }
  // A second pass, so child columns are drawn after all the cells of their parent column.
  for (int32_t i = 0; i < count; ++i) {
    if (entries[i].Open && entries[i].ChildCount > 0) {
      DrawColumn(assets, entries[i].Children, entries[i].ChildCount, cx + W, cy + static_cast<float>(i) * H);
    }
  }
}

// Leaves out the base Draw, since DrawColumn draws the item's texture once for each cell.
void TavrelDisplayItemHotMenu::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  DrawColumn(assets, Entries, EntryCount, DrawX, DrawY);
}
