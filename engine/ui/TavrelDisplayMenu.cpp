// Menus of a display: reading, items, drawing.
#include "ui/TavrelDisplayMenu.h"

#include <cstring>
#include <new>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "graphics/TavrelGraphics.h"
#include "math/Matrix.h"
#include "platform/graphics_device.h"
#include "platform/window.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemButtonEx.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemCheckBoxEx.h"
#include "ui/TavrelDisplayItemDropListBox.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemHotMenu.h"
#include "ui/TavrelDisplayItemLabel.h"
#include "ui/TavrelDisplayItemLabelEx.h"
#include "ui/TavrelDisplayItemListBox.h"
#include "ui/TavrelDisplayItemScrollingListBox.h"
#include "ui/TavrelText.h"
#include "ui/TavrelTextBox.h"

using platform::RenderState;
using platform::StageState;
using platform::TransformType;

namespace {

// Builds a menu from a display file, owns its items and draws them. Read takes the header, sizes
// the Items array from its count and fills it by ID through CreateDisplayItem, which looks up a
// factory by type word. Dynamic items live in a separate linked list and join in device handling
// and drawing. Read doesn't pass the device to the items it makes, so InitDev has to come after
// it; AddDynamicItem does so itself when a device is present. Draw borrows the device state and
// goes through the virtual SetupProjection, so a derived menu can choose its own extent.
template <typename T>
TavrelDisplayItem* Make() {
  return new (std::nothrow) T;
}

// Pairs a type word with the function that makes its item; make answers null when memory runs out,
// which CreateDisplayItem turns into an exception.
struct ItemType {
  const char* word;
  TavrelDisplayItem* (*make)();
};

// A new item type becomes readable from display files by adding a row here. Words are compared
// exactly, case included.
constexpr ItemType kItemTypes[] = {
    {"Standard", Make<TavrelDisplayItem>},
    {"Button", Make<TavrelDisplayItemButton>},
    {"ButtonEx", Make<TavrelDisplayItemButtonEx>},
    {"EditBox", Make<TavrelDisplayItemEditBox>},
    {"Label", Make<TavrelDisplayItemLabel>},
    {"LabelEx", Make<TavrelDisplayItemLabelEx>},
    {"ListBox", Make<TavrelDisplayItemListBox>},
    {"ScrollListBox", Make<TavrelDisplayItemScrollingListBox>},
    {"CheckBox", Make<TavrelDisplayItemCheckBox>},
    {"CheckBoxEx", Make<TavrelDisplayItemCheckBoxEx>},
    {"HotMenu", Make<TavrelDisplayItemHotMenu>},
    {"DropListBox", Make<TavrelDisplayItemDropListBox>},
};

}  // namespace

// Null means an unknown or missing word, while a failed allocation throws, so Read can report the
// two differently.
TavrelDisplayItem* CreateDisplayItem(const char* type_word) {
  if (!type_word) return nullptr;
  for (const ItemType& t : kItemTypes) {
    if (std::strcmp(t.word, type_word) != 0) continue;
    TavrelDisplayItem* item = t.make();
    if (!item) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate display item");
    return item;
  }
  return nullptr;
}

// Shared by all menus, so switching from one menu to another doesn't by itself look like a mouse
// movement and wake the idle timer.
float TavrelDisplayMenu::LastMouseX = 0.0f;
float TavrelDisplayMenu::LastMouseY = 0.0f;

TavrelDisplayMenu::TavrelDisplayMenu() = default;

TavrelDisplayMenu::~TavrelDisplayMenu() {
  FreeItems();
  ClearDynamicItems();
}

// Leaves ItemCount as it is; in Read the header and AllocateItems then set up a matching count and
// array.
void TavrelDisplayMenu::FreeItems() {
  if (Items) {
    for (int32_t i = 0; i < ItemCount; ++i) delete Items[i];
  }
  delete[] Items;
  Items = nullptr;
}

// Expects ItemCount to be set by the header already. It is zeroed before each throw, so the loops
// over Items never index a missing array afterwards.
void TavrelDisplayMenu::AllocateItems() {
  FreeItems();
  if (ItemCount < 0) ItemCount = 0;
  if (ItemCount > kItemLimit) {
    ItemCount = 0;
    throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate display item list");
  }
  // The trailing parentheses make every place null, which the loops rely on for IDs the file
  // leaves out. An empty menu still gets one place, so a null result can only mean failure.
  Items = new (std::nothrow) TavrelDisplayItem*[ItemCount > 0 ? ItemCount : 1]();
  if (!Items) {
    ItemCount = 0;
    throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate display item list");
  }
}

void TavrelDisplayMenu::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  for (int32_t i = 0; i < ItemCount; ++i) {
    if (Items[i]) Items[i]->InitDev(device);
  }
  // The items the game added hold quads on the device as well.
  for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) item->InitDev(device);
}

// The items let go before the base does, the reverse of InitDev.
void TavrelDisplayMenu::ReleaseDev() {
  for (int32_t i = 0; i < ItemCount; ++i) {
    if (Items[i]) Items[i]->ReleaseDev();
  }
  for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) item->ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

// The order of these reads is the file format. ItemCount is taken as it stands and only checked
// later in AllocateItems.
void TavrelDisplayMenu::ReadHeader(TavrelDisplayFile& file) {
  file.ReadWord(Name);
  DefaultItem = file.ReadInt();
  Width = file.ReadInt();
  Height = file.ReadInt();
  file.ReadInt();  // read and dropped
  HeaderWord = file.ReadInt();
  ItemCount = file.ReadInt();
}

// The virtual ReadHeader lets a derived menu bring its own header layout and still share the item
// loop.
void TavrelDisplayMenu::Read(TavrelDisplayFile& file) {
  FreeItems();  // a menu read again lets go of its items before the header gives a new count
  ReadHeader(file);
  IdleTimer = kIdleSeconds;
  ViewX = 0.0f;
  ViewY = 0.0f;
  ViewWidth = static_cast<float>(Width);
  ViewHeight = static_cast<float>(Height);
  AllocateItems();
  char keyword[TavrelDisplayFile::kKeywordSize];
  // Running out of keywords ends the menu just as "EndMenu" does, and keywords other than "Item"
  // are passed over.
  while (file.NextKeyword(keyword) && std::strcmp(keyword, "EndMenu") != 0) {
    if (std::strcmp(keyword, "Item") != 0) continue;
    int32_t id = file.ReadInt();
    char type[TavrelDisplayFile::kKeywordSize];
    file.ReadWord(type);
    // The ID becomes an array index below, so it must lie in 0 to ItemCount - 1.
    if (id < 0 || id >= ItemCount) {
      throw TavrelError(TavrelError::kInvalidArgument, "ID for display item is not within valid range");
    }
    TavrelDisplayItem* item = CreateDisplayItem(type);
    if (!item) throw TavrelError(TavrelError::kInvalidArgument, "Type for display item is not valid");
    // An ID given twice keeps the later item; the earlier one is deleted here.
    delete Items[id];
    // Stored before its record is read, so the menu already owns the item if reading throws.
    Items[id] = item;
    item->Index = id;
    item->Read(file);
  }
}

void TavrelDisplayMenu::SetupProjection() {
  if (!Device) return;
  Device->SetTransform(TransformType::World, MatrixIdentity());
  Device->SetTransform(TransformType::View, MatrixIdentity());
  // The view rectangle is in menu units with y upward: a ViewX of 10 and a ViewWidth of 640 put
  // the left edge at 10 and the right at 650. The wide depth range keeps items from being clipped
  // by their z.
  Device->SetTransform(TransformType::Projection, MatrixOrthoOffCenterLH(ViewX, ViewX + ViewWidth, ViewY,
                                                                          ViewY + ViewHeight, -10000.0f, 10000.0f));
}

// With the depth test off, later drawing covers earlier, so dynamic items lie over the file's
// items and tool tips over both. The blend and texture stage states set here stay set on return.
void TavrelDisplayMenu::Draw(const TavrelDisplayAssets& assets, TavrelText* tool_tips, TavrelTextBox* tool_tip_box) {
  if (!Device) return;
  platform::GraphicsDevice* d = Device;
  // These have to be fetched before SetupProjection overwrites the transforms.
  const Mat4 world = d->GetTransform(TransformType::World);
  const Mat4 view = d->GetTransform(TransformType::View);
  const Mat4 projection = d->GetTransform(TransformType::Projection);
  const uint32_t depth = d->GetRenderState(RenderState::ZEnable);
  const uint32_t lighting = d->GetRenderState(RenderState::Lighting);

  SetupProjection();
  d->SetRenderState(RenderState::ZEnable, 0u);
  d->SetRenderState(RenderState::Lighting, 0u);
  d->SetTextureStageState(0, StageState::ColorOp, platform::TextureOp::Modulate);
  d->SetTextureStageState(0, StageState::ColorArg1, platform::texarg::kTexture);
  d->SetTextureStageState(0, StageState::ColorArg2, platform::texarg::kDiffuse);
  d->SetTextureStageState(0, StageState::AlphaOp, platform::TextureOp::SelectArg1);
  d->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kTexture);
  d->SetRenderState(RenderState::AlphaBlendEnable, 1u);
  d->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
  d->SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);

  for (int32_t i = 0; i < ItemCount; ++i) {
    if (Items[i]) Items[i]->Draw(assets);
  }
  for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) item->Draw(assets);
  if (tool_tips && tool_tip_box) {
    for (int32_t i = 0; i < ItemCount; ++i) {
      const TavrelDisplayItem* item = Items[i];
      // ToolTip indexes the text boxes, and a value outside them, such as a negative one, means no
      // tip. Dynamic items get no tips.
      if (!item || !item->Hovered || item->ToolTip < 0 || item->ToolTip >= tool_tips->TextBoxCount) continue;
      tool_tip_box->Draw(tool_tips->TextBoxes[item->ToolTip], tool_tips->Fonts, tool_tips->FontCount);
    }
  }

  d->SetRenderState(RenderState::ZEnable, depth);
  d->SetRenderState(RenderState::Lighting, lighting);
  d->SetTransform(TransformType::World, world);
  d->SetTransform(TransformType::View, view);
  d->SetTransform(TransformType::Projection, projection);
}

void TavrelDisplayMenu::UnfocusItems() {
  for (int32_t i = 0; i < ItemCount; ++i) {
    if (Items[i]) Items[i]->Unfocus();
  }
}

// ScanIndex receives an ID here, not an array position. With ScanStarted at 0, the next scanning
// Update looks the position up through FindById before using it.
void TavrelDisplayMenu::ResetScan() {
  ScanTimer = kScanSeconds;
  ScanStarted = 0;
  ScanIndex = DefaultItem;
  ScanEntry = nullptr;
  IdleTimer = kShownIdleSeconds;
}

// When names repeat, the first in array order wins, and Update sorts that array by draw order.
TavrelDisplayItem* TavrelDisplayMenu::FindItem(const char* name) const {
  if (!name) return nullptr;
  for (int32_t i = 0; i < ItemCount; ++i) {
    if (Items[i] && std::strcmp(Items[i]->Name, name) == 0) return Items[i];
  }
  return nullptr;
}

TavrelDisplayItem* TavrelDisplayMenu::FindDynamicItem(const char* name) const {
  if (!name) return nullptr;
  for (TavrelDisplayItem* item = DynamicItems; item; item = item->Next) {
    if (std::strcmp(item->Name, name) == 0) return item;
  }
  return nullptr;
}

// Taking the head place means the newest item is drawn first, beneath older ones, and is found
// first by FindDynamicItem.
void TavrelDisplayMenu::AddDynamicItem(TavrelDisplayItem* item) {
  if (!item) return;
  item->Next = DynamicItems;
  DynamicItems = item;
  if (Device) item->InitDev(Device);
}

void TavrelDisplayMenu::ClearDynamicItems() {
  while (DynamicItems) {
    // The link is read before the delete, since it lives inside the item.
    TavrelDisplayItem* next = DynamicItems->Next;
    if (Device) DynamicItems->ReleaseDev();
    delete DynamicItems;
    DynamicItems = next;
  }
}

// Scales by the client extents and subtracts from Height so that y grows upward: with Height 480,
// a client height of 960 and cy at 240, y is 480 - 120 = 360.
bool TavrelDisplayMenu::MousePosition(float* x, float* y) const {
  *x = 0.0f;
  *y = 0.0f;
  // The device's own window is preferred; the graphics object's window serves when there is no
  // device or it names none.
  platform::WindowHandle window = Device ? Device->GetPresentParameters().window : nullptr;
  if (!window && GetGraphics()) window = GetGraphics()->Window;
  if (!window) return false;
  platform::WindowSystem& windows = platform::GetWindowSystem();
  int sx = 0, sy = 0;
  if (!windows.GetCursorPos(&sx, &sy)) return false;
  const platform::Rect frame = windows.WindowRect(window);
  const platform::Rect client = windows.ClientRect(window);
  // Both extents are divisors below, so a window with no client area gives up here with 0, 0.
  if (client.Width() <= 0 || client.Height() <= 0) return false;
  const float cx = static_cast<float>(sx - frame.left), cy = static_cast<float>(sy - frame.top);
  *x = cx / static_cast<float>(client.Width()) * static_cast<float>(Width);
  *y = static_cast<float>(Height) - static_cast<float>(Height) * cy / static_cast<float>(client.Height());
  return true;
}
