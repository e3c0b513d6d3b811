// Text boxes: background, border and wrapped text of one text-table entry.
#include "ui/TavrelTextBox.h"

#include "ui/TavrelFont.h"

using platform::RenderState;
using platform::StageState;

namespace {

// Draws one text-table entry as a textured quad, a line-strip border whose first corner is marked
// with a point, and wrapped text on top. SetTexture fixes the image and the layout of both vertex
// buffers, InitDev and ReleaseDev hand the device through to all three resources, and Draw refills
// the buffers from the entry it is given. Since no entry is stored, one box object can draw any
// number of entries in turn.
constexpr uint32_t kQuadFormat = platform::fvf::kPosition | platform::fvf::kDiffuse | platform::fvf::kTex1;
constexpr uint32_t kLineFormat = platform::fvf::kPosition | platform::fvf::kDiffuse;

using QuadVertex = TavrelFont::Vertex;
struct LineVertex {
  float x, y, z;
  uint32_t color;
};
// Setup is given these sizes as the vertex size, so the structs must match the formats without
// padding: 3 floats + colour + 2 floats is 24 bytes, 3 floats + colour is 16.
static_assert(sizeof(QuadVertex) == 24 && sizeof(LineVertex) == 16);

}  // namespace

TavrelTextBox::TavrelTextBox() = default;

TavrelTextBox::~TavrelTextBox() = default;

void TavrelTextBox::SetTexture(const char* file) {
  Background.SetTintedFile(0xFFFFFFFFu, file, 0, TavrelTexture::kTypeImage);
  Quad.Setup(kQuadFormat, 0, 4, sizeof(QuadVertex));
  // Five vertices for four corners, because a line strip only closes if its first point is
  // repeated at the end.
  Border.Setup(kLineFormat, 0, 5, sizeof(LineVertex));
}

void TavrelTextBox::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Background.InitDev(device);
  Quad.InitDev(device);
  Border.InitDev(device);
}

void TavrelTextBox::ReleaseDev() {
  Background.ReleaseDev();
  Quad.ReleaseDev();
  Border.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

void TavrelTextBox::Draw(const TavrelTextBoxEntry& entry, TavrelFont* fonts, int32_t font_count) {
  if (!Device || !Quad.Buffer || !Border.Buffer) return;
  // With font_count 0 even the default index 0 is refused, so `fonts` is never indexed out of
  // range.
  if (!fonts || entry.Font < 0 || entry.Font >= font_count) return;
  TavrelFont& font = fonts[entry.Font];
  const platform::Viewport viewport = Device->GetViewport();
  const float width = static_cast<float>(viewport.width), height = static_cast<float>(viewport.height);
  // Must stay a named object: a temporary would be destroyed at the end of this line, before
  // anything is drawn.
  TavrelScreenProjection screen(Device, width, height, -1.0f, 1.0f);
  Device->SetRenderState(RenderState::ZEnable, 0);
  // Unlit, so that the vertex colours show whatever was drawn before.
  Device->SetRenderState(RenderState::Lighting, 0);
  TavrelFont::SetTextBlending(Device);
  Device->SetRenderState(RenderState::CullMode, platform::Cull::CounterClockwise);
  Device->SetTextureStageState(0, StageState::ColorOp, platform::TextureOp::Modulate);
  Device->SetTextureStageState(0, StageState::ColorArg1, platform::texarg::kTexture);
  Device->SetTextureStageState(0, StageState::ColorArg2, platform::texarg::kDiffuse);
  Device->SetTextureStageState(0, StageState::AlphaOp, platform::TextureOp::SelectArg1);
  Device->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kDiffuse);

  const float left = entry.X, right = entry.X + entry.W;
  // Entries count Y downwards, the vertices upwards: in a viewport 600 high, Y 100 gives top 500,
  // and text 80 high then puts bottom at 420.
  const float top = height - entry.Y;
  const float bottom = top - font.GetWrappedTextHeight(entry.IX, entry.IY, entry.W, entry.Text);

  // The background, clockwise on the screen from the top-left corner.
  auto* quad = static_cast<QuadVertex*>(Quad.Lock());
  quad[0] = {left, top, 0.0f, entry.BackColor, 0.0f, 0.0f};
  quad[1] = {right, top, 0.0f, entry.BackColor, 1.0f, 0.0f};
  quad[2] = {right, bottom, 0.0f, entry.BackColor, 1.0f, 1.0f};
  quad[3] = {left, bottom, 0.0f, entry.BackColor, 0.0f, 1.0f};
  Quad.Unlock();
  Background.Bind();
  Quad.Bind();
  Device->DrawPrimitive(platform::Primitive::TriangleFan, 0, 2);

  // The border, closed at the top-left corner, which is then marked with a large point.
  Device->SetTexture(0, nullptr);
  auto* line = static_cast<LineVertex*>(Border.Lock());
  line[0] = {left, top, 0.0f, entry.BorderColor};
  line[1] = {right, top, 0.0f, entry.BorderColor};
  line[2] = {right, bottom, 0.0f, entry.BorderColor};
  line[3] = {left, bottom, 0.0f, entry.BorderColor};
  line[4] = line[0];
  Border.Unlock();
  Border.Bind();
  Device->DrawPrimitive(platform::Primitive::LineStrip, 0, 4);
  // The strip needed this vertex in BorderColor, so it is recoloured only after that draw; the
  // point then reuses its position.
  line = static_cast<LineVertex*>(Border.Lock());
  line[0].color = entry.CornerColor;
  Border.Unlock();
  // The point size is device state, so the old value is read first and put back after the point.
  const float point_size = Device->GetRenderStateFloat(RenderState::PointSize);
  Device->SetRenderStateFloat(RenderState::PointSize, 10.0f);
  Device->DrawPrimitive(platform::Primitive::PointList, 0, 1);
  Device->SetRenderStateFloat(RenderState::PointSize, point_size);

  // Drawn last because, with depth testing off, draw order alone puts the text over the
  // background. It takes entry.Y itself, not the flipped `top`.
  font.DrawWrappedText(entry.Text, entry.X, entry.Y, entry.IX, entry.IY, entry.W, entry.TextColor, width, height);
  Device->SetRenderState(RenderState::ZEnable, 1);
}
