// A font system for tests: every face has the same fixed cells, whatever it is asked for, and
// the system remembers what it was asked.
#pragma once

#include <string>
#include <vector>

#include "platform/fonts.h"

namespace platform {

class FixedFontSystem final : public FontSystem {
 public:
  // Every character's cell is kCellWidth x kCellHeight. A character other than the space is
  // ink over its whole cell, row r at coverage r x kRowStep (row 0 blank, the last row 253).
  static constexpr int kCellWidth = 10;
  static constexpr int kCellHeight = 12;
  static constexpr int kRowStep = 23;

  std::unique_ptr<FontFace> CreateFace(const FontSpec& spec, std::string* error) override;

  std::vector<FontSpec> requests;  // every CreateFace call
  bool fail = false;               // CreateFace answers null
};

// Installs a fixed font system for the life of a scope.
class ScopedFixedFonts {
 public:
  ScopedFixedFonts() { SetFontSystem(&system); }
  ~ScopedFixedFonts() { SetFontSystem(nullptr); }
  ScopedFixedFonts(const ScopedFixedFonts&) = delete;
  ScopedFixedFonts& operator=(const ScopedFixedFonts&) = delete;
  FixedFontSystem system;
};

}  // namespace platform
