// The glow post-process: its images and shaders, the order of its passes with their textures
// and constants on the recording device, and the glow itself drawn on OpenGL.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_graphics_device.h"
#include "render/TavrelHDR.h"
#include "support/FakeDevice.h"
#include "support/GameShaders.h"
#include "support/GlTestWindow.h"
#include "support/TempFolder.h"

namespace {

using platform::FakeGraphicsDevice;
using platform::Surface;
using platform::Texture;

// Checks the chain mostly by what reaches a fake device, which records clears and draws with their
// targets, shaders, textures and states. A frame is BeginPass1 for the scene, BeginPass2 for what
// glows, then Apply, which shrinks the glow image, mixes in the trail if that is on, blurs across
// and then down, and draws the combined picture onto the target that was current before. InitDev
// must come first, and without a complete set of shaders the passes do nothing. The last test
// draws on a real device and compares pixels.
constexpr uint32_t kW = 64, kH = 48;

// Gives a borrowed pointer for comparisons: the reference that GetSurfaceLevel added is handed
// back here, so callers must not release it. A reset of the chain makes new textures, and pointers
// taken before it must be fetched again.
Surface* Level0(Texture* t) {
  Surface* s = t->GetSurfaceLevel(0);
  s->Release();  // the texture keeps its surfaces: the pointer stays good
  return s;
}

// Looks the name up in the values the fake shader has stored; the cast is valid only for shaders
// of the fake device. A constant that was never set gives an empty vector, so a comparison with
// expected numbers fails cleanly.
std::vector<float> Constant(platform::Shader* shader, const char* name) {
  auto& values = static_cast<platform::FakeShader*>(shader)->values;
  auto it = values.find(name);
  return it == values.end() ? std::vector<float>{} : it->second;
}

// The corners of a recorded quad: x, y of the first and of the last vertex.
std::vector<float> Corners(const FakeGraphicsDevice::Draw& draw) {
  std::vector<float> out;
  // A vertex is x, y, z, rhw and one texture coordinate pair, six floats or 24 bytes. A strip of
  // four vertices has 96 bytes, so the reads are at 0 and 72, the top left and bottom right
  // corners. The buffer must hold at least one vertex, or the subtraction would wrap.
  for (size_t at : {size_t{0}, draw.vertices.size() - 24}) {
    float xy[2];
    std::memcpy(xy, draw.vertices.data() + at, sizeof xy);
    out.insert(out.end(), {xy[0], xy[1]});
  }
  return out;
}

class GlowTest : public ::testing::Test {
 protected:
  // The window size has to be set before the device is made, as the back buffer takes it. InitDev
  // is left to the tests, so that one of them can first remove a shader file.
  void SetUp() override {
    zrtest::UseGameShaderFiles(folder);
    SaveWorkingDirectory();
    system.window_width = kW;
    system.window_height = kH;
    device = zrtest::MakeFakeDevice(system);
    ASSERT_NE(device, nullptr);
    SetGameResources(&settings);
  }
  // The chain gives up its device objects while the device still exists; hdr itself is destroyed
  // only after this function has deleted the device.
  void TearDown() override {
    hdr.ReleaseDev();
    SetGameResources(nullptr);
    delete device;
  }
  // One frame through the chain, the draws of Apply kept.
  std::vector<FakeGraphicsDevice::Draw> Frame() {
    hdr.BeginPass1();
    hdr.BeginPass2();
    // Emptied after the two passes so that only the draws of Apply are returned. The list of
    // clears is left alone, and a test that counts them per frame must empty it first.
    device->draws.clear();
    hdr.Apply();
    return device->draws;
  }

  zrtest::TempFolder folder;
  platform::FakeGraphicsSystem system;
  FakeGraphicsDevice* device = nullptr;
  TavrelGameResources settings;
  TavrelHDR hdr;
};

TEST_F(GlowTest, ImagesAtTheirSizesAndAResetRemakesThemAtTheNewBackBufferSize) {
  hdr.InitDev(device);
  ASSERT_TRUE(hdr.Ready());
  // Besides measuring, this checks that the image is a render target with 8 bits a channel and a
  // single level.
  auto size_of = [](Texture* t) {
    platform::SurfaceDesc d;
    t->GetLevelDesc(0, &d);
    EXPECT_TRUE(d.usage & platform::usage::kRenderTarget);
    EXPECT_EQ(d.format, platform::Format::A8R8G8B8);
    EXPECT_EQ(t->GetLevelCount(), 1u);
    return std::vector<uint32_t>{d.width, d.height};
  };
  // The blur images are 512 by 512 whatever the back buffer is, while the scene and glow images
  // follow it.
  const std::vector<uint32_t> blur = {512, 512};
  EXPECT_EQ(size_of(hdr.SceneTexture), (std::vector<uint32_t>{kW, kH}));
  EXPECT_EQ(size_of(hdr.GlowTexture), (std::vector<uint32_t>{kW, kH}));
  for (Texture* t : {hdr.DownsampleTexture, hdr.HBlurTexture, hdr.VBlurTexture, hdr.TrailTexture}) {
    EXPECT_EQ(size_of(t), blur);
  }

  // The order matters: images dropped, device reset, images made again from the new back buffer
  // size. InitDev is not repeated, because the shaders are still held.
  hdr.OnLostDevice();
  EXPECT_FALSE(hdr.Ready());
  EXPECT_EQ(hdr.SceneTexture, nullptr);
  EXPECT_NE(hdr.FinalPassShader, nullptr);  // shaders survive a reset
  Surface* back = device->GetRenderTarget(0);
  hdr.CopySurface(back);  // nothing to copy into: nothing happens
  back->Release();
  platform::PresentParameters p = device->GetPresentParameters();
  p.back_buffer_width = 80;
  p.back_buffer_height = 60;
  ASSERT_EQ(device->Reset(p), platform::DeviceResult::Ok);
  hdr.OnResetDevice();
  ASSERT_TRUE(hdr.Ready());
  EXPECT_EQ(size_of(hdr.SceneTexture), (std::vector<uint32_t>{80, 60}));
  EXPECT_EQ(size_of(hdr.TrailTexture), blur);
}

TEST_F(GlowTest, AMissingShaderLeavesTheChainUnreadyAndItsPassesDrawNothingAside) {
  TavrelHDR before_device;
  before_device.BeginPass1();  // no device: nothing
  before_device.CopySurface(nullptr);
  EXPECT_FALSE(before_device.Ready());

  // Removed before InitDev, which loads the shaders. The horizontal blur still loads, so one
  // failure does not stop the rest, but a single gap is enough to make Ready false.
  std::remove("Shader Code/VBlur.psh");
  hdr.InitDev(device);
  EXPECT_EQ(hdr.VBlurShader, nullptr);
  EXPECT_NE(hdr.HBlurShader, nullptr);
  EXPECT_FALSE(hdr.Ready());
  // An unready chain must not switch the target either, or the scene would end up in an image that
  // is never shown.
  hdr.BeginPass1();
  hdr.BeginPass2();
  hdr.Apply();
  EXPECT_EQ(device->clears.size(), 0u);
  EXPECT_EQ(device->draws.size(), 0u);
  // GetBackBuffer and GetRenderTarget each add a reference to this same surface, hence the two
  // releases.
  Surface* back = device->GetBackBuffer();
  EXPECT_EQ(device->GetRenderTarget(0), back);
  back->Release();
  back->Release();
}

TEST_F(GlowTest, PassesClearTheirImagesAndTheChainRunsInOrderOntoTheSavedTarget) {
  hdr.InitDev(device);
  hdr.PassClearColor = 0x1A640F0Fu;
  Surface* back = device->GetBackBuffer();
  // Taken with the test's own reference included. The count must be the same after each frame; a
  // higher one would mean that the chain kept a reference to the saved target.
  int back_refs = back->References();
  // The two switches are turned on one at a time. The same chain runs all the cases, so each one
  // also shows that the frame before left nothing behind.
  struct Case {
    int32_t trail;
    int32_t separate_alpha;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "trail " << c.trail << " separate alpha " << c.separate_alpha);
    hdr.TrailOn = c.trail;
    settings.SeparateAlpha = c.separate_alpha;
    device->clears.clear();
    std::vector<FakeGraphicsDevice::Draw> draws = Frame();

    ASSERT_EQ(device->clears.size(), 2u);
    EXPECT_EQ(device->clears[0].target, Level0(hdr.SceneTexture));
    EXPECT_EQ(device->clears[0].flags, platform::clear::kTarget | platform::clear::kZBuffer | platform::clear::kStencil);
    EXPECT_EQ(device->clears[0].color, 0x1A640F0Fu);
    EXPECT_EQ(device->clears[0].z, 1.0f);
    // With the depths of pass 1 kept, the scene's geometry can still hide glowing geometry behind
    // it.
    EXPECT_EQ(device->clears[1].target, Level0(hdr.GlowTexture));
    EXPECT_EQ(device->clears[1].flags, platform::clear::kTarget);  // pass 1's depths stay

    // What one draw must look like. A null texture means that the stage must be empty, so a
    // texture left over from an earlier pass is noticed.
    struct Step {
      Surface* target;  // null: the saved target, the back buffer
      platform::Shader* shader;
      Texture* textures[3];
    };
    std::vector<Step> want;
    // With the trail on, the glow and the stored trail are mixed into the downsample image, which
    // is then copied back for the next frame. It takes two draws because an image cannot be read
    // while it is being drawn to, so the chain has five draws and not four.
    if (c.trail) {
      want.push_back({Level0(hdr.DownsampleTexture), hdr.DownsampleBlurShader,
                      {hdr.GlowTexture, hdr.TrailTexture, nullptr}});
      want.push_back({Level0(hdr.TrailTexture), hdr.CopyBackShader, {hdr.DownsampleTexture, nullptr, nullptr}});
    } else {
      want.push_back({Level0(hdr.DownsampleTexture), hdr.DownsampleShader, {hdr.GlowTexture, nullptr, nullptr}});
    }
    // From here each pass reads what the one before it drew. The final pass takes the sharp scene,
    // the sharp glow and the blurred glow together.
    want.push_back({Level0(hdr.HBlurTexture), hdr.HBlurShader, {hdr.DownsampleTexture, nullptr, nullptr}});
    want.push_back({Level0(hdr.VBlurTexture), hdr.VBlurShader, {hdr.HBlurTexture, nullptr, nullptr}});
    want.push_back({nullptr, c.separate_alpha ? hdr.FinalPassAltShader : hdr.FinalPassShader,
                    {hdr.SceneTexture, hdr.GlowTexture, hdr.VBlurTexture}});
    ASSERT_EQ(draws.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& d = draws[i];
      EXPECT_EQ(d.target, want[i].target);
      EXPECT_EQ(d.pixel_shader, want[i].shader);
      EXPECT_EQ(d.vertex_shader, hdr.PostProcessShader);
      for (int s = 0; s < 3; ++s) EXPECT_EQ(d.textures[s], want[i].textures[s]) << "stage " << s;
      EXPECT_EQ(d.type, platform::Primitive::TriangleStrip);
      EXPECT_EQ(d.count, 2u);
      EXPECT_EQ(d.state.vertex_format, platform::fvf::kPositionRhw | platform::fvf::kTex1);
      // Each pass replaces the pixels of its target, so blending is off, and a full-size quad must
      // not write depths.
      EXPECT_EQ(d.state.render[static_cast<int>(platform::RenderState::ZWriteEnable)], 0u);
      EXPECT_EQ(d.state.render[static_cast<int>(platform::RenderState::AlphaBlendEnable)], 0u);
      EXPECT_EQ(d.state.render[static_cast<int>(platform::RenderState::CullMode)],
                static_cast<uint32_t>(platform::Cull::CounterClockwise));
      // The quads are shifted by half a pixel so that texel centres fall on pixel centres, which
      // lie on whole numbers here. A blur image runs from -0.5 to 511.5, the back buffer from -0.5
      // to 63.5 and 47.5.
      float side = want[i].target ? 512.0f : 0.0f;
      std::vector<float> corners =
          want[i].target ? std::vector<float>{-0.5f, -0.5f, side - 0.5f, side - 0.5f}
                         : std::vector<float>{-0.5f, -0.5f, kW - 0.5f, kH - 0.5f};
      EXPECT_EQ(Corners(d), corners);
    }
    // The final pass samples its three images clamped and filtered.
    const auto& last = draws.back().state;
    // Clamping keeps the filter from pulling in the opposite edge at the border, and filtering
    // smooths the 512 by 512 blur when it is scaled to the back buffer.
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(last.sampler[s][static_cast<int>(platform::SamplerState::AddressU)],
                static_cast<uint32_t>(platform::Address::Clamp));
      EXPECT_EQ(last.sampler[s][static_cast<int>(platform::SamplerState::MinFilter)],
                static_cast<uint32_t>(platform::Filter::Linear));
    }
    // Everything is given back.
    EXPECT_EQ(hdr.SavedTarget, nullptr);
    EXPECT_EQ(hdr.TargetSurface, nullptr);
    Surface* current = device->GetRenderTarget(0);
    EXPECT_EQ(current, back);
    current->Release();
    EXPECT_EQ(back->References(), back_refs);
    // Shaders, textures and depth writes must be back as they were, or the next ordinary draws
    // would run with the state of the final pass.
    EXPECT_EQ(device->GetPixelShader(), nullptr);
    EXPECT_EQ(device->GetVertexShader(), nullptr);
    EXPECT_EQ(device->GetTexture(2), nullptr);
    EXPECT_EQ(device->GetRenderState(platform::RenderState::ZWriteEnable), 1u);
  }
  back->Release();
}

TEST_F(GlowTest, TheBlurWeightsAndTheConstantsOfEachShader) {
  hdr.InitDev(device);
  hdr.Exposure = 2.5f;
  hdr.TrailOn = 1;
  hdr.TrailBlend = 0.9f;
  Frame();
  // The defaults: taps k x 1 texel apart, weights 1, 6, 15, 20, 15, 6, 1 in 256ths (64 in all).
  const std::vector<float> across = {-3, 0, 0, 1 / 256.0f,  -2, 0, 0, 6 / 256.0f,  -1, 0, 0, 15 / 256.0f,
                                     0,  0, 0, 20 / 256.0f, 1,  0, 0, 15 / 256.0f, 2,  0, 0, 6 / 256.0f,
                                     3,  0, 0, 1 / 256.0f};
  EXPECT_EQ(Constant(hdr.HBlurShader, "gaussFilter"), across);
  std::vector<float> down = across;
  // A tap is four floats with the offsets across and down first and the weight last, so swapping
  // the first two turns the horizontal taps into the vertical ones.
  for (size_t k = 0; k < 7; ++k) std::swap(down[k * 4], down[k * 4 + 1]);
  EXPECT_EQ(Constant(hdr.VBlurShader, "gaussFilter"), down);
  for (platform::Shader* blur : {hdr.HBlurShader, hdr.VBlurShader}) {
    // Offsets count texels, and 1/512 turns them into texture coordinates of a 512 wide image.
    EXPECT_EQ(Constant(blur, "texScaler"), std::vector<float>{1.0f / 512});
    EXPECT_EQ(Constant(blur, "texOffset"), std::vector<float>{0.0f});
  }
  EXPECT_EQ(Constant(hdr.FinalPassShader, "Exposure"), std::vector<float>{2.5f});
  EXPECT_EQ(Constant(hdr.DownsampleBlurShader, "blur"), std::vector<float>{0.9f});

  // The settings' step, weights and scale.
  hdr.BlurStep = 2.0f;
  // StepDiv is indexed by the distance from the centre tap: entry 0 is the centre weight, 128/256
  // = 0.5 at taps[15], and entry 3 the outermost, 32/256 at taps[3]. With a step of 2 the first
  // tap moves from -3 to -6.
  hdr.StepDiv[0] = 128.0f;
  hdr.StepDiv[3] = 32.0f;
  hdr.ScalerDiv = 2.0f;
  Frame();
  std::vector<float> taps = Constant(hdr.HBlurShader, "gaussFilter");
  ASSERT_EQ(taps.size(), 28u);
  EXPECT_EQ(taps[0], -6.0f);
  EXPECT_EQ(taps[3], 32.0f / 256);
  EXPECT_EQ(taps[12], 0.0f);
  EXPECT_EQ(taps[15], 0.5f);
  EXPECT_EQ(Constant(hdr.VBlurShader, "texScaler"), std::vector<float>{2.0f / 512});
}

TEST_F(GlowTest, APictureCopiedIntoTheTrailStaysUntilTheTrailIsNextUsed) {
  hdr.InitDev(device);
  Texture* picture = device->CreateTexture(4, 4, 1, 0, platform::Format::A8R8G8B8, platform::Pool::Managed);
  platform::LockedRect r;
  ASSERT_TRUE(picture->LockRect(0, &r, 0));
  for (int i = 0; i < 16; ++i) static_cast<uint32_t*>(r.bits)[i] = 0xFF123456u;
  picture->UnlockRect(0);
  Surface* source = picture->GetSurfaceLevel(0);
  // The 4 by 4 picture is stretched over the 512 by 512 trail. It has one colour, so any texel can
  // be checked, and it is released before the check, so the trail must hold pixels of its own.
  hdr.CopySurface(source);
  source->Release();
  picture->Release();
  // Reads the texel in column 200 of row 300 straight from the fake texture's memory.
  auto trail = [this] {
    auto* t = static_cast<platform::FakeTexture*>(hdr.TrailTexture);
    return reinterpret_cast<const uint32_t*>(t->Level(0)->data())[512 * 300 + 200];
  };
  EXPECT_EQ(trail(), 0xFF123456u);
  hdr.TrailOn = 0;
  Frame();
  EXPECT_EQ(trail(), 0xFF123456u);  // without the trail its image is not touched
}

// On OpenGL: a dim scene and a small bright glowing square; the frame shows the square sharp
// and its glow bleeding into the scene around it.
TEST(GlowGlTest, TheGlowingSquareBleedsIntoTheSceneAroundIt) {
  zrtest::TempFolder folder;
  zrtest::UseGameShaderFiles(folder);
  SaveWorkingDirectory();
  zrtest::GlTestWindow gl(512, 384);  // one pixel to a texel of the blur
  if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
  platform::GraphicsDevice* d = gl.device();
  TavrelHDR hdr;
  hdr.InitDev(d);
  ASSERT_TRUE(hdr.Ready());
  // The order of the fields must match the vertex format set in quad: four floats of position,
  // then the colour.
  struct V {
    float x, y, z, rhw;
    uint32_t color;
  };
  // The positions are already in screen pixels. With lighting, depth test and culling off and the
  // colour taken straight from the vertices, the covered pixels hold exactly the colour passed.
  auto quad = [d](float x0, float y0, float x1, float y1, uint32_t color) {
    V v[4] = {{x0, y0, 0, 1, color}, {x1, y0, 0, 1, color}, {x0, y1, 0, 1, color}, {x1, y1, 0, 1, color}};
    d->SetRenderState(platform::RenderState::Lighting, 0u);
    d->SetRenderState(platform::RenderState::ZEnable, 0u);
    d->SetRenderState(platform::RenderState::CullMode, platform::Cull::None);
    d->SetTextureStageState(0, platform::StageState::ColorOp, platform::TextureOp::SelectArg1);
    d->SetTextureStageState(0, platform::StageState::ColorArg1, platform::texarg::kDiffuse);
    d->SetVertexFormat(platform::fvf::kPositionRhw | platform::fvf::kDiffuse);
    d->DrawPrimitiveFromMemory(platform::Primitive::TriangleStrip, 2, v, sizeof(V));
  };
  hdr.BeginPass1();
  quad(0, 0, 512, 384, 0xFF202020u);  // the scene
  hdr.BeginPass2();
  // This square is drawn only in the glow pass, so white at its centre shows that the final pass
  // brings the glow image in sharp.
  quad(240, 176, 272, 208, 0xFFFFFFFFu);  // what glows
  hdr.Apply();
  EXPECT_EQ(gl.Pixel(256, 192), 0xFFFFFFu);
  // The default taps reach three texels to each side, so row 209 is just within reach of the
  // square, which ends at 208, while (4, 4) lies 172 rows above its top. The colours are grey, so
  // one channel is enough.
  uint32_t near = gl.Pixel(256, 209) & 0xFF, far = gl.Pixel(4, 4) & 0xFF;
  EXPECT_EQ(far, 0x20u);            // the scene as it was, far from the glow
  EXPECT_GT(near, 0x20u + 0x10u);   // two pixels below the square, its glow
  EXPECT_EQ(gl.Pixel(0, 0) & 0xFF, 0x20u);  // the top row is drawn too
}

}  // namespace
