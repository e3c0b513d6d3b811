// The OpenGL device drawing for real into an offscreen window, read back by pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics_device.h"
#include "support/GlTestWindow.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Renders small scenes through the GraphicsDevice interface and compares single pixels with values
// worked out by hand. The fixture opens a window of this size and borrows its device. A test then
// sets the states it needs, often through Unlit, draws with ScreenQuad or its own vertices, and
// reads the result with gl.Pixel. That call counts from the top left and gives 0xRRGGBB without
// alpha, so a clear to 0xFF336699 reads back as 0x336699. Resources are unbound and released by
// the test that made them.
constexpr int kW = 32;
// The colours of the texel test depend on both sizes: the last column gives 31 * 8 = 248 and the
// last row 23 * 10 = 230, which still fit in a byte.
constexpr int kH = 24;

// The draw calls take raw memory with sizeof as the stride, so the order of the fields and the
// size, 16 + 4 + 8 = 28 bytes, must agree with the format bits.
struct ScreenVertex {  // kPositionRhw | kDiffuse | kTex1
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
constexpr uint32_t kScreenFormat = fvf::kPositionRhw | fvf::kDiffuse | fvf::kTex1;

struct ColorVertex {  // kPosition | kDiffuse
  float x, y, z;
  uint32_t color;
};
constexpr uint32_t kColorFormat = fvf::kPosition | fvf::kDiffuse;

// States for flat vertex colours with no texture and no depth.
void Unlit(GraphicsDevice* d) {
  d->SetRenderState(RenderState::Lighting, 0);
  d->SetRenderState(RenderState::ZEnable, 0);
  // SelectArg1 passes the first argument on unchanged, so the vertex colour reaches the screen
  // without being multiplied by a texture.
  d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
  d->SetTextureStageState(0, StageState::ColorArg1, texarg::kDiffuse);
  d->SetTextureStageState(0, StageState::AlphaOp, TextureOp::SelectArg1);
  d->SetTextureStageState(0, StageState::AlphaArg1, texarg::kDiffuse);
}

// Draws a rectangle given in pixel coordinates as a strip, with the texture stretched once across
// it. The corners go top left, top right, bottom left, bottom right, so the two triangles share a
// diagonal. Pixel centres lie on whole numbers, so filling columns 0 to 31 exactly takes edges at
// -0.5 and 31.5. All other states are whatever the caller has set.
void ScreenQuad(GraphicsDevice* d, float x0, float y0, float x1, float y1, uint32_t color) {
  ScreenVertex v[4] = {{x0, y0, 0, 1, color, 0, 0},
                       {x1, y0, 0, 1, color, 1, 0},
                       {x0, y1, 0, 1, color, 0, 1},
                       {x1, y1, 0, 1, color, 1, 1}};
  d->SetVertexFormat(kScreenFormat);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, v, sizeof(ScreenVertex));
}

// Creates a one-level managed texture and asks the callback for each texel as 0xAARRGGBB. The
// result is null if creation fails, but a failed lock still returns the texture, unfilled. The
// caller owns the reference and has to release it.
Texture* MakeTexture(GraphicsDevice* d, uint32_t w, uint32_t h, uint32_t (*pixel)(uint32_t x, uint32_t y)) {
  Texture* t = d->CreateTexture(w, h, 1, 0, Format::A8R8G8B8, Pool::Managed);
  if (!t) return nullptr;
  LockedRect r;
  if (!t->LockRect(0, &r, 0)) return t;
  for (uint32_t y = 0; y < h; ++y) {
    // Rows are stepped by the pitch in bytes, which may be more than w * 4.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(r.bits) + y * r.pitch);
    for (uint32_t x = 0; x < w; ++x) row[x] = pixel(x, y);
  }
  t->UnlockRect(0);
  return t;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own window and a
// device in its default states. The device pointer is borrowed from the window and is not deleted
// here.
class GlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so no test sees the pointer while it is
    // null.
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
    d = gl.device();
  }
  zrtest::GlTestWindow gl{kW, kH};
  GraphicsDevice* d = nullptr;
};

TEST_F(GlDeviceTest, ClearFillsTheViewportOnly) {
  d->Clear(clear::kTarget | clear::kZBuffer, 0xFF336699u, 1.0f, 0);
  EXPECT_EQ(gl.Pixel(0, 0), 0x336699u);
  EXPECT_EQ(gl.Pixel(kW - 1, kH - 1), 0x336699u);

  // Covers columns 4 to 4 + 8 - 1 = 11 and rows 2 to 2 + 6 - 1 = 7. The last three probes lie one
  // pixel outside the left, right and bottom edges.
  Viewport v;
  v.x = 4;
  v.y = 2;
  v.width = 8;
  v.height = 6;
  d->SetViewport(v);
  d->Clear(clear::kTarget, 0xFFFF0000u, 1.0f, 0);
  // OpenGL counts window rows from the bottom. Without a flip the clear would land on rows 24 - 2
  // - 6 = 16 to 21 and miss this pixel.
  EXPECT_EQ(gl.Pixel(4, 2), 0xFF0000u);   // the viewport's top-left pixel
  EXPECT_EQ(gl.Pixel(11, 7), 0xFF0000u);  // its bottom-right pixel
  EXPECT_EQ(gl.Pixel(3, 2), 0x336699u);
  EXPECT_EQ(gl.Pixel(12, 7), 0x336699u);
  EXPECT_EQ(gl.Pixel(4, 8), 0x336699u);
}

TEST_F(GlDeviceTest, ScreenQuadFromMinusHalfMapsEveryTexelOntoItsPixel) {
  Texture* t = MakeTexture(
      d, kW, kH, [](uint32_t x, uint32_t y) { return 0xFF000000u | (x * 8) << 16 | (y * 10) << 8; });
  ASSERT_NE(t, nullptr);
  d->Clear(clear::kTarget, 0xFF0000FFu, 1.0f, 0);
  d->SetRenderState(RenderState::Lighting, 0);
  d->SetTexture(0, t);
  // ColorArg1 is left at its default, which has to be the texture for the texels to show.
  d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
  // Pixel 0 gets u = 0.5 / 32, the exact centre of texel 0. With edges at 0 and 32 it would get u
  // = 0, the border between two texels, and the sampled one would depend on rounding.
  ScreenQuad(d, -0.5f, -0.5f, kW - 0.5f, kH - 0.5f, 0xFFFFFFFFu);
  std::vector<uint32_t> p = gl.Pixels();
  // Mismatches are counted so that one shift reports a single failure, not up to 768.
  int wrong = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint32_t want = static_cast<uint32_t>(x * 8) << 16 | static_cast<uint32_t>(y * 10) << 8;
      if ((p[y * kW + x] & 0xFFFFFFu) != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  d->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(GlDeviceTest, CullModesRemoveTrianglesByTheirWindingOnScreen) {
  struct Case {
    Cull cull;
    bool clockwise_shown, counter_clockwise_shown;
  } cases[] = {
      {Cull::CounterClockwise, true, false},
      {Cull::Clockwise, false, true},
      {Cull::None, true, true},
  };
  Unlit(d);
  // This format has no texture coordinates, so it goes with the 20-byte struct below and not with
  // ScreenVertex.
  d->SetVertexFormat(fvf::kPositionRhw | fvf::kDiffuse);
  struct V {
    float x, y, z, rhw;
    uint32_t c;
  };
  // Left: clockwise as seen on screen (right, then down); right: the same corners reversed.
  V clockwise[3] = {{1, 1, 0, 1, 0xFFFF0000u}, {15, 1, 0, 1, 0xFFFF0000u}, {1, 20, 0, 1, 0xFFFF0000u}};
  V counter[3] = {{17, 1, 0, 1, 0xFF00FF00u}, {17, 20, 0, 1, 0xFF00FF00u}, {31, 1, 0, 1, 0xFF00FF00u}};
  for (const Case& c : cases) {
    d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
    d->SetRenderState(RenderState::CullMode, c.cull);
    d->DrawPrimitiveFromMemory(Primitive::TriangleList, 1, clockwise, sizeof(V));
    d->DrawPrimitiveFromMemory(Primitive::TriangleList, 1, counter, sizeof(V));
    // Two truths are compared, so a triangle that should be hidden is checked as strictly as one
    // that should show. The probe lies inside the left triangle: 3 / 14 + 3 / 19 is about 0.37,
    // below 1.
    EXPECT_EQ(gl.Pixel(4, 4) == 0xFF0000u, c.clockwise_shown) << static_cast<int>(c.cull);
    EXPECT_EQ(gl.Pixel(20, 4) == 0x00FF00u, c.counter_clockwise_shown) << static_cast<int>(c.cull);
  }
}

TEST_F(GlDeviceTest, TransformedEdgesFollowPixelCentresOnIntegerCoordinates) {
  // With identity transforms the position is the clip position. An edge at screen x = 20.25
  // leaves pixel 20 (centre 20.0) out and takes pixel 21 in; likewise rows.
  Unlit(d);
  d->SetRenderState(RenderState::CullMode, Cull::None);
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  // Gives 40.5 / 32 - 1 = 0.265625. The quarter pixel decides the test: if centres lay at 20.5, as
  // in plain OpenGL, column 20 would be lit too.
  float left = 2.0f * 20.25f / kW - 1.0f;
  // Clip y points up while rows count down, hence the subtraction: 1 - 20.5 / 24 is about 0.146.
  float top = 1.0f - 2.0f * 10.25f / kH;
  ColorVertex v[4] = {{left, top, 0.5f, 0xFFFFFFFFu},
                      {1.0f, top, 0.5f, 0xFFFFFFFFu},
                      {left, -1.0f, 0.5f, 0xFFFFFFFFu},
                      {1.0f, -1.0f, 0.5f, 0xFFFFFFFFu}};
  d->SetVertexFormat(kColorFormat);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, v, sizeof(ColorVertex));
  EXPECT_EQ(gl.Pixel(20, 15), 0u);
  EXPECT_EQ(gl.Pixel(21, 15), 0xFFFFFFu);
  EXPECT_EQ(gl.Pixel(25, 10), 0u);
  EXPECT_EQ(gl.Pixel(25, 11), 0xFFFFFFu);
  // The right and bottom edges fall at 32 and 24, beyond the last centres at 31 and 23, so the
  // corner pixel is covered.
  EXPECT_EQ(gl.Pixel(kW - 1, kH - 1), 0xFFFFFFu);
}

TEST_F(GlDeviceTest, DepthTestKeepsTheNearerSurfaceAndZeroIsNear) {
  Unlit(d);
  d->SetRenderState(RenderState::ZEnable, 1);
  d->SetRenderState(RenderState::CullMode, Cull::None);
  d->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000u, 1.0f, 0);
  // Fills the whole window at one depth. No transform is set, so z goes straight through as the
  // clip depth.
  auto quad = [this](float z, uint32_t c) {
    ColorVertex v[4] = {{-1, 1, z, c}, {1, 1, z, c}, {-1, -1, z, c}, {1, -1, z, c}};
    d->SetVertexFormat(kColorFormat);
    d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, v, sizeof(ColorVertex));
  };
  // The nearer quad comes first, because in the other order it would win even without a depth
  // test.
  quad(0.25f, 0xFF00FF00u);
  quad(0.75f, 0xFFFF0000u);  // behind: hidden
  EXPECT_EQ(gl.Pixel(5, 5), 0x00FF00u);
  // With the test off the drawing order decides, which shows that depth alone hid the same quad
  // before.
  d->SetRenderState(RenderState::ZEnable, 0);
  quad(0.75f, 0xFFFF0000u);
  EXPECT_EQ(gl.Pixel(5, 5), 0xFF0000u);
}

TEST_F(GlDeviceTest, RenderTargetKeepsTopRowsOnTopWhenSampledAndStretched) {
  Texture* target = d->CreateTexture(16, 16, 1, usage::kRenderTarget, Format::A8R8G8B8, Pool::Default);
  ASSERT_NE(target, nullptr);
  Surface* surface = target->GetSurfaceLevel(0);
  // GetRenderTarget hands out a reference that is released at the end. It is fetched before the
  // switch, while target 0 is still the window's back buffer.
  Surface* back = d->GetRenderTarget(0);
  ASSERT_TRUE(d->SetRenderTarget(0, surface));
  EXPECT_EQ(d->GetViewport().width, 16u);
  Unlit(d);
  d->Clear(clear::kTarget, 0xFF0000FFu, 1.0f, 0);         // blue
  // Edges from -0.5 to 7.5 cover rows 0 to 7 of 16.
  ScreenQuad(d, -0.5f, -0.5f, 15.5f, 7.5f, 0xFFFF0000u);  // top half red

  // The texture has to stop being the render target before it is sampled, since OpenGL leaves
  // reading and writing the same image undefined.
  ASSERT_TRUE(d->SetRenderTarget(0, nullptr));
  EXPECT_EQ(d->GetViewport().width, static_cast<uint32_t>(kW));
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  d->SetTexture(0, target);
  d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
  d->SetTextureStageState(0, StageState::ColorArg1, texarg::kTexture);
  ScreenQuad(d, -0.5f, -0.5f, kW - 0.5f, kH - 0.5f, 0xFFFFFFFFu);
  // Row 2 samples v = 2.5 / 24, about 0.10, in the red half, and row 21 about 0.90, in the blue
  // one. OpenGL stores rendered images bottom row first, so a missing flip would swap the two
  // colours.
  EXPECT_EQ(gl.Pixel(10, 2), 0xFF0000u);
  EXPECT_EQ(gl.Pixel(10, kH - 3), 0x0000FFu);
  d->SetTexture(0, nullptr);

  // 16 rows shrink to 8, so red should fill rows 0 to 3 and blue rows 4 to 7. Column 9 is outside
  // and keeps the clear colour.
  PixelRect dest{0, 0, 8, 8};
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  ASSERT_TRUE(d->StretchRect(surface, nullptr, back, &dest, Filter::Linear));
  EXPECT_EQ(gl.Pixel(3, 0), 0xFF0000u);
  EXPECT_EQ(gl.Pixel(3, 7), 0x0000FFu);
  EXPECT_EQ(gl.Pixel(9, 3), 0u);
  // 99 is wider than the 32-pixel back buffer. Such a rectangle is refused, not clipped.
  PixelRect outside{0, 0, 99, 8};
  EXPECT_FALSE(d->StretchRect(surface, nullptr, back, &outside, Filter::Linear));

  // A plain image (a managed texture's level) can be the source too, but never the target.
  Texture* image = MakeTexture(d, 4, 4, [](uint32_t, uint32_t y) { return y < 2 ? 0xFF00FF00u : 0xFFFFFF00u; });
  Surface* plain = image->GetSurfaceLevel(0);
  ASSERT_TRUE(d->StretchRect(plain, nullptr, back, &dest, Filter::Point));
  EXPECT_EQ(gl.Pixel(3, 0), 0x00FF00u);
  EXPECT_EQ(gl.Pixel(3, 7), 0xFFFF00u);
  EXPECT_FALSE(d->StretchRect(back, nullptr, plain, nullptr, Filter::Point));
  plain->Release();
  image->Release();

  surface->Release();
  back->Release();
  target->Release();
}

TEST_F(GlDeviceTest, ShaderConstantsByNameAndRowVectorMatrices) {
  zrtest::TempFolder folder;
  folder.Write(
      "Shader Code/Test.vsh",
      "#version 330 compatibility\n"
      "uniform mat4 matWorldViewProj;\n"
      "void main() { gl_Position = matWorldViewProj * gl_Vertex; gl_TexCoord[0] = gl_MultiTexCoord0; }\n");
  folder.Write(
      "Shader Code/Test.psh",
      "#version 330 compatibility\n"
      "uniform vec4 color;\n"
      "uniform float fade;\n"
      "layout(binding = 1) uniform sampler2D second;\n"
      "void main() { gl_FragColor = vec4(color.rgb * fade, 1.0) + texture2D(second, gl_TexCoord[0].xy); }\n");
  std::string errors;
  // The path differs from the written one in case and uses a backslash, so the lookup has to cope
  // with both even on a file system that is strict about case.
  Shader* vs = d->CreateShaderFromFile(ShaderStage::Vertex, "SHADER CODE\\test.vsh", &errors);
  ASSERT_NE(vs, nullptr) << errors;
  Shader* ps = d->CreateShaderFromFile(ShaderStage::Pixel, "Shader Code\\Test.psh", &errors);
  ASSERT_NE(ps, nullptr) << errors;
  EXPECT_TRUE(vs->HasConstant("matWorldViewProj"));
  EXPECT_TRUE(ps->HasConstant("color"));
  EXPECT_FALSE(ps->HasConstant("nothing"));
  // An unknown name is reported through the return value, and the shader remains usable.
  EXPECT_FALSE(ps->SetFloat("nothing", 1.0f));
  EXPECT_EQ(d->CreateShaderFromFile(ShaderStage::Pixel, "Shader Code\\Missing.psh", &errors), nullptr);
  // The message must name the file, or a failed load could not be traced.
  EXPECT_NE(errors.find("Missing.psh"), std::string::npos);

  Texture* blue = MakeTexture(d, 2, 2, [](uint32_t, uint32_t) { return 0xFF000040u; });
  // The pixel shader declares its sampler with binding 1, so the texture goes on stage 1 and not
  // on stage 0.
  d->SetTexture(1, blue);
  // A half-size quad moved right by a translation in the fourth row.
  Mat4 m;
  // Clip x becomes 0.5 * x + 0.5, so -1 to 1 turns into 0 to 1. Clip y is only halved, which
  // leaves rows 6 to 17.
  m.m[0][0] = 0.5f;
  m.m[1][1] = 0.5f;
  m.m[3][0] = 0.5f;
  // The matrix is written for row vectors, but the shader multiplies it from the left of a column
  // vector. Its fourth row therefore has to arrive as the fourth GLSL column, or the shift would
  // be lost.
  ASSERT_TRUE(vs->SetMatrix("matWorldViewProj", m));
  // With fade at 0.5, red becomes 1.0 * 0.5 = 0x80 and green 0.5 * 0.5 = 0x40. The colour adds no
  // blue, so the 0x40 there comes from the texture.
  ASSERT_TRUE(ps->SetVector("color", Vec4(1.0f, 0.5f, 0.0f, 1.0f)));
  ASSERT_TRUE(ps->SetFloat("fade", 0.5f));
  d->SetVertexShader(vs);
  d->SetPixelShader(ps);
  Unlit(d);
  d->SetRenderState(RenderState::CullMode, Cull::None);
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  struct V {
    float x, y, z;
    float u, v;
  } quad[4] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
  d->SetVertexFormat(fvf::kPosition | fvf::kTex1);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(V));
  // The quad covers x 0.. 1 in clip space: the right half of the middle rows.
  EXPECT_EQ(gl.Pixel(kW * 3 / 4, kH / 2), 0x804040u);
  EXPECT_EQ(gl.Pixel(kW / 4, kH / 2), 0u);
  EXPECT_EQ(gl.Pixel(kW * 3 / 4, 1), 0u);

  // Values stay with the shader: a second draw after other changes uses them again.
  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);
  d->SetVertexShader(vs);
  d->SetPixelShader(ps);
  // Only fade is set again. The matrix and the colour have to come back from the shader's earlier
  // values.
  ps->SetFloat("fade", 1.0f);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(V));
  // With fade at 1.0 red is 0xFF and green 0x80, while the texture still adds 0x40 of blue.
  EXPECT_EQ(gl.Pixel(kW * 3 / 4, kH / 2), 0xFF8040u);

  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);
  d->SetTexture(1, nullptr);
  blue->Release();
  vs->Release();
  ps->Release();
}

TEST_F(GlDeviceTest, ConstantsThatOnlyFeedTheVertexStagesOwnOutputsAreFound) {
  // tint feeds nothing but shade, which is read only by the pixel shader. HasConstant must find it
  // all the same, before the two shaders have been bound together.
  const char* vertex =
      "#version 330 compatibility\n"
      "uniform vec4 tint;\n"
      "out vec4 shade;\n"
      "void main() { gl_Position = gl_Vertex; shade = tint; }\n";
  const char* pixel =
      "#version 330 compatibility\n"
      "in vec4 shade;\n"
      "void main() { gl_FragColor = shade; }\n";
  std::string errors;
  Shader* vs = d->CreateShaderFromText(ShaderStage::Vertex, vertex, "tint.vsh", &errors);
  ASSERT_NE(vs, nullptr) << errors;
  Shader* ps = d->CreateShaderFromText(ShaderStage::Pixel, pixel, "tint.psh", &errors);
  ASSERT_NE(ps, nullptr) << errors;
  EXPECT_TRUE(vs->HasConstant("tint"));
  // The value is set before the shader is bound and has to be in force at the draw.
  ASSERT_TRUE(vs->SetVector("tint", Vec4(0.0f, 1.0f, 0.0f, 1.0f)));
  d->SetVertexShader(vs);
  d->SetPixelShader(ps);
  Unlit(d);
  d->SetRenderState(RenderState::CullMode, Cull::None);
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  struct V {
    float x, y, z;
  } quad[4] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}};
  d->SetVertexFormat(fvf::kPosition);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(V));
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2), 0x00FF00u);
  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);
  vs->Release();
  ps->Release();
}

TEST_F(GlDeviceTest, VertexBuffersLockRangesAndDrawFromAStartVertex) {
  // Room for eight vertices: two strips of four, written under separate locks and drawn
  // separately.
  VertexBuffer* vb = d->CreateVertexBuffer(8 * sizeof(ScreenVertex), usage::kDynamic | usage::kWriteOnly,
                                           kScreenFormat, Pool::Default);
  ASSERT_NE(vb, nullptr);
  // Nine vertices do not fit into eight, so the lock fails as a whole and the buffer stays
  // unlocked for the next call.
  EXPECT_EQ(vb->Lock(0, 9 * sizeof(ScreenVertex), lock::kDiscard), nullptr);
  auto* first = static_cast<ScreenVertex*>(vb->Lock(0, 4 * sizeof(ScreenVertex), lock::kDiscard));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(vb->Lock(0, 0, 0), nullptr);  // already locked
  // Covers columns 0 to 15 and all 24 rows, with edges half a pixel outside the centres.
  ScreenVertex left[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFF0000u, 0, 0},
                          {15.5f, -0.5f, 0, 1, 0xFFFF0000u, 0, 0},
                          {-0.5f, 23.5f, 0, 1, 0xFFFF0000u, 0, 0},
                          {15.5f, 23.5f, 0, 1, 0xFFFF0000u, 0, 0}};
  std::memcpy(first, left, sizeof left);
  vb->Unlock();
  // kNoOverwrite promises to leave alone what is already in the buffer. The first four vertices
  // must survive this lock, whereas kDiscard would allow them to be lost.
  auto* second = static_cast<ScreenVertex*>(
      vb->Lock(4 * sizeof(ScreenVertex), 4 * sizeof(ScreenVertex), lock::kNoOverwrite));
  ASSERT_NE(second, nullptr);
  for (int i = 0; i < 4; ++i) {
    second[i] = left[i];
    // Moves the strip to columns 16 to 31, so each half of the window shows which vertices were
    // used.
    second[i].x += 16.0f;
    second[i].color = 0xFF00FF00u;
  }
  vb->Unlock();
  Unlit(d);
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  d->SetStreamSource(0, vb, 0, sizeof(ScreenVertex));
  d->SetVertexFormat(kScreenFormat);
  d->DrawPrimitive(Primitive::TriangleStrip, 0, 2);
  d->DrawPrimitive(Primitive::TriangleStrip, 4, 2);
  // Two strip triangles from vertex 6 need vertices 6 to 9, but the last one is 7. The whole draw
  // is dropped.
  d->DrawPrimitive(Primitive::TriangleStrip, 6, 2);  // past the end: nothing
  EXPECT_EQ(gl.Pixel(4, 4), 0xFF0000u);
  EXPECT_EQ(gl.Pixel(20, 4), 0x00FF00u);
  d->SetStreamSource(0, nullptr, 0, 0);
  vb->Release();
}

TEST_F(GlDeviceTest, IndexedDrawsSkipIndicesOutsideTheBuffer) {
  ColorVertex v[4] = {{-1, 1, 0.5f, 0xFF00FF00u},
                      {1, 1, 0.5f, 0xFF00FF00u},
                      {-1, -1, 0.5f, 0xFF00FF00u},
                      {1, -1, 0.5f, 0xFF00FF00u}};
  VertexBuffer* vb = d->CreateVertexBuffer(sizeof v, usage::kWriteOnly, kColorFormat, Pool::Managed);
  IndexBuffer* ib = d->CreateIndexBuffer(6 * 4, usage::kWriteOnly, Format::Index32, Pool::Managed);
  ASSERT_TRUE(vb && ib);
  // Offset 0 with size 0 locks the whole buffer.
  std::memcpy(vb->Lock(0, 0, 0), v, sizeof v);
  vb->Unlock();
  // Two triangles that share the diagonal between vertices 1 and 2, both wound the way a strip
  // would not need. Culling is off, so the winding does not matter.
  uint32_t good[6] = {0, 1, 2, 2, 1, 3};
  std::memcpy(ib->Lock(0, 0, 0), good, sizeof good);
  ib->Unlock();
  Unlit(d);
  d->SetRenderState(RenderState::CullMode, Cull::None);
  d->SetStreamSource(0, vb, 0, sizeof(ColorVertex));
  d->SetIndices(ib);
  d->SetVertexFormat(kColorFormat);
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  d->DrawIndexedPrimitive(Primitive::TriangleList, 0, 0, 4, 0, 2);
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2), 0x00FF00u);
  // Only the last index is wrong: 4000000 * 16 bytes lies far outside the 64-byte vertex buffer.
  uint32_t bad[6] = {0, 1, 2, 2, 1, 4000000};
  std::memcpy(ib->Lock(0, 0, 0), bad, sizeof bad);
  ib->Unlock();
  // Removes the green of the first draw, so a black pixel afterwards really comes from the second
  // one.
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  d->DrawIndexedPrimitive(Primitive::TriangleList, 0, 0, 4, 0, 2);
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2), 0u);
  d->SetStreamSource(0, nullptr, 0, 0);
  d->SetIndices(nullptr);
  vb->Release();
  ib->Release();
}

TEST_F(GlDeviceTest, FixedFunctionLightsShineInWorldSpace) {
  struct V {
    float x, y, z, nx, ny, nz;
  } quad[4] = {
      {-1, 1, 0.5f, 0, 0, -1}, {1, 1, 0.5f, 0, 0, -1}, {-1, -1, 0.5f, 0, 0, -1}, {1, -1, 0.5f, 0, 0, -1}};
  // Lighting stays at its default, on, which is why Unlit is not used here.
  d->SetRenderState(RenderState::ZEnable, 0);
  d->SetRenderState(RenderState::CullMode, Cull::None);
  d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
  // The vertices carry no colour. With lighting on, this argument is the lit result.
  d->SetTextureStageState(0, StageState::ColorArg1, texarg::kDiffuse);
  Material m;
  m.diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
  d->SetMaterial(m);
  Light l;
  l.type = LightType::Directional;
  l.diffuse = {1, 1, 1, 1};
  // The light runs straight against the normal (0, 0, -1), so the diffuse factor is 1 and the red
  // material shows at full strength.
  l.direction = Vec3(0, 0, 1);  // travelling away from the eye, onto the quad's front
  d->SetLight(0, l);
  d->LightEnable(0, true);
  d->SetVertexFormat(fvf::kPosition | fvf::kNormal);
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(V));
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2), 0xFF0000u);
  // Without a light the same quad comes out black and paints over the red, as there is no clear in
  // between.
  d->LightEnable(0, false);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(V));
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2), 0u);
  // Emissive colour needs no light, so blue appears although light 0 is off.
  m.emissive = {0.0f, 0.0f, 1.0f, 1.0f};
  d->SetMaterial(m);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(V));
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2), 0x0000FFu);
}

TEST_F(GlDeviceTest, AlphaBlendAndAlphaTest) {
  Unlit(d);
  d->Clear(clear::kTarget, 0xFF0000FFu, 1.0f, 0);
  d->SetRenderState(RenderState::AlphaBlendEnable, 1);
  d->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
  d->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
  // Alpha 0x80 is 128 / 255, about 0.502. Red becomes 255 * 0.502 = 128 and the blue behind it 255
  // * 0.498 = 127, with 2 allowed for rounding.
  ScreenQuad(d, -0.5f, -0.5f, 15.5f, kH - 0.5f, 0x80FF0000u);
  uint32_t mixed = gl.Pixel(4, 4);
  EXPECT_NEAR(static_cast<int>(mixed >> 16), 128, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 127, 2);
  // Blending goes off first, so that only the alpha test decides what the next quad leaves behind.
  d->SetRenderState(RenderState::AlphaBlendEnable, 0);
  d->SetRenderState(RenderState::AlphaTestEnable, 1);
  d->SetRenderState(RenderState::AlphaRef, 0x90);
  d->SetRenderState(RenderState::AlphaFunc, Compare::GreaterEqual);
  // Alpha 0x80 fails the comparison with 0x90. This quad starts at column 16, where the blended
  // one never drew, so the clear colour must remain.
  ScreenQuad(d, 15.5f, -0.5f, kW - 0.5f, kH - 0.5f, 0x80FFFFFFu);  // below the reference: dropped
  EXPECT_EQ(gl.Pixel(20, 4), 0x0000FFu);
}

TEST_F(GlDeviceTest, PointSpritesShowTheTextureUpright) {
  Texture* t = MakeTexture(d, 4, 4, [](uint32_t, uint32_t y) { return y < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
  ASSERT_NE(t, nullptr);
  d->SetRenderState(RenderState::Lighting, 0);
  d->SetRenderState(RenderState::ZEnable, 0);
  d->SetRenderState(RenderState::PointSpriteEnable, 1);
  // The sprite is centred on (16, 12) and reaches about 8 pixels each way, so the probes 5 above
  // and 5 below fall into the red and blue halves.
  d->SetRenderStateFloat(RenderState::PointSize, 16.0f);
  d->SetTexture(0, t);
  d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  ColorVertex p = {0.0f, 0.0f, 0.5f, 0xFFFFFFFFu};
  // This format has no texture coordinates. The point sprite has to generate them across the
  // square.
  d->SetVertexFormat(kColorFormat);
  d->DrawPrimitiveFromMemory(Primitive::PointList, 1, &p, sizeof p);
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2 - 5), 0xFF0000u);
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2 + 5), 0x0000FFu);
  d->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(GlDeviceTest, ResetKeepsManagedTexturesAndRestoresDefaults) {
  Texture* t = MakeTexture(d, 2, 2, [](uint32_t, uint32_t) { return 0xFF00FF00u; });
  d->SetRenderState(RenderState::Lighting, 0);
  PresentParameters p = d->GetPresentParameters();
  EXPECT_EQ(p.back_buffer_width, static_cast<uint32_t>(kW));
  // The texture is alive across the reset and is not filled again, so its texels have to survive
  // by themselves.
  EXPECT_EQ(d->Reset(p), DeviceResult::Ok);
  EXPECT_EQ(d->GetRenderState(RenderState::Lighting), 1u);
  // The reset brought back every state checked here to its default, so the states for drawing have
  // to be set anew.
  d->SetRenderState(RenderState::Lighting, 0);
  d->SetTexture(0, t);
  d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
  ScreenQuad(d, -0.5f, -0.5f, kW - 0.5f, kH - 0.5f, 0xFFFFFFFFu);
  EXPECT_EQ(gl.Pixel(3, 3), 0x00FF00u);
  d->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(GlDeviceTest, TexturesDrawAfterOthersAreFreedAndAfterAReset) {
  d->SetRenderState(RenderState::Lighting, 0);
  d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
  // Sets its states on each call because the reset further down would otherwise leave lighting on.
  // The texture stays bound afterwards.
  auto draw_with = [this](Texture* t) {
    d->SetRenderState(RenderState::Lighting, 0);
    d->SetTextureStageState(0, StageState::ColorOp, TextureOp::SelectArg1);
    d->SetTexture(0, t);
    ScreenQuad(d, -0.5f, -0.5f, kW - 0.5f, kH - 0.5f, 0xFFFFFFFFu);
    return gl.Pixel(3, 3);
  };
  Texture* red = MakeTexture(d, 2, 2, [](uint32_t, uint32_t) { return 0xFFFF0000u; });
  EXPECT_EQ(draw_with(red), 0xFF0000u);
  // The binding holds a reference, so without this the Release below would not free the texture.
  d->SetTexture(0, nullptr);
  red->Release();  // freed: its name may come back for the next texture
  // If a record of bound names outlived the freed texture, this one could be taken for already
  // bound and never reach OpenGL.
  Texture* green = MakeTexture(d, 2, 2, [](uint32_t, uint32_t) { return 0xFF00FF00u; });
  EXPECT_EQ(draw_with(green), 0x00FF00u);
  // The green texture is still bound here, so the reset also has to deal with a texture in use.
  ASSERT_EQ(d->Reset(d->GetPresentParameters()), DeviceResult::Ok);
  EXPECT_EQ(draw_with(green), 0x00FF00u);
  d->SetTexture(0, nullptr);
  green->Release();
}

// Which pixels of the first 12 x 12 are lit: one string per row.
std::vector<std::string> LitRows(zrtest::GlTestWindow& gl) {
  std::vector<std::string> rows;
  for (int y = 0; y < 12; ++y) {
    std::string row;
    // Black reads as 0, so any other colour counts as lit.
    for (int x = 0; x < 12; ++x) row += gl.Pixel(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST_F(GlDeviceTest, EdgesOnPixelCentresCoverTheTopAndLeftRowsButNotTheBottomAndRight) {
  // A quad from 2 to 8 covers rows and columns 2 to 7, drawn pre-transformed or through the
  // transforms; so does a quad from 0 to the size cover the top row and the left column.
  Unlit(d);
  d->SetRenderState(RenderState::CullMode, Cull::None);
  const std::vector<std::string> want = {
      "............", "............", "..######....", "..######....", "..######....", "..######....",
      "..######....", "..######....", "............", "............", "............", "............"};
  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  ScreenQuad(d, 2, 2, 8, 8, 0xFFFFFFFFu);
  EXPECT_EQ(LitRows(gl), want) << "pre-transformed";

  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  // The same corners in clip space: l = -0.875, r = -0.5, t about 0.833 and b about 0.333. The
  // last two are not exact in binary, so the rule for edges on centres has to hold despite
  // rounding.
  float l = 2.0f * 2.0f / kW - 1.0f, r = 2.0f * 8.0f / kW - 1.0f;
  float t = 1.0f - 2.0f * 2.0f / kH, b = 1.0f - 2.0f * 8.0f / kH;
  ColorVertex v[4] = {{l, t, 0.5f, 0xFFFFFFFFu}, {r, t, 0.5f, 0xFFFFFFFFu}, {l, b, 0.5f, 0xFFFFFFFFu},
                      {r, b, 0.5f, 0xFFFFFFFFu}};
  d->SetVertexFormat(kColorFormat);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, v, sizeof(ColorVertex));
  EXPECT_EQ(LitRows(gl), want) << "transformed";

  d->Clear(clear::kTarget, 0xFF000000u, 1.0f, 0);
  ScreenQuad(d, 0, 0, kW, kH, 0xFFFFFFFFu);
  EXPECT_EQ(gl.Pixel(0, 0), 0xFFFFFFu);
  // The edges at 32 and 24 lie beyond the last centres, 31 and 23, so nothing is lost at the far
  // corner.
  EXPECT_EQ(gl.Pixel(kW - 1, kH - 1), 0xFFFFFFu);
}

}  // namespace
