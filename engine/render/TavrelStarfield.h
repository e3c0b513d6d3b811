// The star field: a fixed cloud of single-pixel points drawn behind the room and the world map,
// either clusters of eight points around the origin (layout 0) or a flat field (layout 1).
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "math/Vector.h"
#include "render/TavrelVertexBuffer.h"

class TavrelStarfield : public TavrelDevObj {
 public:
  static constexpr int32_t kLayoutClusters = 0;
  static constexpr int32_t kLayoutFlat = 1;

  // One point: position and ARGB colour (16 bytes).
  struct Vertex {
    float x, y, z;
    uint32_t color;
  };

  TavrelStarfield();
  ~TavrelStarfield() override;
  TavrelStarfield(const TavrelStarfield&) = delete;
  TavrelStarfield& operator=(const TavrelStarfield&) = delete;

  // Layout 0: `count` clusters of eight points. Layout 1: `count` points spread over `extent`
  // units, `spread` the range of their darkening.
  void Setup(int32_t count, int32_t layout, int32_t extent, int32_t value, float spread);
  // Makes and fills the points with the standard random generator; point size 1.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Draws the points around Position without depth test, lighting or blending.
  void Draw();

  // The points InitDev puts in the buffer (VertexCount of them), drawn from the generator.
  void BuildVertices(Vertex* out) const;

  TavrelVertexBuffer Points;
  int32_t VertexCount = 0;
  float Spread = 0.0f;
  int32_t Layout = kLayoutClusters;
  int32_t Extent = 0;
  int32_t Value = 0;  // kept from Setup
  Vec3 Position{};    // set by the game
};
