// A text table: a settings file that names the fonts and the text boxes of a screen.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "ui/TavrelFont.h"
#include "ui/TavrelTextBox.h"

class TavrelText : public TavrelDevObj {
 public:
  // The most fonts and text boxes a table takes; larger counts in a file are cut to these.
  static constexpr int32_t kMaxFonts = 64;
  static constexpr int32_t kMaxTextBoxes = 4096;

  TavrelText();
  ~TavrelText() override;
  TavrelText(const TavrelText&) = delete;
  TavrelText& operator=(const TavrelText&) = delete;

  // Reads the table (a game path): section "TEXTINFO" with "NumFonts" and "NumTextBoxes",
  // sections "FONT%d" ("Name", "Size") and "TEXTBOX%d" ("Name", "Font", "X", "Y", "W", "IX",
  // "IY", "Text"). Missing keys give 0, and "NULL" for names and texts. Replaces what an
  // earlier Load read. Throws TavrelError 3 when the table cannot be allocated.
  void Load(const char* file);
  // Pass the device on to every font.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;

  int32_t ShownEntry = -1;  // the entry the game's drawing shows, -1 for none
  int32_t FontCount = 0;
  int32_t TextBoxCount = 0;
  TavrelFont* Fonts = nullptr;             // owned array of FontCount
  TavrelTextBoxEntry* TextBoxes = nullptr;  // owned array of TextBoxCount

 private:
  void Free();
};
