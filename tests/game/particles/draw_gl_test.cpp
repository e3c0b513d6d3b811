// A burst drawn for real on the OpenGL device and read back: the sparks show where they were
// emitted, in the colour their generator computes, summed by its additive blending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "math/Matrix.h"
#include "objects/effects/ZRLightning.h"
#include "objects/particles/ZRParticleManager.h"
#include "platform/graphics_device.h"
#include "platform/random.h"
#include "support/GlTestWindow.h"

namespace {

constexpr int kSize = 256;

// One packed channel as the drawing packs it.
int Packed(float c) {
  if (c >= 1.0f) return 255;
  if (!(c > 0.0f)) return 0;
  return static_cast<int>(c * 255.0f + 0.5f);
}

TEST(ParticleDrawGl, ChargeSparksShowAtTheirBeamInTheirColour) {
  zrtest::GlTestWindow gl(kSize, kSize);
  if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
  platform::GraphicsDevice* d = gl.device();
  d->SetTransform(platform::TransformType::Projection,
                  MatrixPerspectiveFovLH(0.7853982f, 1.0f, 1.0f, 1000.0f));
  d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);

  platform::Srand(11);
  auto manager = std::make_unique<ZRParticleManager>();
  manager->CreatePool(16384);
  manager->InitDev(d);
  // A beam of no length at (10, 5, 50): the five sparks start on one point.
  auto beam = std::make_unique<ZRLightning>();
  beam->Start = beam->End = {10.0f, 5.0f, 50.0f};
  beam->Length = 0.0f;
  beam->Color[0] = 0.05f;
  beam->Color[1] = 0.02f;
  beam->Color[2] = 0.01f;
  auto* g = manager->GetFree<ZRPG_Charge>();
  ASSERT_NE(g, nullptr);
  g->Configure(10, beam.get());  // no resources: the slot is empty and the stage reads white
  g->SpeedMin = g->SpeedMax = 0.0f;  // keep them on the point
  ASSERT_EQ(g->Start(), 0);
  manager->Update(0.01f);

  // Additive blending sums every drawn point: each particle's colour, once per streak point.
  int expected[3] = {0, 0, 0};
  for (int32_t i = 0; i < g->BlockCount; ++i) {
    TavrelParticle* p = g->GetParticle(i);
    if (p->Dead) continue;
    int n = g->GetStreakCount(p, LengthSq(p->Velocity));
    Vec4 c = g->GetColor(p);
    expected[0] += n * Packed(c.x);
    expected[1] += n * Packed(c.y);
    expected[2] += n * Packed(c.z);
  }
  ASSERT_GT(expected[0], 0);
  ASSERT_LT(expected[0], 255);
  manager->Draw(nullptr);

  Vec3 ndc = TransformCoord({10.0f, 5.0f, 50.0f}, d->GetTransform(platform::TransformType::Projection));
  int sx = static_cast<int>(std::lround((ndc.x + 1.0f) * 0.5f * kSize - 0.5f));
  int sy = static_cast<int>(std::lround((1.0f - ndc.y) * 0.5f * kSize - 0.5f));
  uint32_t at = gl.Pixel(sx, sy);
  EXPECT_NEAR(static_cast<int>(at >> 16 & 0xFF), expected[0], 2);
  EXPECT_NEAR(static_cast<int>(at >> 8 & 0xFF), expected[1], 2);
  EXPECT_NEAR(static_cast<int>(at & 0xFF), expected[2], 2);
  EXPECT_EQ(gl.Pixel(kSize / 2, kSize / 2), 0u);  // nothing where nothing was emitted
  EXPECT_EQ(gl.Pixel(sx + 8, sy), 0u);          // sprites of 0.5 at 50 units are 2.6 pixels wide
  manager->ReleaseDev();
}

}  // namespace
