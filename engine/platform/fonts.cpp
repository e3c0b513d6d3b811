// The font system in use.
#include "platform/fonts.h"

namespace platform {
namespace {

// Until the rasteriser joins: no face can be made.
class NoFontSystem final : public FontSystem {
 public:
  std::unique_ptr<FontFace> CreateFace(const FontSpec&, std::string* error) override {
    if (error) *error = "no font rasteriser";
    return nullptr;
  }
};

FontSystem* g_font_system = nullptr;

}  // namespace

FontSystem& GetFontSystem() {
  static NoFontSystem none;
  return g_font_system ? *g_font_system : none;
}

void SetFontSystem(FontSystem* system) { g_font_system = system; }

}  // namespace platform
