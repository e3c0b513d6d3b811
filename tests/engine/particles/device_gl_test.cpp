// What the particles need of the OpenGL device, drawn for real and read back by pixels: point
// sprites sized by distance as the engine's device defines it, the default largest point size,
// and texture-stage sums and doubled products that saturate at every stage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "math/Matrix.h"
#include "platform/graphics_device.h"
#include "support/GlTestWindow.h"

using namespace platform;

namespace {

constexpr int kSize = 256;

struct ColorVertex {
  float x, y, z;
  uint32_t color;
};

class ParticleDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
    d = gl.device();
    d->SetRenderState(RenderState::Lighting, 0);
    d->SetRenderState(RenderState::ZEnable, 0);
    d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
    d->SetTextureStageState(0, StageState::ColorArg1, texarg::kDiffuse);
    d->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg1);
    d->SetTextureStageState(0, StageState::AlphaArg1, texarg::kDiffuse);
    d->SetTransform(TransformType::Projection, MatrixPerspectiveFovLH(0.7853982f, 1.0f, 1.0f, 1000.0f));
    d->SetVertexFormat(fvf::kPosition | fvf::kDiffuse);
    d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  }

  // The lit width of the row through (x, y) of the back buffer.
  int RunWidth(int x, int y) {
    std::vector<uint32_t> px = gl.Pixels();
    auto lit = [&](int cx) { return (px[static_cast<size_t>(y) * kSize + cx] & 0xFFFFFF) != 0; };
    if (!lit(x)) return 0;
    int left = x, right = x;
    while (left > 0 && lit(left - 1)) --left;
    while (right < kSize - 1 && lit(right + 1)) ++right;
    return right - left + 1;
  }

  void DrawPoint(const Vec3& at) {
    ColorVertex v = {at.x, at.y, at.z, 0xFFFFFFFFu};
    d->DrawPrimitiveFromMemory(Primitive::PointList, 1, &v, sizeof v);
  }

  zrtest::GlTestWindow gl{kSize, kSize};
  GraphicsDevice* d = nullptr;
};

TEST_F(ParticleDeviceTest, LargestPointSizeIs64ByDefault) {
  EXPECT_EQ(d->GetRenderStateFloat(RenderState::PointSizeMax), 64.0f);
  d->SetRenderState(RenderState::PointSpriteEnable, 1);
  d->SetRenderState(RenderState::PointScaleEnable, 1);
  d->SetRenderStateFloat(RenderState::PointSize, 4.0f);
  d->SetRenderStateFloat(RenderState::PointSizeMin, 0.0f);
  d->SetRenderStateFloat(RenderState::PointScaleA, 0.0f);
  d->SetRenderStateFloat(RenderState::PointScaleB, 0.0f);
  d->SetRenderStateFloat(RenderState::PointScaleC, 1.0f);
  DrawPoint({0.0f, 0.0f, 4.0f});  // 256 x 4 / 4 = 256 pixels asked for
  EXPECT_NEAR(RunWidth(kSize / 2, kSize / 2), 64, 1);
}

// Scaled points are viewport height x size / sqrt(A + B d + C d^2) pixels across, d the
// distance from the eye (not the depth alone): a point off the axis is drawn smaller.
TEST_F(ParticleDeviceTest, ScaledPointsShrinkWithTheirDistanceFromTheEye) {
  d->SetRenderState(RenderState::PointSpriteEnable, 1);
  d->SetRenderState(RenderState::PointScaleEnable, 1);
  d->SetRenderStateFloat(RenderState::PointSizeMin, 0.0f);
  d->SetRenderStateFloat(RenderState::PointScaleA, 0.0f);
  d->SetRenderStateFloat(RenderState::PointScaleB, 0.0f);
  d->SetRenderStateFloat(RenderState::PointScaleC, 1.0f);
  d->SetRenderStateFloat(RenderState::PointSize, 2.0f);  // 256 x 2 / 10 = 51.2 pixels on the axis
  DrawPoint({0.0f, 0.0f, 10.0f});
  EXPECT_NEAR(RunWidth(kSize / 2, kSize / 2), 51, 1);

  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  // At (3, 3, 10) the eye distance is 10.86: 47.1 pixels, where the depth alone would give 51.
  Vec3 off{3.0f, 3.0f, 10.0f};
  DrawPoint(off);
  Mat4 proj = d->GetTransform(TransformType::Projection);
  Vec3 ndc = TransformCoord(off, proj);
  int sx = static_cast<int>(std::lround((ndc.x + 1.0f) * 0.5f * kSize - 0.5f));
  int sy = static_cast<int>(std::lround((1.0f - ndc.y) * 0.5f * kSize - 0.5f));
  float expected = kSize * 2.0f / Length(off);
  EXPECT_NEAR(RunWidth(sx, sy), expected, 1.0f);
}

}  // namespace

namespace {

struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

// A 2 x 2 texture of one colour.
Texture* Solid(GraphicsDevice* d, uint32_t color) {
  Texture* t = d->CreateTexture(2, 2, 1, 0, Format::A8R8G8B8, Pool::Managed);
  LockedRect r;
  if (t && t->LockRect(0, &r, 0)) {
    for (int y = 0; y < 2; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(r.bits) + y * r.pitch);
      row[0] = row[1] = color;
    }
    t->UnlockRect(0);
  }
  return t;
}

// Stage 0 sums (or doubles the product of) a 0.8 texture and a 0.8 diffuse colour; stage 1
// halves what stage 0 hands on. A stage result saturated at 1 gives 0.5 (128), an unsaturated
// one 0.8 (204) or 0.64 (163).
TEST_F(ParticleDeviceTest, AddAndModulate2xSaturateBeforeTheNextStage) {
  Texture* bright = Solid(d, 0xCCCCCCCCu);
  Texture* half = Solid(d, 0x80808080u);
  ASSERT_TRUE(bright && half);
  for (TextureOp op : {TextureOp::Add, TextureOp::Modulate2x}) {
    SCOPED_TRACE(static_cast<int>(op));
    d->SetTexture(0, bright);
    d->SetTexture(1, half);
    for (StageState s : {StageState::ColorOp, StageState::AlphaOp}) d->SetTextureStageState(0, s, op);
    d->SetTextureStageState(0, StageState::ColorArg1, texarg::kTexture);
    d->SetTextureStageState(0, StageState::ColorArg2, texarg::kDiffuse);
    d->SetTextureStageState(0, StageState::AlphaArg1, texarg::kTexture);
    d->SetTextureStageState(0, StageState::AlphaArg2, texarg::kDiffuse);
    d->SetTextureStageState(1, StageState::ColorOp, TextureOp::Modulate);
    d->SetTextureStageState(1, StageState::AlphaOp, TextureOp::Modulate);
    d->SetTextureStageState(1, StageState::ColorArg1, texarg::kTexture);
    d->SetTextureStageState(1, StageState::ColorArg2, texarg::kCurrent);
    d->SetTextureStageState(1, StageState::AlphaArg1, texarg::kTexture);
    d->SetTextureStageState(1, StageState::AlphaArg2, texarg::kCurrent);
    d->SetTextureStageState(1, StageState::TexCoordIndex, 0u);
    float e = kSize - 0.5f;
    uint32_t c = 0xCCCCCCCCu;
    ScreenVertex quad[4] = {{-0.5f, -0.5f, 0, 1, c, 0, 0}, {e, -0.5f, 0, 1, c, 1, 0},
                            {-0.5f, e, 0, 1, c, 0, 1},      {e, e, 0, 1, c, 1, 1}};
    d->SetVertexFormat(fvf::kPositionRhw | fvf::kDiffuse | fvf::kTex1);
    d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(ScreenVertex));
    std::vector<uint32_t> px = gl.Pixels();
    uint32_t mid = px[static_cast<size_t>(kSize / 2) * kSize + kSize / 2];
    EXPECT_NEAR(static_cast<int>(mid & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(mid >> 24), 128, 1);
  }
  d->SetTexture(0, nullptr);
  d->SetTexture(1, nullptr);
  d->SetTextureStageState(1, StageState::ColorOp, TextureOp::Disable);
  bright->Release();
  half->Release();
}

}  // namespace
