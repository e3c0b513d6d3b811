// Fonts: the machine's font faces, found by the names the game uses ("Arial", "FixedSys") and
// rasterised one character at a time into a coverage image, from which the engine builds its
// glyph sheets.
//
// Units are whole pixels. A character's cell is its pen advance wide and the face's line
// height (ascent + descent) tall; text is drawn white on black, as 8-bit coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The screen resolution that text sizes in points are computed for.
constexpr int kScreenDotsPerInch = 96;

// The largest em height a face is made with; larger requests are made at this height.
constexpr int kMaxFontPixelHeight = 512;

// What the engine asks for.
struct FontSpec {
  std::string face;      // the game's name for the face ("Arial", "FixedSys", ...)
  int pixel_height = 0;  // the em height in pixels, 1 .. kMaxFontPixelHeight
  bool bold = false;
  bool italic = false;
};

// White-on-black coverage, 0 (background) to 255 (full ink), rows top first.
struct CoverageImage {
  CoverageImage() = default;
  CoverageImage(uint32_t w, uint32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t At(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// One face at one size. Owned by whoever made it.
class FontFace {
 public:
  virtual ~FontFace() = default;
  // What was found for the request, for the log ("Liberation Sans Regular,
  // LiberationSans-Regular.ttf").
  virtual std::string Description() const = 0;
  // The cell of one character (0 .. 255): its pen advance and the face's line height.
  virtual void Measure(unsigned char c, int* width, int* height) = 0;
  // Draws one character opaquely: its cell with the top-left corner at (x, y) is cleared to 0
  // and its ink drawn on the face's baseline. Nothing is drawn outside the cell or the image.
  virtual void Draw(unsigned char c, int x, int y, CoverageImage* image) = 0;
};

class FontSystem {
 public:
  virtual ~FontSystem() = default;
  // A face for the request; null with the reason in `error` (when given) when none can be
  // made. The same game name always finds the same installed face.
  virtual std::unique_ptr<FontFace> CreateFace(const FontSpec& spec, std::string* error) = 0;
};

// The font system the program uses: FreeType with fontconfig unless a test installed another.
// Not owned.
FontSystem& GetFontSystem();
// Installs the system that GetFontSystem answers (null: back to FreeType).
void SetFontSystem(FontSystem* system);

}  // namespace platform
