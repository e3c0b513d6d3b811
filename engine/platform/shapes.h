// Ready-made meshes: a cylinder (the lightning beam's tube) and a sphere (the shockwave), as
// triangle lists of 24-byte vertices (position, normal), and a small holder that puts one on the
// device and draws it.
//
// Triangles face outward: clockwise as seen from outside, so the default culling keeps the
// outer side.
#pragma once

#include <cstdint>
#include <vector>

#include "math/Vector.h"
#include "platform/graphics_device.h"

namespace platform {

struct ShapeVertex {  // fvf::kPosition | fvf::kNormal
  Vec3 position;
  Vec3 normal;
};
static_assert(sizeof(ShapeVertex) == 24, "vertices are 24 bytes");

struct Shape {
  std::vector<ShapeVertex> vertices;
  std::vector<uint16_t> indices;  // three per triangle
  uint32_t FaceCount() const { return static_cast<uint32_t>(indices.size() / 3); }
};

// A cylinder along z, centred on the origin: radius1 at z = -length / 2, radius2 at +length / 2.
// Vertex order: the bottom cap's centre, its ring of `slices`; then stacks + 1 side rings of
// `slices` from the bottom up; then the top cap's ring and its centre. With 6 slices and 16
// stacks that is 116 vertices: 0 to 12 the bottom cap and the lowest ring, 13 to 102 the 15 inner
// rings, 103 to 108 the top ring, 109 to 115 the top cap.
Shape MakeCylinder(float radius1, float radius2, float length, uint32_t slices, uint32_t stacks);
// A sphere around the origin: the top pole, stacks - 1 rings of `slices` from the top down, the
// bottom pole.
Shape MakeSphere(float radius, uint32_t slices, uint32_t stacks);

// A shape's vertices and indices on a device, drawn as one triangle list.
class ShapeMesh {
 public:
  ShapeMesh() = default;
  ~ShapeMesh() { Release(); }
  ShapeMesh(const ShapeMesh&) = delete;
  ShapeMesh& operator=(const ShapeMesh&) = delete;
  // Makes the buffers (releasing earlier ones); false when the device cannot make them.
  bool Create(GraphicsDevice* device, const Shape& shape);
  // Stream 0, the indices and the vertex format set, the whole shape drawn.
  void Draw(GraphicsDevice* device) const;
  void Release();
  bool Valid() const { return vertices_ && indices_; }

 private:
  VertexBuffer* vertices_ = nullptr;
  IndexBuffer* indices_ = nullptr;
  uint32_t vertex_count_ = 0, face_count_ = 0;
};

}  // namespace platform
