// Drawing walls: what is skipped, the stretched wall's frame, the shatter seed, the light
// order, and the collision shapes of the developer overlay.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "math/TavrelPlane2.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_clock.h"
#include "platform/random.h"
#include "room/ZRLight.h"
#include "room/ZRWall.h"
#include "support/ScopedMeshList.h"
#include "WallFixtures.h"

namespace {

using zrtest::MakeWall;

// A view box from x0 to x1 in x and y0 to y1 in y, any z.
struct Box {
  TavrelPlane2 planes[6];
  Box(float x0, float x1, float y0, float y1) {
    planes[0] = TavrelPlane2(-1, 0, 0, x0);   // outside when x < x0
    planes[1] = TavrelPlane2(1, 0, 0, -x1);   // outside when x > x1
    planes[2] = TavrelPlane2(0, 1, 0, -y1);
    planes[3] = TavrelPlane2(0, -1, 0, y0);
    planes[4] = TavrelPlane2(0, 0, -1, -1e6f);
    planes[5] = TavrelPlane2(0, 0, 1, -1e6f);
  }
};

// The next value the generator gives after being seeded with `seed`.
int FirstRandAfter(unsigned seed) {
  platform::Srand(seed);
  return platform::Rand();
}

TEST(WallDraw, BrokenWallsShatterWithTheSeedOfTheirConstruction) {
  zrtest::WallDefTable defs;
  zrtest::ScopedMeshList meshes({"wall0.tvm"});
  platform::ScopedFakeClock clock;
  clock.clock.calendar_seconds = 777;
  auto w = MakeWall(0, 0, 0, 10, 0, kWallBroken);
  ASSERT_EQ(w->Seed, 777);
  const int after_777 = FirstRandAfter(777), after_5 = FirstRandAfter(5);
  platform::Srand(5);
  w->Draw(nullptr, nullptr, nullptr);
  EXPECT_EQ(platform::Rand(), after_777);
  // A broken wall is drawn wherever it stands (its pieces fly out of its bounds).
  Box away(100, 200, 100, 200);
  platform::Srand(5);
  w->Draw(away.planes, nullptr, nullptr);
  EXPECT_EQ(platform::Rand(), after_777);

  // A standard wall draws without the shatter and leaves the generator alone.
  auto plain = MakeWall(0, 0, 0, 10, 0);
  platform::Srand(5);
  plain->Draw(nullptr, nullptr, nullptr);
  EXPECT_EQ(platform::Rand(), after_5);
}

TEST(WallDraw, HiddenBeamAndMeshlessWallsDrawNothing) {
  zrtest::WallDefTable defs;
  zrtest::ScopedMeshList meshes({"wall0.tvm", "wall46.tvm"});
  ZRLight near_light, far_light;
  far_light.Position[0] = 100.0f;
  near_light.Position[0] = 6.0f;
  far_light.Next = &near_light;

  auto hidden = MakeWall(0, 0, 0, 10, 0);
  hidden->FadeState = kFadeHidden;
  auto beam = MakeWall(46, 0, 0, 10, 0);
  auto meshless = MakeWall(7, 0, 0, 10, 0);  // no "wall7.tvm"
  meshless->Type = kWallBarredGate;          // and no bar mesh either
  for (ZRWall* w : {hidden.get(), beam.get(), meshless.get()}) {
    ZRLight* lights = &far_light;
    w->Draw(nullptr, &lights, nullptr);
    EXPECT_EQ(lights, &far_light);  // not even the lights were sorted
    EXPECT_EQ(w->Transform.Position.x, 0.0f);
  }

  auto shown = MakeWall(0, 0, 0, 10, 0);
  ZRLight* lights = &far_light;
  shown->Draw(nullptr, &lights, nullptr);
  EXPECT_EQ(lights, &near_light);  // sorted at the midpoint and written back
  EXPECT_EQ(near_light.Next, &far_light);
  EXPECT_EQ(shown->Transform.Position.x, 5.0f);
}

TEST(WallDraw, OrientationTurnsTheMeshAndScaleComesFromTheDefinition) {
  zrtest::WallDefTable defs;
  zrtest::ScopedMeshList meshes({"wall2.tvm"});
  defs[2].ScaleXYZ = 2.5f;
  struct Case {
    int32_t orientation, angle;
    float right_x, right_y;
  } cases[] = {{0, 0, 1, 0}, {1, 0, 0, 1}, {2, 0, -1, 0}, {3, 0, 0, -1}, {4, 0, 1, 0}, {1, 1, -0.7071f, 0.7071f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation * 10 + c.angle);
    defs[2].Angle = c.angle;
    auto w = MakeWall(2, 0, 0, 10, 0);
    w->Orientation = c.orientation;
    w->Draw(nullptr, nullptr, nullptr);
    EXPECT_NEAR(w->Transform.Right.x, c.right_x, 1e-4f);
    EXPECT_NEAR(w->Transform.Right.y, c.right_y, 1e-4f);
    EXPECT_EQ(w->Transform.Scale.x, 2.5f);
    EXPECT_EQ(w->Transform.Scale.z, 2.5f);
  }
}

TEST(WallDraw, StretchedWallIsAimedAndScaledAlongItsLength) {
  zrtest::WallDefTable defs;
  zrtest::ScopedMeshList meshes({"wall31.tvm"});
  auto w = MakeWall(31, 2, 2, 8, 10);
  w->Draw(nullptr, nullptr, nullptr);
  EXPECT_FLOAT_EQ(w->Transform.Scale.x, 1.0f);
  EXPECT_FLOAT_EQ(w->Transform.Scale.y, 10.0f);
  EXPECT_FLOAT_EQ(w->Transform.Position.x, 5.0f);
  EXPECT_FLOAT_EQ(w->Transform.Position.y, 6.0f);
  EXPECT_NEAR(w->Transform.Up.x, 0.6f, 1e-4f);
  EXPECT_NEAR(w->Transform.Up.y, 0.8f, 1e-4f);

  // Out of view: the frame is left as it was.
  auto away = MakeWall(31, 2, 2, 8, 10);
  Box box(100, 200, 100, 200);
  away->Draw(box.planes, nullptr, nullptr);
  EXPECT_EQ(away->Transform.Scale.y, 1.0f);
}

TEST(WallDraw, CollisionShapesArePlacedAlongTheWall) {
  zrtest::WallDefTable defs;
  zrtest::ScopedMeshList meshes({"wall0.tvm"});
  // A wall from (4, 0) up to (4, 10): along +y, normal +x, midpoint (4, 5).
  // A barred gate: the solid (y 0) and barred (y 0.5) lines are in force, the charged is not.
  auto w = MakeWall(0, 4, 0, 4, 10, kWallBarredGate);
  w->ShapeSets[11] = 0;
  std::vector<ZRWall::PlacedLine> lines;
  std::vector<ZRWall::PlacedPoint> points;
  ASSERT_TRUE(w->CollectCollisionShapes(nullptr, &lines, &points));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].From.x, 4.0f);
  EXPECT_FLOAT_EQ(lines[0].From.y, 0.0f);
  EXPECT_FLOAT_EQ(lines[0].To.y, 10.0f);
  EXPECT_FLOAT_EQ(lines[1].From.x, 4.5f);
  EXPECT_FLOAT_EQ(lines[1].To.x, 4.5f);
  ASSERT_EQ(points.size(), 2u);  // sphere 11 is switched off
  EXPECT_FLOAT_EQ(points[0].Center.y, 0.0f);
  EXPECT_FLOAT_EQ(points[0].Size, 25.0f);
  EXPECT_FLOAT_EQ(points[1].Center.y, 10.0f);
  EXPECT_FLOAT_EQ(points[1].Size, 12.5f);

  Box away(100, 200, 100, 200);
  lines.clear();
  points.clear();
  EXPECT_FALSE(w->CollectCollisionShapes(away.planes, &lines, &points));
  EXPECT_TRUE(lines.empty());
  Box here(0, 10, 0, 10);
  EXPECT_TRUE(w->CollectCollisionShapes(here.planes, &lines, &points));

  // Tiny spheres are still drawn as points of size 2.
  defs[0].Spheres[0].Radius = 0.01f;
  points.clear();
  w->CollectCollisionShapes(nullptr, &lines, &points);
  EXPECT_EQ(points[0].Size, 2.0f);
}

TEST(WallDraw, OverlayDrawsRedLinesAndPointsWithoutDepthTest) {
  zrtest::WallDefTable defs;
  platform::FakeGraphicsSystem system;
  platform::PresentParameters p;
  p.window = reinterpret_cast<platform::WindowHandle>(&p);
  platform::GraphicsDevice* device = nullptr;
  ASSERT_EQ(system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &device), platform::DeviceResult::Ok);
  platform::FakeGraphicsDevice* fake = system.last_device;

  auto w = MakeWall(0, 0, 0, 10, 0);  // the solid line and three spheres are in force
  w->DrawCollisionShapes(device, nullptr);
  ASSERT_EQ(fake->draws.size(), 4u);
  const auto& line = fake->draws[0];
  EXPECT_EQ(line.type, platform::Primitive::LineList);
  EXPECT_EQ(line.count, 1u);
  EXPECT_EQ(line.stride, 16u);
  ASSERT_EQ(line.vertices.size(), 32u);
  float to_x;
  uint32_t color;
  std::memcpy(&to_x, line.vertices.data() + 16, 4);
  std::memcpy(&color, line.vertices.data() + 12, 4);
  EXPECT_FLOAT_EQ(to_x, 10.0f);
  EXPECT_EQ(color, 0xFFFF0000u);
  EXPECT_EQ(line.state.render[static_cast<int>(platform::RenderState::ZEnable)], 0u);
  EXPECT_EQ(line.state.render[static_cast<int>(platform::RenderState::Lighting)], 0u);
  EXPECT_EQ(fake->draws[1].type, platform::Primitive::PointList);
  float size;
  std::memcpy(&size, &fake->draws[3].state.render[static_cast<int>(platform::RenderState::PointSize)], 4);
  EXPECT_FLOAT_EQ(size, 12.5f);
  EXPECT_EQ(device->GetRenderState(platform::RenderState::ZEnable), 1u);

  Box away(100, 200, 100, 200);
  w->DrawCollisionShapes(device, away.planes);
  EXPECT_EQ(fake->draws.size(), 4u);
  delete device;
}

}  // namespace
