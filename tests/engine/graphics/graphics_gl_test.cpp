// The graphics device owner on OpenGL in an offscreen window: the projection places geometry
// where the engine's math says, winding decides culling, screenshots hold the back buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/TavrelGraphics.h"
#include "math/Matrix.h"
#include "platform/images.h"
#include "platform/window.h"
#include "support/TempFolder.h"

namespace {

constexpr int kW = 64;
constexpr int kH = 48;

struct Vertex {
  float x, y, z;
  uint32_t color;
};

class GraphicsGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowSystem& ws = platform::GetWindowSystem();
    ASSERT_TRUE(ws.RegisterClass("ZRTest"));
    window = ws.CreateWindow("ZRTest", "test", 0, 0, kW, kH);
    ASSERT_NE(window, nullptr);
    graphics.InitializeRenderer(window, 0, 0, 32, 32, 0, 0);
    ASSERT_NE(graphics.Device, nullptr);
  }
  void TearDown() override {
    graphics.ReleaseDevice();
    platform::GetWindowSystem().DestroyWindow(window);
  }
  // A world point at depth z for a screen position (pixels, centres on integers) under the
  // frame's projection.
  Vertex At(float sx, float sy, float z, uint32_t color) {
    Mat4 p = graphics.Device->GetTransform(platform::TransformType::Projection);
    float ndc_x = 2.0f * sx / kW - 1.0f, ndc_y = 1.0f - 2.0f * sy / kH;
    return {ndc_x * z / p.m[0][0], ndc_y * z / p.m[1][1], z, color};
  }
  uint32_t Pixel(int x, int y) {
    std::vector<uint32_t> px;
    platform::Surface* back = graphics.Device->GetBackBuffer();
    graphics.Device->ReadPixels(back, &px, nullptr, nullptr);
    back->Release();
    return px[static_cast<size_t>(y) * kW + x] & 0xFFFFFFu;
  }
  void Draw(const Vertex* v) {
    platform::GraphicsDevice* d = graphics.Device;
    d->SetRenderState(platform::RenderState::Lighting, 0);
    d->SetVertexFormat(platform::fvf::kPosition | platform::fvf::kDiffuse);
    d->DrawPrimitiveFromMemory(platform::Primitive::TriangleList, 1, v, sizeof(Vertex));
  }

  platform::WindowHandle window = nullptr;
  TavrelGraphics graphics;
};

TEST_F(GraphicsGlTest, TheFrameShowsTheClearColour) {
  graphics.BeginFrame(0xFF0A141Eu);
  EXPECT_EQ(Pixel(0, 0), 0x0A141Eu);
  EXPECT_EQ(Pixel(kW - 1, kH - 1), 0x0A141Eu);
  graphics.PostDraw();
  EXPECT_EQ(Pixel(kW / 2, kH / 2), 0x0A141Eu);  // the back buffer keeps its pixels after presenting
}

TEST_F(GraphicsGlTest, TheProjectionPlacesATriangleWhereTheMathSaysAndCullsItByWinding) {
  graphics.BeginFrame(0xFF000000u);
  Mat4 p = graphics.Device->GetTransform(platform::TransformType::Projection);
  EXPECT_EQ(p, MatrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 10000.0f));
  // Clockwise on screen: right along the top, then down to the left. Edges at .25 of a pixel.
  Vertex clockwise[3] = {At(8.25f, 6.25f, 50.0f, 0xFFFF0000u), At(40.25f, 6.25f, 50.0f, 0xFFFF0000u),
                         At(8.25f, 30.25f, 50.0f, 0xFFFF0000u)};
  Draw(clockwise);
  EXPECT_EQ(Pixel(9, 7), 0xFF0000u);
  EXPECT_EQ(Pixel(20, 10), 0xFF0000u);
  EXPECT_EQ(Pixel(8, 7), 0u);    // left of the edge at 8.25
  EXPECT_EQ(Pixel(9, 6), 0u);    // above the edge at 6.25
  EXPECT_EQ(Pixel(30, 25), 0u);  // beyond the long edge

  graphics.BeginFrame(0xFF000000u);
  Vertex counter[3] = {clockwise[0], clockwise[2], clockwise[1]};
  Draw(counter);
  EXPECT_EQ(Pixel(20, 10), 0u);
  graphics.PostDraw();
}

TEST_F(GraphicsGlTest, AScreenshotIsAValidBmpOfTheBackBuffer) {
  zrtest::TempFolder folder;
  graphics.BeginFrame(0xFF102030u);
  Vertex tri[3] = {At(0.0f, 0.0f, 10.0f, 0xFF00FF00u), At(32.0f, 0.0f, 10.0f, 0xFF00FF00u),
                   At(0.0f, 24.0f, 10.0f, 0xFF00FF00u)};
  Draw(tri);
  graphics.PostDraw();
  ASSERT_TRUE(graphics.SaveScreenshot("SS0.bmp"));
  std::string bytes = folder.Read("SS0.bmp");
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  platform::Image img;
  std::string error;
  ASSERT_TRUE(platform::LoadImageFile("SS0.bmp", &img, &error)) << error;
  EXPECT_EQ(img.width, static_cast<uint32_t>(kW));
  EXPECT_EQ(img.height, static_cast<uint32_t>(kH));
  std::vector<uint32_t> px;
  platform::Surface* back = graphics.Device->GetBackBuffer();
  graphics.Device->ReadPixels(back, &px, nullptr, nullptr);
  back->Release();
  ASSERT_EQ(px.size(), img.pixels.size());
  size_t same = 0;
  for (size_t i = 0; i < px.size(); ++i) same += (px[i] & 0xFFFFFFu) == (img.pixels[i] & 0xFFFFFFu);
  EXPECT_EQ(same, px.size());
  EXPECT_EQ(img.pixels[2 * kW + 2] & 0xFFFFFFu, 0x00FF00u);              // the triangle, top left
  EXPECT_EQ(img.pixels[(kH - 2) * kW + kW - 2] & 0xFFFFFFu, 0x102030u);  // the clear colour
}

}  // namespace
