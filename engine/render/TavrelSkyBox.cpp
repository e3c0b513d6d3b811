// The sky box: its cube of 24 vertices, its six face textures and its drawing.
#include "render/TavrelSkyBox.h"

#include <cstdio>
#include <cstring>

#include "math/Matrix.h"
#include "platform/graphics_device.h"
#include "render/TavrelTextureFile.h"

namespace {

// Builds a cube of six separately textured faces and draws it without depth. Setup fixes the look
// and names the face files, InitDev then creates the vertex buffer, fills it and loads the faces,
// and Draw uses both. The vertices are centred on the origin, so moving or turning the box changes
// only the world matrix; a new colour rewrites the buffer. The face letters, the corner table and
// the face textures share one order, which Draw relies on to pair texture i with vertices 4i to 4i
// + 3.
const char* const kFaceLetters[TavrelSkyBox::kFaceCount] = {"B", "F", "R", "L", "U", "D"};

constexpr uint32_t kVertexFormat = platform::fvf::kPosition | platform::fvf::kDiffuse | platform::fvf::kTex1;

// One corner of a face: the signs of x, y and z (times the half side) and its texture pair.
struct Corner {
  float x, y, z, u, v;
};

// Face by face in the order B, F, R, L, U, D, each a fan of four corners.
const Corner kCorners[TavrelSkyBox::kVertexCount] = {
    {-1, -1, 1, 0, 1},  {1, -1, 1, 1, 1},   {1, 1, 1, 1, 0},    {-1, 1, 1, 0, 0},     // B
    {1, -1, -1, 1, 0},  {-1, -1, -1, 0, 0}, {-1, 1, -1, 0, 1},  {1, 1, -1, 1, 1},     // F
    {-1, -1, -1, 1, 1}, {-1, -1, 1, 1, 0},  {-1, 1, 1, 0, 0},   {-1, 1, -1, 0, 1},    // R
    {1, -1, 1, 0, 0},   {1, -1, -1, 0, 1},  {1, 1, -1, 1, 1},   {1, 1, 1, 1, 0},      // L
    {1, 1, -1, 1, 0},   {-1, 1, -1, 0, 0},  {-1, 1, 1, 0, 1},   {1, 1, 1, 1, 1},      // U
    {-1, -1, -1, 0, 1}, {1, -1, -1, 1, 1},  {1, -1, 1, 1, 0},   {-1, -1, 1, 0, 0},    // D
};

}  // namespace

// The size is both the stride given to the vertex buffer and the layout that the vertex format
// describes: 12 bytes of position, 4 of colour, 8 of texture pair.
static_assert(sizeof(TavrelSkyBox::Vertex) == 24, "sky-box vertices are 24 bytes");

TavrelSkyBox::TavrelSkyBox() = default;

TavrelSkyBox::~TavrelSkyBox() = default;

void TavrelSkyBox::Setup(int32_t mode, float size, const char* base_name, const char* extension,
                         uint32_t color) {
  Mode = mode;
  Size = size;
  Color = color;
  for (int32_t i = 0; i < kFaceCount; ++i) {
    char name[sizeof Faces[i].FileName];
    std::snprintf(name, sizeof name, "%s_%s.%s", base_name ? base_name : "", kFaceLetters[i],
                  extension ? extension : "");
    // Checked at once, so that a missing face is reported here and not later, when InitDev loads
    // it.
    RequireTextureFile(name);
    Faces[i].SetFile(name, 0, TavrelTexture::kTypeImage);
    // Only marks the texture; the alpha is computed when the face is loaded in InitDev.
    if (mode == kModeAdditive) Faces[i].UseBrightnessAlpha();
  }
  Vertices.Setup(kVertexFormat, platform::usage::kWriteOnly, kVertexCount, sizeof(Vertex));
}

void TavrelSkyBox::SetColor(int32_t r, int32_t g, int32_t b) {
  // Each value keeps its low byte only: (1, 2, 3) gives 0xFF010203, while 256 becomes 0 and -1
  // becomes 255.
  Color = 0xFF000000u | (static_cast<uint32_t>(r) & 0xFF) << 16 | (static_cast<uint32_t>(g) & 0xFF) << 8 |
          (static_cast<uint32_t>(b) & 0xFF);
  // Without a buffer the colour is just kept, and InitDev writes it with the vertices.
  if (Vertices.Buffer) WriteVertices();
}

void TavrelSkyBox::Move(float seconds) { Angle += SpinRate * seconds; }

void TavrelSkyBox::BuildVertices(float size, uint32_t color, Vertex (&out)[kVertexCount]) {
  for (int32_t i = 0; i < kVertexCount; ++i) {
    const Corner& c = kCorners[i];
    // The table holds signs, so a size of 100 puts the first corner at (-100, -100, 100) and makes
    // the cube 200 wide.
    out[i] = Vertex{c.x * size, c.y * size, c.z * size, color, c.u, c.v};
  }
}

// Callers check that the buffer exists first. The cube is built in a local array and copied in one
// go, since the buffer is write-only and must not be read back.
void TavrelSkyBox::WriteVertices() {
  Vertex vertices[kVertexCount];
  BuildVertices(Size, Color, vertices);
  std::memcpy(Vertices.Lock(), vertices, sizeof vertices);
  Vertices.Unlock();
}

void TavrelSkyBox::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Vertices.InitDev(device);
  if (Vertices.Buffer) WriteVertices();
  for (TavrelTexture& face : Faces) face.InitDev(device);
}

void TavrelSkyBox::ReleaseDev() {
  Vertices.ReleaseDev();
  for (TavrelTexture& face : Faces) face.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

void TavrelSkyBox::Draw() {
  platform::GraphicsDevice* d = Device;
  if (!d || !Vertices.Buffer) return;
  using platform::RenderState;
  using platform::SamplerState;
  using platform::StageState;
  // The translation comes last, so the box turns about its own centre and not about the world's
  // origin.
  Mat4 world = MatrixRotationZ(Angle.z) * MatrixRotationY(Angle.y) * MatrixRotationX(Angle.x) *
               MatrixTranslation(Position.x, Position.y, Position.z);
  d->SetTransform(platform::TransformType::World, world);
  // Fixed-function drawing: no shader of an earlier draw may stay in the way.
  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);

  d->SetSamplerState(0, SamplerState::MagFilter, platform::Filter::Linear);
  d->SetSamplerState(0, SamplerState::MinFilter, platform::Filter::Linear);
  d->SetSamplerState(0, SamplerState::MipFilter, platform::Filter::Linear);
  // With wrapping, linear filtering at a face's border would mix in the opposite edge and show the
  // seams of the cube.
  d->SetSamplerState(0, SamplerState::AddressU, platform::Address::Clamp);
  d->SetSamplerState(0, SamplerState::AddressV, platform::Address::Clamp);
  d->SetSamplerState(0, SamplerState::AddressW, platform::Address::Clamp);
  // The texture is multiplied by the vertex colour, so white leaves it as it is and SetColor tints
  // it.
  d->SetTextureStageState(0, StageState::ColorOp, platform::TextureOp::Modulate);
  d->SetTextureStageState(0, StageState::ColorArg1, platform::texarg::kTexture);
  d->SetTextureStageState(0, StageState::ColorArg2, platform::texarg::kDiffuse);
  d->SetTextureStageState(0, StageState::AlphaOp, platform::TextureOp::SelectArg1);
  d->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kDiffuse);
  d->SetRenderState(RenderState::CullMode, platform::Cull::Clockwise);

  if (Mode == kModeOpaque) {
    d->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
    d->SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);
    d->SetRenderState(RenderState::AlphaBlendEnable, 0u);
  } else if (Mode == kModeAdditive) {
    d->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    d->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
    d->SetRenderState(RenderState::DestBlend, platform::Blend::One);
  }

  // A texture left on stage 1 by an earlier draw must not take part in this one.
  d->SetTexture(1, nullptr);
  // The caller's depth setting is put back at the end; the other states set here stay changed.
  // With depth off the box neither tests nor writes depths, so whatever is drawn later covers it.
  uint32_t depth = d->GetRenderState(RenderState::ZEnable);
  d->SetRenderState(RenderState::ZEnable, 0u);
  d->SetRenderState(RenderState::Lighting, 0u);
  Vertices.Bind();
  for (int32_t i = 0; i < kFaceCount; ++i) {
    Faces[i].Bind();
    // Four corners as a fan make two triangles; face 3, for example, starts at vertex 12.
    d->DrawPrimitive(platform::Primitive::TriangleFan, static_cast<uint32_t>(i) * 4, 2);
  }
  d->SetRenderState(RenderState::ZEnable, depth);
}
