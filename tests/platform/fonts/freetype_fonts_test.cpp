// The machine's font faces through fontconfig and FreeType: which faces the game's names
// find, the cells they measure and the coverage they draw.
#include <gtest/gtest.h>

#include <string>

#include "platform/fonts.h"

namespace {

std::unique_ptr<platform::FontFace> Face(const char* name, int pixels) {
  platform::FontSpec spec;
  spec.face = name;
  spec.pixel_height = pixels;
  std::string error;
  auto face = platform::GetFontSystem().CreateFace(spec, &error);
  EXPECT_NE(face, nullptr) << name << ": " << error;
  return face;
}

int Width(platform::FontFace& face, char c) {
  int w = 0, h = 0;
  face.Measure(static_cast<unsigned char>(c), &w, &h);
  return w;
}

TEST(FreeTypeFonts, TheGameNamesFindTheSansAndTheMonospaceFace) {
  auto arial = Face("Arial", 21);
  auto fixed = Face("FixedSys", 21);
  ASSERT_TRUE(arial && fixed);
  EXPECT_EQ(arial->Description().rfind("Liberation Sans", 0), 0u) << arial->Description();
  EXPECT_EQ(fixed->Description().rfind("DejaVu Sans Mono", 0), 0u) << fixed->Description();
  // Proportional against fixed pitch.
  EXPECT_LT(Width(*arial, 'i'), Width(*arial, 'W'));
  EXPECT_EQ(Width(*fixed, 'i'), Width(*fixed, 'W'));
  EXPECT_GT(Width(*fixed, 'i'), 0);
  // Names are taken in any letter case; a name no machine has finds the sans face.
  EXPECT_EQ(Face("ARIAL", 21)->Description(), arial->Description());
  auto unknown = Face("No Such Face At All", 21);
  ASSERT_TRUE(unknown);
  EXPECT_FALSE(unknown->Description().empty());
}

TEST(FreeTypeFonts, CellsAreTheLineHeightTallAndHeightsAreBounded) {
  auto face = Face("Arial", 21);
  ASSERT_TRUE(face);
  int w = 0, h = 0, w2 = 0, h2 = 0;
  face->Measure('A', &w, &h);
  face->Measure(' ', &w2, &h2);
  EXPECT_EQ(h, h2);  // every character has the face's line height
  EXPECT_GT(h, 21);  // ascent and descent are more than the em
  EXPECT_LT(h, 32);
  EXPECT_GT(w2, 0);  // a space advances
  auto huge = Face("Arial", 1 << 20);
  ASSERT_TRUE(huge);
  huge->Measure('A', &w, &h);
  EXPECT_LE(h, platform::kMaxFontPixelHeight * 2);
}

TEST(FreeTypeFonts, DrawingFillsTheCellOpaquelyAndNothingElse) {
  auto face = Face("Arial", 21);
  ASSERT_TRUE(face);
  int w = 0, h = 0;
  face->Measure('M', &w, &h);
  platform::CoverageImage image(64, 48);
  std::fill(image.pixels.begin(), image.pixels.end(), 7);  // what lay there before
  const int x0 = 5, y0 = 4;
  face->Draw('M', x0, y0, &image);
  int ink = 0, cleared = 0;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      bool inside = static_cast<int>(x) >= x0 && static_cast<int>(x) < x0 + w && static_cast<int>(y) >= y0 &&
                    static_cast<int>(y) < y0 + h;
      uint8_t v = image.At(x, y);
      if (!inside) {
        ASSERT_EQ(v, 7) << x << "," << y;
      } else if (v == 0) {
        ++cleared;
      } else if (v > 128) {
        ++ink;
      }
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_GT(cleared, 20);
  // Ink sits on the baseline: the top rows above the capitals stay clear.
  for (int x = x0; x < x0 + w; ++x) EXPECT_EQ(image.At(x, y0), 0);
}

TEST(FreeTypeFonts, CellsAtTheImageEdgeAreClipped) {
  auto face = Face("FixedSys", 40);
  ASSERT_TRUE(face);
  platform::CoverageImage image(16, 16);
  // Partly and wholly outside the image on every side: nothing is written out of bounds.
  for (int at : {-30, -5, 10, 15, 40}) {
    face->Draw('W', at, 2, &image);
    face->Draw('W', 2, at, &image);
  }
  face->Draw('W', 10, 10, &image);
  int ink = 0;
  for (uint8_t v : image.pixels) ink += v > 0;
  EXPECT_GT(ink, 0);
}

}  // namespace
