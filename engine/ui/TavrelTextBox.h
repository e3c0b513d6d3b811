// A text box: a tinted background, a border with a marked corner and word-wrapped text, drawn
// in screen pixels for one entry of a text table (messages, tool tips, the credits).
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "render/TavrelTexture.h"
#include "render/TavrelVertexBuffer.h"

class TavrelFont;

// One text box of a text table.
struct TavrelTextBoxEntry {
  char Name[20] = {};
  char Text[1024] = {};
  int32_t Font = 0;  // index into the table's fonts
  float X = 0.0f, Y = 0.0f, W = 0.0f;  // left and top edge in screen pixels (Y from the top), width
  float IX = 0.0f, IY = 0.0f;          // inner horizontal and vertical margins
  uint32_t BorderColor = 0xF0F0F0F0u;  // ARGB
  uint32_t BackColor = 0xB4B4B4B4u;
  uint32_t CornerColor = 0xF0F0F0F0u;
  uint32_t TextColor = 0xB4FFFFFFu;
};

class TavrelTextBox : public TavrelDevObj {
 public:
  TavrelTextBox();
  ~TavrelTextBox() override;
  TavrelTextBox(const TavrelTextBox&) = delete;
  TavrelTextBox& operator=(const TavrelTextBox&) = delete;

  // The background image (a game path; white, alpha from its brightness) and the two buffers.
  void SetTexture(const char* file);
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Draws `entry` with the font fonts[entry.Font] over the viewport; the transforms are kept.
  // An entry whose font index is not below `font_count` draws nothing.
  void Draw(const TavrelTextBoxEntry& entry, TavrelFont* fonts, int32_t font_count);

  TavrelTexture Background;
  TavrelVertexBuffer Quad;    // 4 vertices: x, y, z, ARGB colour, u, v
  TavrelVertexBuffer Border;  // 5 vertices: x, y, z, ARGB colour
};
