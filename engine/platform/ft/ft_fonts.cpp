// Font faces found through fontconfig and rasterised with FreeType.
//
// The game names Windows faces. "Arial" is taken as the machine's proportional sans face and
// "FixedSys" as its monospace face, by the families a Debian machine has (fonts-liberation,
// fonts-dejavu-core), then by fontconfig's generic names; any other name is looked up as it
// stands, falling back to the sans face. Each name is resolved once per process.
#include "platform/ft/ft_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

// Turns a font name and style into a FreeType face that measures and draws single characters into
// a coverage image. CreateFace starts both libraries on first need, lets Choose ask fontconfig for
// a file, then opens and sizes that file and hands it to a FreeTypeFace, which frees it. Choose
// keeps its answers by name and style, and an answer with an empty path stands for a failed
// search. Measure and Draw share the face's one glyph slot, so a load replaces the glyph before
// it. Faces must be destroyed before the font system, whose library they belong to.
struct FaceChoice {
  std::string path;
  int index = 0;
  std::string description;
};

std::string Lower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for the negative values a signed
  // char has above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The families to try for a game name, best first.
std::vector<std::string> Families(const std::string& face) {
  std::string name = Lower(face);
  if (name == "arial") return {"Liberation Sans", "DejaVu Sans", "sans-serif"};
  if (name == "fixedsys") return {"DejaVu Sans Mono", "Liberation Mono", "monospace"};
  // The name keeps its own spelling here, as fontconfig compares family names without regard to
  // case.
  return {face, "sans-serif"};
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// 26.6 fixed point to whole pixels, rounded up.
int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

class FreeTypeFace final : public FontFace {
 public:
  FreeTypeFace(FT_Face face, std::string description, bool embolden, bool slant)
      : face_(face), description_(std::move(description)), embolden_(embolden), slant_(slant) {
    // FreeType gives the descender as a negative number, hence the minus sign below. An ascender
    // of 928 (14.5 pixels) becomes 15 and a descender of -200 becomes 4, so the line height is 19.
    ascent_ = CeilPixels(face_->size->metrics.ascender);
    int descent = CeilPixels(-face_->size->metrics.descender);
    height_ = std::max(1, ascent_ + std::max(0, descent));
  }
  ~FreeTypeFace() override { FT_Done_Face(face_); }

  std::string Description() const override { return description_; }

  // The advance is rounded to the nearest pixel (a value of 490 gives 522 >> 6 = 8), and a
  // character that cannot be loaded gets width 0. The height is the line height, whatever the
  // character.
  void Measure(unsigned char c, int* width, int* height) override {
    *width = Load(c, false) ? std::max(0, static_cast<int>((face_->glyph->advance.x + 32) >> 6)) : 0;
    *height = height_;
  }

  // Blanks the character's cell, then copies the glyph's coverage into it. Parts of a glyph that
  // reach outside its cell are cut off, so neighbouring cells stay as they were.
  void Draw(unsigned char c, int x, int y, CoverageImage* image) override {
    int width = 0, height = 0;
    Measure(c, &width, &height);
    // The cell, clipped to the image.
    const int iw = static_cast<int>(image->width), ih = static_cast<int>(image->height);
    const int left = std::max(x, 0), right = std::min(x + width, iw);
    const int top = std::max(y, 0), bottom = std::min(y + height, ih);
    // Leaving here also keeps the fill count below from going negative.
    if (left >= right || top >= bottom) return;
    for (int py = top; py < bottom; ++py) {
      std::fill_n(&image->pixels[static_cast<size_t>(py) * image->width + left], right - left, 0);
    }
    // The cell is already blank, so a character that fails to load leaves an empty cell behind.
    if (!Load(c, true)) return;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    // A blank such as the space has no pixels to copy.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer) return;
    const int ox = x + face_->glyph->bitmap_left;
    // The baseline lies ascent_ rows below y, and bitmap_top counts upward from it: with y 10,
    // ascent 15 and bitmap_top 11 the first row is 14.
    const int oy = y + ascent_ - face_->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      int py = oy + static_cast<int>(row);
      if (py < top || py >= bottom) continue;
      const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        int px = ox + static_cast<int>(col);
        if (px < left || px >= right) continue;
        uint8_t& out = image->pixels[static_cast<size_t>(py) * image->width + px];
        out = std::max(out, src[col]);
      }
    }
  }

 private:
  // Loads (and with `render` rasterises) a character; codes 128 .. 255 are Latin-1.
  bool Load(unsigned char c, bool render) {
    if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) != 0) return false;
    // Both effects change the glyph's shape, so they come before rendering.
    if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
    if (slant_) FT_GlyphSlot_Oblique(face_->glyph);
    if (render && face_->glyph->format != FT_GLYPH_FORMAT_BITMAP) {
      return FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0;
    }
    return true;
  }

  FT_Face face_;
  std::string description_;
  bool embolden_, slant_;
  int ascent_ = 0, height_ = 1;
};

class FreeTypeFontSystem final : public FontSystem {
 public:
  ~FreeTypeFontSystem() override {
    if (library_) FT_Done_FreeType(library_);
    if (config_) FcConfigDestroy(config_);
  }

  std::unique_ptr<FontFace> CreateFace(const FontSpec& spec, std::string* error) override {
    // Returning a bare nullptr lets the result convert to the empty unique_ptr that CreateFace
    // returns.
    auto fail = [error](const std::string& why) {
      if (error) *error = why;
      return nullptr;
    };
    if (!Start()) return fail("FreeType or fontconfig did not start");
    const FaceChoice* choice = Choose(spec);
    if (!choice) return fail("no installed font for \"" + spec.face + "\"");
    FT_Face face = nullptr;
    if (FT_New_Face(library_, choice->path.c_str(), choice->index, &face) != 0) {
      return fail("cannot open " + choice->path);
    }
    // Sizes of zero or less become 1 pixel.
    int pixels = std::clamp(spec.pixel_height, 1, kMaxFontPixelHeight);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
      FT_Done_Face(face);
      return fail("cannot size " + choice->path);
    }
    // A face that lacks the asked-for weight or slant gets it made up.
    bool embolden = spec.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    bool slant = spec.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
    // The new object owns the FT_Face from here on.
    return std::make_unique<FreeTypeFace>(face, choice->description, embolden, slant);
  }

 private:
  bool Start() {
    if (started_) return library_ && config_;
    // Set before the attempt, so a failed start is remembered and not tried again.
    started_ = true;
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    config_ = FcInitLoadConfigAndFonts();
    return library_ && config_;
  }

  // The installed face for a name and style, found once and kept.
  const FaceChoice* Choose(const FontSpec& spec) {
    // Bold italic "Arial" gives "arial/bi", plain "Arial" gives "arial/".
    std::string key = Lower(spec.face) + (spec.bold ? "/b" : "/") + (spec.italic ? "i" : "");
    auto found = choices_.find(key);
    if (found != choices_.end()) return found->second.path.empty() ? nullptr : &found->second;
    // The entry goes in while still empty, so the failure returns below leave a remembered miss.
    // Pointers into the map stay good when more entries are added.
    FaceChoice& choice = choices_[key];
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    for (const std::string& family : Families(spec.face)) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, spec.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configuration's rules and the defaults have to be filled in before FcFontMatch is
    // called.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    // These strings belong to the match and are copied before it is destroyed.
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcChar8* style = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      choice.path = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      choice.index = index;
      std::string name = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family
                             ? reinterpret_cast<const char*>(family)
                             : "";
      if (FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch && style) {
        name += std::string(" ") + reinterpret_cast<const char*>(style);
      }
      choice.description = name + ", " + BaseName(choice.path);
    }
    FcPatternDestroy(match);
    return choice.path.empty() ? nullptr : &choice;
  }

  // Tells "not tried yet" apart from "tried and failed", which null handles alone could not.
  bool started_ = false;
  FT_Library library_ = nullptr;
  FcConfig* config_ = nullptr;
  std::map<std::string, FaceChoice> choices_;
};

}  // namespace

FontSystem& GetFreeTypeFontSystem() {
  static FreeTypeFontSystem system;
  return system;
}

}  // namespace platform
