// Guide wires: the record by version, the meshes of a colour and the draw.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "room/ZRGuideWire.h"
#include "support/RecordBytes.h"
#include "support/ScopedMeshList.h"

namespace {

using zrtest::ReadBytes;

std::string Written(const ZRGuideWire& wire, int32_t version) {
  return zrtest::WriteBytes([&](TavrelBinaryWriter& f) { wire.Write(f, version); });
}

// Reads `bytes` back into `wire`; answers whether the whole record was consumed.
bool ReadBack(const std::string& bytes, ZRGuideWire& wire, int32_t version) {
  return ReadBytes(bytes, [&](TavrelBinaryReader& f) { wire.Read(f, version); }) == 0;
}

TEST(GuideWire, RecordHasTheFadeStateFromVersion1011) {
  zrtest::ScopedMeshList meshes({"wire_sqr_orng.tvm", "wire_crnr_orng.tvm"});
  ZRGuideWire wire;
  std::strcpy(wire.Name, "Wire");
  wire.ColorType = 2;
  wire.P0[0] = 1.0f;
  wire.P1[1] = -3.0f;
  wire.FadeState = kFadeHidden;
  for (int32_t version : {1010, 1011, 1025}) {
    SCOPED_TRACE(version);
    std::string bytes = Written(wire, version);
    EXPECT_EQ(bytes.size(), version >= 1011 ? 82u : 78u);
    EXPECT_EQ(ZRGuideWire::RecordSize(version), static_cast<int32_t>(bytes.size()));
    ZRGuideWire back;
    EXPECT_TRUE(ReadBack(bytes, back, version));
    EXPECT_EQ(back.Valid, 1);
    EXPECT_STREQ(back.Name, "Wire");
    EXPECT_EQ(back.ColorType, 2);
    EXPECT_EQ(back.SegmentMesh, meshes.Get("wire_sqr_orng.tvm"));  // the read binds the colour's meshes
    EXPECT_EQ(back.CornerMesh, meshes.Get("wire_crnr_orng.tvm"));
    EXPECT_EQ(back.P0[0], 1.0f);
    EXPECT_EQ(back.P1[1], -3.0f);
    EXPECT_EQ(back.FadeState, version >= 1011 ? kFadeHidden : kFadeShown);
  }
  ZRGuideWire back;
  zrtest::ExpectReadError(Written(wire, 1025).substr(0, 81),
                          [&](TavrelBinaryReader& f) { back.Read(f, 1025); });
  EXPECT_EQ(back.Valid, 0);
  EXPECT_STREQ(back.Name, "");
}

TEST(GuideWire, AlphaFollowsTheFade) {
  ZRGuideWire wire;
  wire.FadeState = kFadeOut;
  wire.Timer = 0.5f;
  wire.UpdateFade(0.25f);
  EXPECT_FLOAT_EQ(wire.Alpha, 0.25f);
  wire.UpdateFade(0.5f);
  EXPECT_EQ(wire.FadeState, kFadeHidden);
  EXPECT_EQ(wire.Alpha, 0.0f);
  wire.FadeState = kFadeIn;
  wire.Timer = 1.0f;
  wire.UpdateFade(0.75f);
  EXPECT_FLOAT_EQ(wire.Alpha, 0.75f);
}

TEST(GuideWire, SetColorFindsItsMeshesWhateverTheirLetterCase) {
  zrtest::ScopedMeshList meshes({"wire_sqr_blue.tvm", "WIRE_CRNR_BLUE.TVM", "wire_sqr_orng.tvm", "Wire_Crnr_Orng.tvm",
                   "wire_crnr_orng.tvm", "Wire_Sqr_Prpl.tvm"});
  ZRGuideWire wire;
  wire.SetColor(2);
  EXPECT_EQ(wire.ColorType, 2);
  EXPECT_EQ(wire.SegmentMesh, meshes.Get("wire_sqr_orng.tvm"));
  EXPECT_EQ(wire.CornerMesh, meshes.Get("Wire_Crnr_Orng.tvm"));  // the first of two matches
  wire.SetColor(0);
  EXPECT_EQ(wire.SegmentMesh, meshes.Get("wire_sqr_blue.tvm"));
  EXPECT_EQ(wire.CornerMesh, meshes.Get("WIRE_CRNR_BLUE.TVM"));
  wire.SetColor(3);  // no corner mesh of that colour
  EXPECT_EQ(wire.SegmentMesh, meshes.Get("Wire_Sqr_Prpl.tvm"));
  EXPECT_EQ(wire.CornerMesh, nullptr);
  for (int32_t type : {-1, 4, 1000}) {
    wire.SetColor(type);
    EXPECT_EQ(wire.ColorType, type);
    EXPECT_EQ(wire.SegmentMesh, nullptr);
    EXPECT_EQ(wire.CornerMesh, nullptr);
  }
}

TEST(GuideWire, DrawPlacesTheSegmentAndCornersAndNeedsTheCornerMesh) {
  zrtest::ScopedMeshList meshes({"wire_sqr_green.tvm", "wire_crnr_green.tvm", "wire_sqr_prpl.tvm"});
  ZRGuideWire wire;
  wire.P0[0] = 2.0f;
  wire.P0[1] = 1.0f;
  wire.P1[0] = 5.0f;
  wire.P1[1] = 5.0f;
  wire.P1[2] = 40.0f;  // the wire lies on the floor whatever the points' height

  wire.SetColor(3);  // segment mesh only: nothing is drawn
  wire.Draw(nullptr);
  EXPECT_EQ(wire.Transform.Scale.y, 1.0f);
  EXPECT_EQ(wire.CornerTransform.Scale.x, 1.0f);

  wire.SetColor(1);
  wire.Draw(nullptr);
  EXPECT_FLOAT_EQ(wire.Transform.Scale.x, 0.25f);
  EXPECT_FLOAT_EQ(wire.Transform.Scale.y, 5.0f);  // the length in the plane
  EXPECT_FLOAT_EQ(wire.Transform.Position.x, 3.5f);
  EXPECT_FLOAT_EQ(wire.Transform.Position.y, 3.0f);
  EXPECT_FLOAT_EQ(wire.Transform.Position.z, 1.9f);
  EXPECT_NEAR(wire.Transform.Up.x, 0.6f, 1e-3f);  // aimed from the first point to the second
  EXPECT_NEAR(wire.Transform.Up.y, 0.8f, 1e-3f);
  EXPECT_FLOAT_EQ(wire.CornerTransform.Scale.y, 0.25f);
  EXPECT_FLOAT_EQ(wire.CornerTransform.Position.x, 5.0f);  // the second corner is drawn last
  EXPECT_FLOAT_EQ(wire.CornerTransform.Position.z, 1.9f);

  // A corner mesh without a segment mesh draws the corners only.
  ZRGuideWire corners;
  corners.CornerMesh = meshes.Get("wire_crnr_green.tvm");
  corners.P1[0] = 8.0f;
  corners.Draw(nullptr);
  EXPECT_EQ(corners.Transform.Scale.y, 1.0f);
  EXPECT_FLOAT_EQ(corners.CornerTransform.Position.x, 8.0f);
}

}  // namespace
