// Cylinders and spheres.
#include "platform/shapes.h"

#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Builds cylinders and spheres as vertex and index lists, then copies them into device buffers for
// drawing. Both builders push all their vertices first and join them by index afterwards, so the
// index arithmetic depends on the exact order of the pushes. Face settles the winding of each
// triangle, which lets the builders name corners in either order. ShapeMesh::Create keeps nothing
// of the Shape but the two buffers and two counts, which Draw uses until Release.
constexpr float kTwoPi = 6.28318530718f;

// Adds a triangle turned so that it faces along `outward`.
void Face(Shape& s, uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
  const Vec3& pa = s.vertices[a].position;
  Vec3 n = Cross(s.vertices[b].position - pa, s.vertices[c].position - pa);
  // With 4 slices, ring points 0 and 1 lie at (0, r) and (r, 0), so centre, 0, 1 gives a normal
  // along -z: kept for the bottom cap, swapped for the top one.
  if (Dot(n, outward) < 0.0f) std::swap(b, c);
  // Indices are narrowed to 16 bits, so a shape may have at most 65536 vertices.
  s.indices.push_back(static_cast<uint16_t>(a));
  s.indices.push_back(static_cast<uint16_t>(b));
  s.indices.push_back(static_cast<uint16_t>(c));
}

}  // namespace

Shape MakeCylinder(float radius1, float radius2, float length, uint32_t slices, uint32_t stacks) {
  Shape s;
  // Fewer than three slices enclose no area, and zero stacks would divide by zero below.
  // ShapeMesh::Create answers false for the empty shape.
  if (slices < 3 || stacks < 1) return s;
  const float half = length * 0.5f;
  // The side's normal leans by the change of radius along the length.
  const float lean = length != 0.0f ? (radius1 - radius2) / length : 0.0f;
  auto ring_point = [slices](uint32_t i, float r, float z) {
    float a = kTwoPi * static_cast<float>(i) / static_cast<float>(slices);
    return Vec3(r * std::sin(a), r * std::cos(a), z);
  };
  const uint32_t bottom_centre = 0;
  s.vertices.push_back({{0, 0, -half}, {0, 0, -1}});
  // The cap rings repeat positions of the side's end rings because the normals differ: along z
  // here, outward there.
  for (uint32_t i = 0; i < slices; ++i) s.vertices.push_back({ring_point(i, radius1, -half), {0, 0, -1}});
  const uint32_t side = static_cast<uint32_t>(s.vertices.size());
  for (uint32_t k = 0; k <= stacks; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(stacks);
    float z = -half + length * t, r = radius1 + (radius2 - radius1) * t;
    for (uint32_t i = 0; i < slices; ++i) {
      Vec3 p = ring_point(i, r, z);
      Vec3 radial = ring_point(i, 1.0f, 0.0f);
      // A cone from radius 1 to 0 over length 1 has lean 1, so its normals tilt 45 degrees towards
      // +z.
      s.vertices.push_back({p, Normalize(Vec3(radial.x, radial.y, lean))});
    }
  }
  const uint32_t top_ring = static_cast<uint32_t>(s.vertices.size());
  for (uint32_t i = 0; i < slices; ++i) s.vertices.push_back({ring_point(i, radius2, half), {0, 0, 1}});
  const uint32_t top_centre = static_cast<uint32_t>(s.vertices.size());
  s.vertices.push_back({{0, 0, half}, {0, 0, 1}});

  for (uint32_t i = 0; i < slices; ++i) {
    // The last slice joins back to the first: with 6 slices, i = 5 gives j = 0.
    uint32_t j = (i + 1) % slices;
    Face(s, bottom_centre, 1 + i, 1 + j, Vec3(0, 0, -1));
  }
  for (uint32_t k = 0; k < stacks; ++k) {
    for (uint32_t i = 0; i < slices; ++i) {
      uint32_t j = (i + 1) % slices;
      // a and b lie on ring k, c and d beside them on ring k + 1; the two triangles share the edge
      // b-c.
      uint32_t a = side + k * slices + i, b = side + k * slices + j;
      uint32_t c = a + slices, d = b + slices;
      Vec3 out = s.vertices[a].normal + s.vertices[b].normal;
      Face(s, a, b, c, out);
      Face(s, b, d, c, out);
    }
  }
  for (uint32_t i = 0; i < slices; ++i) {
    uint32_t j = (i + 1) % slices;
    Face(s, top_centre, top_ring + i, top_ring + j, Vec3(0, 0, 1));
  }
  return s;
}

Shape MakeSphere(float radius, uint32_t slices, uint32_t stacks) {
  Shape s;
  // At least one ring must lie between the poles.
  if (slices < 3 || stacks < 2) return s;
  s.vertices.push_back({{0, radius, 0}, {0, 1, 0}});
  for (uint32_t k = 1; k < stacks; ++k) {
    float polar = 3.14159265359f * static_cast<float>(k) / static_cast<float>(stacks);
    for (uint32_t i = 0; i < slices; ++i) {
      float a = kTwoPi * static_cast<float>(i) / static_cast<float>(slices);
      Vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
      s.vertices.push_back({n * radius, n});
    }
  }
  const uint32_t bottom = static_cast<uint32_t>(s.vertices.size());
  s.vertices.push_back({{0, -radius, 0}, {0, -1, 0}});
  for (uint32_t i = 0; i < slices; ++i) {
    uint32_t j = (i + 1) % slices;
    Face(s, 0, 1 + i, 1 + j, s.vertices[1 + i].normal + s.vertices[1 + j].normal);
  }
  // The stacks - 1 rings leave stacks - 2 bands between them. With 2 stacks there is none, and
  // both pole fans share the single ring.
  for (uint32_t k = 0; k + 2 < stacks; ++k) {
    for (uint32_t i = 0; i < slices; ++i) {
      uint32_t j = (i + 1) % slices;
      uint32_t a = 1 + k * slices + i, b = 1 + k * slices + j, c = a + slices, d = b + slices;
      Vec3 out = s.vertices[a].normal + s.vertices[d].normal;
      Face(s, a, b, c, out);
      Face(s, b, d, c, out);
    }
  }
  // First vertex of the lowest ring: 6 slices and 4 stacks give rings at 1, 7 and 13, and the
  // bottom pole at 19.
  const uint32_t last = 1 + (stacks - 2) * slices;
  for (uint32_t i = 0; i < slices; ++i) {
    uint32_t j = (i + 1) % slices;
    Face(s, bottom, last + i, last + j, s.vertices[last + i].normal + s.vertices[last + j].normal);
  }
  return s;
}

bool ShapeMesh::Create(GraphicsDevice* device, const Shape& shape) {
  Release();
  if (!device || shape.vertices.empty() || shape.indices.empty()) return false;
  auto vbytes = static_cast<uint32_t>(shape.vertices.size() * sizeof(ShapeVertex));
  auto ibytes = static_cast<uint32_t>(shape.indices.size() * sizeof(uint16_t));
  vertices_ =
      device->CreateVertexBuffer(vbytes, usage::kWriteOnly, fvf::kPosition | fvf::kNormal, Pool::Managed);
  indices_ = device->CreateIndexBuffer(ibytes, usage::kWriteOnly, Format::Index16, Pool::Managed);
  void* v = vertices_ ? vertices_->Lock(0, 0, 0) : nullptr;
  void* i = indices_ ? indices_->Lock(0, 0, 0) : nullptr;
  if (v) {
    std::memcpy(v, shape.vertices.data(), vbytes);
    vertices_->Unlock();
  }
  if (i) {
    std::memcpy(i, shape.indices.data(), ibytes);
    indices_->Unlock();
  }
  // One buffer may have succeeded while the other failed; both go, so Valid never holds for a
  // half-filled mesh.
  if (!v || !i) {
    Release();
    return false;
  }
  vertex_count_ = static_cast<uint32_t>(shape.vertices.size());
  face_count_ = shape.FaceCount();
  return true;
}

void ShapeMesh::Draw(GraphicsDevice* device) const {
  if (!device || !Valid()) return;
  device->SetStreamSource(0, vertices_, 0, sizeof(ShapeVertex));
  device->SetIndices(indices_);
  device->SetVertexFormat(fvf::kPosition | fvf::kNormal);
  device->DrawIndexedPrimitive(Primitive::TriangleList, 0, 0, vertex_count_, 0, face_count_);
}

// Clearing the pointers makes a second call harmless, as when the destructor follows an explicit
// Release.
void ShapeMesh::Release() {
  if (vertices_) vertices_->Release();
  if (indices_) indices_->Release();
  vertices_ = nullptr;
  indices_ = nullptr;
  vertex_count_ = face_count_ = 0;
}

}  // namespace platform
