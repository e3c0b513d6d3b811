// Lightning beams: the random table, the tube's profile, the bolt's jitter, the beam's light,
// the frustum, the two draw paths, the device reset, and a beam drawn on OpenGL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "EffectFixtures.h"
#include "support/LoadedResources.h"
#include "math/TavrelPlane2.h"
#include "platform/shapes.h"
#include "room/ZRFadeState.h"
#include "room/ZRLight.h"

namespace {

using namespace effecttest;
using platform::RenderState;
using platform::ShapeVertex;

// Six planes that hold everything but what lies beyond z = 10.
const TavrelPlane2 kNearHalf[6] = {{0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1},
                                   {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 1, -10}};

// The draw keeps its vertices as raw bytes, so their count is the byte size divided by the size of
// one vertex, and bytes short of a whole vertex at the end are dropped. Copying them out avoids
// reading the byte store through a pointer of another type.
std::vector<ShapeVertex> VerticesOf(const platform::FakeGraphicsDevice::Draw& draw) {
  std::vector<ShapeVertex> v(draw.vertices.size() / sizeof(ShapeVertex));
  std::memcpy(v.data(), draw.vertices.data(), v.size() * sizeof(ShapeVertex));
  return v;
}

// The tests count on a random index of 0 at their start. TableAfter(1) is then entry 999,
// TableAfter(2) entry 998, and TableAfter(1000) entry 0; a step of 0 would read past the end of
// the table.
class LightningTest : public EffectTest {
 protected:
  // A lit beam from `a` to `b`, placed the way its owners place it; its profile made at length 1.
  void Aim(ZRLightning& beam, const Vec3& a, const Vec3& b, float jitter) {
    // InitDev has to come before the placing, because it puts the transform back at the origin.
    beam.InitDev(FakeDevice());
    beam.Start = a;
    beam.End = b;
    beam.Length = Distance(a, b);
    beam.Jitter = jitter;
    beam.Active = 1;
    // The transform sits halfway along the beam and looks at `b`, so in the tube's own space the
    // start lies at z = -Length / 2 and the end at z = +Length / 2.
    Vec3 mid = (a + b) * 0.5f;
    beam.Transform.LookAt(mid, b);
  }
  // The value the table gives back `steps` draws after the index stood at 0.
  float TableAfter(int steps) const { return res->RandomTable[ZRGameResources::kRandomTableSize - steps]; }
};

// The index is lowered before the table is read, and a 0 wraps to 999 first, so entry 999 is the
// first value handed out and entry 0 the last of a cycle.
TEST_F(LightningTest, TheRandomIndexRunsDownThroughTheTableAndWraps) {
  ASSERT_EQ(res->RandomIndex, 0);
  EXPECT_EQ(NextLightningRandom(), res->RandomTable[999]);
  EXPECT_EQ(res->RandomIndex, 999);
  EXPECT_EQ(NextLightningRandom(), res->RandomTable[998]);
  // Two numbers are gone and the index stands at 998; 998 more bring it to 0, which makes 1000 in
  // all.
  for (int i = 0; i < 998; ++i) NextLightningRandom();
  EXPECT_EQ(res->RandomIndex, 0);
  EXPECT_EQ(NextLightningRandom(), res->RandomTable[999]);  // the same cycle of 1000
  // An index outside the table acts like 0: the next draw starts again from entry 999 and reads
  // nothing out of bounds.
  for (int32_t outside : {1000, 5000, -3}) {
    res->RandomIndex = outside;
    EXPECT_EQ(NextLightningRandom(), res->RandomTable[999]);
  }
}

// The tube has 16 stacks, and the profile leaves out its two end rings at z = -0.5 and 0.5. Ring 0
// therefore lies at -0.4375 and ring 14 at 0.4375.
TEST_F(LightningTest, InitDevTakesTheInnerRingsOfATubeOfTheBeamsSize) {
  ZRLightning beam;
  beam.Transform.SetPosition(4, 5, 6);
  beam.Radius = 0.2f;
  beam.InitDev(FakeDevice());
  // The position set above is gone: InitDev returns the transform to the origin, so owners must
  // place a beam after it.
  EXPECT_EQ(beam.Transform.Position, Vec3());
  for (int r = 0; r < ZRLightning::kRingCount; ++r) {
    for (int p = 0; p < ZRLightning::kRingPoints; ++p) {
      const float(&q)[3] = beam.Profile[r][p];
      // Each point lies on a circle of the beam's own radius around the z axis, so Radius has to
      // be set before InitDev for the profile to take it up.
      EXPECT_NEAR(std::hypot(q[0], q[1]), 0.2f, 1e-6f);
      EXPECT_NEAR(q[2], -0.5f + (r + 1) / 16.0f, 1e-6f);  // from the bottom up
    }
  }
}

// With no jitter each vertex can be foretold. The 116 vertices fall into 13 for the bottom cap and
// bottom ring, 15 inner rings of 6 (13 to 102), the top ring (103 to 108) and 7 for the top cap.
TEST_F(LightningTest, WithoutJitterTheTubeIsStraightAndMeetsTheEndPoints) {
  platform::FakeGraphicsDevice* d = FakeDevice();
  ZRLightning::CreateSharedResources(d);
  ZRLightning beam;
  const Vec3 a(1, 2, 3), b(1, 2, 7);
  Aim(beam, a, b, 0.0f);
  TavrelTransform camera;
  ZRLightning::BeginRender(d, camera);
  beam.Render(nullptr);
  ASSERT_EQ(d->draws.size(), 1u);
  const auto& draw = d->draws[0];
  EXPECT_EQ(draw.type, platform::Primitive::TriangleList);
  platform::Shape tube = platform::MakeCylinder(0.075f, 0.075f, 1.0f, 6, 16);
  EXPECT_EQ(draw.count, tube.FaceCount());
  std::vector<ShapeVertex> v = VerticesOf(draw);
  ASSERT_EQ(v.size(), 116u);
  Mat4 world;
  beam.Transform.GetWorldMatrix(&world);
  // The whole bottom end is drawn together into one point. The beam is 4 long, so that point is z
  // = -2 in the tube's space, which the world matrix carries to `a`.
  for (int i = 0; i <= 12; ++i) {
    EXPECT_EQ(v[i].position, Vec3(0, 0, -2));
    Vec3 at = TransformCoord(v[i].position, world);
    EXPECT_NEAR(Distance(at, a), 0.0f, 1e-5f);
  }
  // The six points of the top ring meet in the same way at the other end, which the world matrix
  // carries to `b`.
  for (int i = 103; i <= 108; ++i) {
    Vec3 at = TransformCoord(v[i].position, world);
    EXPECT_NEAR(Distance(at, b), 0.0f, 1e-5f);
  }
  for (int r = 0; r < 15; ++r) {
    for (int p = 0; p < 6; ++p) {
      const ShapeVertex& q = v[13 + 6 * r + p];
      // Only z is stretched by the length, so a longer beam is no thicker. Ring 0 goes from z =
      // -0.4375 to -1.75 here.
      EXPECT_EQ(q.position, Vec3(beam.Profile[r][p][0], beam.Profile[r][p][1], beam.Profile[r][p][2] * 4.0f));
      EXPECT_EQ(q.normal, tube.vertices[13 + 6 * r + p].normal);  // normals stay
    }
  }
  for (int i = 109; i < 116; ++i) EXPECT_EQ(v[i].position, tube.vertices[i].position);  // the top cap stays
}

// Both beams have the same ends and jitter, so whatever differs between their vertices comes from
// the random numbers each one takes while it is drawn.
TEST_F(LightningTest, EachBeamDrawnRebuildsTheBoltWithItsOwnJitter) {
  platform::FakeGraphicsDevice* d = FakeDevice();
  ZRLightning::CreateSharedResources(d);
  ZRLightning first, second;
  Aim(first, Vec3(0, 0, 0), Vec3(0, 0, 5), 0.5f);
  Aim(second, Vec3(0, 0, 0), Vec3(0, 0, 5), 0.5f);
  ZRLightning::BeginRender(d, TavrelTransform());
  first.Render(nullptr);
  second.Render(nullptr);
  ASSERT_EQ(d->draws.size(), 2u);
  // Three numbers per ring, x then y then z; each ring shifts as one.
  int taken = 0;
  // The second beam carries on where the first stopped: its first number is TableAfter(46), entry
  // 954.
  for (int b = 0; b < 2; ++b) {
    SCOPED_TRACE(b);
    const ZRLightning& beam = b == 0 ? first : second;
    std::vector<ShapeVertex> v = VerticesOf(d->draws[b]);
    for (int r = 0; r < 15; ++r) {
      // A table value t shifts the ring by jitter * (1 - 2t): 0 gives +0.5, 0.5 gives nothing and
      // 1 gives -0.5. A value of 0.25 gives 0.25.
      Vec3 offset(0.5f * (1 - 2 * TableAfter(taken + 1)), 0.5f * (1 - 2 * TableAfter(taken + 2)),
                  0.5f * (1 - 2 * TableAfter(taken + 3)));
      taken += 3;
      for (int p = 0; p < 6; ++p) {
        const float(&q)[3] = beam.Profile[r][p];
        // The shift is added after the profile's z is stretched, so the jitter is a distance in
        // the beam's space and does not grow with its length.
        EXPECT_EQ(v[13 + 6 * r + p].position, Vec3(offset.x + q[0], offset.y + q[1], offset.z + q[2] * 5.0f));
      }
    }
  }
  EXPECT_NE(VerticesOf(d->draws[0])[13].position, VerticesOf(d->draws[1])[13].position);
  // Two beams of 15 rings take three numbers a ring, 90 in all, so a number taken anywhere else
  // would show here.
  EXPECT_EQ(res->RandomIndex, 1000 - 90);
}

TEST_F(LightningTest, ALitBeamMovesItsLightAlongItselfAndAnUnlitOneHidesIt) {
  platform::FakeGraphicsDevice* d = FakeDevice();
  ZRLightning::CreateSharedResources(d);
  ZRLight light;
  light.FadeState = kFadeHidden;
  ZRLightning beam;
  Aim(beam, Vec3(0, 0, 0), Vec3(8, 0, 4), 0.0f);
  beam.Light = &light;
  SetBeamColor(&beam, 0.25f, 0.5f, 0.75f);
  // SetBeamColor takes three channels and sets the fourth to 0.5 itself.
  EXPECT_EQ(std::vector<float>(beam.Color, beam.Color + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 0.5f}));
  ZRLightning::BeginRender(d, TavrelTransform());
  // A point is inside a plane when the plane's value is negative. The five dummy planes give -1
  // everywhere, and the sixth gives z - 10, at most -6 for this beam.
  beam.Render(kNearHalf);
  // The light takes its numbers before the rings take theirs: the first sets its place along the
  // beam, the second its intensity.
  const float w = TableAfter(1), v = TableAfter(2);
  EXPECT_FLOAT_EQ(light.Position[0], 8 * w);
  EXPECT_FLOAT_EQ(light.Position[2], 4 * w);
  EXPECT_EQ(std::vector<float>(light.Color, light.Color + 4), std::vector<float>(beam.Color, beam.Color + 4));
  // The intensity is a quarter of the length plus half the length times v. This beam is about 8.94
  // long, so v = 0.5 would give about 4.47.
  EXPECT_FLOAT_EQ(light.Intensity, (beam.Length + v * 2 * beam.Length) / 4);
  EXPECT_EQ(light.FadeState, kFadeShown);
  EXPECT_EQ(d->draws.size(), 1u);

  // Beyond the frustum the light still follows the beam, but nothing is drawn.
  beam.Start = Vec3(0, 0, 20);
  // Only the end points move; Length and Transform still describe the old beam. The draw is
  // therefore dropped on the strength of Start and End.
  beam.End = Vec3(0, 0, 30);
  light.FadeState = kFadeHidden;
  beam.Render(kNearHalf);
  EXPECT_EQ(light.FadeState, kFadeShown);
  EXPECT_GE(light.Position[2], 20.0f);
  EXPECT_EQ(d->draws.size(), 1u);

  // Unlit: the light is hidden, nothing is drawn and no number is taken.
  beam.Active = 0;
  int32_t index = res->RandomIndex;
  beam.Render(kNearHalf);
  EXPECT_EQ(light.FadeState, kFadeHidden);
  EXPECT_EQ(res->RandomIndex, index);
  // The draws pile up over the whole test, so the count staying at 1 means that neither of the
  // last two calls added one.
  EXPECT_EQ(d->draws.size(), 1u);
}

// The search runs from the front of the pool and looks only at Active. A full pool and a null pool
// both give null, so a caller must check the result before lighting a beam.
TEST_F(LightningTest, TheFirstUnlitBeamIsTheFreeOne) {
  ZRLightning* beams = res->Lightning;
  EXPECT_EQ(ZRLightning::FindFree(beams, 200), &beams[0]);
  beams[0].Active = 1;
  beams[1].Active = 1;
  EXPECT_EQ(ZRLightning::FindFree(beams, 200), &beams[2]);
  for (int i = 0; i < 200; ++i) beams[i].Active = 1;
  EXPECT_EQ(ZRLightning::FindFree(beams, 200), nullptr);
  EXPECT_EQ(ZRLightning::FindFree(nullptr, 200), nullptr);
  SetBeamColor(nullptr, 1, 1, 1);  // harmless
}

// BeginRender sets what all beams share, and Render adds the constants that belong to one beam, so
// BeginRender has to be called first.
TEST_F(LightningTest, BeginRenderAddsTheBeamsAndFeedsTheShadersTheCamera) {
  platform::FakeGraphicsDevice* d = FakeDevice();
  ZRLightning::CreateSharedResources(d);
  TavrelTransform camera;
  camera.Position = Vec3(1, 2, 3);
  camera.Look = Vec3(0, 0, 2);  // not yet of unit length
  ZRLightning::BeginRender(d, camera);
  EXPECT_EQ(d->GetRenderState(RenderState::AlphaBlendEnable), 1u);
  // One plus One adds the beam to what is already there, so overlapping beams brighten each other
  // and their drawing order does not matter.
  EXPECT_EQ(d->GetRenderState(RenderState::SrcBlend), static_cast<uint32_t>(platform::Blend::One));
  EXPECT_EQ(d->GetRenderState(RenderState::DestBlend), static_cast<uint32_t>(platform::Blend::One));
  EXPECT_EQ(d->GetRenderState(RenderState::AlphaTestEnable), 1u);
  // With a reference of 1 and GreaterEqual, only pixels whose alpha comes out as 0 are thrown
  // away.
  EXPECT_EQ(d->GetRenderState(RenderState::AlphaRef), 1u);
  EXPECT_EQ(d->GetRenderState(RenderState::AlphaFunc), static_cast<uint32_t>(platform::Compare::GreaterEqual));
  EXPECT_EQ(d->GetRenderState(RenderState::Lighting), 0u);
  EXPECT_EQ(d->GetRenderState(RenderState::CullMode), static_cast<uint32_t>(platform::Cull::CounterClockwise));
  platform::Shader* vs = d->GetVertexShader();
  platform::Shader* ps = d->GetPixelShader();
  ASSERT_NE(vs, nullptr);
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ConstantOf(vs, "vecEye"), (std::vector<float>{1, 2, 3, 1}));
  // The look vector of length 2 arrives as a unit vector. Its fourth number is 0 because it is a
  // direction, while the eye's is 1 because it is a point.
  EXPECT_EQ(ConstantOf(vs, "vecEyeDir"), (std::vector<float>{0, 0, 1, 0}));
  EXPECT_EQ(ConstantOf(ps, "fade"), std::vector<float>{1});

  ZRLightning beam;
  Aim(beam, Vec3(0, 0, 0), Vec3(0, 3, 0), 0.2f);
  beam.Transform.SetPosition(0, 1.5f, 0);
  beam.Render(nullptr);
  Mat4 world;
  beam.Transform.GetWorldMatrix(&world);
  EXPECT_EQ(ConstantOf(vs, "matWorld"), Floats(world));
  // Vectors are rows here, so the matrices multiply from left to right: world, then view, then
  // projection.
  EXPECT_EQ(ConstantOf(vs, "matWorldViewProj"),
            Floats(world * d->GetTransform(platform::TransformType::View) *
                   d->GetTransform(platform::TransformType::Projection)));
  // SetBeamColor was never called, so these are the values a new beam starts with.
  EXPECT_EQ(ConstantOf(ps, "color"), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
}

// Shader20 is cleared before the shared resources are made. BeginRender then binds no vertex
// shader and turns lighting on, and each beam's colour travels in its material.
TEST_F(LightningTest, WithoutShadersTheBeamsAreLitThroughAGlowingMaterial) {
  res->Shader20 = 0;
  platform::FakeGraphicsDevice* d = FakeDevice();
  ZRLightning::CreateSharedResources(d);
  ZRLightning::BeginRender(d, TavrelTransform());
  EXPECT_EQ(d->GetVertexShader(), nullptr);
  EXPECT_EQ(d->GetRenderState(RenderState::Lighting), 1u);
  ZRLightning beam;
  Aim(beam, Vec3(0, 0, 0), Vec3(0, 0, 2), 0.2f);
  SetBeamColor(&beam, 1, 0.5f, 0);
  beam.Render(nullptr);
  ASSERT_EQ(d->draws.size(), 1u);
  const platform::DeviceState& s = d->draws[0].state;
  Mat4 world;
  beam.Transform.GetWorldMatrix(&world);
  EXPECT_TRUE(s.transform[0] == world);
  // The colour goes into both diffuse and emissive, so the beam glows even where no light reaches
  // it; the alpha is SetBeamColor's 0.5.
  for (const platform::Color4& c : {s.material.diffuse, s.material.emissive}) {
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.5f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 0.5f);
  }
  EXPECT_EQ(s.material.ambient.r + s.material.ambient.g + s.material.specular.r + s.material.power, 0.0f);
}

TEST_F(LightningTest, TheSharedBuffersGoWithADeviceLossAndComeBackWithTheReset) {
  platform::FakeGraphicsDevice* d = FakeDevice();
  zrtest::LoadTexturesForDevice(dir, *res);
  res->InitDev(d);
  ZRLightning& beam = res->Lightning[0];
  Aim(beam, Vec3(0, 0, 0), Vec3(0, 0, 2), 0.2f);
  // Each call runs a whole pass on an emptied list of draws, so it returns 1 when the beam was
  // drawn and 0 when it was skipped. It is also called while the buffers are gone, which
  // BeginRender and Render must bear.
  auto draw_once = [&] {
    d->draws.clear();
    ZRLightning::BeginRender(d, TavrelTransform());
    beam.Render(nullptr);
    return d->draws.size();
  };
  EXPECT_EQ(draw_once(), 1u);
  res->OnLostDevice();
  EXPECT_EQ(draw_once(), 0u);
  res->OnResetDevice();
  // The beam was not lit or placed again, so its own state has outlived the loss and only the
  // shared buffers had to be rebuilt.
  EXPECT_EQ(draw_once(), 1u);
  res->ReleaseDev();
  EXPECT_EQ(draw_once(), 0u);
}

// On OpenGL, with and without shaders: a straight beam from x = -1 to x = 1, four units ahead,
// glows along the line between its ends and nowhere else.
class LightningGlTest : public EffectGlTest, public ::testing::WithParamInterface<int> {};

// The parameter is the value of Shader20: 1 draws with shaders, 0 with the fixed-function path.
// The camera is a default transform, so the beam's middle falls on the centre of the image.
TEST_P(LightningGlTest, ABeamBetweenTwoPoints) {
  res->Shader20 = GetParam();
  ZRLightning::CreateSharedResources(d);
  ZRLightning beam;
  beam.InitDev(d);
  beam.Start = Vec3(-1, 0, 4);
  beam.End = Vec3(1, 0, 4);
  beam.Length = 2;
  beam.Jitter = 0;
  beam.Active = 1;
  beam.Transform.LookAt(Vec3(0, 0, 4), beam.End);
  d->BeginScene();
  ZRLightning::BeginRender(d, TavrelTransform());
  ASSERT_EQ(d->GetPixelShader() != nullptr, GetParam() == 1);  // the lightning shaders compiled
  beam.Render(nullptr);
  d->EndScene();
  std::vector<uint32_t> pixels = gl.Pixels();
  // The tube is so thin that its exact row may vary, so a check takes the greenest pixel of a
  // column within a span of rows. Pixels are stored row by row.
  auto brightest_in_column = [&](int x, int from_row, int to_row) {
    uint32_t best = 0;
    for (int y = from_row; y <= to_row; ++y) best = std::max(best, Green(pixels[static_cast<size_t>(y) * kW + x]));
    return best;
  };
  // The ends lie 14.5 pixels either side of the centre; the tube is about two pixels thick.
  for (int x = 32 - 10; x <= 32 + 10; x += 4) EXPECT_GE(brightest_in_column(x, 22, 25), 60u) << x;
  // Columns 12 and 52 lie 20 pixels from the centre, beyond the ends at 14.5, so they must be
  // black from top to bottom.
  for (int x : {32 - 20, 32 + 20}) EXPECT_EQ(brightest_in_column(x, 0, kH - 1), 0u) << x;
  // Above and below the beam the middle column is black too; rows 19 to 21 and 26 to 29 are left
  // unchecked as a margin.
  EXPECT_EQ(brightest_in_column(32, 0, 18), 0u);
  EXPECT_EQ(brightest_in_column(32, 30, kH - 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(ShadersAndFixedFunction, LightningGlTest, ::testing::Values(1, 0));

}  // namespace
