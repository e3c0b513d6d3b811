// Halos: their textures, the fade by the pull's strength, the two draw paths, and a halo drawn
// around an object on OpenGL, read back by pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "EffectFixtures.h"
#include "framework/TavrelError.h"
#include "render/TavrelTexture.h"

namespace {

using namespace effecttest;
using platform::RenderState;

// The fixtures write two small bitmaps, load them into a halo and check what its Render sends to a
// device, first on a fake that records draw calls and then as pixels in an OpenGL window. Shader20
// in the shared resources picks the path, so a test sets it before the shaders are loaded. After
// that the order is load the halo, give it the device, set the render states, then render. The
// colour passed to Render tints each image, and the image's brightness serves as its alpha, so
// black parts let what lies behind show through.
constexpr char kInner[] = "Textures\\Halos\\In.bmp";
constexpr char kOuter[] = "Textures\\Halos\\Out.bmp";

// Fixture for the fake device. Both images are written before each test, so a Load fails only
// where a test names another file.
class HaloTest : public EffectTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it copies the shader files and publishes the resources that
    // LoadShaders needs.
    EffectTest::SetUp();
    ASSERT_TRUE(platform::CreateFolder("Textures\\Halos"));
    SaveBmp(kInner, 0xFF000000u, 0xFFFFFFFFu);  // white in the middle, black around it
    SaveBmp(kOuter, 0xFFFFFFFFu, 0xFFFFFFFFu);
  }
  // The halo's shaders loaded, the halo loaded and given the fake device, its states set.
  platform::FakeGraphicsDevice* Ready(ZRHalo& halo) {
    // The fixture keeps ownership of this device and returns the same one on each call.
    // SetRenderStates also binds the shaders, so it has to follow LoadShaders.
    platform::FakeGraphicsDevice* d = FakeDevice();
    ZRHalo::LoadShaders(d);
    halo.Load(kInner, kOuter);
    halo.InitDev(d);
    ZRHalo::SetRenderStates(d);
    return d;
  }
  // Pure green and pure red at full alpha, so a colour read back tells which quad it belongs to
  // and its value is the fade itself.
  const float inner_[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  const float outer_[4] = {1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(HaloTest, LoadMakesBrightnessAlphaTexturesAndLeavesAnEmptyNameWithout) {
  ZRHalo halo;
  halo.Load(kInner, kOuter);
  ASSERT_NE(halo.InnerTexture, nullptr);
  ASSERT_NE(halo.OuterTexture, nullptr);
  EXPECT_STREQ(halo.InnerTexture->FileName, kInner);
  EXPECT_STREQ(halo.OuterTexture->FileName, kOuter);
  for (TavrelTexture* t : {halo.InnerTexture, halo.OuterTexture}) {
    EXPECT_EQ(t->Type, TavrelTexture::kTypeImage);
    EXPECT_EQ(t->BrightnessAlpha, 1);
    EXPECT_EQ(t->Format, platform::Format::Unknown);
  }
  EXPECT_EQ(halo.Quad.VertexCount, 4);
  EXPECT_EQ(halo.Quad.Stride, 20);
  // An empty name is allowed and clears that side, even if an earlier Load had filled it.
  halo.Load("", kOuter);  // loading again replaces both
  EXPECT_EQ(halo.InnerTexture, nullptr);
  EXPECT_NE(halo.OuterTexture, nullptr);
}

// The inner file exists and only the outer is missing, yet neither texture may remain: a failed
// Load must not leave half a halo.
TEST_F(HaloTest, AMissingTextureIsAnErrorNamingItAtLoad) {
  ZRHalo halo;
  try {
    halo.Load(kInner, "Textures\\Halos\\Gone.jpg");
    FAIL() << "no error";
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, TavrelError::kFailed);
    EXPECT_STREQ(e.GetMessage(), "Missing texture file Textures\\Halos\\Gone.jpg");
  }
  EXPECT_EQ(halo.InnerTexture, nullptr);
  EXPECT_EQ(halo.OuterTexture, nullptr);
}

TEST_F(HaloTest, HaloTypesOutsideTheTableHaveNoHalo) {
  // The table has indices 0 to 7, so 8 is the first one past it. The lowest int32_t is written as
  // a subtraction because 2147483648 does not fit an int, and the list's elements must all have
  // one type.
  for (int32_t type : {-1, 8, 1000, -2147483647 - 1}) EXPECT_EQ(ZRHalo::OfType(res->Halos, type), nullptr);
  EXPECT_EQ(ZRHalo::OfType(res->Halos, 0), &res->Halos[0]);
  EXPECT_EQ(ZRHalo::OfType(res->Halos, 7), &res->Halos[7]);
  EXPECT_EQ(ZRHalo::OfType(nullptr, 0), nullptr);
}

TEST_F(HaloTest, WithShadersTheStrengthFadesBothColoursAndTheOuterQuadComesFirst) {
  ZRHalo halo;
  platform::FakeGraphicsDevice* d = Ready(halo);
  EXPECT_EQ(d->GetRenderState(RenderState::CullMode), static_cast<uint32_t>(platform::Cull::None));
  EXPECT_EQ(d->GetRenderState(RenderState::Lighting), 0u);
  EXPECT_EQ(d->GetRenderState(RenderState::AlphaBlendEnable), 1u);
  ASSERT_NE(d->GetVertexShader(), nullptr);
  ASSERT_NE(d->GetPixelShader(), nullptr);

  struct Case {
    float strength, k;
  };
  // The fade is the strength's absolute value divided by 200, capped at 1: -100 gives 0.5, and
  // -300 gives 1.5, cut to 1. At 0 both quads are still drawn, with a colour of all zeros.
  for (Case c : {Case{0, 0}, Case{100, 0.5f}, Case{-100, 0.5f}, Case{200, 1}, Case{-300, 1}, Case{1e6f, 1}}) {
    SCOPED_TRACE(c.strength);
    d->draws.clear();
    halo.Render(1, 2, 3, 4, c.strength, inner_, outer_);
    ASSERT_EQ(d->draws.size(), 2u);
    EXPECT_EQ(d->draws[0].textures[0], halo.OuterTexture->Frames[0]);
    EXPECT_EQ(d->draws[1].textures[0], halo.InnerTexture->Frames[0]);
    for (const auto& draw : d->draws) {
      EXPECT_EQ(draw.type, platform::Primitive::TriangleStrip);
      EXPECT_EQ(draw.count, 2u);
    }
    // The constant holds the last value set, which is the inner quad's since it is drawn second.
    // At strength 100 it is {0, 0.5, 0, 0.5}, so alpha fades along with the colour.
    EXPECT_EQ(ConstantOf(d->GetPixelShader(), "GravColor"), (std::vector<float>{0, 1 * c.k, 0, 1 * c.k}));
  }
  // Vectors multiply from the left, so scaling comes first and the position is not scaled. Size
  // applies to x and y only.
  Mat4 wvp = MatrixScaling(4, 4, 1) * MatrixTranslation(1, 2, 3) * d->GetTransform(platform::TransformType::View) *
             d->GetTransform(platform::TransformType::Projection);
  EXPECT_EQ(ConstantOf(d->GetVertexShader(), "matWorldViewProj"), Floats(wvp));

  // Without an inner image only the outer quad is drawn.
  ZRHalo outer_only;
  outer_only.Load("", kOuter);
  outer_only.InitDev(d);
  d->draws.clear();
  outer_only.Render(0, 0, 0, 1, 200, inner_, outer_);
  ASSERT_EQ(d->draws.size(), 1u);
  // With no inner quad after it, the outer colour is now the last one set and can be read.
  EXPECT_EQ(ConstantOf(d->GetPixelShader(), "GravColor"), (std::vector<float>{1, 0, 0, 1}));
  outer_only.ReleaseDev();
  halo.ReleaseDev();
  EXPECT_EQ(halo.Quad.Buffer, nullptr);
  EXPECT_EQ(halo.Device, nullptr);
}

TEST_F(HaloTest, WithoutShadersTheQuadIsDrawnFromMemoryInByteColours) {
  // This must precede Ready, which loads the shaders and sets the states according to it.
  res->Shader20 = 0;
  ZRHalo halo;
  platform::FakeGraphicsDevice* d = Ready(halo);
  EXPECT_EQ(d->GetVertexShader(), nullptr);
  EXPECT_EQ(d->GetRenderState(RenderState::CullMode), static_cast<uint32_t>(platform::Cull::Clockwise));
  const float inner[4] = {1.5f, 0.5f, 0.2f, -1.0f};  // clamped, rounded to the nearest byte
  halo.Render(1, 2, 3, 4, 200, inner, outer_);
  ASSERT_EQ(d->draws.size(), 2u);
  // In draw order, outer then inner, as alpha, red, green, blue. For the inner colour, -1 becomes
  // 00, 1.5 becomes FF, 0.5 x 255 = 127.5 rounds up to 80, and 0.2 x 255 = 51 is 33.
  const uint32_t words[2] = {0xFFFF0000u, 0x00FF8033u};
  for (int i = 0; i < 2; ++i) {
    const auto& draw = d->draws[i];
    EXPECT_EQ(draw.kind, platform::FakeGraphicsDevice::DrawKind::Memory);
    EXPECT_EQ(draw.stride, 24u);
    // The fixed-function path hands over the world matrix alone, without view and projection
    // multiplied in.
    EXPECT_TRUE(draw.state.transform[0] == MatrixScaling(4, 4, 1) * MatrixTranslation(1, 2, 3));
    ASSERT_EQ(draw.vertices.size(), 4u * 24u);
    struct V {
      float x, y, z;
      uint32_t c;
      float u, v;
    } v[4];
    // V mirrors the 24-byte vertex: 12 bytes of position, 4 of colour and 8 of texture
    // coordinates.
    std::memcpy(v, draw.vertices.data(), sizeof v);
    const V expected[4] = {{-0.5f, -0.5f, 0.1f, words[i], 0, 0}, {0.5f, -0.5f, 0.1f, words[i], 1, 0},
                           {-0.5f, 0.5f, 0.1f, words[i], 0, 1}, {0.5f, 0.5f, 0.1f, words[i], 1, 1}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(v[k].x, expected[k].x);
      EXPECT_EQ(v[k].y, expected[k].y);
      EXPECT_EQ(v[k].z, expected[k].z);
      EXPECT_EQ(v[k].c, expected[k].c) << std::hex << v[k].c;
      EXPECT_EQ(v[k].u, expected[k].u);
      EXPECT_EQ(v[k].v, expected[k].v);
    }
  }
  EXPECT_EQ(d->draws[0].textures[0], halo.OuterTexture->Frames[0]);
  EXPECT_EQ(d->draws[1].textures[0], halo.InnerTexture->Frames[0]);
  halo.ReleaseDev();
}

// On OpenGL, with and without shaders: a halo of size 10 at (0, 0, 20) covers a square of the
// quad's size; the inner glow shows in the middle, the outer around it, and nothing beyond.
class HaloGlTest : public EffectGlTest, public ::testing::WithParamInterface<int> {};

TEST_P(HaloGlTest, AHaloAroundAnObject) {
  ASSERT_TRUE(platform::CreateFolder("Textures\\Halos"));
  SaveBmp(kInner, 0xFF000000u, 0xFFFFFFFFu);
  SaveBmp(kOuter, 0xFFFFFFFFu, 0xFFFFFFFFu);
  res->Shader20 = GetParam();
  ZRHalo::LoadShaders(d);
  ZRHalo halo;
  halo.Load(kInner, kOuter);
  halo.InitDev(d);
  const float inner[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  const float outer[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  struct Case {
    float strength;
    uint32_t centre, ring;
  };
  // At full strength the inner image is black in the ring, so its alpha is 0 there and the red
  // outer quad shows. At strength 0 both quads are transparent and the black background stays.
  for (Case c : {Case{200, 0x00FF00u, 0xFF0000u}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.strength);
    // Cleared for each case, or the strength 0 pass would still show the halo drawn before it.
    d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
    d->BeginScene();
    ZRHalo::SetRenderStates(d);
    ASSERT_EQ(d->GetPixelShader() != nullptr, GetParam() == 1);  // the halo shaders compiled
    // The blend factors are set here, so that the alpha of each quad decides how much it covers.
    d->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
    d->SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);
    halo.Render(0, 0, 20, 10, c.strength, inner, outer);
    d->EndScene();
    // The quad, 10 units wide at 20.1 units, covers 28.8 pixels around the centre (32, 24).
    EXPECT_EQ(gl.Pixel(32, 24), c.centre);
    // The quad reaches 14.4 pixels from the centre and its white middle 7.2, so 11 pixels out lies
    // in the ring and 18 lies outside.
    EXPECT_EQ(gl.Pixel(32 + 11, 24), c.ring);
    EXPECT_EQ(gl.Pixel(32, 24 - 11), c.ring);
    EXPECT_EQ(gl.Pixel(32 + 18, 24), 0u);
    EXPECT_EQ(gl.Pixel(32, 24 + 18), 0u);
  }
  halo.ReleaseDev();
}

// 1 runs the test with shaders, 0 with the fixed-function path; both must give the same pixels.
INSTANTIATE_TEST_SUITE_P(ShadersAndFixedFunction, HaloGlTest, ::testing::Values(1, 0));

}  // namespace
