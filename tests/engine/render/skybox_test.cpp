// The sky box: its cube, its face files, its colour, its spin and its drawing (on the fake
// device and on OpenGL, read back by pixels).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "RenderFixtures.h"
#include "framework/TavrelError.h"
#include "math/Matrix.h"
#include "render/TavrelSkyBox.h"
#include "support/GlTestWindow.h"

namespace {

using namespace rendertest;
using platform::RenderState;

// Indexed like TavrelSkyBox::Faces. The names are the prefix given to Setup, an underscore with
// the face's letter, and the extension; the prefix ends in a backslash and the letter n, not in a
// line break.
const char* const kFaceFiles[6] = {"Sky\\n_B.bmp", "Sky\\n_F.bmp", "Sky\\n_R.bmp",
                                   "Sky\\n_L.bmp", "Sky\\n_U.bmp", "Sky\\n_D.bmp"};

// Adds the face files and a way to read the vertex buffer back to the fake device and its fresh
// folder. Setup looks for the files, so a test has to write them before calling it.
class SkyBoxTest : public FakeDeviceTest {
 protected:
  void WriteFaces(const uint32_t (&colors)[6]) {
    for (int i = 0; i < 6; ++i) SaveFlatBmp(kFaceFiles[i], colors[i]);
  }
  void WriteGreyFaces() { WriteFaces({0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080}); }
  // The 24 vertices in the box's buffer.
  std::vector<TavrelSkyBox::Vertex> BufferVertices(const TavrelSkyBox& box) {
    std::vector<TavrelSkyBox::Vertex> out(TavrelSkyBox::kVertexCount);
    // Offset and size 0 lock the whole buffer. The box must have been through InitDev, since the
    // buffer pointer is used unchecked.
    void* data = box.Vertices.Buffer->Lock(0, 0, platform::lock::kReadOnly);
    std::memcpy(out.data(), data, out.size() * sizeof(TavrelSkyBox::Vertex));
    box.Vertices.Buffer->Unlock();
    return out;
  }
};

TEST_F(SkyBoxTest, TheCubeOfSize90FaceByFace) {
  struct Expected {
    float x, y, z, u, v;
  };
  // The size is the distance from the centre to a face, so the cube is 180 across.
  const float s = 90.0f;
  // Four rows a face, in the order of kFaceFiles, so face i starts at vertex 4 x i, which is where
  // Draw starts its fan. The order of the corners matters as well: it sets the fan's winding, and
  // with it which side is culled.
  const Expected table[24] = {
      {-s, -s, s, 0, 1},  {s, -s, s, 1, 1},   {s, s, s, 1, 0},    {-s, s, s, 0, 0},    // B
      {s, -s, -s, 1, 0},  {-s, -s, -s, 0, 0}, {-s, s, -s, 0, 1},  {s, s, -s, 1, 1},    // F
      {-s, -s, -s, 1, 1}, {-s, -s, s, 1, 0},  {-s, s, s, 0, 0},   {-s, s, -s, 0, 1},   // R
      {s, -s, s, 0, 0},   {s, -s, -s, 0, 1},  {s, s, -s, 1, 1},   {s, s, s, 1, 0},     // L
      {s, s, -s, 1, 0},   {-s, s, -s, 0, 0},  {-s, s, s, 0, 1},   {s, s, s, 1, 1},     // U
      {-s, -s, -s, 0, 1}, {s, -s, -s, 1, 1},  {s, -s, s, 1, 0},   {-s, -s, s, 0, 0},   // D
  };
  TavrelSkyBox::Vertex v[24];
  TavrelSkyBox::BuildVertices(90.0f, 0xFFFF0000u, v);
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].x, table[i].x);
    EXPECT_EQ(v[i].y, table[i].y);
    EXPECT_EQ(v[i].z, table[i].z);
    EXPECT_EQ(v[i].u, table[i].u);
    EXPECT_EQ(v[i].v, table[i].v);
    EXPECT_EQ(v[i].color, 0xFFFF0000u);
  }
}

TEST_F(SkyBoxTest, SetupNamesTheFacesInTheOrderBFRLUD) {
  WriteGreyFaces();
  // The same files serve both modes. What differs is BrightnessAlpha, which is set for the
  // additive mode 1 and clear for the opaque mode 0.
  for (int32_t mode : {0, 1}) {
    TavrelSkyBox box;
    box.Setup(mode, 90.0f, "Sky\\n", "bmp", 0xFFFF0000u);
    EXPECT_EQ(box.Mode, mode);
    EXPECT_EQ(box.Size, 90.0f);
    EXPECT_EQ(box.Color, 0xFFFF0000u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_STREQ(box.Faces[i].FileName, kFaceFiles[i]);
      EXPECT_EQ(box.Faces[i].Type, TavrelTexture::kTypeImage);
      EXPECT_EQ(box.Faces[i].Format, platform::Format::Unknown);  // never compressed
      EXPECT_EQ(box.Faces[i].BrightnessAlpha, mode == 1 ? 1 : 0);
    }
  }
}

TEST_F(SkyBoxTest, AMissingFaceFileIsAnErrorNamingItAtSetup) {
  WriteGreyFaces();
  // Index 4 is the U face. The other five exist, so the message has to name the one that is
  // missing, and it comes from Setup before any device is involved.
  ASSERT_TRUE(platform::DeleteFile(kFaceFiles[4]));
  TavrelSkyBox box;
  try {
    box.Setup(1, 90.0f, "Sky\\n", "bmp", 0xFFFFFFFFu);
    FAIL() << "no error";
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, TavrelError::kFailed);
    EXPECT_STREQ(e.GetMessage(), "Missing texture file Sky\\n_U.bmp");
  }
}

TEST_F(SkyBoxTest, SetColorRecoloursAll24VerticesAtOnce) {
  WriteGreyFaces();
  TavrelSkyBox box;
  EXPECT_EQ(box.Color, 0xFFFFFFFFu);
  // The three bytes go in as red, green and blue under a full alpha. There is no vertex buffer
  // yet, so the call must manage without one; Setup then replaces the value with its own colour.
  box.SetColor(1, 2, 3);  // before the device: only the value
  EXPECT_EQ(box.Color, 0xFF010203u);
  box.Setup(0, 90.0f, "Sky\\n", "bmp", 0xFFFF0000u);
  box.InitDev(device);
  ASSERT_NE(box.Vertices.Buffer, nullptr);
  for (const auto& v : BufferVertices(box)) EXPECT_EQ(v.color, 0xFFFF0000u);
  // With the buffer in place the new colour is written into it at once, without a draw or another
  // InitDev.
  box.SetColor(0x12, 0x34, 0x56);
  EXPECT_EQ(box.Color, 0xFF123456u);
  std::vector<TavrelSkyBox::Vertex> after = BufferVertices(box);
  TavrelSkyBox::Vertex expected[24];
  // Built with the same size and the new colour, to show that recolouring leaves the positions and
  // texture coordinates alone.
  TavrelSkyBox::BuildVertices(90.0f, 0xFF123456u, expected);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(after[i].color, 0xFF123456u);
    EXPECT_EQ(after[i].x, expected[i].x);  // the cube itself stays
    EXPECT_EQ(after[i].v, expected[i].v);
  }
  box.ReleaseDev();
  EXPECT_EQ(box.Vertices.Buffer, nullptr);
  for (const TavrelTexture& face : box.Faces) EXPECT_EQ(face.Frames[0], nullptr);
}

TEST_F(SkyBoxTest, MoveTurnsByTheSpinRate) {
  TavrelSkyBox box;
  // One positive, one negative and one zero rate, so that each axis is seen to turn by its own.
  box.SpinRate = Vec3(0.008726646f, -0.008726646f, 0.0f);
  box.Move(0.01f);
  box.Move(2.0f);
  // The angle is the sum of rate x time over both calls, 0.01 + 2.0 = 2.01 seconds.
  EXPECT_FLOAT_EQ(box.Angle.x, 0.008726646f * 2.01f);
  EXPECT_FLOAT_EQ(box.Angle.y, -0.008726646f * 2.01f);
  EXPECT_EQ(box.Angle.z, 0.0f);
}

TEST_F(SkyBoxTest, DrawTurnsPlacesAndDrawsEachFaceWithItsTextureWithoutDepth) {
  WriteGreyFaces();
  TavrelSkyBox box;
  box.Setup(1, 90.0f, "Sky\\n", "bmp", 0xFFFFFFFFu);
  box.InitDev(device);
  // Three different angles and an offset, so that a changed order of the turns would give another
  // matrix.
  box.Angle = Vec3(0.1f, 0.2f, 0.3f);
  box.Position = Vec3(5, 6, 7);
  // Switched on beforehand, so that both the switching off during the draw and the restoring after
  // it can be seen.
  device->SetRenderState(RenderState::ZEnable, 1u);
  box.Draw();
  ASSERT_EQ(device->draws.size(), 6u);
  // Turns about z, then y, then x, and the placing last. The comparison below is exact, so the
  // factors must be multiplied in the order Draw uses.
  Mat4 world = MatrixRotationZ(0.3f) * MatrixRotationY(0.2f) * MatrixRotationX(0.1f) * MatrixTranslation(5, 6, 7);
  for (uint32_t i = 0; i < 6; ++i) {
    const auto& d = device->draws[i];
    EXPECT_EQ(d.type, platform::Primitive::TriangleFan);
    EXPECT_EQ(d.start, 4 * i);
    // The count is in triangles: two of them make a face from its four vertices.
    EXPECT_EQ(d.count, 2u);
    EXPECT_EQ(d.textures[0], box.Faces[i].Frames[0]);
    EXPECT_EQ(d.textures[1], nullptr);
    EXPECT_EQ(d.state.render[static_cast<int>(RenderState::ZEnable)], 0u);
    EXPECT_EQ(d.state.render[static_cast<int>(RenderState::Lighting)], 0u);
    EXPECT_EQ(d.state.render[static_cast<int>(RenderState::CullMode)], static_cast<uint32_t>(platform::Cull::Clockwise));
    EXPECT_EQ(d.state.render[static_cast<int>(RenderState::AlphaBlendEnable)], 1u);
    EXPECT_EQ(d.state.render[static_cast<int>(RenderState::DestBlend)], static_cast<uint32_t>(platform::Blend::One));
    EXPECT_EQ(d.state.sampler[0][static_cast<int>(platform::SamplerState::AddressU)],
              static_cast<uint32_t>(platform::Address::Clamp));
    EXPECT_TRUE(d.state.transform[0] == world);
  }
  EXPECT_EQ(device->GetRenderState(RenderState::ZEnable), 1u);  // the depth test comes back

  // Opaque mode switches blending off; any other mode leaves it as it is.
  box.Mode = 0;
  box.Draw();
  EXPECT_EQ(device->draws.back().state.render[static_cast<int>(RenderState::AlphaBlendEnable)], 0u);
  // Stands for any mode other than 0 and 1. The blend states are set by hand first, to Zero where
  // the additive mode would set One, so a change made by Draw would show.
  box.Mode = 7;
  device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
  device->SetRenderState(RenderState::DestBlend, platform::Blend::Zero);
  box.Draw();
  EXPECT_EQ(device->draws.back().state.render[static_cast<int>(RenderState::AlphaBlendEnable)], 1u);
  EXPECT_EQ(device->draws.back().state.render[static_cast<int>(RenderState::DestBlend)],
            static_cast<uint32_t>(platform::Blend::Zero));
  box.ReleaseDev();
}

// On OpenGL: a camera at the centre looking at each face in turn sees that face's texture
// modulated by the box's colour; in additive mode a black face adds nothing to the frame.
class SkyBoxGlTest : public ::testing::Test {
 protected:
  static constexpr int kW = 64, kH = 48;
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests may use d without
    // checking it.
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
    SaveWorkingDirectory();
    d = gl.device();
    d->SetTransform(platform::TransformType::Projection, Projection(kW, kH));
  }
  void Look(const Vec3& dir, const Vec3& up) {
    // The eye is at the origin, where the box stands by default, so the camera is at the centre of
    // the cube.
    d->SetTransform(platform::TransformType::View, MatrixLookAtLH(Vec3(), dir, up));
  }
  uint32_t DrawAndSample(TavrelSkyBox& box, uint32_t clear) {
    d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, clear, 1.0f, 0);
    d->BeginScene();
    box.Draw();
    d->EndScene();
    // The middle pixel lies on the line of sight and so shows the face looked at.
    return gl.Pixel(kW / 2, kH / 2);
  }
  zrtest::TempFolder folder;
  zrtest::GlTestWindow gl{kW, kH};
  platform::GraphicsDevice* d = nullptr;
};

TEST_F(SkyBoxGlTest, EachFaceShowsInItsPlaceTintedByTheColour) {
  // B, F, R, L, U, D in six colours; each channel 0xFF or 0x80 so that the tint is exact.
  const uint32_t colors[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  for (int i = 0; i < 6; ++i) SaveFlatBmp(kFaceFiles[i], colors[i]);
  TavrelSkyBox box;
  box.Setup(0, 90.0f, "Sky\\n", "bmp", 0xFFFFFFFFu);
  box.InitDev(d);
  // Called after InitDev, so the tint has to reach the vertices already in the buffer. Green is
  // scaled by 128 / 255, red and blue stay whole.
  box.SetColor(255, 128, 255);
  struct View {
    Vec3 dir, up;
  };
  // Where each face lies: B at +z, F at -z, R at -x, L at +x, U at +y, D at -y.
  const View views[6] = {{{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                         {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    Look(views[i].dir, views[i].up);
    uint32_t p = DrawAndSample(box, 0xFF000000u);
    EXPECT_NEAR(Red(p), Red(colors[i]), 2u);
    // A face with full green gives 255 x 128 / 255 = 128, one without stays at 0. The tolerance of
    // 2 takes up rounding on the device.
    EXPECT_NEAR(Green(p), Green(colors[i]) * 128 / 255, 2u);
    EXPECT_NEAR(Blue(p), Blue(colors[i]), 2u);
  }
  box.ReleaseDev();
}

TEST_F(SkyBoxGlTest, AdditiveModeAddsTheTextureAndABlackSkyAddsNothing) {
  // Only face B, at +z, has any light in it. The files are flat, so the texel that is sampled
  // makes no difference.
  for (int i = 0; i < 6; ++i) SaveFlatBmp(kFaceFiles[i], i == 0 ? 0xFF404040u : 0xFF000000u);
  TavrelSkyBox box;
  box.Setup(1, 90.0f, "Sky\\n", "bmp", 0xFFFFFFFFu);
  box.InitDev(d);
  Look(Vec3(0, 0, 1), Vec3(0, 1, 0));
  uint32_t p = DrawAndSample(box, 0xFF102030u);
  // Red goes from 0x10 to 0x50, and green and blue to 0x60 and 0x70, all far from saturation, so
  // the sums show in full.
  EXPECT_NEAR(Red(p), 0x10u + 0x40u, 2u);
  EXPECT_NEAR(Green(p), 0x20u + 0x40u, 2u);
  EXPECT_NEAR(Blue(p), 0x30u + 0x40u, 2u);
  Look(Vec3(0, 0, -1), Vec3(0, 1, 0));
  // Compared exactly: adding black must leave the cleared colour unchanged to the last bit.
  EXPECT_EQ(DrawAndSample(box, 0xFF102030u), 0x102030u);
  box.ReleaseDev();
}

}  // namespace
