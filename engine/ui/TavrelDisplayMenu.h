// A menu of a display: a rectangle in its own units holding the items a display file gives
// (an item's ID is its index in Items) and the items the game adds at run time. Its update
// turns the mouse, the select key and, in one-switch mode or after the mouse has rested, a
// timed scan of the items into the items' operations.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "ui/TavrelDisplayItem.h"

class TavrelCommandLine;
class TavrelDisplayFile;
class TavrelInput;
class TavrelText;
class TavrelTextBox;
struct TavrelListBoxEntry;

// A sound of a display: the sound controller's slot and what it marks.
struct TavrelDisplaySound {
  enum : int32_t { kOther = 0, kMouseOver = 1, kSelect = 2 };
  int32_t SoundSlot = -1;
  int32_t Kind = kOther;
};

class TavrelDisplayMenu : public TavrelDevObj {
 public:
  // Most items one menu holds (a larger count in a file is refused).
  static constexpr int32_t kItemLimit = 4096;
  // Seconds between two steps of a scan, and of mouse rest before the scan begins.
  static constexpr float kScanSeconds = 2.0f;
  static constexpr float kIdleSeconds = 10.0f;
  static constexpr float kShownIdleSeconds = 3.0f;
  // A mouse that moves by more than this (menu units) between two updates is awake.
  static constexpr float kMouseRest = 5.0f;

  TavrelDisplayMenu();
  ~TavrelDisplayMenu() override;
  TavrelDisplayMenu(const TavrelDisplayMenu&) = delete;
  TavrelDisplayMenu& operator=(const TavrelDisplayMenu&) = delete;

  // The device to (and from) every item, the dynamic ones too.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // The header behind the "Menu" keyword: name, default item, width, height, a dropped number,
  // the header word and the item count.
  virtual void ReadHeader(TavrelDisplayFile& file);
  // The header, then the items up to "EndMenu". Throws TavrelError 2 "ID for display item is
  // not within valid range" and "Type for display item is not valid", 3 when the item list or
  // an item cannot be allocated.
  virtual void Read(TavrelDisplayFile& file);
  // World and view identity; an orthographic projection of the view rectangle.
  virtual void SetupProjection();

  // Draws the items (array order, then the dynamic ones) and the tool tip of every hovered
  // item, in the menu's projection; the device's transforms, depth and lighting are kept.
  void Draw(const TavrelDisplayAssets& assets, TavrelText* tool_tips, TavrelTextBox* tool_tip_box);
  // One update: mouse or scan, activation, the items' own updates (clock and frame seconds).
  void Update(TavrelInput* input, TavrelCommandLine* queue, const TavrelDisplaySound* sounds, int32_t sound_count,
              int32_t sound_enabled, float clock_seconds, float frame_seconds);
  // Every item of Items loses the focus.
  void UnfocusItems();
  // The scan starts again: ScanTimer 2, not started, at the default item, 3 s of mouse rest.
  void ResetScan();
  TavrelDisplayItem* FindItem(const char* name) const;
  TavrelDisplayItem* FindDynamicItem(const char* name) const;
  // The menu takes the item (at the head of DynamicItems) and gives it its device.
  void AddDynamicItem(TavrelDisplayItem* item);
  // Releases and deletes every dynamic item.
  void ClearDynamicItems();
  // The mouse in menu units: the cursor over the device's window mapped onto Width x Height,
  // y growing upward. False (and 0, 0) when there is no window to map from.
  bool MousePosition(float* x, float* y) const;

  char Name[36] = {};
  int32_t MenuKind = 0;  // 0 a menu, 1 a menu-ex
  int32_t Width = 0, Height = 0;
  float ViewX = 0.0f, ViewY = 0.0f, ViewWidth = 0.0f, ViewHeight = 0.0f;
  int32_t ItemCount = 0;
  TavrelDisplayItem** Items = nullptr;  // owned array of ItemCount owned items (null where none)
  TavrelDisplayItem* DynamicItems = nullptr;  // owned list
  int32_t HeaderWord = 0;
  int32_t DefaultItem = -1;
  TavrelListBoxEntry* ScanEntry = nullptr;  // the list-box entry the scan has reached
  float ScanTimer = 0.0f;
  int32_t ScanStarted = 0;
  int32_t ScanIndex = -1;
  float IdleTimer = 0.0f;

  // The mouse position (menu units) seen at the last menu update, whichever menu it was.
  static float LastMouseX, LastMouseY;

 protected:
  // Creates the item array (all null) of ItemCount entries.
  void AllocateItems();

 private:
  void FreeItems();
  void SortItems();
  // The array position of the item whose Index is `id`, or -1.
  int32_t FindById(int32_t id) const;
  void ScanStep(const TavrelDisplaySound* sounds, int32_t sound_count, int32_t sound_enabled);
  void Activate(float mx, float my, TavrelCommandLine* queue, bool scanning, const TavrelDisplaySound* sounds,
                int32_t sound_count, int32_t sound_enabled);
};

// The item made for a type word of a display file ("Button", "ListBox", ...), or null for a
// word that names no item type. Throws TavrelError 3 "Failed to allocate display item".
TavrelDisplayItem* CreateDisplayItem(const char* type_word);
