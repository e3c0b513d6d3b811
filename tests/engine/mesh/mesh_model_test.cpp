// The loaded model: the animation companion, bounds, the triangle sort, glowing parts,
// lookup by name and the hue shift.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MeshFixtures.h"
#include "framework/TavrelGlobals.h"
#include "mesh/TavrelHue.h"
#include "mesh/TavrelMayaMesh.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshFile.h"
#include "platform/files.h"
#include "support/TempFolder.h"

namespace {

using namespace meshtest;

void WriteSimpleMesh(const char* path) {
  std::string folder(path);
  size_t slash = folder.rfind('\\');
  // A bare file name such as "alone.tvm" has no folder part, and then there is nothing to create.
  // Otherwise the text up to the last backslash is the folder, "Models\\Menu" for
  // "Models\\Menu\\PEDAL.TVM".
  if (slash != std::string::npos) platform::CreateFolder(folder.substr(0, slash));
  TavrelMayaNode root = MakeNode("Root");
  AddShape(&root).Parts.push_back(MakePart("P", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
  WriteMeshFile(path, kMeshVersion1002, root);
}

TEST(MeshCompanion, ReadsAnimationsWithDefaults) {
  zrtest::TempFolder dir;
  WriteSimpleMesh("Models\\Guy.tvm");
  // The companion has the model's path with the ending "ini". It announces three animations but
  // describes two, and the second gives just its node and name, so both an absent key and an
  // absent section are covered.
  dir.Write("Models/Guy.ini",
            "[MESH_INFO]\nAnimationCount=3\n"
            "[ANIMATION0]\nName=Walk\nMayaNode=Bone_Leg\nStartFrame=10\nEndFrame=20\n"
            "Speed=0.5\nRepeat=1\nPlayAtStart=1\nRunSubAnimations=1\n"
            "[ANIMATION1]\nMayaNode=" + std::string(150, 'x') + "\nName=" + std::string(40, 'n') + "\n");
  TavrelMayaMesh mesh;
  mesh.Load("Models\\Guy.tvm", 0, 0);
  // The count in MESH_INFO decides how many entries exist, not the sections found. It is asserted
  // because the entries 0 to 2 are indexed below.
  ASSERT_EQ(mesh.AnimationCount, 3);
  const TavrelMayaAnimation& walk = mesh.Animations[0];
  EXPECT_STREQ(walk.Name, "Walk");
  EXPECT_STREQ(walk.MayaNode, "Bone_Leg");
  EXPECT_EQ(walk.StartFrame, 10);
  EXPECT_EQ(walk.EndFrame, 20);
  EXPECT_EQ(walk.Speed, 0.5f);
  EXPECT_EQ(walk.Repeat, 1);
  EXPECT_EQ(walk.PlayAtStart, 1);
  EXPECT_EQ(walk.RunSubAnimations, 1);
  // Long texts are cut to their fields; missing keys and sections take the defaults.
  EXPECT_EQ(std::string(mesh.Animations[1].Name), std::string(24, 'n'));
  EXPECT_EQ(std::string(mesh.Animations[1].MayaNode), std::string(99, 'x'));
  EXPECT_EQ(mesh.Animations[1].Speed, 1.0f);
  // There is no [ANIMATION2] section, yet the entry exists, with "Default" for both texts and 0
  // for the end frame and the repeat flag.
  EXPECT_STREQ(mesh.Animations[2].Name, "Default");
  EXPECT_STREQ(mesh.Animations[2].MayaNode, "Default");
  EXPECT_EQ(mesh.Animations[2].EndFrame, 0);
  EXPECT_EQ(mesh.Animations[2].Repeat, 0);
}

TEST(MeshCompanion, FoundWhateverTheCaseAndAbsentMeansNoAnimations) {
  zrtest::TempFolder dir;
  WriteSimpleMesh("Models\\Menu\\PEDAL.TVM");
  // The model's name is in capitals and the companion's in small letters, so an exact comparison
  // of names would find no animations.
  dir.Write("Models/Menu/pedal.ini", "[MESH_INFO]\nAnimationCount=1\n[ANIMATION0]\nName=Spin\n");
  TavrelMesh entry;
  // Load joins folder and name with a backslash for Model.Path, while the entry's own Name stays
  // without the folder.
  entry.Load("PEDAL.TVM", "Models\\Menu", 1, 0);
  EXPECT_STREQ(entry.Name, "PEDAL.TVM");
  EXPECT_STREQ(entry.Model.Path, "Models\\Menu\\PEDAL.TVM");
  ASSERT_EQ(entry.Model.AnimationCount, 1);
  EXPECT_STREQ(entry.Model.Animations[0].Name, "Spin");

  WriteSimpleMesh("alone.tvm");
  WriteSimpleMesh("none.tvm");
  dir.Write("none.ini", "[MESH_INFO]\nAnimationCount=0\n");
  // A negative count is treated like 0; used as a size for the array it would turn into a huge
  // number.
  WriteSimpleMesh("negative.tvm");
  dir.Write("negative.ini", "[MESH_INFO]\nAnimationCount=-4\n");
  for (const char* path : {"alone.tvm", "none.tvm", "negative.tvm"}) {
    TavrelMayaMesh mesh;
    mesh.Load(path, 0, 0);
    EXPECT_EQ(mesh.AnimationCount, 0) << path;
    EXPECT_TRUE(mesh.Animations.empty()) << path;
  }
}

TEST(MeshBounds, RadiusAndCentresFollowTheNodeMatrices) {
  zrtest::TempFolder dir;
  TavrelMayaNode root = MakeNode("Root");
  float* m = AddTransform(&root).Matrix;
  m[12] = 10.0f;  // translation (10, 0, 0) in the fourth row
  TavrelMayaNode arm = MakeNode("Arm");
  float* a = AddTransform(&arm).Matrix;
  // The node's own matrix acts first and the parent's after it: x = 1 becomes 2, then 12. In the
  // reverse order it would be (1 + 10) * 2 = 22.
  a[0] = 2.0f;  // scales x by 2 before the parent moves it
  AddShape(&arm).Parts.push_back(MakePart("P", {{{1, 0, 0}, {-1, 0, 0}, {0, 3, 0}}}));
  TavrelMayaNode loose = MakeNode("Loose");  // no transform: only the parents' matrices
  AddShape(&loose).Parts.push_back(MakePart("Q", {{{0, 0, 4}, {0, 0, 4}, {0, 0, 4}}}));
  arm.Children.push_back(std::move(loose));
  root.Children.push_back(std::move(arm));
  WriteMeshFile("b.tvm", kMeshVersion1001, root);

  TavrelMayaMesh mesh;
  // A mesh that has not been loaded has radius 0. Load works the radius out as the largest
  // distance from the model's origin, not from a node's centre: (12, 0, 0) gives 12, ahead of
  // about 10.8 for (10, 0, 4) and 10.4 for (10, 3, 0).
  EXPECT_EQ(mesh.Radius, 0.0f);
  mesh.Load("b.tvm", 0, 0);
  // Placed vertices: (12, 0, 0), (8, 0, 0), (10, 3, 0), and (10, 0, 4) three times.
  EXPECT_FLOAT_EQ(mesh.Radius, 12.0f);
  const TavrelMayaNode& placed_arm = mesh.Root.Children[0];
  // The centre is the mean of the node's placed vertices: x is (12 + 8 + 10) / 3 = 10 and y is (0
  // + 0 + 3) / 3 = 1. The middle of a bounding box would give y = 1.5. The child's vertices at z =
  // 4 do not count towards it.
  EXPECT_FLOAT_EQ(placed_arm.Center[0], 10.0f);
  EXPECT_FLOAT_EQ(placed_arm.Center[1], 1.0f);
  EXPECT_FLOAT_EQ(placed_arm.Children[0].Center[0], 10.0f);
  EXPECT_FLOAT_EQ(placed_arm.Children[0].Center[2], 4.0f);
}

// The average z of each triangle of the part, in order.
std::vector<float> Depths(const TavrelMayaPart& part) {
  std::vector<float> out;
  // Writing i + 2 < size rather than i < size - 2 keeps the unsigned size from wrapping around on
  // an empty part, and it leaves out an incomplete triangle at the end.
  for (size_t i = 0; i + 2 < part.Vertices.size(); i += 3)
    out.push_back((part.Vertices[i].Position[2] + part.Vertices[i + 1].Position[2] + part.Vertices[i + 2].Position[2]) / 3);
  return out;
}

TEST(MeshTriangleSort, FarthestFirstExchangingWholeTrianglesAndKeepingEqualOnes) {
  TavrelMayaMesh mesh;
  mesh.Root.Shape = std::make_unique<TavrelMayaShape>();
  auto& parts = mesh.Root.Shape->Parts;
  // Three triangles of equal depth, told apart by x: the order stays.
  parts.push_back(MakePart("Equal", {{{1, 0, 2}, {1, 1, 2}, {1, 0, 2}},
                                     {{2, 0, 1}, {2, 1, 3}, {2, 0, 2}},
                                     {{3, 0, 0}, {3, 1, 4}, {3, 0, 2}}}));
  // A, B at depth 1 and C at 2: C is exchanged with A, which leaves B before A.
  parts.push_back(MakePart("Exchange", {{{1, 0, 1}, {1, 0, 1}, {1, 0, 1}},
                                        {{2, 0, 1}, {2, 0, 1}, {2, 0, 1}},
                                        {{3, 0, 2}, {3, 0, 2}, {3, 0, 2}}}));
  // Claims four triangles but holds two and a stray vertex: only the two are sorted.
  TavrelMayaPart short_part = MakePart("Short", {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0, 0, 5}, {0, 0, 5}, {0, 0, 5}}});
  short_part.Vertices.push_back(TavrelMayaVertex{{0, 0, 9}, {0, 0, 0}, {0, 0}});
  // Trusting this count would make the sort reach vertex 11 of a part that has 7. The usable
  // number is the smaller of the claim and the vertices at hand: min(4, 7 / 3) = 2.
  short_part.TriangleCount = 4;
  parts.push_back(std::move(short_part));
  // InitDev does the sorting, and it can be called without a device, so the result is read
  // straight from the vertices.
  mesh.InitDev(nullptr);

  const TavrelMayaPart& equal = parts[0];
  // All three triangles average z = 2, but their second vertices lie at 2, 3 and 4. Sorting by
  // that vertex or by the largest z would reverse them; the averages are equal, so nothing may
  // move.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(equal.Vertices[3 * t + 1].Position[2], static_cast<float>(t + 2));
  EXPECT_EQ(equal.Vertices[0].Position[0], 1.0f);
  EXPECT_EQ(equal.Vertices[8].Position[0], 3.0f);

  const TavrelMayaPart& exchange = parts[1];
  // The result is C, B, A. A stable sort would give C, A, B instead, so this pins down the
  // exchange with the front place and not just the order of depths.
  EXPECT_EQ(exchange.Vertices[0].Position[0], 3.0f);
  EXPECT_EQ(exchange.Vertices[3].Position[0], 2.0f);
  EXPECT_EQ(exchange.Vertices[6].Position[0], 1.0f);

  EXPECT_EQ(parts[2].UsableTriangles(), 2);
  EXPECT_EQ(Depths(parts[2]), (std::vector<float>{5, 1}));
  // The stray vertex has the largest z of the part but belongs to no triangle, so it keeps its
  // place at the end.
  EXPECT_EQ(parts[2].Vertices[6].Position[2], 9.0f);
}

TEST(MeshGlow, IncandescenceOrTheOverrideDecides) {
  struct Case {
    int kind;
    float red;
    int32_t glow_override, glow_value;
    int32_t expected;
  } cases[] = {
      {kChannelConstant, 0.0f, 0, 0, 0},  // (0, 0, 0, 1) does not glow
      {kChannelConstant, 0.1f, 0, 0, 1},  // (0.1, 0, 0, 1) does
      {kChannelRamp, 0.0f, 0, 0, 1},      // any ramp glows
      {0, 0.0f, 0, 0, 0},
      {kChannelConstant, 0.1f, 1, 0, 0},  // the override wins either way
      {0, 0.0f, 1, 1, 1},
  };
  for (const Case& c : cases) {
    TavrelMayaMesh mesh;
    // The override has to be set before InitDev, because that call works out Glows for each part.
    mesh.GlowOverride = c.glow_override;
    mesh.GlowValue = c.glow_value;
    mesh.Root.Shape = std::make_unique<TavrelMayaShape>();
    TavrelMayaPart part = MakePart("P", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
    if (c.kind == kChannelConstant) SetConstant(&part.Channels[kIncandescenceChannel], c.red, 0, 0, 1);
    // The kind is set last and for each case, so the ramp case has a ramp without a single key. It
    // still counts as glowing: the kind alone decides there, while a constant needs a colour part
    // above 0, alpha not counting.
    part.Channels[kIncandescenceChannel].Kind = c.kind;
    mesh.Root.Shape->Parts.push_back(std::move(part));
    mesh.InitDev(nullptr);
    EXPECT_EQ(mesh.Root.Shape->Parts[0].Glows, c.expected) << c.kind << " " << c.red << " " << c.glow_override;
  }
}

TEST(MeshLookup, FirstNodeInPreOrderAndMeshesByNameIgnoringCase) {
  TavrelMayaMesh mesh;
  TavrelMayaNode a = MakeNode("Target");  // first in pre-order, but without parts
  TavrelMayaNode b = MakeNode("Other");
  TavrelMayaNode c = MakeNode("Target");
  AddShape(&c).Parts.push_back(MakePart("C", {}));
  TavrelMayaNode inner = MakeNode("Inner");
  AddShape(&inner).Parts.push_back(MakePart("I1", {}));
  inner.Shape->Parts.push_back(MakePart("I2", {}));
  b.Children.push_back(std::move(inner));
  mesh.Root.Children.push_back(std::move(b));
  mesh.Root.Children.push_back(std::move(a));
  mesh.Root.Children.push_back(std::move(c));
  // The search ends at the first node of that name in pre-order. This one has no shape, so the
  // answer is null although a later "Target" holds part C.
  EXPECT_EQ(mesh.FindNode("Target"), nullptr);
  mesh.Root.Children[1].Shape = std::make_unique<TavrelMayaShape>();  // a shape with no parts
  EXPECT_EQ(mesh.FindNode("Target"), nullptr);
  mesh.Root.Children[1].Shape->Parts.push_back(MakePart("A", {}));
  // What comes back is the node's first part, not the node, hence the name "A". Now that the first
  // "Target" has a part, it wins over the later one.
  EXPECT_STREQ(mesh.FindNode("Target")->Name, "A");
  EXPECT_EQ(mesh.FindNode("target"), nullptr);  // exact
  EXPECT_STREQ(mesh.FindNode("Inner")->Name, "I1");

  // The entries come from new because FreeMeshList takes them over at the end of the test.
  TavrelMesh* first = new TavrelMesh;
  TavrelMesh* second = new TavrelMesh;
  TavrelMesh* third = new TavrelMesh;
  std::strcpy(first->Name, "wall.tvm");
  std::strcpy(second->Name, "guy.tvm");
  std::strcpy(third->Name, "GUY.tvm");
  first->Next = second;
  second->Next = third;
  SetMeshList(first);
  // "guy.tvm" and "GUY.tvm" both match when case is ignored, and neither matches exactly; the one
  // nearer the head of the list is returned.
  EXPECT_EQ(FindMesh("Guy.TVM"), second);
  EXPECT_EQ(FindMesh("missing.tvm"), nullptr);
  // The list is taken out of the global before its entries are freed, so that no later lookup
  // walks through deleted meshes.
  SetMeshList(nullptr);
  FreeMeshList(first);
}

TEST(MeshHue, ShiftHueOnKnownColours) {
  struct Case {
    float in[4];
    float degrees;
    float out[4];
  } cases[] = {
      {{1, 0, 0, 0.5f}, 120, {0, 1, 0, 1}},
      {{1, 0, 0, 0.5f}, 240, {0, 0, 1, 1}},
      {{1, 0, 0, 1}, -120, {0, 0, 1, 1}},
      {{0.2f, 0.4f, 0.6f, 0.0f}, 360, {0.2f, 0.4f, 0.6f, 1}},  // a full turn: the same colour
      {{0.5f, 0.5f, 0.5f, 0.3f}, 45, {0.5f, 0.5f, 0.5f, 1}},   // grey has no hue
      {{0, 0, 0, 0}, 90, {0, 0, 0, 1}},
      {{1, 1, 0, 1}, 60, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    float out[4];
    // The shift is added to the hue and wrapped into one turn: red at 0 with -120 becomes 240,
    // which is blue, and yellow at 60 with 60 becomes 120, green. Alpha comes out as 1 whatever
    // went in.
    ShiftHue(c.in, c.degrees, out);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(out[i], c.out[i], 1e-5f) << "shift " << c.degrees << " component " << i;
  }
  // Just below a full turn the hue is still a colour (red), not black.
  float r, g, b;
  HsvToRgb(std::nextafter(360.0f, 0.0f), 1.0f, 1.0f, &r, &g, &b);
  EXPECT_NEAR(r, 1.0f, 1e-4f);
  EXPECT_NEAR(g, 0.0f, 1e-4f);
  EXPECT_NEAR(b, 0.0f, 1e-4f);
  // Floats near 360 lie about 0.00003 apart, so adding 360 to -0.00001 gives exactly 360. A wrap
  // that merely adds a turn would leave the range below 360, and the result must still be red.
  HsvToRgb(-0.00001f, 1.0f, 1.0f, &r, &g, &b);
  EXPECT_NEAR(r, 1.0f, 1e-4f);
  float h, s, v;
  RgbToHsv(0.0f, 0.5f, 1.0f, &h, &s, &v);
  // Blue is the largest component, so the hue starts from 240 and moves by 60 * (0 - 0.5) / (1 -
  // 0) = -30, giving 210.
  EXPECT_FLOAT_EQ(h, 210.0f);
  EXPECT_FLOAT_EQ(s, 1.0f);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(MeshHue, ShiftMeshHueTurnsCurrentColoursOfFirstRampsOnly) {
  TavrelMayaMesh mesh;
  TavrelMayaNode child = MakeNode("Child");
  TavrelMayaPart part = MakePart("P", {});
  SetConstant(&part.Channels[kColorChannel], 1, 0, 0, 0.5f);
  part.Channels[kIncandescenceChannel].Kind = kChannelRamp;
  // The reference points into the local part, so the ramp has to be filled before the part is
  // moved into the child.
  TavrelMayaRamp& ramp = part.Channels[kIncandescenceChannel].Ramp;
  ramp.Mode = 1;
  ramp.Keys = {Key(0, 0, 1, 0, 1)};
  ramp.SecondKeys = {Key(0, 0, 0, 1, 1)};
  AddShape(&child).Parts.push_back(std::move(part));
  mesh.Root.Children.push_back(std::move(child));

  mesh.ShiftMeshHue(60);
  // Red goes to yellow and then to green. If each shift started again from the colour as read, the
  // result would stay yellow, and the check below that red is 0 would fail.
  mesh.ShiftMeshHue(60);  // shifts add up
  const TavrelMayaPart& p = mesh.Root.Children[0].Shape->Parts[0];
  EXPECT_NEAR(p.Channels[kColorChannel].CurrentColor[1], 1.0f, 1e-5f);
  EXPECT_NEAR(p.Channels[kColorChannel].CurrentColor[0], 0.0f, 1e-5f);
  EXPECT_EQ(p.Channels[kColorChannel].CurrentColor[3], 1.0f);
  EXPECT_EQ(p.Channels[kColorChannel].Color[0], 1.0f);  // the colour as read is kept
  // The key's green at 120 ends at 240, blue. The second ramp's key was blue already and would
  // have become red had it been shifted too.
  EXPECT_NEAR(p.Channels[kIncandescenceChannel].Ramp.Keys[0].CurrentColor[2], 1.0f, 1e-5f);
  EXPECT_EQ(p.Channels[kIncandescenceChannel].Ramp.SecondKeys[0].CurrentColor[2], 1.0f);  // not shifted

  // With the flag set the call changes nothing: a shift by 120 would turn the green into blue. The
  // two earlier shifts are kept, not undone.
  mesh.NoHueShift = 1;
  mesh.ShiftMeshHue(120);
  EXPECT_NEAR(p.Channels[kColorChannel].CurrentColor[1], 1.0f, 1e-5f);
}

}  // namespace
