// A bitmap font: the printable characters of one font face rasterised into a glyph sheet once
// per device, drawn as textured quads from one vertex buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/TavrelDevObj.h"
#include "math/Matrix.h"
#include "render/TavrelTexture.h"
#include "render/TavrelVertexBuffer.h"

// For drawing in screen pixels: keeps a device's world, view and projection transforms and
// puts them back when it goes. Meanwhile world and view are identities and the projection maps
// 0 .. width and 0 .. height (y up) with depth from z_near to z_far.
class TavrelScreenProjection {
 public:
  TavrelScreenProjection(platform::GraphicsDevice* device, float width, float height, float z_near, float z_far);
  ~TavrelScreenProjection();
  TavrelScreenProjection(const TavrelScreenProjection&) = delete;
  TavrelScreenProjection& operator=(const TavrelScreenProjection&) = delete;

 private:
  platform::GraphicsDevice* device_;
  Mat4 world_, view_, projection_;
};

class TavrelFont : public TavrelDevObj {
 public:
  // Style bits.
  static constexpr int32_t kStyleBold = 1;
  static constexpr int32_t kStyleItalic = 2;
  // DrawText flags.
  static constexpr int32_t kCenterVertical = 4;    // y is the middle of the (first) line
  static constexpr int32_t kCenterHorizontal = 8;  // x is the middle of the widest line
  // Character codes 32 .. 127 have an entry; 32 (space) to 126 ('~') are filled.
  static constexpr int kFirstChar = 32;
  static constexpr int kLastChar = 126;
  static constexpr int kGlyphCount = 96;
  // The quad buffer's vertices, and the count a batch is drawn at before it would pass it.
  static constexpr int kQuadVertices = 1200;
  static constexpr int kFlushVertices = 1194;
  static constexpr int kVertexBytes = 24;

  // A vertex of the glyph quads (and of other textured quads in screen pixels).
  struct Vertex {
    float x, y, z;
    uint32_t color;  // ARGB
    float u, v;
  };

  // The blending of text: source alpha over inverse source alpha, and texels of alpha below 8
  // dropped by the alpha test.
  static void SetTextBlending(platform::GraphicsDevice* device);

  TavrelFont();
  ~TavrelFont() override;
  TavrelFont(const TavrelFont&) = delete;
  TavrelFont& operator=(const TavrelFont&) = delete;

  // The face, its size in points and its style; the sheet is 1024 pixels square above 40
  // points, 512 above 20, else 256.
  void SetFont(const char* face, int32_t point_size, int32_t style);
  // Rasterises the sheet and makes the quad buffer. Throws TavrelError 5 "CreateTexture
  // failed", "CreateFont failed" or "LockRect failed". A font never set does nothing.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;

  // Draws `text` in the current view and projection (world identity), the first line's bottom
  // edge at y, in an ARGB colour; flags kCenterVertical and kCenterHorizontal. A line break
  // starts the next line one line height lower; other control characters and codes above 126
  // are skipped.
  void DrawText(const char* text, float x, float y, float z, uint32_t color, int32_t flags);
  // DrawText in screen pixels, y counted from the top of the viewport (the text's bottom edge
  // lies y pixels below the top). The transforms are kept.
  void DrawScreenText(const char* text, float x, float y, uint32_t color, int32_t flags);
  // The height of one line in pixels.
  float GetLineHeight() const;
  // The height of a text box of width `box_width` with inner margins `inner_x`, `inner_y` that
  // holds `text` wrapped as DrawWrappedText wraps it.
  float GetWrappedTextHeight(float inner_x, float inner_y, float box_width, const char* text) const;
  // `text` word-wrapped inside a box whose top-left corner is (x, y) in screen pixels (y from
  // the top), each line indented by one space width.
  void DrawWrappedText(const char* text, float x, float y, float inner_x, float inner_y, float box_width,
                       uint32_t color, float screen_width, float screen_height);

  // The width in pixels of a character as drawn (0 for codes that are skipped).
  float GlyphWidth(unsigned char c) const;

  char FaceName[52] = {};
  int32_t PointSize = 0;
  int32_t Style = 0;
  uint32_t SheetWidth = 0, SheetHeight = 0;
  float SheetScale = 1.0f;  // below 1 when the device cannot hold a sheet that large
  TavrelTexture Sheet;
  float Glyphs[kGlyphCount][4] = {};  // left, top, right, bottom in texture coordinates
  TavrelVertexBuffer Quads;

 private:
  void BuildSheet();
  void SetTextStates();
  // Adds one glyph's two triangles to the batch, drawing the batch first when it is full.
  void PutGlyph(unsigned char c, float x, float y, float z, uint32_t color);
  void Flush();
  std::vector<uint8_t> staging_;  // the vertices of the batch being built
  int staged_ = 0;                // vertices in it
};
