// Text tables: fonts and text-box entries read from a settings file.
#include "ui/TavrelText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "platform/files.h"

namespace {

// As atoi reads it, with values beyond int32 held at its ends.
int32_t ToInt(const char* text) {
  // Reading stops at the first character that is not part of a number, and text without digits
  // gives 0.
  long long v = std::strtoll(text, nullptr, 10);
  return static_cast<int32_t>(
      std::clamp<long long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

TavrelText::TavrelText() = default;

TavrelText::~TavrelText() { Free(); }

// Pointers and counts are reset together, so a repeated call finds nothing to delete and the loops
// over fonts run zero times.
void TavrelText::Free() {
  delete[] Fonts;
  Fonts = nullptr;
  FontCount = 0;
  delete[] TextBoxes;
  TextBoxes = nullptr;
  TextBoxCount = 0;
}

void TavrelText::Load(const char* file) {
  RestoreWorkingDirectory();
  Free();
  char value[200];
  // Each call overwrites the one shared buffer, so a result must be converted before the next
  // read.
  auto read = [&](const char* section, const char* key, const char* fallback) {
    platform::GetProfileString(section, key, fallback, value, sizeof value, file);
    return value;
  };
  // A negative count becomes 0. An array of 0 elements still has a non-null address, so an empty
  // table passes the allocation check below.
  const int32_t fonts = std::clamp(ToInt(read("TEXTINFO", "NumFonts", "0")), 0, kMaxFonts);
  const int32_t boxes = std::clamp(ToInt(read("TEXTINFO", "NumTextBoxes", "0")), 0, kMaxTextBoxes);
  Fonts = new (std::nothrow) TavrelFont[fonts];
  TextBoxes = new (std::nothrow) TavrelTextBoxEntry[boxes];
  if (!Fonts || !TextBoxes) {
    // If only one array was allocated, it is released before the throw, and the table is left
    // empty.
    Free();
    throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate text table");
  }
  // The counts are set only once both arrays exist.
  FontCount = fonts;
  TextBoxCount = boxes;

  char section[32];
  for (int32_t i = 0; i < fonts; ++i) {
    std::snprintf(section, sizeof section, "FONT%d", static_cast<int>(i));
    char face[52];
    platform::GetProfileString(section, "Name", "NULL", face, sizeof face, file);
    // This only records the face and size; the sheets are made in InitDev. A missing size reads as
    // 0, which the font turns into 12 points.
    Fonts[i].SetFont(face, ToInt(read(section, "Size", "0")), 0);
  }
  for (int32_t i = 0; i < boxes; ++i) {
    std::snprintf(section, sizeof section, "TEXTBOX%d", static_cast<int>(i));
    TavrelTextBoxEntry& e = TextBoxes[i];
    platform::GetProfileString(section, "Name", "NULL", e.Name, sizeof e.Name, file);
    e.Font = ToInt(read(section, "Font", "0"));
    e.X = std::strtof(read(section, "X", "0"), nullptr);
    e.Y = std::strtof(read(section, "Y", "0"), nullptr);
    e.W = std::strtof(read(section, "W", "0"), nullptr);
    e.IX = std::strtof(read(section, "IX", "0"), nullptr);
    e.IY = std::strtof(read(section, "IY", "0"), nullptr);
    platform::GetProfileString(section, "Text", "NULL", e.Text, sizeof e.Text, file);
  }
}

// Reaches only the fonts present now, so Load comes first; fonts loaded later need another call.
void TavrelText::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  for (int32_t i = 0; i < FontCount; ++i) Fonts[i].InitDev(device);
}

void TavrelText::ReleaseDev() {
  for (int32_t i = 0; i < FontCount; ++i) Fonts[i].ReleaseDev();
  TavrelDevObj::ReleaseDev();
}
