// The star field: its layouts, the points drawn from the standard generator, and its drawing
// (on the fake device and on OpenGL, read back by pixels).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "RenderFixtures.h"
#include "platform/random.h"
#include "render/TavrelStarfield.h"
#include "support/GlTestWindow.h"

namespace {

using namespace rendertest;
using platform::RenderState;

// Seeds the generator just before BuildVertices, so a test that seeds it again with the same
// number can replay the draws and predict each vertex. VertexCount sizes the vector, so Setup has
// to run first.
std::vector<TavrelStarfield::Vertex> Build(const TavrelStarfield& field, unsigned seed) {
  std::vector<TavrelStarfield::Vertex> v(static_cast<size_t>(field.VertexCount));
  platform::Srand(seed);
  field.BuildVertices(v.data());
  return v;
}

using StarfieldTest = FakeDeviceTest;

TEST_F(StarfieldTest, ClustersOf4000Draw32000PointsWithoutDepthLightOrBlending) {
  TavrelStarfield field;
  field.Setup(4000, 0, 0, 0, 0.0f);
  EXPECT_EQ(field.VertexCount, 32000);
  // Set to 4 beforehand, so the 1.0 read back can only come from InitDev.
  device->SetRenderStateFloat(RenderState::PointSize, 4.0f);
  field.InitDev(device);
  EXPECT_EQ(device->GetRenderStateFloat(RenderState::PointSize), 1.0f);
  // Position changes after InitDev, so Draw has to pass it on as a matrix; it cannot be baked into
  // the vertices.
  field.Position = Vec3(1, 2, 3);
  // Depth and blending start switched on, so the zeros recorded with the draw show that Draw
  // itself turns them off.
  device->SetRenderState(RenderState::ZEnable, 1u);
  device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
  field.Draw();
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& d = device->draws[0];
  EXPECT_EQ(d.type, platform::Primitive::PointList);
  EXPECT_EQ(d.count, 32000u);
  // Three 4-byte floats and a 4-byte colour.
  EXPECT_EQ(d.stride, 16u);
  EXPECT_EQ(d.textures[0], nullptr);
  EXPECT_EQ(d.state.render[static_cast<int>(RenderState::ZEnable)], 0u);
  EXPECT_EQ(d.state.render[static_cast<int>(RenderState::Lighting)], 0u);
  EXPECT_EQ(d.state.render[static_cast<int>(RenderState::AlphaBlendEnable)], 0u);
  EXPECT_TRUE(d.state.transform[0] == MatrixTranslation(1, 2, 3));
  // Draw puts back the depth state it found.
  EXPECT_EQ(device->GetRenderState(RenderState::ZEnable), 1u);
  field.ReleaseDev();
  EXPECT_EQ(field.Points.Buffer, nullptr);
}

TEST_F(StarfieldTest, EachClusterIsOneGreyWithOnePointPerOctant) {
  TavrelStarfield field;
  field.Setup(3, 0, 0, 0, 0.0f);
  std::vector<TavrelStarfield::Vertex> v = Build(field, 1);
  // The grey comes from one draw per cluster, followed by the 24 coordinates.
  platform::Srand(1);
  // The replay must draw in the order BuildVertices does: one grey, then x, y and z for eight
  // points, 25 numbers per cluster. One draw too many or too few shifts everything after it.
  for (int group = 0; group < 3; ++group) {
    SCOPED_TRACE(group);
    uint32_t a = static_cast<uint32_t>(platform::Rand() % 128);
    // For a = 41: 255000 - 41000 = 214000, whose low byte is 240, while 255 - 41 would give 214.
    uint32_t g = (255000u - 1000u * a) & 0xFF;  // the low byte, not 255 - a
    if (group == 0) {
      EXPECT_EQ(g, 240u);  // the generator's first number from seed 1 is 41
    }
    std::set<int> octants;
    for (int k = 0; k < 8; ++k) {
      const TavrelStarfield::Vertex& p = v[group * 8 + k];
      EXPECT_EQ(p.color, 0xFF000000u | g << 16 | g << 8 | g);
      // A braced list is evaluated left to right, so the three draws land in x, y, z order.
      const float magnitudes[3] = {static_cast<float>(platform::Rand()) * 0.01f,
                                   static_cast<float>(platform::Rand()) * 0.01f,
                                   static_cast<float>(platform::Rand()) * 0.01f};
      EXPECT_EQ(std::fabs(p.x), magnitudes[0]);
      EXPECT_EQ(std::fabs(p.y), magnitudes[1]);
      EXPECT_EQ(std::fabs(p.z), magnitudes[2]);
      // One bit per negative axis: negative x and z with positive y give 1 + 4 = 5. Eight
      // different values mean that no octant is used twice.
      octants.insert((p.x < 0) | (p.y < 0) << 1 | (p.z < 0) << 2);
    }
    EXPECT_EQ(octants.size(), 8u);
  }
}

TEST_F(StarfieldTest, TheFlatFieldDarkensByTheSpreadAndNeverDividesByLessThanOne) {
  TavrelStarfield field;
  field.Setup(50, 1, 40, 9, 10.0f);
  EXPECT_EQ(field.VertexCount, 50);
  EXPECT_EQ(field.Extent, 40);
  EXPECT_EQ(field.Value, 9);
  EXPECT_EQ(field.Spread, 10.0f);
  std::vector<TavrelStarfield::Vertex> v = Build(field, 7);
  platform::Srand(7);
  // The order is one darkening shared by the three channels, then x, y, and one more draw per
  // channel. A spread of 10 gives a darkening of 0 to 9.
  uint32_t a = static_cast<uint32_t>(platform::Rand() % 10);
  float x = static_cast<float>(platform::Rand()) * 40.0f / 32767.0f;
  float y = static_cast<float>(platform::Rand()) * 40.0f / 32767.0f;
  uint32_t rgb[3];
  for (uint32_t& c : rgb) c = 255u - a - static_cast<uint32_t>(platform::Rand() % 50);
  EXPECT_EQ(v[0].x, x);
  EXPECT_EQ(v[0].y, y);
  EXPECT_EQ(v[0].color, 0xFF000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
  for (const auto& p : v) {
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, 40.0f);
    // The darkest channel possible is 255 - 9 - 49 = 197.
    for (uint32_t c : {Red(p.color), Green(p.color), Blue(p.color)}) EXPECT_GE(c, 255u - 9u - 49u);
  }
  // A spread below 1 darkens by nothing.
  for (float spread : {0.0f, 0.5f, -3.0f}) {
    // The divisor is held at 1, and a remainder by 1 is 0, so only the channel's own 0 to 49 is
    // left and the floor rises to 206.
    field.Setup(20, 1, 40, 0, spread);
    for (const auto& p : Build(field, 3)) {
      for (uint32_t c : {Red(p.color), Green(p.color), Blue(p.color)}) EXPECT_GE(c, 255u - 49u);
    }
  }
}

TEST(StarfieldGlTest, TheFieldsPointsShowAsSinglePixelsWhereItLies) {
  constexpr int kW = 64, kH = 48;
  zrtest::GlTestWindow gl(kW, kH);
  if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
  platform::GraphicsDevice* d = gl.device();
  d->SetTransform(platform::TransformType::Projection, Projection(kW, kH));
  d->SetTransform(platform::TransformType::View, MatrixIdentity());
  TavrelStarfield field;
  field.Setup(100, 1, 20, 0, 10.0f);
  platform::Srand(11);
  field.InitDev(d);
  // Flat coordinates run from 0 to 20, so moving the corner by -10 centres the square on the view
  // axis.
  field.Position = Vec3(-10, -10, 30);  // a 20 x 20 square, 30 units ahead
  d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
  d->BeginScene();
  field.Draw();
  d->EndScene();
  std::vector<uint32_t> pixels = gl.Pixels();
  int lit = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint32_t p = pixels[static_cast<size_t>(y) * kW + x];
      // The background is opaque black, so the alpha byte is masked off before the test.
      if ((p & 0xFFFFFF) == 0) continue;
      ++lit;
      // Inside the square's 38-pixel image around the centre, at the stars' brightness.
      EXPECT_NEAR(x, kW / 2, 20);
      EXPECT_NEAR(y, kH / 2, 20);
      EXPECT_GE(Green(p), 255u - 9u - 49u - 2u);
    }
  }
  EXPECT_GE(lit, 60);  // a few stars may share a pixel
  // 100 stars of one pixel each cannot light more than 100 pixels; larger points would.
  EXPECT_LE(lit, 100);
  field.ReleaseDev();
}

}  // namespace
