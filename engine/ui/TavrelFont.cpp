// Bitmap fonts: the glyph sheet and text drawn from it.
#include "ui/TavrelFont.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "math/Convert.h"
#include "math/Matrix.h"
#include "platform/fonts.h"
#include "platform/graphics_device.h"

using platform::RenderState;
using platform::StageState;
using platform::TransformType;

namespace {

// Three floats of position, one 32-bit colour and one pair of texture coordinates: 12 + 4 + 8 = 24
// bytes, in the member order of Vertex. The two must change together.
constexpr uint32_t kQuadFormat = platform::fvf::kPosition | platform::fvf::kDiffuse | platform::fvf::kTex1;

// Staging offsets and copy sizes are counted in kVertexBytes, so padding or a new member has to
// stop the build here.
static_assert(sizeof(TavrelFont::Vertex) == TavrelFont::kVertexBytes);

// a x b / c rounded half away from zero, as the text sizes of the platform's font units are.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  // The 64-bit product cannot overflow. Half of c is added in the direction of the sign: 11 x 96 /
  // 72 is (1056 + 36) / 72 = 15, and -11 gives -15. The divisor must be positive.
  int64_t p = static_cast<int64_t>(a) * b;
  int64_t q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
  return static_cast<int32_t>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// Guards the index into Glyphs: a code must pass this test before c - kFirstChar is used, because
// PutGlyph does not test it again.
bool Drawable(unsigned char c) { return c >= TavrelFont::kFirstChar && c <= TavrelFont::kLastChar; }

// Faces named in the global log so far: each face is named once per run.
std::set<std::string>& LoggedFaces() {
  // Shared by all fonts and kept until the program ends, so building a sheet again for a new
  // device adds no second log line.
  static std::set<std::string> faces;
  return faces;
}

void LogFace(const char* name, int32_t style, const platform::FontFace& face) {
  // The key holds the face and its bold and italic bits but not the size, so a face used at two
  // sizes is logged once, with the description of the first.
  std::string key = std::string(name) + "/" + std::to_string(style & 3);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // insert answers false in `second` when the key is already there.
  if (!LoggedFaces().insert(key).second) return;
  std::string line = "Font \"" + std::string(name) + "\": " + face.Description() + "\n";
  WriteGlobalLog(line.c_str());
}

// The words of a text laid into lines as wrapped text is: `place` gets each word's characters
// [begin, end), the x of its first glyph and its line (from 0). Answers the number of lines.
template <typename Place>
int WrapWords(const TavrelFont& font, const char* text, float line_start, float line_end, Place place) {
  // One space width goes before every word, the first on a line included; this is what indents
  // each line.
  const float space = font.GlyphWidth(' ');
  float pen = line_start;  // the end of the previous word on the line
  int line = 0;
  // A null text is laid out like an empty one: `place` still gets one empty word.
  const char* p = text ? text : "";
  for (;;) {
    const char* end = p;
    float width = 0.0f;
    while (*end && *end != ' ' && *end != '\n') width += font.GlyphWidth(static_cast<unsigned char>(*end++));
    float x = pen + space;
    // A word that would pass the right edge starts the next line (even when it is wider than
    // the whole line: words are never split); so does a word that ends at a line break.
    if (*end == '\n' || x + width > line_end) {
      // With line_start 0, line_end 100, a space of 4 and three words 40 wide, the first spans 4
      // to 44 and the second 48 to 88; the third would end at 132, so it goes to the next line at
      // x = 4.
      ++line;
      x = line_start + space;
    }
    // Empty words are passed on too (begin == end). Two spaces in a row make one, which is how the
    // second space keeps its width.
    place(p, end, x, line);
    pen = x + width;
    // Tested before p moves on, so p never steps past the terminating zero.
    if (!*end) break;
    p = end + 1;
  }
  return line + 1;
}

}  // namespace

// The old transforms are read in the initialiser list, before the body replaces them. The device
// is only borrowed and has to outlive this object.
TavrelScreenProjection::TavrelScreenProjection(platform::GraphicsDevice* device, float width, float height,
                                               float z_near, float z_far)
    : device_(device),
      world_(device->GetTransform(TransformType::World)),
      view_(device->GetTransform(TransformType::View)),
      projection_(device->GetTransform(TransformType::Projection)) {
  device_->SetTransform(TransformType::World, MatrixIdentity());
  device_->SetTransform(TransformType::View, MatrixIdentity());
  device_->SetTransform(TransformType::Projection, MatrixOrthoOffCenterLH(0.0f, width, 0.0f, height, z_near, z_far));
}

// Running in the destructor, the restore also happens on an early return or an exception, and
// nested projections unwind in reverse order. Render states changed in the meantime are not put
// back.
TavrelScreenProjection::~TavrelScreenProjection() {
  device_->SetTransform(TransformType::World, world_);
  device_->SetTransform(TransformType::View, view_);
  device_->SetTransform(TransformType::Projection, projection_);
}

TavrelFont::TavrelFont() = default;

TavrelFont::~TavrelFont() = default;

// Only records the choice and needs no device: the sheet is rasterised by the next InitDev, so a
// change made later shows only after that. SheetScale goes back to 1 because BuildSheet may have
// lowered it for the previous font.
void TavrelFont::SetFont(const char* face, int32_t point_size, int32_t style) {
  CopyText(FaceName, face);
  PointSize = point_size;
  Style = style;
  SheetScale = 1.0f;
  uint32_t side = point_size > 40 ? 1024u : point_size > 20 ? 512u : 256u;
  SheetWidth = side;
  SheetHeight = side;
  Quads.Setup(kQuadFormat, 0, kQuadVertices, kVertexBytes);
}

void TavrelFont::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  // A width of 0 means SetFont was never called. Sheet and quads then stay unmade, and the drawing
  // methods test for that and return.
  if (!device || SheetWidth == 0 || SheetHeight == 0) return;  // never set up
  BuildSheet();
  Quads.InitDev(device);
}

void TavrelFont::ReleaseDev() {
  Quads.ReleaseDev();
  Sheet.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

void TavrelFont::BuildSheet() {
  platform::DeviceCaps caps = Device->GetCaps();
  // A reported maximum of 0 counts as no limit. A 1024 sheet on a device limited to 256 gets scale
  // 0.25; the width and height methods divide by it, so text keeps its size on screen. Size and
  // scale both persist, so a rebuild on the same device skips this branch and keeps the scale.
  if (caps.max_texture_width > 0 && caps.max_texture_width < SheetWidth) {
    SheetScale = static_cast<float>(caps.max_texture_width) / static_cast<float>(SheetWidth);
    SheetWidth = caps.max_texture_width;
    SheetHeight = caps.max_texture_width;
  }
  platform::Texture* texture = Device->CreateTexture(SheetWidth, SheetHeight, 1, 0, platform::Format::A4R4G4B4,
                                                     platform::Pool::Managed);
  if (!texture) throw TavrelError(TavrelError::kFailed, "CreateTexture failed");
  Sheet.Wrap(texture);
  Sheet.InitDev(Device);

  // The face's em height: the point size at the screen's resolution, on a reduced sheet at
  // the sheet's scale. A size of 0 asks for the usual 12 points.
  platform::FontSpec spec;
  spec.face = FaceName;
  spec.bold = (Style & kStyleBold) != 0;
  spec.italic = (Style & kStyleItalic) != 0;
  int32_t dpi = FloatToInt(platform::kScreenDotsPerInch * SheetScale);
  // The sign of the size is dropped: -12 and 12 points give the same height.
  int32_t pixels = std::abs(MulDiv(PointSize, dpi, 72));
  // Small sizes on a reduced sheet can land here as well: 1 point at 24 dots per inch is (24 + 36)
  // / 72 = 0.
  if (pixels == 0) pixels = MulDiv(12, dpi, 72);
  spec.pixel_height = std::clamp(pixels, 1, platform::kMaxFontPixelHeight);
  std::unique_ptr<platform::FontFace> face = platform::GetFontSystem().CreateFace(spec, nullptr);
  if (!face) throw TavrelError(TavrelError::kFailed, "CreateFont failed");
  LogFace(FaceName, Style, *face);

  // Characters left to right in rows, one pixel apart.
  platform::CoverageImage image(SheetWidth, SheetHeight);
  const float sw = static_cast<float>(SheetWidth), sh = static_cast<float>(SheetHeight);
  int x = 0, y = 0;
  for (int c = kFirstChar; c <= kLastChar; ++c) {
    int width = 0, height = 0;
    face->Measure(static_cast<unsigned char>(c), &width, &height);
    // The glyph and its one-pixel gap must both fit. On a 256 sheet with x at 240, a width of 15
    // still fits (256) and 16 starts a new row. The casts keep the comparison signed.
    if (static_cast<int64_t>(SheetWidth) < static_cast<int64_t>(x) + width + 1) {
      y += height + 1;
      x = 0;
    }
    face->Draw(static_cast<unsigned char>(c), x, y, &image);
    float* g = Glyphs[c - kFirstChar];
    // Stored as fractions of the sheet. On a 256 sheet a glyph at x = 64, 8 wide, gets 0.25 and
    // 0.28125, and GlyphWidth turns the difference back into 8.
    g[0] = static_cast<float>(x) / sw;
    g[1] = static_cast<float>(y) / sh;
    g[2] = static_cast<float>(x + width) / sw;
    g[3] = static_cast<float>(y + height) / sh;
    x += width + 1;
  }

  // Coverage to texels: the top four bits are the alpha of a white texel; none is transparent.
  platform::LockedRect locked;
  if (!texture->LockRect(0, &locked, 0)) throw TavrelError(TavrelError::kFailed, "LockRect failed");
  for (uint32_t row = 0; row < SheetHeight; ++row) {
    // The pitch is in bytes and may exceed two bytes per texel times the width, so each row is
    // found from the byte address.
    auto* out = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(row) * locked.pitch);
    for (uint32_t col = 0; col < SheetWidth; ++col) {
      uint16_t n = image.At(col, row) >> 4;
      // n x 4096 puts the alpha in the top four bits and 4095 fills red, green and blue. Coverage
      // 200 gives n = 12 and the texel 0xCFFF; coverage below 16 gives 0.
      out[col] = n == 0 ? 0 : static_cast<uint16_t>(n * 4096 + 4095);
    }
  }
  texture->UnlockRect(0);
}

// Wrapping, centring and drawing all measure with this method, so their positions agree. Until a
// sheet is built the table is zero, and so is every width.
float TavrelFont::GlyphWidth(unsigned char c) const {
  if (!Drawable(c)) return 0.0f;
  const float* g = Glyphs[c - kFirstChar];
  return (g[2] - g[0]) * static_cast<float>(SheetWidth) / SheetScale;
}

// Takes the height of the space, the first entry of the table, as the height of every line.
float TavrelFont::GetLineHeight() const {
  const float* space = Glyphs[0];
  return (space[3] - space[1]) * static_cast<float>(SheetHeight) / SheetScale;
}

void TavrelFont::SetTextBlending(platform::GraphicsDevice* device) {
  device->SetRenderState(RenderState::AlphaBlendEnable, 1);
  device->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
  device->SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);
  device->SetRenderState(RenderState::AlphaTestEnable, 1);
  // The test sees the final alpha. The faintest texel, 1 of 15, counts as 17 of 255 and passes by
  // itself, but where the vertex alpha is multiplied in, a colour with alpha below 8 draws
  // nothing.
  device->SetRenderState(RenderState::AlphaRef, 8);
  device->SetRenderState(RenderState::AlphaFunc, platform::Compare::GreaterEqual);
}

// White texels times the vertex colour give the text its colour, and coverage times vertex alpha
// its opacity. The states stay set afterwards, so a caller that wants others must set them after
// this call.
void TavrelFont::SetTextStates() {
  Sheet.Bind();
  Device->SetTexture(1, nullptr);
  SetTextBlending(Device);
  // PutGlyph winds its triangles counter-clockwise with y up, so a projection with y down would
  // cull the text.
  Device->SetRenderState(RenderState::CullMode, platform::Cull::Clockwise);
  Device->SetTextureStageState(0, StageState::ColorOp, platform::TextureOp::Modulate);
  Device->SetTextureStageState(0, StageState::ColorArg1, platform::texarg::kTexture);
  Device->SetTextureStageState(0, StageState::ColorArg2, platform::texarg::kDiffuse);
  Device->SetTextureStageState(0, StageState::AlphaOp, platform::TextureOp::Modulate);
  Device->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kTexture);
  Device->SetTextureStageState(0, StageState::AlphaArg2, platform::texarg::kDiffuse);
  Device->SetSamplerState(0, platform::SamplerState::MagFilter, platform::Filter::Linear);
  Device->SetSamplerState(0, platform::SamplerState::MinFilter, platform::Filter::Linear);
  Device->SetSamplerState(0, platform::SamplerState::MipFilter, platform::Filter::Linear);
}

void TavrelFont::PutGlyph(unsigned char c, float x, float y, float z, uint32_t color) {
  // At 1194 staged vertices, 199 glyphs, the batch is drawn first, so the copy below stays within
  // the 1200 of the buffer. The caller must have bound the buffer and set the states already.
  if (staged_ + 6 > kFlushVertices) Flush();
  const float* g = Glyphs[c - kFirstChar];
  // Both edges move by the same half pixel, so the quad keeps its size.
  const float x0 = x - 0.5f, x1 = x + GlyphWidth(c) - 0.5f;
  const float y0 = y - 0.5f, y1 = y + (g[3] - g[1]) * static_cast<float>(SheetHeight) / SheetScale - 0.5f;
  // Two triangles, counter-clockwise with y up; the glyph's top at the quad's upper edge.
  const Vertex quad[6] = {
      {x0, y0, z, color, g[0], g[3]}, {x1, y0, z, color, g[2], g[3]}, {x0, y1, z, color, g[0], g[1]},
      {x1, y0, z, color, g[2], g[3]}, {x1, y1, z, color, g[2], g[1]}, {x0, y1, z, color, g[0], g[1]},
  };
  // Allocates on the first glyph only; later calls find the size unchanged.
  staging_.resize(static_cast<size_t>(kQuadVertices) * kVertexBytes);
  std::memcpy(staging_.data() + static_cast<size_t>(staged_) * kVertexBytes, quad, sizeof quad);
  staged_ += 6;
}

// Each batch is copied to the start of the buffer and drawn from vertex 0: 10 glyphs are 60
// vertices and 20 triangles. With nothing staged the buffer is not locked.
void TavrelFont::Flush() {
  if (staged_ == 0) return;
  void* data = Quads.Lock();
  std::memcpy(data, staging_.data(), static_cast<size_t>(staged_) * kVertexBytes);
  Quads.Unlock();
  Device->DrawPrimitive(platform::Primitive::TriangleList, 0, static_cast<uint32_t>(staged_ / 3));
  staged_ = 0;
}

void TavrelFont::DrawText(const char* text, float x, float y, float z, uint32_t color, int32_t flags) {
  if (!text || !Device || !Quads.Buffer || !Sheet.Frames) return;
  const float line_height = GetLineHeight();
  Device->SetRenderState(RenderState::ZEnable, 1);
  Device->SetRenderState(RenderState::Lighting, 0);
  // Not put back here; DrawScreenText restores it through its projection object.
  Device->SetTransform(TransformType::World, MatrixIdentity());
  Quads.Bind();
  if (flags & kCenterVertical) y -= line_height / 2.0f;
  if (flags & kCenterHorizontal) {
    float widest = 0.0f, width = 0.0f;
    for (const char* p = text; *p; ++p) {
      if (*p == '\n') {
        y -= line_height;
        width = 0.0f;
      } else {
        width += GlyphWidth(static_cast<unsigned char>(*p));
        widest = std::max(widest, width);
      }
    }
    x -= widest / 2.0f;
  }
  SetTextStates();
  const float line_start = x;
  for (const char* p = text; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\n') {
      x = line_start;
      y -= line_height;
      continue;
    }
    if (!Drawable(c)) continue;
    // A space only moves the pen and costs no quad.
    if (c != ' ') PutGlyph(c, x, y, z, color);
    x += GlyphWidth(c);
  }
  Flush();
}

void TavrelFont::DrawScreenText(const char* text, float x, float y, uint32_t color, int32_t flags) {
  if (!Device) return;
  const platform::Viewport viewport = Device->GetViewport();
  const float height = static_cast<float>(viewport.height);
  TavrelScreenProjection screen(Device, static_cast<float>(viewport.width), height, -1.0f, 1.0f);
  // Turns y from the top into y from the bottom: in a viewport 600 high, 20 becomes 580.
  DrawText(text, x, height - y, 0.0f, color, flags);
}

float TavrelFont::GetWrappedTextHeight(float inner_x, float inner_y, float box_width, const char* text) const {
  // The same bounds as in DrawWrappedText with the box at x = 0. Keep the two calls alike, or the
  // height will not match the lines drawn. Three lines of 16 with inner_y 5 give 58.
  int lines = WrapWords(*this, text, inner_x, box_width - inner_x, [](const char*, const char*, float, int) {});
  return 2.0f * inner_y + GetLineHeight() * static_cast<float>(lines);
}

void TavrelFont::DrawWrappedText(const char* text, float x, float y, float inner_x, float inner_y, float box_width,
                                 uint32_t color, float screen_width, float screen_height) {
  if (!Device || !Quads.Buffer || !Sheet.Frames) return;
  TavrelScreenProjection screen(Device, screen_width, screen_height, -1.0f, 1.0f);
  Device->SetRenderState(RenderState::Lighting, 0);
  Quads.Bind();
  SetTextStates();
  Device->SetRenderState(RenderState::ZEnable, 0);
  // Has to follow SetTextStates, which sets modulation: here the alpha comes from the sheet alone
  // and the alpha of `color` has no effect.
  Device->SetTextureStageState(0, StageState::AlphaOp, platform::TextureOp::SelectArg1);
  Device->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kTexture);

  const float line_height = GetLineHeight();
  // A line is placed by its bottom edge, so its height comes off too: 600 - 100 - 16 - 10 = 474
  // for a box at y = 100 with a margin of 10.
  const float first_line = screen_height - y - line_height - inner_y;
  WrapWords(*this, text, x + inner_x, x + box_width - inner_x,
            [&](const char* begin, const char* end, float pen, int line) {
              const float line_y = first_line - line_height * static_cast<float>(line);
              for (const char* p = begin; p < end; ++p) {
                const auto c = static_cast<unsigned char>(*p);
                if (!Drawable(c)) continue;
                PutGlyph(c, pen, line_y, 0.0f, color);
                pen += GlyphWidth(c);
              }
            });
  // Draws the rest of the batch while the screen projection is still in place.
  Flush();
}
