// Bitmap fonts on the fake device with the fixed-cell font system (every cell 10 x 12): the
// sheet's size, packing and texels, the quads of drawn text and its batches, and wrapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TavrelError.h"
#include "framework/TavrelLog.h"
#include "math/Matrix.h"
#include "UiFixture.h"

using platform::FixedFontSystem;
using platform::TransformType;

namespace {

class FontTest : public zrtest::UiTest {};

TEST_F(FontTest, SheetSidesFollowThePointSize) {
  struct Case {
    int32_t size;
    uint32_t side;
  } cases[] = {{0, 256}, {20, 256}, {21, 512}, {40, 512}, {41, 1024}, {400, 1024}};
  for (const Case& c : cases) {
    TavrelFont font;
    font.SetFont("Arial", c.size, 0);
    EXPECT_EQ(font.SheetWidth, c.side) << c.size;
    EXPECT_EQ(font.SheetHeight, c.side) << c.size;
    EXPECT_EQ(font.SheetScale, 1.0f);
  }
}

TEST_F(FontTest, TheFaceIsAskedForAtNinetySixDotsPerInch) {
  struct Case {
    int32_t size, style;
    int pixels;
    bool bold, italic;
  } cases[] = {
      {12, 0, 16, false, false},
      {16, 1, 21, true, false},  // 16 x 96 / 72 = 21.33
      {40, 2, 53, false, true},  // 53.33
      {0, 3, 16, true, true},    // no size: 12 points
      {-16, 0, 21, false, false},
  };
  for (const Case& c : cases) {
    TavrelFont font;
    font.SetFont("FixedSys", c.size, c.style);
    font.InitDev(device);
    const platform::FontSpec& spec = fonts.system.requests.back();
    EXPECT_EQ(spec.face, "FixedSys");
    EXPECT_EQ(spec.pixel_height, c.pixels) << c.size;
    EXPECT_EQ(spec.bold, c.bold) << c.size;
    EXPECT_EQ(spec.italic, c.italic) << c.size;
  }
}

TEST_F(FontTest, GlyphsArePackedInRowsOnePixelApart) {
  TavrelFont font;
  MakeFont(font);
  auto rect = [&](char c) {
    const float* g = font.Glyphs[c - 32];
    return std::vector<float>{g[0] * 256, g[1] * 256, g[2] * 256, g[3] * 256};
  };
  EXPECT_EQ(rect(' '), (std::vector<float>{0, 0, 10, 12}));
  EXPECT_EQ(rect('!'), (std::vector<float>{11, 0, 21, 12}));
  // 23 cells of 11 pixels fit a row of 256; the 24th starts the next row, 13 pixels lower.
  EXPECT_EQ(rect('6'), (std::vector<float>{242, 0, 252, 12}));
  EXPECT_EQ(rect('7'), (std::vector<float>{0, 13, 10, 25}));
  EXPECT_EQ(rect('~'), (std::vector<float>{22, 52, 32, 64}));  // the 95th: row 4, third cell
  const float* unused = font.Glyphs[95];                         // code 127
  EXPECT_EQ(unused[2], 0.0f);
  EXPECT_FLOAT_EQ(font.GetLineHeight(), 12.0f);
  EXPECT_FLOAT_EQ(font.GlyphWidth('A'), 10.0f);
}

TEST_F(FontTest, CoverageBecomesWhiteTexelsWithFourBitAlpha) {
  TavrelFont font;
  MakeFont(font);
  ASSERT_NE(font.Sheet.Frames, nullptr);
  auto* sheet = static_cast<platform::FakeTexture*>(font.Sheet.Frames[0]);
  platform::SurfaceDesc desc;
  ASSERT_TRUE(sheet->GetLevelDesc(0, &desc));
  EXPECT_EQ(desc.format, platform::Format::A4R4G4B4);
  EXPECT_EQ(sheet->GetLevelCount(), 1u);
  const auto* texels = reinterpret_cast<const uint16_t*>(sheet->Level(0)->data());
  auto at = [&](int x, int y) { return texels[y * 256 + x]; };
  // Row r of a fixed glyph has coverage 23 r: 0 stays transparent, 23 (0x17) has alpha 1,
  // 46 alpha 2, ... 253 (0xFD) alpha 15; the colour is always white.
  const int ax = 11, ay = 0;  // '!'
  EXPECT_EQ(at(ax, ay + 0), 0x0000);
  EXPECT_EQ(at(ax, ay + 1), 0x1FFF);
  EXPECT_EQ(at(ax + 9, ay + 2), 0x2FFF);
  EXPECT_EQ(at(ax, ay + 11), 0xFFFF);
  EXPECT_EQ(at(ax + 10, ay + 11), 0x0000);  // the gap between cells
  EXPECT_EQ(at(3, 6), 0x0000);              // the space draws nothing
  EXPECT_EQ(at(100, 200), 0x0000);          // below the last row
}

TEST_F(FontTest, AReducedSheetHoldsASmallerFaceDrawnAtTheFullSize) {
  system.caps.max_texture_width = 256;
  platform::PresentParameters p;
  p.window = reinterpret_cast<platform::WindowHandle>(&p);
  platform::GraphicsDevice* small = nullptr;
  ASSERT_EQ(system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &small), platform::DeviceResult::Ok);
  TavrelFont font;
  font.SetFont("Arial", 41, 0);
  font.InitDev(small);
  EXPECT_EQ(font.SheetWidth, 256u);
  EXPECT_EQ(font.SheetHeight, 256u);
  EXPECT_FLOAT_EQ(font.SheetScale, 0.25f);
  EXPECT_EQ(fonts.system.requests.back().pixel_height, 14);  // 41 x 24 / 72 = 13.67
  // A 10-pixel cell on a quarter-size sheet is 40 pixels on the screen, not 2.5.
  EXPECT_FLOAT_EQ(font.GlyphWidth('A'), 40.0f);
  EXPECT_FLOAT_EQ(font.GetLineHeight(), 48.0f);
  font.ReleaseDev();
  delete small;
}

TEST_F(FontTest, FailuresToMakeTheSheetAreErrors) {
  fonts.system.fail = true;
  TavrelFont font;
  font.SetFont("Arial", 12, 0);
  try {
    font.InitDev(device);
    FAIL() << "no error";
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, 5);
    EXPECT_STREQ(e.GetMessage(), "CreateFont failed");
  }
  // A font that was never set up has nothing to build.
  TavrelFont unset;
  unset.InitDev(device);
  unset.DrawText("abc", 0, 0, 0, 0xFFFFFFFFu, 0);
  EXPECT_TRUE(device->draws.empty());
}

TEST_F(FontTest, EachFaceIsNamedInTheGlobalLogOnce) {
  GetGlobalLog()->Open("GlobalLog.txt");
  TavrelFont a, b, c;
  MakeFont(a, "LogFaceOne");
  MakeFont(b, "logfaceone");
  MakeFont(c, "LogFaceTwo");
  GetGlobalLog()->Close();
  std::string log = folder.Read("GlobalLog.txt");
  const std::string one = "Font \"LogFaceOne\": Fixed 10 x 12 test face\n";
  ASSERT_NE(log.find(one), std::string::npos) << log;
  EXPECT_EQ(log.find(one, log.find(one) + 1), std::string::npos);
  EXPECT_EQ(log.find("logfaceone"), std::string::npos);
  EXPECT_NE(log.find("Font \"LogFaceTwo\": "), std::string::npos);
}

TEST_F(FontTest, TextIsTwoTrianglesPerGlyphWithTheGlyphsTopAtTheUpperEdge) {
  TavrelFont font;
  MakeFont(font);
  font.DrawText("Hi", 100.0f, 50.0f, 0.25f, 0x80FF0000u, 0);
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.type, platform::Primitive::TriangleList);
  EXPECT_EQ(draw.count, 4u);
  EXPECT_EQ(draw.textures[0], font.Sheet.Frames[0]);
  EXPECT_EQ(draw.state.render[static_cast<int>(platform::RenderState::CullMode)],
            static_cast<uint32_t>(platform::Cull::Clockwise));
  EXPECT_EQ(DrawnText(font), "Hi");
  std::vector<zrtest::TextVertex> v = Vertices(draw);
  const float* h = font.Glyphs['H' - 32];
  // Bottom-left, bottom-right, top-left; then bottom-right, top-right, top-left.
  EXPECT_FLOAT_EQ(v[0].x, 99.5f);
  EXPECT_FLOAT_EQ(v[0].y, 49.5f);
  EXPECT_FLOAT_EQ(v[1].x, 109.5f);
  EXPECT_FLOAT_EQ(v[2].y, 61.5f);
  EXPECT_FLOAT_EQ(v[2].v, h[1]);  // top of the glyph at the top of the quad
  EXPECT_FLOAT_EQ(v[0].v, h[3]);
  EXPECT_FLOAT_EQ(v[6].x, 109.5f);  // 'i' follows one cell on
  for (const auto& vertex : v) {
    EXPECT_EQ(vertex.color, 0x80FF0000u);
    EXPECT_FLOAT_EQ(vertex.z, 0.25f);
  }
}

TEST_F(FontTest, SpacesAdvanceControlCharactersAndHighCodesDoNot) {
  TavrelFont font;
  MakeFont(font);
  font.DrawText("a b\tc\x80\xff" "d\ne", 0.0f, 100.0f, 0.0f, 0xFFFFFFFFu, 0);
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(DrawnText(font), "abcde");
  std::vector<zrtest::TextVertex> v = Vertices(device->draws[0]);
  ASSERT_EQ(v.size(), 30u);
  const float x[] = {0, 20, 30, 40, 0};    // left edges of a, b, c, d, e
  const float y[] = {100, 100, 100, 100, 88};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(v[i * 6].x, x[i] - 0.5f) << i;
    EXPECT_FLOAT_EQ(v[i * 6].y, y[i] - 0.5f) << i;
  }
}

TEST_F(FontTest, CentringFlagsMoveTheStart) {
  TavrelFont font;
  MakeFont(font);
  struct Case {
    const char* text;
    int32_t flags;
    float x, y;  // where the first glyph's quad starts (before the half-pixel shift)
  } cases[] = {
      {"ab", 0, 100, 100},
      {"ab", TavrelFont::kCenterVertical, 100, 94},
      {"ab", TavrelFont::kCenterHorizontal, 90, 100},
      {"ab\nabcd", TavrelFont::kCenterHorizontal, 80, 88},  // widest line 40; one break lowers it
      {"ab\nabcd", TavrelFont::kCenterHorizontal | TavrelFont::kCenterVertical, 80, 82},
  };
  for (const Case& c : cases) {
    device->draws.clear();
    font.DrawText(c.text, 100.0f, 100.0f, 0.0f, 0xFFFFFFFFu, c.flags);
    ASSERT_EQ(device->draws.size(), 1u);
    std::vector<zrtest::TextVertex> v = Vertices(device->draws[0]);
    EXPECT_FLOAT_EQ(v[0].x, c.x - 0.5f) << c.text << " " << c.flags;
    EXPECT_FLOAT_EQ(v[0].y, c.y - 0.5f) << c.text << " " << c.flags;
  }
}

TEST_F(FontTest, LongTextIsDrawnInBatchesOf199GlyphsWithNoneLost) {
  TavrelFont font;
  MakeFont(font);
  std::string text;
  for (int i = 0; i < 400; ++i) text += static_cast<char>('A' + i % 26);
  font.DrawText(text.c_str(), 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, 0);
  ASSERT_EQ(device->draws.size(), 3u);
  EXPECT_EQ(device->draws[0].count, 398u);
  EXPECT_EQ(device->draws[1].count, 398u);
  EXPECT_EQ(device->draws[2].count, 4u);
  EXPECT_EQ(DrawnText(font), text);
  std::vector<zrtest::TextVertex> last = Vertices(device->draws[2]);
  EXPECT_FLOAT_EQ(last[0].x, 3980.0f - 0.5f);  // the 399th glyph where the pen reached
}

TEST_F(FontTest, ScreenTextHasItsBottomEdgeYPixelsBelowTheTopAndKeepsTheTransforms) {
  TavrelFont font;
  MakeFont(font);
  const Mat4 world = MatrixTranslation(1, 2, 3), view = MatrixScaling(2, 2, 2);
  const Mat4 projection = MatrixPerspectiveFovLH(0.8f, 1.3f, 1.0f, 100.0f);
  device->SetTransform(TransformType::World, world);
  device->SetTransform(TransformType::View, view);
  device->SetTransform(TransformType::Projection, projection);
  font.DrawScreenText("A", 20.0f, 30.0f, 0xFFFFFFFFu, 0);
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& state = device->draws[0].state;
  EXPECT_EQ(state.transform[static_cast<int>(TransformType::World)], MatrixIdentity());
  EXPECT_EQ(state.transform[static_cast<int>(TransformType::View)], MatrixIdentity());
  const Mat4 ortho = state.transform[static_cast<int>(TransformType::Projection)];
  EXPECT_EQ(ortho, MatrixOrthoOffCenterLH(0, 800, 0, 600, -1, 1));
  EXPECT_EQ(state.render[static_cast<int>(platform::RenderState::ZEnable)], 1u);
  // The quad's lower edge lies 30 pixels below the top of the 600-pixel viewport.
  std::vector<zrtest::TextVertex> v = Vertices(device->draws[0]);
  Vec3 bottom_left = TransformCoord({v[0].x + 0.5f, v[0].y + 0.5f, 0}, ortho);
  EXPECT_NEAR((1.0f - bottom_left.y) / 2.0f * 600.0f, 30.0f, 1e-3f);
  EXPECT_NEAR((bottom_left.x + 1.0f) / 2.0f * 800.0f, 20.0f, 1e-3f);
  EXPECT_EQ(device->GetTransform(TransformType::World), world);
  EXPECT_EQ(device->GetTransform(TransformType::View), view);
  EXPECT_EQ(device->GetTransform(TransformType::Projection), projection);
}

// Wrapping with 10-pixel glyphs and spaces, a box 100 wide with margins 5 (lines run from 5
// to 95, each indented by one space) and an inner y margin of 7.
TEST_F(FontTest, WrappedTextAndItsHeight) {
  TavrelFont font;
  MakeFont(font);
  struct Word {
    float x;
    int line;
  };
  struct Case {
    const char* text;
    std::vector<Word> words;  // the first glyph of each word drawn
  } cases[] = {
      {"", {}},
      {"abc", {{15, 0}}},
      {"abc abc", {{15, 0}, {55, 0}}},
      {"abc abc abc", {{15, 0}, {55, 0}, {15, 1}}},  // 95 + 30 passes the edge
      {"abcdefgh", {{15, 0}}},                       // ends exactly at the edge
      {"abcd efgh", {{15, 0}, {15, 1}}},             // the height counts the indent, as drawn
      {"abcdefghi xy", {{15, 1}, {15, 2}}},          // too wide: a line of its own, past the edge
      {"abc  abc", {{15, 0}, {65, 0}}},              // two spaces are two space widths
      {"ab\ncd ef", {{15, 1}, {45, 1}, {75, 1}}},    // a word ending at a break starts a line
      {"a\tb c", {{15, 0}, {45, 0}}},                // a tab inside a word counts nothing
  };
  for (const Case& c : cases) {
    int lines = 1;
    for (const Word& w : c.words) lines = std::max(lines, w.line + 1);
    EXPECT_FLOAT_EQ(font.GetWrappedTextHeight(5, 7, 100, c.text), 14.0f + 12.0f * lines) << c.text;

    device->draws.clear();
    font.DrawWrappedText(c.text, 0.0f, 40.0f, 5.0f, 7.0f, 100.0f, 0xFFFFFFFFu, 800.0f, 600.0f);
    std::vector<zrtest::TextVertex> v;
    for (const auto& d : device->draws) {
      std::vector<zrtest::TextVertex> part = Vertices(d);
      v.insert(v.end(), part.begin(), part.end());
    }
    // The first line's bottom edge lies one line and the margin below the box's top.
    size_t glyph = 0;
    std::string text = c.text;
    size_t word_start = 0;
    for (const Word& w : c.words) {
      while (word_start < text.size() && (text[word_start] == ' ' || text[word_start] == '\n')) ++word_start;
      ASSERT_LT(glyph * 6, v.size()) << c.text;
      EXPECT_FLOAT_EQ(v[glyph * 6].x, w.x - 0.5f) << c.text;
      EXPECT_FLOAT_EQ(v[glyph * 6].y, 600.0f - 40.0f - 12.0f - 7.0f - 12.0f * w.line - 0.5f) << c.text;
      size_t end = text.find_first_of(" \n", word_start);
      if (end == std::string::npos) end = text.size();
      for (size_t i = word_start; i < end; ++i) glyph += text[i] >= 32;
      word_start = end;
    }
    EXPECT_EQ(glyph * 6, v.size()) << c.text;
  }
}

TEST_F(FontTest, WrappedTextDrawsWithoutDepthInScreenPixelsAndKeepsTheTransforms) {
  TavrelFont font;
  MakeFont(font);
  const Mat4 projection = MatrixPerspectiveFovLH(0.8f, 1.3f, 1.0f, 100.0f);
  device->SetTransform(TransformType::Projection, projection);
  font.DrawWrappedText("abc", 0, 0, 0, 0, 100, 0x40FFFFFFu, 640, 480);
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& state = device->draws[0].state;
  EXPECT_EQ(state.render[static_cast<int>(platform::RenderState::ZEnable)], 0u);
  EXPECT_EQ(state.transform[static_cast<int>(TransformType::Projection)],
            MatrixOrthoOffCenterLH(0, 640, 0, 480, -1, 1));
  // Alpha comes from the sheet alone.
  EXPECT_EQ(state.stage[0][static_cast<int>(platform::StageState::AlphaOp)],
            static_cast<uint32_t>(platform::TextureOp::SelectArg1));
  EXPECT_EQ(state.stage[0][static_cast<int>(platform::StageState::AlphaArg1)], platform::texarg::kTexture);
  EXPECT_EQ(device->GetTransform(TransformType::Projection), projection);
}

TEST_F(FontTest, ReleaseAndInitDevBuildTheSheetAgain) {
  TavrelFont font;
  MakeFont(font);
  font.ReleaseDev();
  EXPECT_EQ(font.Device, nullptr);
  EXPECT_EQ(font.Quads.Buffer, nullptr);
  EXPECT_EQ(font.Sheet.Frames[0], nullptr);
  font.DrawText("abc", 0, 0, 0, 0xFFFFFFFFu, 0);  // without a device: nothing
  EXPECT_TRUE(device->draws.empty());
  font.InitDev(device);
  ASSERT_NE(font.Sheet.Frames[0], nullptr);
  font.DrawText("abc", 0, 0, 0, 0xFFFFFFFFu, 0);
  EXPECT_EQ(DrawnText(font), "abc");
}

}  // namespace
