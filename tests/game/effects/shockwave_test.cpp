// Shockwave spheres: the fade, the sphere and colour around a device reset, the two draw paths,
// and a sphere of a given radius drawn on OpenGL.
#include <gtest/gtest.h>

#include "EffectFixtures.h"

namespace {

using namespace effecttest;
using platform::RenderState;

using ShockwaveTest = EffectTest;

// The fade is 1 - Radius / EndRadius: 0.17 / 20 is 0.0085, which leaves 0.9915. An end radius of 0
// gives a fade of 0 instead of a division by zero.
TEST_F(ShockwaveTest, TheSphereFadesFromNearlyOneAtTheStartToZeroAtTheEndRadius) {
  struct Case {
    float radius, end, fade;
  };
  for (Case c : {Case{0.17f, 20, 0.9915f}, Case{10, 20, 0.5f}, Case{20, 20, 0}, Case{1, 0, 0}}) {
    ZRShockwave wave;
    wave.Radius = c.radius;
    wave.EndRadius = c.end;
    EXPECT_NEAR(wave.Fade(), c.fade, 1e-6f) << c.radius << " of " << c.end;
  }
}

// InitDev does more than build the sphere: it also sets the default colour and moves the transform
// to the origin. Whoever gives a wave its own colour must do so after InitDev, and again after
// each device reset.
TEST_F(ShockwaveTest, ADeviceResetRebuildsTheSphereAndPutsTheColourBack) {
  ZRShockwave wave;
  EXPECT_EQ(wave.Active, 0);
  EXPECT_EQ(wave.Light, nullptr);
  platform::FakeGraphicsDevice* d = FakeDevice();
  wave.InitDev(d);
  EXPECT_TRUE(wave.Sphere.Valid());
  const std::vector<float> blue{0.294f, 0.294f, 1.0f, 0.1f};
  EXPECT_EQ(std::vector<float>(wave.Color, wave.Color + 4), blue);
  // This colour differs from the default in red, green and blue, so the later comparison can tell
  // whether InitDev wrote them again.
  const float kind_colour[4] = {0.501961f, 1.0f, 0.784314f, 0.1f};
  std::copy(kind_colour, kind_colour + 4, wave.Color);
  wave.Transform.SetPosition(3, 3, 3);
  wave.ReleaseDev();
  EXPECT_FALSE(wave.Sphere.Valid());
  // ReleaseDev forgets the device as well as the sphere, so the wave needs InitDev before it can
  // be drawn again.
  EXPECT_EQ(wave.Device, nullptr);
  wave.InitDev(d);
  EXPECT_TRUE(wave.Sphere.Valid());
  EXPECT_EQ(std::vector<float>(wave.Color, wave.Color + 4), blue);
  EXPECT_EQ(wave.Transform.Position, Vec3());
  wave.InitDev(d);  // again: the earlier sphere is let go first
  EXPECT_TRUE(wave.Sphere.Valid());
}

TEST_F(ShockwaveTest, WithShadersTheSphereIsScaledPlacedTintedAndFaded) {
  platform::FakeGraphicsDevice* d = FakeDevice();
  ZRShockwave::LoadShaders(d);
  ZRShockwave wave;
  wave.InitDev(d);
  wave.Center = Vec3(1, 2, 0);
  wave.Radius = 5;
  wave.EndRadius = 20;
  TavrelTransform camera;
  camera.Position = Vec3(0, 0, -50);
  camera.Look = Vec3(0, 0, 3);
  // Blending starts switched off, so finding it on in the recorded draw shows that Render turns it
  // on itself.
  d->SetRenderState(RenderState::AlphaBlendEnable, 0u);
  wave.Render(camera);
  ASSERT_EQ(d->draws.size(), 1u);
  const auto& draw = d->draws[0];
  EXPECT_EQ(draw.kind, platform::FakeGraphicsDevice::DrawKind::Indexed);
  ASSERT_NE(draw.vertex_shader, nullptr);
  ASSERT_NE(draw.pixel_shader, nullptr);
  // These states are read from the draw's own record, because Render changes some of them again
  // before it returns.
  const uint32_t* r = draw.state.render;
  EXPECT_EQ(r[static_cast<int>(RenderState::Lighting)], 1u);
  EXPECT_EQ(r[static_cast<int>(RenderState::AlphaBlendEnable)], 1u);
  // Unlike the beams, which add their light, the sphere is mixed with what lies behind it
  // according to its alpha.
  EXPECT_EQ(r[static_cast<int>(RenderState::SrcBlend)], static_cast<uint32_t>(platform::Blend::SrcAlpha));
  EXPECT_EQ(r[static_cast<int>(RenderState::DestBlend)], static_cast<uint32_t>(platform::Blend::InvSrcAlpha));
  EXPECT_EQ(r[static_cast<int>(RenderState::AlphaTestEnable)], 1u);
  EXPECT_EQ(r[static_cast<int>(RenderState::AlphaRef)], 1u);
  EXPECT_EQ(r[static_cast<int>(RenderState::CullMode)], static_cast<uint32_t>(platform::Cull::CounterClockwise));
  // No texture is bound and the second stage is off, so nothing left over from an earlier draw can
  // tint the sphere.
  EXPECT_EQ(draw.textures[0], nullptr);
  EXPECT_EQ(draw.state.stage[1][static_cast<int>(platform::StageState::ColorOp)],
            static_cast<uint32_t>(platform::TextureOp::Disable));
  // The sphere is scaled first and moved second. The other way round the centre would be scaled
  // too and end up at (5, 10, 0).
  Mat4 world = MatrixScaling(5, 5, 5) * MatrixTranslation(1, 2, 0);
  EXPECT_EQ(ConstantOf(draw.vertex_shader, "matWorld"), Floats(world));
  EXPECT_EQ(ConstantOf(draw.vertex_shader, "matWorldViewProj"),
            Floats(world * d->GetTransform(platform::TransformType::View) *
                   d->GetTransform(platform::TransformType::Projection)));
  EXPECT_EQ(ConstantOf(draw.vertex_shader, "vecEye"), (std::vector<float>{0, 0, -50, 1}));
  EXPECT_EQ(ConstantOf(draw.vertex_shader, "vecEyeDir"), (std::vector<float>{0, 0, 1, 0}));
  EXPECT_EQ(ConstantOf(draw.pixel_shader, "color"), (std::vector<float>{0.294f, 0.294f, 1.0f, 0.1f}));
  // A radius of 5 out of 20 leaves 0.75. The fade goes to the shader by itself, and the colour
  // keeps its own alpha of 0.1.
  EXPECT_EQ(ConstantOf(draw.pixel_shader, "fade"), std::vector<float>{0.75f});
  // Afterwards the shaders are cleared and blending is off.
  EXPECT_EQ(d->GetVertexShader(), nullptr);
  EXPECT_EQ(d->GetPixelShader(), nullptr);
  EXPECT_EQ(d->GetRenderState(RenderState::AlphaBlendEnable), 0u);
}

// The material has one alpha, and the fade takes it over: it is 0.75 here, and the colour's own
// 0.1 is not used.
TEST_F(ShockwaveTest, WithoutShadersTheFadeIsTheMaterialsAlpha) {
  res->Shader20 = 0;
  platform::FakeGraphicsDevice* d = FakeDevice();
  ZRShockwave::LoadShaders(d);
  ZRShockwave wave;
  wave.InitDev(d);
  wave.Radius = 5;
  wave.EndRadius = 20;
  wave.Render(TavrelTransform());
  ASSERT_EQ(d->draws.size(), 1u);
  const auto& draw = d->draws[0];
  EXPECT_EQ(draw.vertex_shader, nullptr);
  // Center was left at its default, the origin, so the world matrix is the scaling alone.
  EXPECT_TRUE(draw.state.transform[0] == MatrixScaling(5, 5, 5));
  const platform::Material& m = draw.state.material;
  // Diffuse is black and the colour sits in emissive, so lights do not change the sphere's shade,
  // while diffuse alpha still carries the fade.
  EXPECT_EQ(m.diffuse.r + m.diffuse.g + m.diffuse.b, 0.0f);
  EXPECT_EQ(m.diffuse.a, 0.75f);
  EXPECT_EQ(m.ambient.a, 0.75f);
  EXPECT_EQ(m.emissive.r, 0.294f);
  EXPECT_EQ(m.emissive.b, 1.0f);
  EXPECT_EQ(m.emissive.a, 0.75f);
}

// Active alone marks a slot as taken. With all ten in use the result is null, which a caller must
// expect.
TEST_F(ShockwaveTest, TheFirstIdleWaveIsTheFreeSlot) {
  ZRShockwave* waves = res->Shockwaves;
  EXPECT_EQ(ZRShockwave::FindFree(waves, 10), &waves[0]);
  waves[0].Active = 1;
  EXPECT_EQ(ZRShockwave::FindFree(waves, 10), &waves[1]);
  for (int i = 0; i < 10; ++i) waves[i].Active = 1;
  EXPECT_EQ(ZRShockwave::FindFree(waves, 10), nullptr);
}

// On OpenGL, with and without shaders: a wave of radius 5, 30 units ahead, covers the disc of
// its image (about 9.7 pixels across the radius) in its colour, and nothing outside it.
class ShockwaveGlTest : public EffectGlTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShockwaveGlTest, ASphereOfAGivenRadius) {
  res->Shader20 = GetParam();
  ZRShockwave::LoadShaders(d);
  ZRShockwave wave;
  wave.InitDev(d);
  const float colour[4] = {0.0f, 0.0f, 1.0f, 0.5f};
  // The colour is set after InitDev, which would otherwise put the default back. Pure blue lets
  // the test demand that red and green stay at 0.
  std::copy(colour, colour + 4, wave.Color);
  wave.Center = Vec3(0, 0, 30);
  wave.Radius = 5;
  wave.EndRadius = 10;
  d->BeginScene();
  wave.Render(TavrelTransform());
  d->EndScene();
  // Facing the eye, the shaders' sphere shows a quarter of its colour (alpha x fade), the
  // fixed-function one takes the fade alone as its alpha.
  EXPECT_NEAR(Blue(gl.Pixel(32, 24)), GetParam() == 1 ? 64u : 128u, 3u);
  // The centre and four points 6 pixels out lie well within the 9.7 pixel radius, so the exact
  // edge does not matter.
  for (auto [dx, dy] : {std::pair{0, 0}, std::pair{6, 0}, std::pair{-6, 0}, std::pair{0, 6}, std::pair{0, -6}}) {
    uint32_t p = gl.Pixel(32 + dx, 24 + dy);
    EXPECT_GT(Blue(p), 20u) << dx << "," << dy;
    EXPECT_EQ(Red(p) + Green(p), 0u);
  }
  // At 13 pixels from the centre the points are more than 3 pixels outside the disc and must be
  // untouched.
  for (auto [dx, dy] : {std::pair{13, 0}, std::pair{-13, 0}, std::pair{0, 13}, std::pair{0, -13}}) {
    EXPECT_EQ(gl.Pixel(32 + dx, 24 + dy), 0u) << dx << "," << dy;
  }
}

INSTANTIATE_TEST_SUITE_P(ShadersAndFixedFunction, ShockwaveGlTest, ::testing::Values(1, 0));

}  // namespace
