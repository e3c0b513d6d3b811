// A menu drawn for real on OpenGL (offscreen) and read back by its pixels.
#include <gtest/gtest.h>

#include "framework/TavrelGlobals.h"
#include "platform/files.h"
#include "platform/graphics_device.h"
#include "platform/images.h"
#include "support/GlTestWindow.h"
#include "support/TempFolder.h"
#include "ui/TavrelDisplay.h"

namespace {

// A 200 x 100 menu on a 200 x 100 window: one unit is one pixel, y counted from the bottom.
const char* const kMenu = R"(
#TextureCount 1
#Texture 0 Textures\Keyed.bmp 255 255 0 255
#MenuCount 1
#Menu 0
Main -1 200 100 0 0 3
#Item 0 Standard Red -1 10 10 60 30 0 -1 -1 255 0 0 -1
#Item 1 Button Blue -1 100 10 60 30 1 -1 -1 0 0 255 -1 Go 0
#Item 2 Standard Picture -1 10 60 80 30 2 -1 0 255 255 255 -1
#EndMenu
)";

TEST(DisplayGl, AMenuDrawsItsItemsWhereTheyStand) {
  zrtest::GlTestWindow gl(200, 100);
  if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
  zrtest::TempFolder folder;
  SaveWorkingDirectory();
  // The picture: green on its left half, the keyed magenta on its right half.
  platform::Image image;
  image.width = 8;
  image.height = 1;
  image.pixels = {0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u,
                  0xFFFF00FFu, 0xFFFF00FFu, 0xFFFF00FFu, 0xFFFF00FFu};
  ASSERT_TRUE(platform::CreateFolder("Textures"));
  ASSERT_TRUE(platform::SaveBmpFile("Textures/Keyed.bmp", image));

  TavrelDisplay display;
  display.LoadText(kMenu, nullptr, 1, 1);
  display.ToolTipBox.SetTexture("Textures\\Keyed.bmp");  // the box's picture, never shown here
  platform::GraphicsDevice* d = gl.device();
  display.InitDev(d);
  display.ShowOnlyMenu("Main");

  auto frame = [&] {
    d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
    d->BeginScene();
    display.Draw();
    d->EndScene();
  };
  const uint32_t depth = d->GetRenderState(platform::RenderState::ZEnable);
  const Mat4 projection = d->GetTransform(platform::TransformType::Projection);
  frame();
  // Pixels counted from the top: the lower row of items covers rows 60 to 90.
  EXPECT_EQ(gl.Pixel(40, 75), 0xFF0000u);   // red
  EXPECT_EQ(gl.Pixel(130, 75), 0x0000FFu);  // blue
  EXPECT_EQ(gl.Pixel(30, 25), 0x00FF00u);   // the picture's green half
  EXPECT_EQ(gl.Pixel(70, 25), 0x000000u);   // its keyed half lets the background through
  EXPECT_EQ(gl.Pixel(185, 50), 0x000000u);  // beside every item
  EXPECT_EQ(gl.Pixel(5, 75), 0x000000u);
  // The device's own transforms and depth test are as they were.
  EXPECT_EQ(d->GetRenderState(platform::RenderState::ZEnable), depth);
  EXPECT_TRUE(d->GetTransform(platform::TransformType::Projection) == projection);

  // A hovered item is drawn white; a display that is not shown draws nothing.
  display.FocusMenu->FindItem("Blue")->Hovered = 1;
  frame();
  EXPECT_EQ(gl.Pixel(130, 75), 0xFFFFFFu);
  display.Shown = 0;
  frame();
  EXPECT_EQ(gl.Pixel(130, 75), 0x000000u);
  display.ReleaseDev();
}

}  // namespace
