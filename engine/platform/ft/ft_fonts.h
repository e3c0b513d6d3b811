// The FreeType and fontconfig font system.
#pragma once

#include "platform/fonts.h"

namespace platform {

// The one FreeType system of the process (started on first use).
FontSystem& GetFreeTypeFontSystem();

}  // namespace platform
