// The fixed-cell font system.
#include "platform/fake/fake_fonts.h"

#include <algorithm>

namespace platform {
namespace {

// Gives every character the same cell and draws it as a ramp that grows by a fixed step per row,
// so a test can work out each pixel beforehand. The font system makes a new face per request and
// notes what was asked.
class FixedFace final : public FontFace {
 public:
  std::string Description() const override { return "Fixed 10 x 12 test face"; }
  void Measure(unsigned char, int* width, int* height) override {
    *width = FixedFontSystem::kCellWidth;
    *height = FixedFontSystem::kCellHeight;
  }
  void Draw(unsigned char c, int x, int y, CoverageImage* image) override {
    for (int row = 0; row < FixedFontSystem::kCellHeight; ++row) {
      int py = y + row;
      // Pixels outside the image are skipped, so a cell may hang over any edge.
      if (py < 0 || py >= static_cast<int>(image->height)) continue;
      // A space writes zeros over its cell, wiping what was there. For others row 2 gets 46.
      uint8_t value = c == ' ' ? 0 : static_cast<uint8_t>(row * FixedFontSystem::kRowStep);
      for (int col = 0; col < FixedFontSystem::kCellWidth; ++col) {
        int px = x + col;
        if (px < 0 || px >= static_cast<int>(image->width)) continue;
        image->pixels[static_cast<size_t>(py) * image->width + px] = value;
      }
    }
  }
};

}  // namespace

std::unique_ptr<FontFace> FixedFontSystem::CreateFace(const FontSpec& spec, std::string* error) {
  // Noted before the refusal, so failed requests are listed too.
  requests.push_back(spec);
  if (fail) {
    if (error) *error = "the test refuses fonts";
    return nullptr;
  }
  return std::make_unique<FixedFace>();
}

}  // namespace platform
