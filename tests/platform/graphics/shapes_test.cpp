// The ready-made cylinder and sphere.
#include "platform/shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fake/fake_graphics_device.h"
#include "support/GlTestWindow.h"

using namespace platform;

namespace {

// Every triangle of a convex shape around the origin faces away from it, and every index names
// a vertex.
void ExpectOutwardFaces(const Shape& s) {
  ASSERT_EQ(s.indices.size() % 3, 0u);
  for (size_t f = 0; f < s.indices.size(); f += 3) {
    for (int k = 0; k < 3; ++k) ASSERT_LT(s.indices[f + k], s.vertices.size());
    const Vec3& a = s.vertices[s.indices[f]].position;
    const Vec3& b = s.vertices[s.indices[f + 1]].position;
    const Vec3& c = s.vertices[s.indices[f + 2]].position;
    Vec3 centre = (a + b + c) * (1.0f / 3.0f);
    EXPECT_GT(Dot(Cross(b - a, c - a), centre), 0.0f) << "face " << f / 3;
  }
}

TEST(ShapesTest, TheBeamCylinderHasItsRingsWhereTheBeamExpectsThem) {
  Shape c = MakeCylinder(0.075f, 0.075f, 1.0f, 6, 16);
  ASSERT_EQ(c.vertices.size(), 116u);
  EXPECT_EQ(c.FaceCount(), 204u);
  for (int i = 0; i <= 12; ++i) EXPECT_FLOAT_EQ(c.vertices[i].position.z, -0.5f) << i;  // the bottom end
  for (int ring = 0; ring < 15; ++ring) {
    float z = -0.5f + (ring + 1) / 16.0f;
    for (int k = 0; k < 6; ++k) {
      const Vec3& p = c.vertices[13 + ring * 6 + k].position;
      EXPECT_NEAR(p.z, z, 1e-6f);
      EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 0.075f, 1e-6f);
    }
  }
  for (int i = 103; i < 116; ++i) EXPECT_FLOAT_EQ(c.vertices[i].position.z, 0.5f) << i;
  ExpectOutwardFaces(c);
}

TEST(ShapesTest, TheSphereLiesOnItsRadiusAndFacesOut) {
  Shape s = MakeSphere(1.0f, 32, 32);
  EXPECT_EQ(s.vertices.size(), 2u + 31u * 32u);
  for (const ShapeVertex& v : s.vertices) {
    EXPECT_NEAR(Length(v.position), 1.0f, 1e-5f);
    EXPECT_NEAR(Dot(v.normal, v.position), 1.0f, 1e-5f);
  }
  ExpectOutwardFaces(s);
  EXPECT_TRUE(MakeSphere(1.0f, 2, 2).vertices.empty());
}

TEST(ShapesTest, AMeshOfTheShapeDrawsItsOuterSide) {
  zrtest::GlTestWindow gl(32, 32);
  if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
  GraphicsDevice* d = gl.device();
  ShapeMesh mesh;
  ASSERT_TRUE(mesh.Create(d, MakeSphere(0.5f, 16, 16)));
  d->Clear(clear::kTarget | clear::kZBuffer, 0xFF000000u, 1.0f, 0);
  d->SetRenderState(RenderState::Lighting, 0);
  Mat4 world;
  world.m[3][2] = 0.5f;  // between the near and far planes of the identity projection
  d->SetTransform(TransformType::World, world);
  mesh.Draw(d);
  EXPECT_EQ(gl.Pixel(16, 16), 0xFFFFFFu);
  EXPECT_EQ(gl.Pixel(1, 1), 0u);
  // The near half was drawn (depth 0 at the centre), not the far half (depth 1): a quad at
  // depth 0.25 stays behind it.
  struct V {
    float x, y, z;
    uint32_t c;
  } quad[4] = {{-1, 1, 0.25f, 0xFFFF0000u},
               {1, 1, 0.25f, 0xFFFF0000u},
               {-1, -1, 0.25f, 0xFFFF0000u},
               {1, -1, 0.25f, 0xFFFF0000u}};
  d->SetTransform(TransformType::World, Mat4{});
  d->SetRenderState(RenderState::CullMode, Cull::None);
  d->SetVertexFormat(fvf::kPosition | fvf::kDiffuse);
  d->DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, quad, sizeof(V));
  EXPECT_EQ(gl.Pixel(16, 16), 0xFFFFFFu);
  EXPECT_EQ(gl.Pixel(1, 1), 0xFF0000u);
  d->SetStreamSource(0, nullptr, 0, 0);
  d->SetIndices(nullptr);
}

}  // namespace
