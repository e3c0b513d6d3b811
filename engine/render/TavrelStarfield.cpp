// The star field: its points drawn from the standard generator, and their drawing.
#include "render/TavrelStarfield.h"

#include <algorithm>

#include "math/Convert.h"
#include "math/Matrix.h"
#include "platform/graphics_device.h"
#include "platform/random.h"

namespace {

// Fills a point buffer once from the random generator and draws it unchanged from then on. Setup
// decides the layout and the number of points, InitDev creates the buffer and has BuildVertices
// write straight into it, and Draw moves the whole cloud by Position. The pattern depends on the
// generator's state at InitDev, so the number and order of the draws are part of the result.
constexpr uint32_t kVertexFormat = platform::fvf::kPosition | platform::fvf::kDiffuse;
constexpr int32_t kClusterPoints = 8;

uint32_t Grey(uint32_t r, uint32_t g, uint32_t b) {
  return 0xFF000000u | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

}  // namespace

static_assert(sizeof(TavrelStarfield::Vertex) == 16, "star-field vertices are 16 bytes");

TavrelStarfield::TavrelStarfield() = default;

TavrelStarfield::~TavrelStarfield() = default;

void TavrelStarfield::Setup(int32_t count, int32_t layout, int32_t extent, int32_t value, float spread) {
  Layout = layout;
  if (layout == kLayoutFlat) {
    Extent = extent;
    Value = value;
    Spread = spread;
    VertexCount = count;
  } else if (layout == kLayoutClusters) {
    // Here the count means clusters: 10 give 80 points.
    VertexCount = count * kClusterPoints;
  }
  Points.Setup(kVertexFormat, platform::usage::kWriteOnly | platform::usage::kPoints, VertexCount,
               sizeof(Vertex));
}

// The caller provides room for VertexCount vertices. They are written in order and never read
// back, as the target may be write-only buffer memory.
void TavrelStarfield::BuildVertices(Vertex* out) const {
  if (Layout == kLayoutFlat) {
    // A spread below 1 darkens nothing (the draw is still taken, so the sequence is the same).
    const int32_t spread = std::max(1, FloatToInt(Spread));
    const float extent = static_cast<float>(Extent);
    for (int32_t i = 0; i < VertexCount; ++i) {
      uint32_t a = static_cast<uint32_t>(platform::Rand() % spread);
      // A draw of 0 lands on 0 and one of 32767 exactly on the extent.
      float x = static_cast<float>(platform::Rand()) * extent / 32767.0f;
      float y = static_cast<float>(platform::Rand()) * extent / 32767.0f;
      uint32_t rgb[3];
      // One darkening is shared by the point and each channel loses up to 49 more, which gives a
      // slight tint. With a spread of 100 a channel lies between 255 - 99 - 49 = 107 and 255; up
      // to a spread of 207 it cannot fall below 0.
      for (uint32_t& c : rgb) c = 255u - a - static_cast<uint32_t>(platform::Rand() % 50);
      out[i] = Vertex{x, y, 0.0f, Grey(rgb[0], rgb[1], rgb[2])};
    }
  } else if (Layout == kLayoutClusters) {
    for (int32_t group = 0; group < VertexCount / kClusterPoints; ++group) {
      // Drawn once per cluster, so its eight points share one shade.
      uint32_t a = static_cast<uint32_t>(platform::Rand() % 128);
      uint32_t g = 255000u - 1000u * a;
      for (int32_t k = 0; k < kClusterPoints; ++k) {
        // Point k lies in the octant of the signs of its three low bits.
        float x = static_cast<float>(platform::Rand()) * 0.01f;
        float y = static_cast<float>(platform::Rand()) * 0.01f;
        float z = static_cast<float>(platform::Rand()) * 0.01f;
        // For k = 5 (binary 101) x and z turn negative and y stays positive; k = 0 to 7 thus puts
        // one point into each octant.
        if (k & 1) x = -x;
        if (k & 2) y = -y;
        if (k & 4) z = -z;
        out[group * kClusterPoints + k] = Vertex{x, y, z, Grey(g, g, g)};
      }
    }
  }
}

void TavrelStarfield::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Points.InitDev(device);
  if (Points.Buffer) {
    BuildVertices(static_cast<Vertex*>(Points.Lock()));
    Points.Unlock();
  }
  if (device) device->SetRenderStateFloat(platform::RenderState::PointSize, 1.0f);
}

void TavrelStarfield::ReleaseDev() {
  Points.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

void TavrelStarfield::Draw() {
  platform::GraphicsDevice* d = Device;
  if (!d || !Points.Buffer || VertexCount <= 0) return;
  using platform::RenderState;
  d->SetTransform(platform::TransformType::World, MatrixTranslation(Position.x, Position.y, Position.z));
  // Fixed-function drawing: no shader of an earlier draw may stay in the way.
  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);
  // Saved for the end of the draw. Without depth the stars leave no depths behind, so later
  // drawing covers them whatever its distance.
  uint32_t depth = d->GetRenderState(RenderState::ZEnable);
  d->SetRenderState(RenderState::ZEnable, 0u);
  d->SetRenderState(RenderState::Lighting, 0u);
  d->SetRenderState(RenderState::AlphaBlendEnable, 0u);
  d->SetRenderStateFloat(RenderState::PointSize, 1.0f);
  // With no texture bound the points show their vertex colour alone.
  d->SetTexture(0, nullptr);
  Points.Bind();
  d->DrawPrimitive(platform::Primitive::PointList, 0, static_cast<uint32_t>(VertexCount));
  d->SetRenderState(RenderState::ZEnable, depth);
}
