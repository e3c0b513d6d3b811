// Text tables read from their settings files, and text boxes drawn from their entries.
#include <gtest/gtest.h>

#include <string>

#include "math/Matrix.h"
#include "platform/files.h"
#include "platform/images.h"
#include "ui/TavrelText.h"
#include "ui/TavrelTextBox.h"
#include "UiFixture.h"

using platform::Primitive;
using platform::RenderState;

namespace {

// Checks text tables and text boxes from settings file to draw calls. The table tests write a
// small settings file, have TavrelText load it and read the resulting fonts and entries, including
// what missing, overlong or out-of-range values turn into. The box tests skip the file: their
// fixture prepares a background texture, a font and one entry by hand, and Draw is judged by the
// draws and render states the fake device recorded. An entry refers to its font by index into the
// font array passed to Draw.
class TextTableTest : public zrtest::UiTest {};

TEST_F(TextTableTest, ATableNamesItsFontsAndBoxes) {
  folder.Write("EN_Text.tvi",
               "[TEXTINFO]\nNumFonts=2\nNumTextBoxes=2\n"
               "[FONT0]\nName=Arial\nSize=16\n"
               "[FONT1]\nName=FixedSys\nSize=30\n"
               "[TEXTBOX0]\nName=Welcome\nFont=1\nX=10.5\nY=20\nW=300\nIX=8\nIY=6\n"
               "Text=Pull with the left button.  Push with the right.\n"
               "[TEXTBOX1]\nName=Bare\n");
  TavrelText table;
  // -1 means no entry is shown, since 0 is a valid index.
  EXPECT_EQ(table.ShownEntry, -1);
  table.Load(".\\EN_Text.tvi");
  ASSERT_EQ(table.FontCount, 2);
  ASSERT_EQ(table.TextBoxCount, 2);
  EXPECT_STREQ(table.Fonts[0].FaceName, "Arial");
  EXPECT_EQ(table.Fonts[0].PointSize, 16);
  EXPECT_STREQ(table.Fonts[1].FaceName, "FixedSys");
  // The sheet's width is already settled by loading, before a device or a sheet texture exists.
  EXPECT_EQ(table.Fonts[1].SheetWidth, 512u);
  const TavrelTextBoxEntry& e = table.TextBoxes[0];
  EXPECT_STREQ(e.Name, "Welcome");
  EXPECT_EQ(e.Font, 1);
  EXPECT_FLOAT_EQ(e.X, 10.5f);
  EXPECT_FLOAT_EQ(e.Y, 20.0f);
  EXPECT_FLOAT_EQ(e.W, 300.0f);
  EXPECT_FLOAT_EQ(e.IX, 8.0f);
  EXPECT_FLOAT_EQ(e.IY, 6.0f);
  // The two spaces after the full stop survive: the value is taken as written.
  EXPECT_STREQ(e.Text, "Pull with the left button.  Push with the right.");
  // The file names no colour, so this is the entry's default: white with an alpha of 0xB4, 180 of
  // 255.
  EXPECT_EQ(e.TextColor, 0xB4FFFFFFu);
  // Missing keys: the word NULL and zeros.
  const TavrelTextBoxEntry& bare = table.TextBoxes[1];
  EXPECT_STREQ(bare.Text, "NULL");
  EXPECT_EQ(bare.Font, 0);
  EXPECT_EQ(bare.W, 0.0f);

  // The device goes to every font.
  table.InitDev(device);
  // The second font is checked because a table that served just its first would otherwise pass.
  EXPECT_EQ(table.Fonts[1].Device, device);
  EXPECT_NE(table.Fonts[1].Sheet.Frames[0], nullptr);
  table.ReleaseDev();
  EXPECT_EQ(table.Fonts[1].Device, nullptr);
}

TEST_F(TextTableTest, MissingAndDamagedValuesGiveDefaultsAndBoundedFields) {
  const std::string long_name(40, 'n'), long_face(80, 'f'), long_text(1500, 't');
  folder.Write("Long.tvi", "[TEXTINFO]\nNumFonts=1\nNumTextBoxes=3\n[FONT0]\nName=" + long_face +
                               "\n[TEXTBOX0]\nName=" + long_name + "\nText=" + long_text +
                               "\nFont=99999999999\nX=1e99\n");
  TavrelText table;
  table.Load("Long.tvi");
  ASSERT_EQ(table.FontCount, 1);
  // Overlong values are cut to leave room for the terminating zero: 51 of 80 characters here, and
  // below 19 of 40 for the box name and 1023 of 1500 for its text.
  EXPECT_EQ(std::string(table.Fonts[0].FaceName), long_face.substr(0, 51));
  EXPECT_EQ(table.Fonts[0].PointSize, 0);
  ASSERT_EQ(table.TextBoxCount, 3);
  EXPECT_EQ(std::string(table.TextBoxes[0].Name), long_name.substr(0, 19));
  EXPECT_EQ(std::string(table.TextBoxes[0].Text), long_text.substr(0, 1023));
  // 99999999999 does not fit in 32 bits and is held at the largest int32_t instead of wrapping
  // round.
  EXPECT_EQ(table.TextBoxes[0].Font, 2147483647);
  // The count alone creates entries: there is no TEXTBOX2 section, yet the third box exists with
  // default values.
  EXPECT_STREQ(table.TextBoxes[2].Name, "NULL");

  // Negative counts become 0 and huge ones stop at the table's limits, so a damaged file cannot
  // ask for an enormous allocation.
  struct Case {
    const char* info;
    int32_t fonts, boxes;
  } cases[] = {
      {"", 0, 0},                                      // no section at all
      {"NumFonts=-3\nNumTextBoxes=-1\n", 0, 0},
      {"NumFonts=100000\nNumTextBoxes=999999999\n", TavrelText::kMaxFonts, TavrelText::kMaxTextBoxes},
  };
  for (const Case& c : cases) {
    folder.Write("Counts.tvi", std::string("[TEXTINFO]\n") + c.info);
    table.Load("Counts.tvi");  // replaces what was read before
    EXPECT_EQ(table.FontCount, c.fonts) << c.info;
    EXPECT_EQ(table.TextBoxCount, c.boxes) << c.info;
  }
  table.Load("NoSuchFile.tvi");
  EXPECT_EQ(table.FontCount, 0);
  EXPECT_EQ(table.Fonts != nullptr, true);  // an empty table, not a missing one
}

class TextBoxTest : public zrtest::UiTest {
 protected:
  // The image is written before InitDev, which loads it. The entry keeps its default font index,
  // so the tests that draw it pass a table holding this one font.
  TextBoxTest() {
    platform::Image grey;
    grey.width = grey.height = 4;
    grey.pixels.assign(16, 0xFF808080u);
    EXPECT_TRUE(platform::CreateFolder("Textures\\TextBox"));
    EXPECT_TRUE(platform::SaveBmpFile("Textures\\TextBox\\Back.bmp", grey));
    box.SetTexture("Textures\\TextBox\\Back.bmp");
    box.InitDev(device);
    MakeFont(font);
    entry.X = 50.0f;
    entry.Y = 100.0f;
    entry.W = 200.0f;
    entry.IX = 10.0f;
    entry.IY = 4.0f;
    std::snprintf(entry.Text, sizeof entry.Text, "%s", "Hello there");
  }
  TavrelTextBox box;
  TavrelFont font;
  TavrelTextBoxEntry entry;
};

// Border and corner mark carry no texture coordinates, so their vertices are 16 bytes each and
// need a layout of their own.
struct LineVertex {
  float x, y, z;
  uint32_t color;
};

TEST_F(TextBoxTest, BackgroundBorderCornerThenText) {
  EXPECT_EQ(box.Background.TintAlpha, 1);
  EXPECT_EQ(box.Background.TintColor, 0xFFFFFFFFu);
  ASSERT_NE(box.Background.Frames[0], nullptr);
  // Set to something Draw would not choose itself, so that the last checks can tell whether it was
  // put back.
  const Mat4 projection = MatrixPerspectiveFovLH(0.8f, 1.3f, 1.0f, 100.0f);
  device->SetTransform(platform::TransformType::Projection, projection);
  box.Draw(entry, &font, 1);
  ASSERT_EQ(device->draws.size(), 4u);
  // One line: the box is 12 + 2 x 4 pixels tall, its top 100 pixels below the screen's top.
  const float top = 500.0f, bottom = 480.0f;
  const auto& back = device->draws[0];
  EXPECT_EQ(back.type, Primitive::TriangleFan);
  EXPECT_EQ(back.textures[0], box.Background.Frames[0]);
  EXPECT_EQ(back.count, 2u);
  EXPECT_EQ(back.state.render[static_cast<int>(RenderState::ZEnable)], 0u);
  EXPECT_EQ(back.state.render[static_cast<int>(RenderState::Lighting)], 0u);  // vertex colours show
  EXPECT_EQ(back.state.render[static_cast<int>(RenderState::CullMode)],
            static_cast<uint32_t>(platform::Cull::CounterClockwise));
  // The projection has y running up from 0 to 600, which is why an entry's Y of 100 from the top
  // lands at 600 - 100 = 500.
  EXPECT_EQ(back.state.transform[static_cast<int>(platform::TransformType::Projection)],
            MatrixOrthoOffCenterLH(0, 800, 0, 600, -1, 1));
  std::vector<zrtest::TextVertex> q = Vertices(back);
  ASSERT_EQ(q.size(), 4u);
  // Clockwise from the top left, as x, y, u, v. The right edge is X + W = 50 + 200 = 250.
  const float corners[4][4] = {{50, top, 0, 0}, {250, top, 1, 0}, {250, bottom, 1, 1}, {50, bottom, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(q[i].x, corners[i][0]) << i;
    EXPECT_FLOAT_EQ(q[i].y, corners[i][1]) << i;
    EXPECT_FLOAT_EQ(q[i].u, corners[i][2]) << i;
    EXPECT_FLOAT_EQ(q[i].v, corners[i][3]) << i;
    EXPECT_EQ(q[i].color, entry.BackColor);
  }

  const auto& border = device->draws[1];
  EXPECT_EQ(border.type, Primitive::LineStrip);
  // Four segments of a strip need five points, the last repeating the first.
  EXPECT_EQ(border.count, 4u);
  // The background's texture has to be unbound first, or it would be mixed into the line colours.
  EXPECT_EQ(border.textures[0], nullptr);
  std::vector<LineVertex> l(border.vertices.size() / sizeof(LineVertex));
  std::memcpy(l.data(), border.vertices.data(), border.vertices.size());
  ASSERT_EQ(l.size(), 5u);
  EXPECT_FLOAT_EQ(l[4].x, l[0].x);  // closed at the top-left corner
  EXPECT_FLOAT_EQ(l[4].y, top);
  EXPECT_FLOAT_EQ(l[2].y, bottom);
  for (const auto& v : l) EXPECT_EQ(v.color, entry.BorderColor);

  const auto& corner = device->draws[2];
  EXPECT_EQ(corner.type, Primitive::PointList);
  EXPECT_EQ(corner.count, 1u);
  float size = 0.0f;
  // The render state stores the float's bits in an integer, so they are copied back; converting
  // the number would give a huge value instead of 10.
  std::memcpy(&size, &corner.state.render[static_cast<int>(RenderState::PointSize)], sizeof size);
  EXPECT_FLOAT_EQ(size, 10.0f);
  LineVertex first;
  std::memcpy(&first, corner.vertices.data(), sizeof first);
  EXPECT_EQ(first.color, entry.CornerColor);

  EXPECT_EQ(DrawnText(font, 3), "Hellothere");
  std::vector<zrtest::TextVertex> t = Vertices(device->draws[3]);
  EXPECT_EQ(t[0].color, entry.TextColor);
  EXPECT_FLOAT_EQ(t[0].x, 50.0f + 10.0f + 10.0f - 0.5f);  // margin and the one-space indent
  // The text stands on the lower margin: 480 + 4 - 0.5 = 483.5.
  EXPECT_FLOAT_EQ(t[0].y, bottom + 4.0f - 0.5f);
  // Afterwards depth testing is on and the transforms are back.
  EXPECT_EQ(device->GetRenderState(RenderState::ZEnable), 1u);
  EXPECT_EQ(device->GetTransform(platform::TransformType::Projection), projection);
  // The point size is state shared by later draws, so it returns to 1 after the large corner mark.
  EXPECT_FLOAT_EQ(device->GetRenderStateFloat(RenderState::PointSize), 1.0f);
}

TEST_F(TextBoxTest, AFontIndexOutsideTheTableDrawsNothing) {
  // With a table of one font, 0 is the single valid index; 1 is the first one past the end.
  for (int32_t index : {-1, 1, 2, 1000000}) {
    entry.Font = index;
    box.Draw(entry, &font, 1);
  }
  // No table at all is accepted too. In both cases not even the background is drawn.
  box.Draw(entry, nullptr, 0);
  EXPECT_TRUE(device->draws.empty());
  // A box taller than one line reaches as far down as its text.
  entry.Font = 0;
  entry.W = 90.0f;  // "Hello" and "there" each take a line
  box.Draw(entry, &font, 1);
  std::vector<zrtest::TextVertex> q = Vertices(device->draws[0]);
  // Corner 0 is at the top and corner 2 at the bottom. Two lines of 12 and two margins of 4 make
  // 32.
  EXPECT_FLOAT_EQ(q[0].y - q[2].y, 2 * 12.0f + 2 * 4.0f);
}

}  // namespace
