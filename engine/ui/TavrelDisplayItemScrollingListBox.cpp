// Scrolling list boxes.
#include "ui/TavrelDisplayItemScrollingListBox.h"

#include "framework/TavrelCommandLine.h"
#include "framework/TextCopy.h"
#include "input/TavrelInput.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelDisplayItemListBox.h"

// Keeps an owned singly linked list of entries and moves one selection through it by keyboard or
// mouse. The owner fills it with AddEntry; Update then makes sure something is selected, applies
// the keys, and ends by queueing a command and clearing Visible. Draw derives the shown rows from
// the selected entry's Index, so selecting is also what scrolls. SelectionChanged is raised on a
// change or a click and isn't lowered here.
TavrelDisplayItemScrollingListBox::TavrelDisplayItemScrollingListBox() { ItemType = kScrollingListBox; }

TavrelDisplayItemScrollingListBox::~TavrelDisplayItemScrollingListBox() { Clear(); }

// Only the pointer user_text is stored, so that string must outlive the entry. The text itself is
// copied.
TavrelScrollingListEntry* TavrelDisplayItemScrollingListBox::AddEntry(const char* text, const char* user_text) {
  auto* entry = new TavrelScrollingListEntry;
  CopyText(entry->Text, text);
  entry->UserText = user_text;
  // Walking the address of each link lets an empty list and a filled one share the same append,
  // with index counting the entries passed.
  TavrelScrollingListEntry** at = &Entries;
  int32_t index = 0;
  for (; *at; at = &(*at)->Next) ++index;
  entry->Index = index;
  *at = entry;
  return entry;
}

void TavrelDisplayItemScrollingListBox::Clear() {
  while (Entries) {
    TavrelScrollingListEntry* next = Entries->Next;
    delete Entries;
    Entries = next;
  }
}

TavrelScrollingListEntry* TavrelDisplayItemScrollingListBox::FirstSelected() const {
  for (TavrelScrollingListEntry* e = Entries; e; e = e->Next) {
    if (e->Selected) return e;
  }
  return nullptr;
}

void TavrelDisplayItemScrollingListBox::Update(TavrelInput* input, TavrelCommandLine* queue,
                                               float /*clock_seconds*/, float /*frame_seconds*/) {
  if (!Visible) return;
  // Runs before the keys are looked at, so return finds no selection only when the list is empty.
  if (Entries && !FirstSelected()) {
    Entries->Selected = 1;
    SelectionChanged = 1;
  }
  if (!input) return;
  TavrelScrollingListEntry* selected = FirstSelected();
  if (selected && input->IsKeyPressed(kUpKey)) {
    TavrelScrollingListEntry* previous = nullptr;
    // Links run forward only, so the predecessor is found by walking from the head; it stays null
    // when the head is selected, and up then does nothing.
    for (TavrelScrollingListEntry* e = Entries; e != selected; e = e->Next) previous = e;
    if (previous) {
      selected->Selected = 0;
      previous->Selected = 1;
      selected = previous;
      SelectionChanged = 1;
    }
  }
  // Tests the selection as the up key left it, so both keys in one update end where they began,
  // unless up had no effect.
  if (selected && input->IsKeyPressed(kDownKey) && selected->Next) {
    selected->Selected = 0;
    selected->Next->Selected = 1;
    selected = selected->Next;
    SelectionChanged = 1;
  }
  if (input->IsKeyPressed(kReturnKey)) {
    // An empty list has nobody to load: return does nothing then.
    if (selected) {
      if (queue) queue->AddCommand("Load New Player", selected->UserText ? selected->UserText : "NULL");
      Visible = 0;
    }
  } else if (input->IsKeyPressed(kEscapeKey)) {
    if (queue) queue->AddCommand("Cancel New Player", "NULL");
    Visible = 0;
  }
}

void TavrelDisplayItemScrollingListBox::Read(TavrelDisplayFile& file) {
  TavrelDisplayItem::Read(file);
  TextOffset = file.ReadFloat();
  RowRange = file.ReadInt();
  RowHeight = file.ReadInt();
}

int32_t TavrelDisplayItemScrollingListBox::OnMouseDown(float x, float y, TavrelCommandLine* /*queue*/) {
  if (!Contains(x, y)) return 0;
  SelectionChanged = 1;
  SelectRowAt(Entries, y, DrawY + H, 0.0f, RowHeight, MultiSelect != 0);
  // Answering 0 tells the menu that the click wasn't taken, so it plays no select sound and leaves
  // edit boxes focused.
  return 0;
}

void TavrelDisplayItemScrollingListBox::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  TavrelDisplayItem::Draw(assets);
  // With several entries selected the last one centres the window. With none, -1 stands just
  // before the head, so a RowRange of 2 shows indices 0 and 1.
  int32_t last = -1;
  for (TavrelScrollingListEntry* e = Entries; e; e = e->Next) {
    if (e->Selected) last = e->Index;
  }
  int32_t k = 0;
  const float top = DrawY + H;
  for (TavrelScrollingListEntry* e = Entries; e; e = e->Next) {
    // With index 5 selected and a RowRange of 2, indices 3 to 7 pass and take rows 1 to 5 from the
    // top. The 64-bit arithmetic keeps the subtraction and the negated range from overflowing.
    const int64_t distance = static_cast<int64_t>(e->Index) - last;
    if (distance < -static_cast<int64_t>(RowRange) || distance > RowRange) continue;
    ++k;
    DrawText(assets, e->Text, DrawX + TextOffset, top - static_cast<float>(k) * static_cast<float>(RowHeight),
             e->Selected ? kItemRed : kItemWhite, 0);
  }
}
