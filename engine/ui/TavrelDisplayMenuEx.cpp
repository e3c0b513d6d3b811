// Menus that fit the window.
#include "ui/TavrelDisplayMenuEx.h"

#include "math/Matrix.h"
#include "platform/graphics_device.h"
#include "ui/TavrelDisplayFile.h"

// Replaces the base menu's fixed rectangle with one taken from the viewport. The base Draw calls
// the virtual SetupProjection, which lays out again first, so a resized viewport is picked up at
// the next draw. Item Y counts down from the top edge and UpdateLayout converts it into the
// upward-growing DrawY.
TavrelDisplayMenuEx::TavrelDisplayMenuEx() { MenuKind = 1; }
TavrelDisplayMenuEx::~TavrelDisplayMenuEx() = default;

void TavrelDisplayMenuEx::InitDev(platform::GraphicsDevice* device) {
  TavrelDisplayMenu::InitDev(device);
  UpdateLayout();
}

// Height stays 0 until UpdateLayout has a device to ask, and the minimums must be read before
// that.
void TavrelDisplayMenuEx::ReadHeader(TavrelDisplayFile& file) {
  file.ReadWord(Name);
  DefaultItem = file.ReadInt();
  ItemCount = file.ReadInt();
  MinWidth = file.ReadInt();
  MinHeight = file.ReadInt();
  Height = 0;
  HeaderWord = 1;
}

void TavrelDisplayMenuEx::Read(TavrelDisplayFile& file) { TavrelDisplayMenu::Read(file); }

// A 1024 x 768 viewport with smaller minimums gives Height 768, and an item with Y 20 and H 100
// gets DrawY 648. Dynamic items aren't moved.
void TavrelDisplayMenuEx::UpdateLayout() {
  if (!Device) return;
  const platform::Viewport viewport = Device->GetViewport();
  ViewportWidth = static_cast<int32_t>(viewport.width);
  ViewportHeight = static_cast<int32_t>(viewport.height);
  Width = ViewportWidth > MinWidth ? ViewportWidth : MinWidth;
  Height = ViewportHeight > MinHeight ? ViewportHeight : MinHeight;
  for (int32_t i = 0; i < ItemCount; ++i) {
    if (Items[i]) Items[i]->DrawY = static_cast<float>(Height) - Items[i]->Y - Items[i]->H;
  }
}

void TavrelDisplayMenuEx::SetupProjection() {
  UpdateLayout();
  if (!Device) return;
  Device->SetTransform(platform::TransformType::World, MatrixIdentity());
  Device->SetTransform(platform::TransformType::View, MatrixIdentity());
  Device->SetTransform(platform::TransformType::Projection,
                       MatrixOrthoOffCenterLH(0.0f, static_cast<float>(Width), 0.0f, static_cast<float>(Height),
                                              -10000.0f, 10000.0f));
}
