// The base display item: the textured quad, its rectangle and the common record.
#include "ui/TavrelDisplayItem.h"

#include "framework/TextCopy.h"
#include "math/Matrix.h"
#include "platform/graphics_device.h"
#include "render/TavrelTexture.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelFont.h"

namespace {

// Keeps a rectangle in menu units and a four-vertex quad built from it, and draws that quad with a
// texture taken by index from the display's assets. Read or SetLayout sets the rectangle and
// colour, InitDev creates the vertex buffer from them, and Draw moves the quad into place with a
// world translation. HitTest leaves its result in Hovered, which the next Draw uses to whiten the
// quad. The vertex colour is cached so that the buffer is locked only when the colour changes.
constexpr uint32_t kQuadFormat = platform::fvf::kPosition | platform::fvf::kDiffuse | platform::fvf::kTex1;

struct QuadVertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};
// The buffer is set up with kQuadStride but filled through this struct, so a size mismatch would
// misplace the vertices after the first.
static_assert(sizeof(QuadVertex) == TavrelDisplayItem::kQuadStride);

}  // namespace

TavrelFont* TavrelDisplayAssets::FontAt(int32_t index) const {
  return Fonts && index >= 0 && index < FontCount ? &Fonts[index] : nullptr;
}

TavrelTexture* TavrelDisplayAssets::TextureAt(int32_t index) const {
  return Textures && index >= 0 && index < TextureCount ? &Textures[index] : nullptr;
}

TavrelDisplayItem::TavrelDisplayItem() = default;
TavrelDisplayItem::~TavrelDisplayItem() = default;

void TavrelDisplayItem::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Quad.Setup(kQuadFormat, platform::usage::kWriteOnly, 4, kQuadStride);
  Quad.InitDev(device);
  // The quad takes W, H and Color as they are now. Read does not refill it, so a record has to be
  // read before this call to show in the quad.
  FillQuad(1.0f, 1.0f);
}

void TavrelDisplayItem::ReleaseDev() {
  Quad.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

// Vertices are relative to the item's lower-left corner with y pointing up, while v grows
// downwards, so the top edge has v = 0. The order is top left, bottom left, bottom right, top
// right, which a triangle fan draws as 0-1-2 and 0-2-3. Without a buffer nothing happens; InitDev
// fills the quad later.
void TavrelDisplayItem::FillQuad(float u_extent, float v_extent) {
  if (!Quad.Buffer) return;
  auto* v = static_cast<QuadVertex*>(Quad.Lock());
  v[0] = {0.0f, H, 0.0f, Color, 0.0f, 0.0f};
  v[1] = {0.0f, 0.0f, 0.0f, Color, 0.0f, v_extent};
  v[2] = {W, 0.0f, 0.0f, Color, u_extent, v_extent};
  v[3] = {W, H, 0.0f, Color, u_extent, 0.0f};
  Quad.Unlock();
  quad_color_ = Color;
}

void TavrelDisplayItem::SetQuadColor(uint32_t color) {
  if (!Quad.Buffer || color == quad_color_) return;
  auto* v = static_cast<QuadVertex*>(Quad.Lock());
  for (int i = 0; i < 4; ++i) v[i].color = color;
  Quad.Unlock();
  quad_color_ = color;
}

void TavrelDisplayItem::SetColor(uint32_t color) {
  Color = color;
  SetQuadColor(color);
}

void TavrelDisplayItem::Unfocus() { Focus = 0; }

void TavrelDisplayItem::Update(TavrelInput* /*input*/, TavrelCommandLine* /*queue*/, float /*clock_seconds*/,
                               float /*frame_seconds*/) {}

void TavrelDisplayItem::Read(TavrelDisplayFile& file) {
  file.ReadWord(Name);
  ScanNext = file.ReadInt();
  X = file.ReadFloat();
  Y = file.ReadFloat();
  W = file.ReadFloat();
  H = file.ReadFloat();
  DrawOrder = file.ReadInt();
  Font = file.ReadInt();
  Texture = file.ReadInt();
  uint32_t r = static_cast<uint32_t>(file.ReadInt()) & 0xFFu;
  uint32_t g = static_cast<uint32_t>(file.ReadInt()) & 0xFFu;
  uint32_t b = static_cast<uint32_t>(file.ReadInt()) & 0xFFu;
  // Alpha is always opaque, and each channel keeps only its low 8 bits: 255 128 0 gives
  // 0xFFFF8000, and a channel of 256 becomes 0.
  Color = 0xFF000000u | r << 16 | g << 8 | b;
  ToolTip = file.ReadInt();
  DrawX = X;
  DrawY = Y;
}

// Tests against DrawX and DrawY, not X and Y, so an item that is drawn elsewhere is also hit
// there.
bool TavrelDisplayItem::Contains(float x, float y) const {
  return DrawX <= x && x <= DrawX + W && DrawY <= y && y <= DrawY + H;
}

int32_t TavrelDisplayItem::HitTest(float x, float y) {
  Hovered = Contains(x, y) ? 1 : 0;
  return Hovered;
}

int32_t TavrelDisplayItem::OnMouseDown(float /*x*/, float /*y*/, TavrelCommandLine* /*queue*/) { return 0; }

int32_t TavrelDisplayItem::OnMouseHeld(float /*x*/, float /*y*/, TavrelCommandLine* /*queue*/) { return 0; }

void TavrelDisplayItem::Activate(float /*x*/, float /*y*/, TavrelCommandLine* /*queue*/) {}

void TavrelDisplayItem::SetLayout(const char* name, float x, float y, float w, float h, int32_t draw_order,
                                  int32_t font, int32_t texture, uint32_t color, int32_t tool_tip) {
  CopyText(Name, name);
  X = x;
  Y = y;
  W = w;
  H = h;
  DrawX = x;
  DrawY = y;
  DrawOrder = draw_order;
  Font = font;
  Texture = texture;
  Color = color;
  ToolTip = tool_tip;
  FillQuad(1.0f, 1.0f);
}

void TavrelDisplayItem::DrawQuadAt(const TavrelDisplayAssets& assets, int32_t texture, bool whiten, float x,
                                   float y) {
  if (!Device || !Quad.Buffer) return;
  SetQuadColor(whiten ? kItemWhite : Color);
  // Clears the stage first, so an index without a texture draws plain colour instead of whatever
  // the previous item bound.
  Device->SetTexture(0, nullptr);
  if (TavrelTexture* t = assets.TextureAt(texture)) t->Bind();
  // Bound last, so it takes the place of the indexed texture.
  if (OverrideTexture) OverrideTexture->Bind();
  Quad.Bind();
  Device->SetTransform(platform::TransformType::World, MatrixTranslation(x, y, 0.0f));
  Device->DrawPrimitive(platform::Primitive::TriangleFan, 0, 2);
}

void TavrelDisplayItem::DrawQuad(const TavrelDisplayAssets& assets, int32_t texture, bool whiten) {
  DrawQuadAt(assets, texture, whiten, DrawX, DrawY);
}

void TavrelDisplayItem::DrawText(const TavrelDisplayAssets& assets, const char* text, float x, float y,
                                 uint32_t color, int32_t flags) const {
  TavrelFont* font = assets.FontAt(Font);
  if (font && text && text[0] != '\0') font->DrawText(text, x, y, 0.0f, color, flags);
}

void TavrelDisplayItem::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  DrawQuad(assets, Texture, Hovered != 0);
}
