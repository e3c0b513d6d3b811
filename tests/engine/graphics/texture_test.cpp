// Textures and vertex buffers of the engine, on the fake device (and one drawn on OpenGL).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/files.h"
#include "platform/images.h"
#include "render/TavrelTexture.h"
#include "render/TavrelVertexBuffer.h"
#include "support/GlTestWindow.h"
#include "support/TempFolder.h"

using platform::Format;

namespace {

// Colours are written 0xAARRGGBB, so 0xFF00FF00 is opaque green. Tests start from this
// single-colour image and overwrite the few pixels they want to follow through loading. The width
// is widened to size_t before the multiplication, so the pixel count is not cut to 32 bits.
platform::Image Flat(uint32_t w, uint32_t h, uint32_t colour) {
  platform::Image img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<size_t>(w) * h, colour);
  return img;
}

// Each test gets its own temporary folder, graphics system and device. The members are built
// before SetUp runs and destroyed after TearDown, so the device is deleted while the system that
// made it still exists.
class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveWorkingDirectory();
    platform::PresentParameters p;
    // The handle is only the address of the local parameters: it is non-null but names no real
    // window, and it is valid no longer than SetUp.
    p.window = reinterpret_cast<platform::WindowHandle>(&p);
    platform::GraphicsDevice* d = nullptr;
    ASSERT_EQ(system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &d),
              platform::DeviceResult::Ok);
    // The device is kept by its fake type, because tests use members such as draws and
    // fail_buffers that belong to the fake.
    device = system.last_device;
    ASSERT_TRUE(platform::CreateFolder("Textures"));
  }
  void TearDown() override { delete device; }
  void Save(const char* name, const platform::Image& img) { ASSERT_TRUE(platform::SaveBmpFile(name, img)); }
  std::vector<uint32_t> Pixels(platform::Texture* t, uint32_t level = 0) {
    // The cast is unchecked, so only textures made by the fake device may be passed. The bytes are
    // copied as 32-bit pixels in row order, which suits A8R8G8B8 but not 16-bit or compressed
    // formats; a 4x4 level of 64 bytes gives 16 entries.
    auto* f = static_cast<platform::FakeTexture*>(t);
    const auto* p = reinterpret_cast<const uint32_t*>(f->Level(level)->data());
    return std::vector<uint32_t>(p, p + f->Level(level)->size() / 4);
  }
  // The error InitDev throws, or code 0.
  TavrelError LoadError(TavrelTexture& t) {
    try {
      t.InitDev(device);
    } catch (const TavrelError& e) {
      return e;
    }
    // Reached only when InitDev did not throw. A load that succeeds where a failure is expected
    // then shows up as a wrong code in the caller's comparison.
    return TavrelError(0, "");
  }

  zrtest::TempFolder folder;
  platform::FakeGraphicsSystem system;
  platform::FakeGraphicsDevice* device = nullptr;
};

TEST_F(TextureTest, SettersFillTheRecord) {
  TavrelTexture t;
  EXPECT_EQ(t.Type, 0);
  EXPECT_EQ(t.Frames, nullptr);
  std::string longname(300, 'x');
  t.SetFile(longname.c_str(), 1, TavrelTexture::kTypeImage);
  // The 300-character name is cut to 159 characters plus the terminator rather than written past
  // the end of the field.
  EXPECT_EQ(std::string(t.FileName), std::string(159, 'x'));
  EXPECT_EQ(t.Format, Format::Dxt1);
  EXPECT_EQ(t.FrameCount, 1);
  ASSERT_NE(t.Frames, nullptr);
  // Setting a file prepares the frame table with an empty slot; the slot stays null until InitDev
  // loads the image.
  EXPECT_EQ(t.Frames[0], nullptr);

  TavrelTexture tinted;
  tinted.SetTintedFile(0xFF123456u, "Textures\\a.bmp", 0, 1);
  EXPECT_EQ(tinted.Format, Format::Unknown);
  EXPECT_EQ(tinted.TintColor, 0xFF123456u);
  EXPECT_EQ(tinted.TintAlpha, 1);

  TavrelTexture fire;
  const int32_t sequence[3] = {2, 0, 1};
  fire.SetAnimated(0xFFFF8000u, "Textures\\fire.bmp", 3, sequence, 3, 90.0f, 3);
  EXPECT_EQ(fire.FrameCount, 3);
  EXPECT_EQ(fire.SequenceLength, 3);
  EXPECT_EQ(fire.Sequence[0], 2);
  EXPECT_EQ(fire.Sequence[2], 1);
  // Only three sequence entries were given, so the one after them reads 0, which is also a valid
  // frame number.
  EXPECT_EQ(fire.Sequence[3], 0);
  EXPECT_EQ(fire.AlphaMap, 1);
  EXPECT_FLOAT_EQ(fire.FrameRate, 90.0f);
}

TEST_F(TextureTest, AnImageLoadsWithItsColourKeyAndSize) {
  platform::Image img = Flat(4, 2, 0xFF00FF00u);
  // One pixel has the key colour and its neighbour does not, so the test can tell keying apart
  // from clearing the whole image.
  img.pixels[0] = 0xFFFF00FFu;
  Save("Textures\\menu.bmp", img);
  TavrelTexture t;
  // The name differs in case from the saved file, so loading has to find files without regard to
  // case.
  t.SetFile("textures\\MENU.bmp", 0, TavrelTexture::kTypeImage);
  t.ColorKey = 0xFFFF00FFu;
  t.InitDev(device);
  EXPECT_EQ(t.Width, 4u);
  EXPECT_EQ(t.Height, 2u);
  EXPECT_EQ(t.LevelFormat, Format::A8R8G8B8);
  std::vector<uint32_t> px = Pixels(t.Frames[0]);
  EXPECT_EQ(px[0], 0u);
  EXPECT_EQ(px[1], 0xFF00FF00u);
  // A 4x2 image has a full mip chain of three levels: 4x2, 2x1 and 1x1.
  EXPECT_EQ(t.Frames[0]->GetLevelCount(), 3u);
  t.Bind();
  EXPECT_EQ(device->GetTexture(0), t.Frames[0]);
  t.BindToStage(2);
  EXPECT_EQ(device->GetTexture(2), t.Frames[0]);
  platform::LockedRect r = t.LockFirstFrame();
  EXPECT_EQ(static_cast<const uint32_t*>(r.bits)[1], 0xFF00FF00u);
  t.UnlockFirstFrame();
  // Both stages are emptied before the release, so the device is not left bound to a texture that
  // its owner has let go.
  device->SetTexture(0, nullptr);
  device->SetTexture(2, nullptr);
  t.ReleaseDev();
  EXPECT_EQ(t.Frames[0], nullptr);
  // With no first frame left, locking reports an error instead of going through a null pointer.
  EXPECT_THROW(t.LockFirstFrame(), TavrelError);
}

TEST_F(TextureTest, MissingOrBrokenFilesAndMissingTypesAreErrors) {
  TavrelTexture missing;
  missing.SetFile("Textures\\nothing.jpg", 0, 1);
  TavrelError e = LoadError(missing);
  EXPECT_EQ(e.Code, 5);
  EXPECT_STREQ(e.GetMessage(), "D3DXCreateTextureFromFile failed: Textures\\nothing.jpg");

  std::vector<uint8_t> bmp = platform::EncodeBmp(Flat(8, 8, 0xFFFFFFFFu));
  // Keeping just the first 100 bytes leaves a file that exists but ends early, so the failure
  // comes from decoding and not from the lookup.
  folder.Write("Textures/cut.bmp", std::string(bmp.begin(), bmp.begin() + 100));
  // The length is given explicitly because the data holds a zero byte, at which a string built
  // from the bare literal would end. All ten bytes are needed to get a JPEG start with nothing
  // behind it.
  folder.Write("Textures/cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
  for (const char* name : {"Textures\\cut.bmp", "Textures\\cut.jpg"}) {
    TavrelTexture broken;
    broken.SetFile(name, 0, 1);
    e = LoadError(broken);
    EXPECT_EQ(e.Code, 5) << name;
    EXPECT_NE(std::string(e.GetMessage()).find(name), std::string::npos) << name;
    EXPECT_EQ(broken.Frames[0], nullptr);
    broken.Bind();  // a texture that failed binds no texture
    EXPECT_EQ(device->GetTexture(0), nullptr);
  }

  Save("Textures\\a.bmp", Flat(2, 2, 0xFF000000u));
  TavrelTexture untyped;
  // The file exists and is a valid image, so the type is the only possible cause of the error, and
  // its code is 2 instead of the load failure's 5.
  untyped.SetFile("Textures\\a.bmp", 0, TavrelTexture::kTypeInvalid);
  e = LoadError(untyped);
  EXPECT_EQ(e.Code, 2);
  EXPECT_STREQ(e.GetMessage(), "Texture Type is invalid");
  TavrelTexture never_set;  // no file, no type
  e = LoadError(never_set);
  EXPECT_EQ(e.Code, 2);
  EXPECT_STREQ(e.GetMessage(), "Texture Type is invalid");
}

TEST_F(TextureTest, ATextureSetUpWithNoFramesLetsItsImageGoOnRelease) {
  Save("Textures\one.bmp", Flat(2, 2, 0xFF102030u));
  TavrelTexture t;
  t.SetAnimated(0, "Textures\one.bmp", 0, nullptr, 0, 90.0f, TavrelTexture::kTypeImage);
  t.InitDev(device);
  platform::Texture* image = t.Frames[0];
  ASSERT_NE(image, nullptr);  // no frames: the single image loads
  // The extra reference keeps the image alive through ReleaseDev, so its count can still be read.
  // A count of 1 afterwards shows that the texture gave up its own reference even though its frame
  // count is 0.
  image->AddRef();
  t.ReleaseDev();
  EXPECT_EQ(t.Frames[0], nullptr);
  EXPECT_EQ(image->References(), 1);  // only the test's own reference is left
  image->Release();
}

TEST_F(TextureTest, BrightnessBecomesAlphaTintedOrNot) {
  platform::Image img = Flat(2, 1, 0xFF0A141Fu);  // brightness (10 + 20 + 31) / 3 = 20
  img.pixels[1] = 0xFFFFFFFFu;
  Save("Textures\\glow.bmp", img);
  TavrelTexture tinted;
  tinted.SetTintedFile(0xFF112233u, "Textures\\glow.bmp", 0, 1);
  tinted.InitDev(device);
  EXPECT_EQ(tinted.LevelFormat, Format::A8R8G8B8);
  // Each pixel takes its colour from the tint and its alpha from the brightness of the image: 20
  // is 0x14 for the first pixel, and white gives 0xFF.
  EXPECT_EQ(Pixels(tinted.Frames[0]), (std::vector<uint32_t>{0x14112233u, 0xFF112233u}));

  TavrelTexture plain;
  plain.SetFile("Textures\\glow.bmp", 0, 1);
  plain.UseBrightnessAlpha();
  plain.InitDev(device);
  EXPECT_EQ(Pixels(plain.Frames[0]), (std::vector<uint32_t>{0x140A141Fu, 0xFFFFFFFFu}));
  // The single pixel of level 1 averages both pixels of level 0, with halves rounded up: red (10 +
  // 255) / 2 gives 133, or 0x85, and alpha (20 + 255) / 2 gives 138, or 0x8A. The lower level must
  // therefore be built after the alpha has been written.
  EXPECT_EQ(Pixels(plain.Frames[0], 1), (std::vector<uint32_t>{0x8A858A8Fu}));  // the mip level follows
}

TEST_F(TextureTest, AnimatedFramesTakeNumberedNamesAndTheirAlphaCompanions) {
  Save("Textures\\fire_0.bmp", Flat(2, 2, 0xFF400000u));
  Save("Textures\\fire_1.bmp", Flat(2, 2, 0xFF004000u));
  Save("Textures\\fire_0A.bmp", Flat(2, 2, 0xFF303030u));
  Save("Textures\\fire_1A.bmp", Flat(2, 2, 0xFF606060u));
  TavrelTexture fire;
  fire.SetAnimated(0xFFFF8000u, "Textures\\fire.bmp", 2, nullptr, 2, 90.0f, TavrelTexture::kTypeImage);
  fire.InitDev(device);
  // The colour comes from fire_0.bmp and the alpha from the grey 0x30 of fire_0A.bmp. The frame
  // number goes before the extension, and the A follows the number.
  EXPECT_EQ(Pixels(fire.Frames[0])[0], 0x30400000u);
  EXPECT_EQ(Pixels(fire.Frames[1])[0], 0x60004000u);

  // Type 3: each frame is its alpha file, coloured with the tint.
  TavrelTexture mask;
  mask.SetAnimated(0xFFFF8000u, "Textures\\fire.bmp", 2, nullptr, 2, 90.0f, TavrelTexture::kTypeAlphaMask);
  mask.InitDev(device);
  EXPECT_EQ(Pixels(mask.Frames[0])[0], 0x30FF8000u);
  EXPECT_EQ(Pixels(mask.Frames[1])[0], 0x60FF8000u);

  TavrelTexture short_of_frames;
  // Three frames are asked for but files exist only for 0 and 1. The error names the numbered file
  // that failed, not the base name that was set.
  short_of_frames.SetAnimated(0, "Textures\\fire.bmp", 3, nullptr, 3, 90.0f, 1);
  TavrelError e = LoadError(short_of_frames);
  EXPECT_EQ(e.Code, 5);
  EXPECT_STREQ(e.GetMessage(), "D3DXCreateTextureFromFile failed: Textures\\fire_2.bmp");
}

TEST_F(TextureTest, AMissingOrMisSizedCompanionIsSafe) {
  Save("Textures\\solo.bmp", Flat(4, 4, 0xFF808080u));
  TavrelTexture without;  // one frame, companion "soloA.bmp" absent: alpha stays the file's
  // With a frame count of 1 the name is used without a number, so the files looked for are
  // solo.bmp and soloA.bmp.
  without.SetAnimated(0, "Textures\\solo.bmp", 1, nullptr, 0, 0.0f, 1);
  without.InitDev(device);
  EXPECT_EQ(Pixels(without.Frames[0])[5], 0xFF808080u);

  platform::Image small = Flat(2, 2, 0xFF000000u);
  small.pixels[3] = 0xFFFFFFFFu;  // bottom right white
  Save("Textures\\soloA.bmp", small);
  TavrelTexture with;
  with.SetAnimated(0, "Textures\\solo.bmp", 1, nullptr, 0, 0.0f, 1);
  with.InitDev(device);
  std::vector<uint32_t> px = Pixels(with.Frames[0]);
  EXPECT_EQ(px[0] >> 24, 0u);
  EXPECT_EQ(px[15] >> 24, 255u);  // the companion's bottom right, scaled onto the frame's
}

TEST_F(TextureTest, NormalMapsComeFromTheHeightImage) {
  platform::Image ramp = Flat(4, 4, 0);
  for (uint32_t y = 0; y < 4; ++y) {
    // The height rises by 60 per column in the red channel alone, giving 0, 60, 120 and 180, and
    // is the same in every row, so the slope runs purely along x.
    for (uint32_t x = 0; x < 4; ++x) ramp.pixels[y * 4 + x] = 0xFF000000u | (x * 60) << 16;
  }
  Save("Textures\\bumps.bmp", ramp);
  TavrelTexture t;
  t.SetFile("Textures\\bumps.bmp", 0, TavrelTexture::kTypeNormalMap);
  t.InitDev(device);
  EXPECT_EQ(t.LevelFormat, Format::A8R8G8B8);
  EXPECT_EQ(t.Frames[0]->GetLevelCount(), 3u);
  // Index 5 is the pixel at x 1, y 1, whose left and right neighbours are 0 and 120. A component
  // of 0x80 means zero, so red below it leans away from the rising side and blue above it points
  // out of the surface.
  uint32_t n = Pixels(t.Frames[0])[5];
  EXPECT_LT((n >> 16) & 0xFF, 0x80u);
  EXPECT_GT(n & 0xFF, 0x80u);
}

TEST_F(TextureTest, BindFrameFallsBackToFrameZero) {
  Save("Textures\\f_0.bmp", Flat(1, 1, 0xFF000001u));
  Save("Textures\\f_1.bmp", Flat(1, 1, 0xFF000002u));
  TavrelTexture t;
  const int32_t sequence[4] = {0, 1, 0, 1};
  t.SetAnimated(0, "Textures\\f.bmp", 2, sequence, 4, 10.0f, 1);
  t.InitDev(device);
  struct Case {
    int32_t index, frame;
  } cases[] = {{1, 1}, {0, 0}, {-1, 0}, {4, 0}, {3, 0}};  // 3: in the sequence, past the frames
  for (const Case& c : cases) {
    // The index is limited by the two frames and not by the four sequence entries: index 3 binds
    // frame 0 although its sequence entry names frame 1.
    t.BindFrame(c.index);
    EXPECT_EQ(device->GetTexture(0), t.Frames[c.frame]) << c.index;
  }
  device->SetTexture(0, nullptr);
}

TEST_F(TextureTest, AWrappedTextureSurvivesInitDevAndLetsGoOnRelease) {
  platform::Texture* sheet = device->CreateTexture(16, 8, 1, 0, Format::A4R4G4B4, platform::Pool::Managed);
  sheet->AddRef();  // the test keeps one to look at
  TavrelTexture t;
  // Wrap takes over the caller's reference and adds none, which is why the count is still 2 after
  // InitDev: one for the wrapper and one for the test. ReleaseDev drops the first, so the last
  // Release answers 0.
  t.Wrap(sheet);
  EXPECT_EQ(t.Wrapped, 1);
  EXPECT_EQ(t.Type, 1);
  EXPECT_STREQ(t.FileName, "");
  t.InitDev(device);
  EXPECT_EQ(t.Frames[0], sheet);
  EXPECT_EQ(t.Width, 16u);
  EXPECT_EQ(t.LevelFormat, Format::A4R4G4B4);
  EXPECT_EQ(sheet->References(), 2);
  t.ReleaseDev();
  EXPECT_EQ(t.Frames[0], nullptr);
  EXPECT_EQ(t.Wrapped, 0);
  EXPECT_EQ(sheet->Release(), 0);
}

TEST_F(TextureTest, VertexBuffersAreMadeLockedAndBound) {
  TavrelVertexBuffer empty;
  empty.InitDev(device);  // no vertices: nothing is made
  EXPECT_EQ(empty.Buffer, nullptr);
  empty.ReleaseDev();
  EXPECT_THROW(empty.Lock(), TavrelError);

  TavrelVertexBuffer quad;
  // A position of three floats and a 32-bit colour make 16 bytes, so four vertices need the 64
  // bytes checked below.
  quad.Setup(platform::fvf::kPosition | platform::fvf::kDiffuse, platform::usage::kWriteOnly, 4, 16);
  quad.InitDev(device);
  ASSERT_NE(quad.Buffer, nullptr);
  EXPECT_EQ(quad.Buffer->GetSize(), 64u);
  void* data = quad.Lock();
  EXPECT_NE(data, nullptr);
  quad.Unlock();
  quad.Bind();
  EXPECT_EQ(device->GetVertexFormat(), platform::fvf::kPosition | platform::fvf::kDiffuse);
  device->DrawPrimitive(platform::Primitive::TriangleFan, 0, 2);
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].buffer, quad.Buffer);
  EXPECT_EQ(device->draws[0].stride, 16u);
  device->SetStreamSource(0, nullptr, 0, 0);
  quad.ReleaseDev();
  EXPECT_EQ(quad.Buffer, nullptr);

  // The layout and count set earlier survive ReleaseDev. Otherwise this second InitDev would have
  // no vertices, make nothing and never reach the failing call.
  device->fail_buffers = true;
  try {
    quad.InitDev(device);
    ADD_FAILURE();
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, 5);
    EXPECT_STREQ(e.GetMessage(), "Failed to create vertex buffer");
  }
}

TEST(TextureGlTest, ATexturedQuadShowsTheImageWithItsColourKeyTransparent) {
  zrtest::GlTestWindow gl(16, 16);
  if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
  zrtest::TempFolder folder;
  SaveWorkingDirectory();
  platform::Image img = Flat(16, 16, 0xFF00FF00u);
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 8; ++x) img.pixels[y * 16 + x] = 0xFFFF00FFu;  // keyed top-left quarter
  }
  ASSERT_TRUE(platform::SaveBmpFile("key.bmp", img));
  TavrelTexture t;
  t.SetFile("key.bmp", 0, TavrelTexture::kTypeImage);
  t.ColorKey = 0xFFFF00FFu;
  platform::GraphicsDevice* d = gl.device();
  t.InitDev(d);
  d->Clear(platform::clear::kTarget, 0xFF0000FFu, 1.0f, 0);
  d->SetRenderState(platform::RenderState::Lighting, 0);
  d->SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
  // With these factors an alpha of 0 leaves the blue clear colour untouched and an alpha of 255
  // replaces it, so keyed pixels can be told from drawn ones.
  d->SetRenderState(platform::RenderState::SrcBlend, platform::Blend::SrcAlpha);
  d->SetRenderState(platform::RenderState::DestBlend, platform::Blend::InvSrcAlpha);
  t.Bind();
  struct V {
    // The corners lie half a pixel up and left, following the Direct3D 9 rule that pixel centres
    // have whole coordinates. The range -0.5 to 15.5 then covers exactly 16 pixels, one texel
    // each. The field order must match the vertex format set below.
    float x, y, z, rhw;
    float u, v;
  } quad[4] = {{-0.5f, -0.5f, 0, 1, 0, 0},
               {15.5f, -0.5f, 0, 1, 1, 0},
               {-0.5f, 15.5f, 0, 1, 0, 1},
               {15.5f, 15.5f, 0, 1, 1, 1}};
  d->SetVertexFormat(platform::fvf::kPositionRhw | platform::fvf::kTex1);
  d->DrawPrimitiveFromMemory(platform::Primitive::TriangleStrip, 2, quad, sizeof(V));
  EXPECT_EQ(gl.Pixel(2, 2), 0x0000FFu);   // keyed: the clear colour shows through
  EXPECT_EQ(gl.Pixel(12, 3), 0x00FF00u);  // the image
  // Together with the point at the upper right, this lower-left point shows that just the top-left
  // quarter is keyed; an image drawn upside down would fail here.
  EXPECT_EQ(gl.Pixel(3, 12), 0x00FF00u);
  d->SetTexture(0, nullptr);
  t.ReleaseDev();
}

}  // namespace
