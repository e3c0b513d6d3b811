// The menu update: the mouse or the scan, activation, the items' own updates.
#include <cmath>
#include <cstring>

#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "sound/TavrelSoundController.h"
#include "ui/TavrelDisplayItemListBox.h"
#include "ui/TavrelDisplayMenu.h"

namespace {

// Turns one frame of input into item operations. Update sorts the items, then decides between
// following the mouse and scanning, marks the hovered item accordingly, and hands a press to
// Activate before the items run their own updates. While scanning, ScanStep moves ScanIndex from
// item to item along their ScanNext IDs, stopping at each list-box entry on the way. ScanIndex is
// an array position whereas DefaultItem and ScanNext are IDs, so FindById translates between them.
// ScanTimer and IdleTimer carry the timing from one update to the next.
constexpr int32_t kFullVolume = 255;
// The volume that plays a sound at its own volume.
constexpr int32_t kOwnVolume = -1;

// Plays every sound of the given kind, not just the first. A volume of kOwnVolume selects the
// plain call.
void PlaySounds(const TavrelDisplaySound* sounds, int32_t count, int32_t enabled, int32_t kind, int32_t volume) {
  TavrelSoundController* controller = GetSoundController();
  if (!enabled || !sounds || !controller) return;
  for (int32_t i = 0; i < count; ++i) {
    if (sounds[i].Kind != kind) continue;
    if (volume == kOwnVolume) {
      controller->PlaySound(sounds[i].SoundSlot);
    } else {
      controller->PlaySoundAtVolume(sounds[i].SoundSlot, volume);
    }
  }
}

// Whether the select key of the settings ("SPACE" without settings) was pressed in this poll.
bool SelectKeyPressed(const TavrelInput& input) {
  const TavrelGameResources* settings = GetGameResources();
  const char* name = settings && settings->SelectKey[0] ? settings->SelectKey : "SPACE";
  // A name that gives no key code is tried as a mouse button, so the setting can name either.
  int32_t code = TavrelInput::KeyCodeFromName(name);
  if (code >= 0) return input.IsKeyPressed(code) != 0;
  return input.IsMouseButtonPressed(TavrelInput::MouseButtonFromName(name)) != 0;
}

bool OneSwitchMode() {
  const TavrelGameResources* settings = GetGameResources();
  return settings && settings->OneSwitch != 0;
}

// Whether an entry still belongs to a list (the game may have emptied it meanwhile).
bool InList(const TavrelDisplayItemListBox& list, const TavrelListBoxEntry* entry) {
  // Only addresses are compared, so an entry that has since been deleted is never read.
  for (const TavrelListBoxEntry* e = list.Entries; e; e = e->Next) {
    if (e == entry) return true;
  }
  return false;
}

}  // namespace

// Runs on each update, so an item's position stops matching its ID; use FindById to get from one
// to the other.
void TavrelDisplayMenu::SortItems() {
  // Insertion sort by draw order, equal keys in their order; empty places go to the end.
  for (int32_t i = 1; i < ItemCount; ++i) {
    TavrelDisplayItem* item = Items[i];
    int32_t j = i;
    // The strict comparison is what keeps equal keys in order. Draw orders 3, 1, null, 1 become 1,
    // 1, 3, null, with the first 1 still ahead of the second.
    while (j > 0 && item && (!Items[j - 1] || Items[j - 1]->DrawOrder > item->DrawOrder)) {
      Items[j] = Items[j - 1];
      --j;
    }
    Items[j] = item;
  }
}

int32_t TavrelDisplayMenu::FindById(int32_t id) const {
  for (int32_t i = 0; i < ItemCount; ++i) {
    if (Items[i] && Items[i]->Index == id) return i;
  }
  return -1;
}

// Needs ScanIndex to name an existing item, which Update checks first. In a list box with entries
// A and B, the first step selects A, the second B, and the third moves on to the ScanNext item. If
// that ID isn't found, the scan stays where it is.
void TavrelDisplayMenu::ScanStep(const TavrelDisplaySound* sounds, int32_t sound_count, int32_t sound_enabled) {
  TavrelDisplayItem* current = Items[ScanIndex];
  auto* list = current->ItemType == TavrelDisplayItem::kListBox
                   ? static_cast<TavrelDisplayItemListBox*>(current)
                   : nullptr;
  // A remembered entry that has left the list is forgotten, and the walk starts again at the head.
  if (list && ScanEntry && !InList(*list, ScanEntry)) ScanEntry = nullptr;
  TavrelListBoxEntry* next = list ? (ScanEntry ? ScanEntry->Next : list->Entries) : nullptr;
  if (next) {
    ScanEntry = next;
    list->SelectItem(next->Text);
    PlaySounds(sounds, sound_count, sound_enabled, TavrelDisplaySound::kMouseOver, kFullVolume);
  } else if (int32_t to = FindById(current->ScanNext); to >= 0) {
    ScanIndex = to;
    ScanEntry = nullptr;  // the next list box starts at its head
    PlaySounds(sounds, sound_count, sound_enabled, TavrelDisplaySound::kMouseOver, kOwnVolume);
  }
  const TavrelDisplayItem* now = Items[ScanIndex];
  // A list box just reached gets no waiting time of its own: the next update already selects its
  // first entry, or moves on if it is empty. Everything else holds for kScanSeconds.
  ScanTimer = now->ItemType == TavrelDisplayItem::kListBox && !ScanEntry ? 0.0f : kScanSeconds;
}

void TavrelDisplayMenu::Activate(float mx, float my, TavrelCommandLine* queue, bool scanning,
                                 const TavrelDisplaySound* sounds, int32_t sound_count, int32_t sound_enabled) {
  if (!scanning) {
    for (int32_t i = 0; i < ItemCount; ++i) {
      // The loop goes on after an item takes the press, so overlapping items each get it.
      if (!Items[i] || Items[i]->OnMouseDown(mx, my, queue) != 1) continue;
      // Only edit boxes give up the focus, and the one that took the press keeps it.
      for (int32_t j = 0; j < ItemCount; ++j) {
        if (j != i && Items[j] && Items[j]->ItemType == TavrelDisplayItem::kEditBox) Items[j]->Unfocus();
      }
      PlaySounds(sounds, sound_count, sound_enabled, TavrelDisplaySound::kSelect, kFullVolume);
    }
    // If several dynamic items take the press, the last in the list keeps the focus; if none does,
    // all of them lose it, whatever their type.
    TavrelDisplayItem* taken = nullptr;
    for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) {
      if (item->OnMouseDown(mx, my, queue) == 1) taken = item;
    }
    for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) {
      if (item != taken) item->Unfocus();
    }
    return;
  }
  if (ScanIndex < 0 || ScanIndex >= ItemCount || !Items[ScanIndex]) return;
  TavrelDisplayItem* current = Items[ScanIndex];
  current->Activate(mx, my, queue);
  PlaySounds(sounds, sound_count, sound_enabled, TavrelDisplaySound::kSelect, kFullVolume);
  // The scan moves past the item just activated, so the next list box has to start at its head.
  ScanEntry = nullptr;
  if (int32_t to = FindById(current->ScanNext); to >= 0) ScanIndex = to;
  for (int32_t j = 0; j < ItemCount; ++j) {
    if (Items[j] && Items[j] != current && Items[j]->ItemType == TavrelDisplayItem::kEditBox) Items[j]->Unfocus();
  }
}

void TavrelDisplayMenu::Update(TavrelInput* input, TavrelCommandLine* queue, const TavrelDisplaySound* sounds,
                               int32_t sound_count, int32_t sound_enabled, float clock_seconds,
                               float frame_seconds) {
  SortItems();

  // The view stays inside the menu.
  if (ViewX < 0.0f) ViewX = 0.0f;
  if (ViewY < 0.0f) ViewY = 0.0f;
  // With Width 1000 and ViewWidth 640, a ViewX of 500 is pulled back to 360.
  if (ViewX + ViewWidth > static_cast<float>(Width)) ViewX = static_cast<float>(Width) - ViewWidth;
  if (ViewY + ViewHeight > static_cast<float>(Height)) ViewY = static_cast<float>(Height) - ViewHeight;

  float mx = 0.0f, my = 0.0f;
  MousePosition(&mx, &my);
  // Compared with the previous update only, so a slow drift of 5 units or less per update still
  // counts as rest.
  if (std::fabs(mx - LastMouseX) > kMouseRest || std::fabs(my - LastMouseY) > kMouseRest) IdleTimer = kIdleSeconds;
  LastMouseX = mx;
  LastMouseY = my;
  IdleTimer -= frame_seconds;

  // At 0.5 seconds a frame, a timer of 10 lets the scan begin on the twentieth update without
  // movement. One-switch mode scans regardless of the timer.
  const bool scanning = !(IdleTimer > 0.0f) || OneSwitchMode();
  if (!scanning) {
    for (int32_t i = 0; i < ItemCount; ++i) {
      TavrelDisplayItem* item = Items[i];
      if (!item) continue;
      // The earlier state is kept so that the sound plays on entering an item, not on each frame
      // spent over it.
      const int32_t was = item->Hovered;
      item->HitTest(mx, my);
      const int32_t type = item->ItemType;
      if (item->Hovered && !was && type != TavrelDisplayItem::kLabel && type != TavrelDisplayItem::kListBox &&
          type != TavrelDisplayItem::kHotMenu) {
        PlaySounds(sounds, sound_count, sound_enabled, TavrelDisplaySound::kMouseOver, kFullVolume);
      }
    }
    for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) item->HitTest(mx, my);
  } else {
    // Clears what the mouse or the last scan position left hovered, so that just the scanned item
    // is marked below.
    for (int32_t i = 0; i < ItemCount; ++i) {
      if (Items[i]) Items[i]->Hovered = 0;
    }
    if (DefaultItem != -1) {
      if (!ScanStarted) {
        // A default ID that isn't found gives -1, and the range check below then leaves nothing
        // scanned.
        ScanIndex = FindById(DefaultItem);
        ScanStarted = 1;
      }
      if (ScanIndex >= 0 && ScanIndex < ItemCount && Items[ScanIndex]) {
        ScanTimer -= frame_seconds;
        if (ScanTimer <= 0.0f) ScanStep(sounds, sound_count, sound_enabled);
        // ScanStep may have moved ScanIndex, so the mark is set after it.
        Items[ScanIndex]->Hovered = 1;
      }
    }
  }

  // The update that sees the press calls Activate only; holding is reported from later updates,
  // and only for the mouse button, not for the select key.
  if (input && (input->IsMouseButtonPressed(0) || SelectKeyPressed(*input))) {
    Activate(mx, my, queue, scanning, sounds, sound_count, sound_enabled);
  } else if (input && input->IsMouseButtonDown(0)) {
    for (int32_t i = 0; i < ItemCount; ++i) {
      if (Items[i]) Items[i]->OnMouseHeld(mx, my, queue);
    }
    for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) item->OnMouseHeld(mx, my, queue);
  }

  // Items update after activation, so they see its effects in the same frame.
  for (int32_t i = 0; i < ItemCount; ++i) {
    if (Items[i]) Items[i]->Update(input, queue, clock_seconds, frame_seconds);
  }
  for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) {
    item->Update(input, queue, clock_seconds, frame_seconds);
  }
}
