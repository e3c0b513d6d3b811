// Bitmap fonts: the glyph sheet and text drawn from it.
#include "ui/TavrelFont.h"

#include "framework/TextCopy.h"

TavrelFont::TavrelFont() = default;

TavrelFont::~TavrelFont() = default;

void TavrelFont::SetFont(const char* face, int32_t point_size, int32_t style) {
  CopyText(FaceName, face);
  PointSize = point_size;
  Style = style;
  SheetScale = 1.0f;
  uint32_t side = point_size > 40 ? 1024u : point_size > 20 ? 512u : 256u;
  SheetWidth = side;
  SheetHeight = side;
  Quads.Setup(platform::fvf::kPosition | platform::fvf::kDiffuse | platform::fvf::kTex1, 0, kQuadVertices,
              kVertexBytes);
}

void TavrelFont::InitDev(platform::GraphicsDevice* device) { TavrelDevObj::InitDev(device); }

void TavrelFont::ReleaseDev() {
  Quads.ReleaseDev();
  Sheet.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

void TavrelFont::DrawText(const char*, float, float, float, uint32_t, int32_t) {}

void TavrelFont::DrawScreenText(const char*, float, float, uint32_t, int32_t) {}

float TavrelFont::GetLineHeight() const { return 0.0f; }

float TavrelFont::GetWrappedTextHeight(float, float inner_y, float, const char*) const { return 2.0f * inner_y; }

void TavrelFont::DrawWrappedText(const char*, float, float, float, float, float, uint32_t, float, float) {}

float TavrelFont::GlyphWidth(unsigned char) const { return 0.0f; }

void TavrelFont::BuildSheet() {}

void TavrelFont::SetTextStates() {}

void TavrelFont::PutGlyph(unsigned char, float, float, float, uint32_t) {}

void TavrelFont::Flush() {}
