// List boxes.
#include "ui/TavrelDisplayItemListBox.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "input/TavrelInput.h"
#include "math/Matrix.h"
#include "platform/files.h"
#include "platform/graphics_device.h"
#include "render/TavrelTexture.h"
#include "ui/TavrelDisplayFile.h"

namespace {

// Texts compared after lower-casing both (plain ASCII), as unsigned characters.
int CompareLower(const char* a, const char* b) {
  // Ends at the first difference or at a common terminator. A prefix sorts first: "map" against
  // "Map2" reaches 0 against '2' and gives -1.
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y || x == 0) return x < y ? -1 : (x > y ? 1 : 0);
  }
}

// The fields follow the vertex format set in DrawSquare: position, colour, one pair of texture
// coordinates.
struct SquareVertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};

// A size x size quad with its lower-left corner at (x, y) as a triangle fan, the texture upside
// down when `flip` is set.
void DrawSquare(platform::GraphicsDevice* device, TavrelTexture* texture, uint32_t color, float x, float y,
                float size, bool flip) {
  // Unbinds first, so a null texture gives a plain coloured square, not one with the texture of an
  // earlier draw.
  device->SetTexture(0, nullptr);
  if (texture) texture->Bind();
  const float top_v = flip ? 1.0f : 0.0f, bottom_v = flip ? 0.0f : 1.0f;
  const SquareVertex v[4] = {{x, y + size, 0.0f, color, 0.0f, top_v},
                             {x, y, 0.0f, color, 0.0f, bottom_v},
                             {x + size, y, 0.0f, color, 1.0f, bottom_v},
                             {x + size, y + size, 0.0f, color, 1.0f, top_v}};
  device->SetVertexFormat(platform::fvf::kPosition | platform::fvf::kDiffuse | platform::fvf::kTex1);
  device->SetTransform(platform::TransformType::World, MatrixIdentity());
  device->DrawPrimitiveFromMemory(platform::Primitive::TriangleFan, 2, v, sizeof(SquareVertex));
}

}  // namespace

TavrelDisplayItemListBox::TavrelDisplayItemListBox() { ItemType = kListBox; }

TavrelDisplayItemListBox::~TavrelDisplayItemListBox() { Clear(); }

// Index must match the position after every insertion, removal or sort, because Draw and
// SelectRowAt place rows by it.
void TavrelDisplayItemListBox::Renumber() {
  int32_t i = 0;
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) e->Index = i++;
}

void TavrelDisplayItemListBox::SortEntries() {
  // A stable ascending order: of equal texts the one nearer the head (the newer) stays first.
  // The list behind a new head is usually in order already; then the head only moves in.
  if (!Entries || !Entries->Next) return;
  bool rest_sorted = true;
  // Entries->Next is not null here thanks to the return above, so e->Next can be read at once.
  for (TavrelListBoxEntry* e = Entries->Next; e->Next; e = e->Next) {
    if (CompareLower(e->Text, e->Next->Text) > 0) {
      rest_sorted = false;
      break;
    }
  }
  if (rest_sorted) {
    TavrelListBoxEntry* head = Entries;
    // Walks over links, not entries. A head "c" before "a", "b", "d" passes "a" and "b" and stops
    // at the link to "d". The strict comparison leaves the head in front of an equal text.
    TavrelListBoxEntry** at = &head->Next;
    while (*at && CompareLower(head->Text, (*at)->Text) > 0) at = &(*at)->Next;
    if (at == &head->Next) return;
    // The list start has to move before head->Next is overwritten, or the rest of the list would
    // be lost.
    Entries = head->Next;
    head->Next = *at;
    *at = head;
    return;
  }
  // Reached when the rest is out of order, for instance when Sorted was 0 while entries were
  // added.
  std::vector<TavrelListBoxEntry*> all;
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) all.push_back(e);
  std::stable_sort(all.begin(), all.end(), [](const TavrelListBoxEntry* a, const TavrelListBoxEntry* b) {
    return CompareLower(a->Text, b->Text) < 0;
  });
  for (size_t i = 0; i + 1 < all.size(); ++i) all[i]->Next = all[i + 1];
  // The last entry may still link to one that now stands before it, which would make the list a
  // ring.
  all.back()->Next = nullptr;
  Entries = all.front();
}

// Sorting relinks entries without moving them, so the pointer stays good until the entry is
// removed; its Index may change with the next addition. Unsorted, the newest comes first: adding
// a, b, c gives c, b, a.
TavrelListBoxEntry* TavrelDisplayItemListBox::AddItem(const char* text, void* user_data) {
  auto* e = new TavrelListBoxEntry;
  CopyText(e->Text, text);
  CopyText(e->ShownText, text);
  e->UserData = user_data;
  e->Next = Entries;
  Entries = e;
  if (Sorted) SortEntries();
  Renumber();
  return e;
}

void TavrelDisplayItemListBox::RemoveItem(const char* text) {
  if (!text) return;
  // Holds the link that leads to the entry, so the head needs no special case. After a removal it
  // stays put and tests the entry that moved up. The text must not be an entry's own Text, as it
  // is still compared after the delete.
  TavrelListBoxEntry** at = &Entries;
  while (*at) {
    if (std::strcmp((*at)->Text, text) == 0) {
      TavrelListBoxEntry* gone = *at;
      *at = gone->Next;
      delete gone;
    } else {
      at = &(*at)->Next;
    }
  }
  Renumber();
}

// UserData is not freed. Scroll keeps its value until the next Update brings it into range.
void TavrelDisplayItemListBox::Clear() {
  while (Entries) {
    TavrelListBoxEntry* next = Entries->Next;
    delete Entries;
    Entries = next;
  }
}

int32_t TavrelDisplayItemListBox::CountItems() const {
  int32_t n = 0;
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) ++n;
  return n;
}

TavrelListBoxEntry* TavrelDisplayItemListBox::FindItem(const char* text) const {
  if (!text) return nullptr;
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) {
    if (std::strcmp(e->Text, text) == 0) return e;
  }
  return nullptr;
}

// Counts links and does not read Index; a negative position runs off the end and gives null.
TavrelListBoxEntry* TavrelDisplayItemListBox::EntryAt(int32_t index) const {
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) {
    if (index-- == 0) return e;
  }
  return nullptr;
}

TavrelListBoxEntry* TavrelDisplayItemListBox::GetSelectedItem() const {
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) {
    if (e->Selected) return e;
  }
  return nullptr;
}

// Null deselects everything. SelectionChanged is not set, so a match queues no command; if nothing
// matches, the next Update selects the head entry and reports that.
void TavrelDisplayItemListBox::SelectItem(const char* text) {
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) e->Selected = text && std::strcmp(e->Text, text) == 0;
}

void TavrelDisplayItemListBox::SelectItemByKey(int32_t key) {
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) e->Selected = e->Index == key;
}

void TavrelDisplayItemListBox::ClearSelection() {
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) e->Selected = 0;
}

void TavrelDisplayItemListBox::AddDirectoryEntries(const char* folder) {
  if (!folder) return;
  RestoreWorkingDirectory();
  for (const std::string& name : platform::ListFolder(std::string(folder) + "\\*.*")) {
    // The dot test also drops "." and "..". Each AddItem sorts and renumbers the list again.
    if (!name.empty() && name[0] != '.') AddItem(name.c_str(), nullptr);
  }
}

bool TavrelDisplayItemListBox::ContainsText(const char* text) const { return FindItem(text) != nullptr; }

void TavrelDisplayItemListBox::AddText(const char* text) { AddItem(text, nullptr); }

float TavrelDisplayItemListBox::RowsShown() const {
  return RowHeight > 0 ? H / static_cast<float>(RowHeight) : 0.0f;
}

// With H 200, RowHeight 20 and 25 entries, 10 - 25 gives -15: scrolled fully down, the top row
// shows Index 15.
float TavrelDisplayItemListBox::ScrollFloor() const {
  float floor = RowsShown() - static_cast<float>(CountItems());
  return floor < 0.0f ? floor : 0.0f;
}

void TavrelDisplayItemListBox::Update(TavrelInput* input, TavrelCommandLine* queue, float /*clock_seconds*/,
                                      float /*frame_seconds*/) {
  if (Hovered && input) Scroll += static_cast<float>(input->GetWheel()) * 0.01f;
  // Comes before the report, so the default selection is told in the same step. It also applies to
  // multiple selection: switching off the last selected entry selects the head.
  if (Entries && !GetSelectedItem()) {
    Entries->Selected = 1;
    SelectionChanged = 1;
  }
  if (SelectionChanged) {
    // An empty list has no selection to tell.
    if (TavrelListBoxEntry* selected = GetSelectedItem(); selected && queue) {
      char text[100];
      std::snprintf(text, sizeof text, "%s %d", Name, static_cast<int>(selected->Index));
      queue->AddCommand("LB Selection Change", text);
    }
    // Cleared even without a queue or a selection, so a change is not reported later.
    SelectionChanged = 0;
  }
  // Runs last because the wheel, the arrows and the track set Scroll unchecked, and removals can
  // raise the floor. The floor is at most 0, so the two limits cannot conflict.
  if (Scroll > 0.0f) Scroll = 0.0f;
  if (Scroll < ScrollFloor()) Scroll = ScrollFloor();
}

// Shared with the drop-down list, whose own fields follow in the file, so the order and number of
// reads matter to both.
void TavrelDisplayItemListBox::ReadListTail(TavrelDisplayFile& file) {
  TextOffset = file.ReadFloat();
  MultiSelect = file.ReadInt();
  RowHeight = file.ReadInt();
  ArrowTexture = file.ReadInt();
  ThumbTexture = file.ReadInt();
}

void TavrelDisplayItemListBox::Read(TavrelDisplayFile& file) {
  TavrelDisplayItem::Read(file);
  ReadListTail(file);
}

// Tests no right edge, so the point must already have passed Contains.
bool TavrelDisplayItemListBox::InTrack(float x, float y) const {
  const float top = DrawY + H;
  return x >= DrawX + W - kStripSize && y < top - kStripSize && y > DrawY + kStripSize;
}

void TavrelDisplayItemListBox::ScrollToTrack(float y) {
  const float track = H - 2.0f * kStripSize;
  if (track <= 0.0f) return;  // arrows only
  // When every entry fits, the first factor is not negative and there is nothing to scroll; Update
  // brings the result back to 0.
  Scroll = (RowsShown() - static_cast<float>(CountItems())) * ((track - (y - DrawY)) / track);
}

int32_t TavrelDisplayItemListBox::OnMouseDown(float x, float y, TavrelCommandLine* /*queue*/) {
  if (!Contains(x, y)) {
    Focus = 0;
    return 0;
  }
  // Set for arrow and track clicks too, so the next Update repeats the command with the selection
  // unchanged.
  SelectionChanged = 1;
  Focus = 1;
  const float top = DrawY + H;
  if (x >= DrawX + W - kStripSize) {
    if (y >= top - kStripSize) {
      Scroll += kArrowRows;
    } else if (y <= DrawY + kStripSize) {
      Scroll -= kArrowRows;
    } else {
      ScrollToTrack(y);
    }
    return 0;
  }
  // With top 300, RowHeight 20 and Scroll -3, Index 3 covers 278 up to 298, so y = 285 picks it. A
  // click below the last row changes nothing.
  SelectRowAt(Entries, y, top, Scroll, RowHeight, MultiSelect != 0);
  return 0;
}

int32_t TavrelDisplayItemListBox::OnMouseHeld(float x, float y, TavrelCommandLine* /*queue*/) {
  if (!Contains(x, y)) return 0;
  SelectionChanged = 1;
  Focus = 1;
  // Rows do not react to holding, or multiple selection would toggle them on every call.
  if (InTrack(x, y)) ScrollToTrack(y);
  return 0;
}

void TavrelDisplayItemListBox::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  TavrelDisplayItem::Draw(assets);
  const float top = DrawY + H;
  const float h = static_cast<float>(RowHeight);
  for (TavrelListBoxEntry* e = Entries; e; e = e->Next) {
    const float y = top - h * (static_cast<float>(e->Index) + 1.0f) - h * Scroll;
    // Rows that would stick out are left out whole. With top 300 and height 20, Scroll -3 puts
    // Index 3 at 280, the top row; at -2.5 Index 2 falls on 290 and is skipped.
    if (y >= DrawY && y <= top - h) {
      DrawText(assets, e->Text, DrawX + TextOffset, y, e->Selected ? kItemRed : kItemWhite, 0);
    }
  }
  // DrawSquare uses the device without a check.
  if (!Device) return;
  const float strip_x = DrawX + W - kStripSize;
  if (ArrowTexture != -1) {
    TavrelTexture* arrow = assets.TextureAt(ArrowTexture);
    DrawSquare(Device, arrow, Color, strip_x, top - kStripSize, kStripSize, false);
    DrawSquare(Device, arrow, Color, strip_x, DrawY, kStripSize, true);
  }
  if (ThumbTexture != -1 && Entries) {
    const float range = RowsShown() - static_cast<float>(CountItems());
    // Scroll and range are both negative, so this runs from 0 at the head to 1 at the end; the
    // test also avoids dividing by zero.
    const float fraction = range < 0.0f ? Scroll / range : 0.0f;
    // These are positions of the thumb's lower edge, hence two strip sizes at the top. With DrawY
    // 0 and H 264 they are 200 and 32, and a fraction of 0.5 puts the thumb at 116.
    const float high = top - 2.0f * kStripSize, low = DrawY + kStripSize;
    DrawSquare(Device, assets.TextureAt(ThumbTexture), Color, strip_x, high - (high - low) * fraction, kStripSize,
               false);
  }
}
