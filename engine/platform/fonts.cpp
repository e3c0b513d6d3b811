// The font system in use.
#include "platform/fonts.h"

#include "platform/ft/ft_fonts.h"

namespace platform {
namespace {
FontSystem* g_font_system = nullptr;
}

FontSystem& GetFontSystem() { return g_font_system ? *g_font_system : GetFreeTypeFontSystem(); }

void SetFontSystem(FontSystem* system) { g_font_system = system; }

}  // namespace platform
