// Text, text boxes and the loading screen drawn for real: OpenGL in an offscreen window and
// the machine's faces through FreeType, read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TavrelGlobals.h"
#include "platform/files.h"
#include "platform/images.h"
#include "support/GlTestWindow.h"
#include "support/TempFolder.h"
#include "ui/TavrelFont.h"
#include "ui/TavrelLoadDisplay.h"
#include "ui/TavrelTextBox.h"

namespace {

constexpr int kW = 200;
constexpr int kH = 80;

int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(uint32_t p) { return static_cast<int>(p & 0xFF); }

class TextGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok());
    SaveWorkingDirectory();
    device()->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
  }
  platform::GraphicsDevice* device() { return gl.device(); }
  void Image(const char* name, uint32_t colour) {
    platform::Image image;
    image.width = image.height = 8;
    image.pixels.assign(64, colour);
    ASSERT_TRUE(platform::CreateFolder("Images"));
    ASSERT_TRUE(platform::SaveBmpFile(name, image));
  }

  zrtest::TempFolder folder;
  zrtest::GlTestWindow gl{kW, kH};
};

TEST_F(TextGlTest, ScreenTextShowsItsGlyphsWhereExpectedInItsColour) {
  TavrelFont font;
  font.SetFont("Arial", 16, 0);
  font.InitDev(device());
  const float x = 10.0f, y = 40.0f;  // the bottom edge 40 pixels below the top
  const float width = font.GlyphWidth('H') * 4, height = font.GetLineHeight();
  ASSERT_GT(width, 20.0f);
  ASSERT_GT(height, 16.0f);
  device()->BeginScene();
  font.DrawScreenText("HHHH", x, y, 0xFF00FF00u, 0);
  device()->EndScene();
  std::vector<uint32_t> pixels = gl.Pixels();
  int ink = 0;
  for (int py = 0; py < kH; ++py) {
    for (int px = 0; px < kW; ++px) {
      uint32_t p = pixels[static_cast<size_t>(py) * kW + px] & 0xFFFFFFu;
      bool inside = px >= x - 1 && px <= x + width + 1 && py >= y - height - 1 && py <= y + 1;
      if (!inside) {
        ASSERT_EQ(p, 0u) << px << "," << py;
        continue;
      }
      EXPECT_EQ(Red(p), 0) << px << "," << py;  // white glyphs tinted green
      EXPECT_EQ(Blue(p), 0) << px << "," << py;
      ink += Green(p) > 200;
    }
  }
  EXPECT_GT(ink, 4 * 20);  // four capitals of strokes a few pixels wide
  // The rows of the H's crossbar and uprights lie in the lower part of the cell, the ascent
  // above the capitals stays dark.
  int top_row_ink = 0;
  for (int px = 0; px < kW; ++px) top_row_ink += Green(pixels[static_cast<size_t>(y - height) * kW + px]) > 0;
  EXPECT_EQ(top_row_ink, 0);
}

TEST_F(TextGlTest, ATextBoxShowsItsBackgroundBorderAndText) {
  Image("Images\\White.bmp", 0xFFFFFFFFu);
  TavrelTextBox box;
  box.SetTexture("Images\\White.bmp");
  box.InitDev(device());
  TavrelFont font;
  font.SetFont("Arial", 12, 0);
  font.InitDev(device());
  TavrelTextBoxEntry entry;
  entry.X = 20.0f;
  entry.Y = 10.0f;
  entry.W = 150.0f;
  entry.IX = 6.0f;
  entry.IY = 6.0f;
  entry.BackColor = 0xFFFF0000u;
  entry.BorderColor = 0xFF0000FFu;
  entry.CornerColor = 0xFF0000FFu;
  entry.TextColor = 0xFF00FF00u;
  std::snprintf(entry.Text, sizeof entry.Text, "%s", "Mind the gap");
  const float height = font.GetWrappedTextHeight(entry.IX, entry.IY, entry.W, entry.Text);
  device()->BeginScene();
  box.Draw(entry, &font, 1);
  device()->EndScene();
  std::vector<uint32_t> pixels = gl.Pixels();
  auto at = [&](int px, int py) { return pixels[static_cast<size_t>(py) * kW + px] & 0xFFFFFFu; };
  EXPECT_EQ(at(150, 12), 0xFF0000u) << std::hex << at(150, 12);  // the background
  EXPECT_EQ(at(10, 40), 0u);                                       // outside
  EXPECT_EQ(at(kW - 5, 12), 0u);
  EXPECT_EQ(at(100, static_cast<int>(10 + height) + 3), 0u);  // below the box
  int green = 0, blue = 0;
  for (int py = 0; py < kH; ++py) {
    for (int px = 0; px < kW; ++px) {
      green += Green(at(px, py)) > 200 && Red(at(px, py)) < 60;
      blue += Blue(at(px, py)) > 200;
    }
  }
  EXPECT_GT(green, 30);  // the text's strokes over the background
  EXPECT_GT(blue, 100);  // the border round the box and its corner mark
}

TEST_F(TextGlTest, TheLoadingScreenCrossFadesFromTheLogoToTheBackground) {
  Image("Images\\Logo.bmp", 0xFFFF0000u);
  Image("Images\\Back.bmp", 0xFF0000FFu);
  TavrelLoadDisplay screen;
  screen.Setup("Images\\Back.bmp", "Images\\Logo.bmp", "Music\\None.ogg", 0, 0);
  screen.InitDev(device());
  struct Case {
    float progress;
    int red, blue;
  } cases[] = {{0.0f, 255, 0}, {0.5f, 128, 127}, {1.0f, 0, 255}};
  for (const Case& c : cases) {
    screen.Progress = c.progress;
    screen.Draw(1);
    uint32_t p = gl.Pixel(kW - 10, kH - 10);
    EXPECT_NEAR(Red(p), c.red, 2) << c.progress;
    EXPECT_NEAR(Blue(p), c.blue, 2) << c.progress;
    EXPECT_EQ(Green(p), 0) << c.progress;
  }
  // The progress text: grey strokes near the top-left corner.
  int grey = 0;
  std::vector<uint32_t> pixels = gl.Pixels();
  for (int py = 0; py < 22; ++py) {
    for (int px = 18; px < 120; ++px) {
      uint32_t p = pixels[static_cast<size_t>(py) * kW + px];
      grey += Green(p) > 60;  // the background has no green: only the text does
    }
  }
  EXPECT_GT(grey, 20);
  screen.ReleaseDev();
}

}  // namespace
