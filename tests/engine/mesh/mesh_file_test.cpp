// The ".tvm" file: both versions through the writer and reader, the layout byte by byte,
// and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MeshFixtures.h"
#include "framework/TavrelError.h"
#include "mesh/TavrelMayaMesh.h"
#include "mesh/TavrelMeshFile.h"
#include "platform/files.h"
#include "support/TempFolder.h"

namespace {

using namespace meshtest;

// A root with a transform and two tracks, one child with a shape of two parts whose channels
// cover every kind, and a grandchild without transform or shape.
TavrelMayaNode RichTree() {
  TavrelMayaNode root = MakeNode("Root");
  TavrelMayaTransform& t = AddTransform(&root);
  // The sixteen cells run from 0 to 7.5 in steps of 0.5, and the fields below take different
  // values in different slots, so a field or cell that is read from a neighbour's place makes the
  // byte comparison in ExpectSameTree fail.
  for (int i = 0; i < 16; ++i) t.Matrix[i] = static_cast<float>(i) * 0.5f;
  t.Rotation[1] = 0.25f;
  t.OrientationA[0] = 0.1f;
  t.Scale[2] = 3.0f;
  t.Translation[0] = -4.0f;
  t.AxisRotation[2] = 0.75f;
  t.OrientationB[3] = 0.5f;
  t.Tracks.push_back(MakeTrack(kTrackRotateZ, {{1.0f / 30, 0.0f}, {2.0f / 30, 1.5f}}));
  // A track without keys still has to come back with its id and two empty arrays; dropping it
  // would make the track counts differ.
  t.Tracks.push_back(MakeTrack(42, {}));

  TavrelMayaNode child = MakeNode("Body");
  TavrelMayaShape& shape = AddShape(&child);
  TavrelMayaPart a = MakePart("PartA", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  a.Vertices[1].TexCoord[0] = 0.5f;
  a.Vertices[2].TexCoord[1] = 0.25f;
  SetConstant(&a.Channels[kColorChannel], 0.2f, 0.4f, 0.6f, 0.8f);
  a.Channels[kTransparencyChannel].Kind = kChannelRamp;
  a.Channels[kTransparencyChannel].Ramp.Keys = {Key(0, 0.1f, 0.1f, 0.1f, 1), Key(100, 0.9f, 0.9f, 0.9f, 1)};
  a.Channels[kTransparencyChannel].Ramp.Extra = 77;
  // Extra goes to the file from version 1002 on. The 1001 round trip therefore expects 0 here,
  // while 1002 expects 77, and 9 for the incandescence ramp.
  a.Channels[kThirdChannel].Kind = 5;  // carries no data
  a.Channels[kIncandescenceChannel].Kind = kChannelRamp;
  a.Channels[kIncandescenceChannel].Ramp.Keys = {Key(3, 1, 0, 0, 1)};
  a.Channels[kIncandescenceChannel].Ramp.Mode = 1;
  a.Channels[kIncandescenceChannel].Ramp.Extra = 9;
  a.Channels[kIncandescenceChannel].Ramp.SecondKeys = {Key(7, 0, 1, 0, 1), Key(8, 0, 0, 1, 1)};
  shape.Parts.push_back(std::move(a));
  TavrelMayaPart b = MakePart("PartB", {{{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, {{0, 0, 6}, {1, 0, 6}, {0, 1, 6}}});
  b.TriangleCount = 1;  // disagrees with the vertices: kept as written
  shape.Parts.push_back(std::move(b));
  child.Children.push_back(MakeNode("Leaf"));
  root.Children.push_back(std::move(child));
  return root;
}

void ExpectSameColor(const float* a, const float* b) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]) << "component " << i;
}

void ExpectSameRampKeys(const std::vector<TavrelMayaRampKey>& a, const std::vector<TavrelMayaRampKey>& b) {
  // The sizes must agree before b is indexed by a's count. A failed ASSERT returns from this
  // helper alone, so the caller goes on with its remaining checks.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Position, b[i].Position);
    ExpectSameColor(a[i].Color, b[i].Color);
    ExpectSameColor(a[i].CurrentColor, b[i].Color);  // current copies start as read
  }
}

void ExpectSameTree(const TavrelMayaNode& a, const TavrelMayaNode& b, bool tex_coords, bool extra) {
  EXPECT_STREQ(a.Name, b.Name);
  // Both sides must have a transform or both must lack one; otherwise the dereference of
  // b.Transform below would go through a null pointer.
  ASSERT_EQ(a.Transform != nullptr, b.Transform != nullptr) << a.Name;
  if (a.Transform) {
    const TavrelMayaTransform& x = *a.Transform;
    const TavrelMayaTransform& y = *b.Transform;
    // Comparing bytes allows no tolerance: the floats have to come back bit for bit, and 0 and -0
    // would count as different.
    EXPECT_EQ(0, std::memcmp(x.Matrix, y.Matrix, sizeof x.Matrix));
    EXPECT_EQ(0, std::memcmp(x.Rotation, y.Rotation, sizeof x.Rotation));
    EXPECT_EQ(0, std::memcmp(x.OrientationA, y.OrientationA, sizeof x.OrientationA));
    EXPECT_EQ(0, std::memcmp(x.Scale, y.Scale, sizeof x.Scale));
    EXPECT_EQ(0, std::memcmp(x.Translation, y.Translation, sizeof x.Translation));
    EXPECT_EQ(0, std::memcmp(x.AxisRotation, y.AxisRotation, sizeof x.AxisRotation));
    EXPECT_EQ(0, std::memcmp(x.OrientationB, y.OrientationB, sizeof x.OrientationB));
    ASSERT_EQ(x.Tracks.size(), y.Tracks.size());
    for (size_t i = 0; i < x.Tracks.size(); ++i) {
      EXPECT_EQ(x.Tracks[i].Id, y.Tracks[i].Id);
      EXPECT_EQ(x.Tracks[i].Times, y.Tracks[i].Times);
      EXPECT_EQ(x.Tracks[i].Values, y.Tracks[i].Values);
    }
  }
  ASSERT_EQ(a.Shape != nullptr, b.Shape != nullptr) << a.Name;
  if (a.Shape) {
    ASSERT_EQ(a.Shape->Parts.size(), b.Shape->Parts.size());
    for (size_t p = 0; p < a.Shape->Parts.size(); ++p) {
      const TavrelMayaPart& x = a.Shape->Parts[p];
      const TavrelMayaPart& y = b.Shape->Parts[p];
      EXPECT_STREQ(x.Name, y.Name);
      EXPECT_EQ(x.TriangleCount, y.TriangleCount);
      ASSERT_EQ(x.Vertices.size(), y.Vertices.size());
      // The reader's vertex count follows the array, while TriangleCount is compared as a stored
      // number of its own. PartB shows the difference: 6 vertices make two triangles, yet its
      // count of 1 must survive.
      EXPECT_EQ(y.VertexCount(), static_cast<int32_t>(y.Vertices.size()));
      for (size_t v = 0; v < x.Vertices.size(); ++v) {
        EXPECT_EQ(0, std::memcmp(x.Vertices[v].Position, y.Vertices[v].Position, 12));
        EXPECT_EQ(0, std::memcmp(x.Vertices[v].Normal, y.Vertices[v].Normal, 12));
        float zero[2] = {0, 0};
        // Version 1001 stores no texture coordinates, so the read vertex must hold zeros even
        // though RichTree sets 0.5 and 0.25 in PartA.
        EXPECT_EQ(0, std::memcmp(tex_coords ? x.Vertices[v].TexCoord : zero, y.Vertices[v].TexCoord, 8));
      }
      for (int c = 0; c < kChannelCount; ++c) {
        const TavrelMayaChannel& cx = x.Channels[c];
        const TavrelMayaChannel& cy = y.Channels[c];
        // The kind is compared even when it is neither constant nor ramp, as with kind 5 in
        // RichTree; for such a channel nothing else is checked.
        EXPECT_EQ(cx.Kind, cy.Kind);
        if (cx.IsConstant()) {
          ExpectSameColor(cx.Color, cy.Color);
          ExpectSameColor(cy.CurrentColor, cy.Color);
        }
        if (cx.IsRamp()) {
          ExpectSameRampKeys(cx.Ramp.Keys, cy.Ramp.Keys);
          EXPECT_EQ(cx.Ramp.Mode, cy.Ramp.Mode);
          EXPECT_EQ(extra ? cx.Ramp.Extra : 0, cy.Ramp.Extra);
          ExpectSameRampKeys(cx.Ramp.SecondKeys, cy.Ramp.SecondKeys);
        }
      }
    }
  }
  ASSERT_EQ(a.ChildCount(), b.ChildCount());
  // The recursion carries both version switches down to the leaves. The child counts were asserted
  // just above, so b.Children[i] exists for each i.
  for (int32_t i = 0; i < a.ChildCount(); ++i) ExpectSameTree(a.Children[i], b.Children[i], tex_coords, extra);
}

TEST(MeshFile, BothVersionsRoundTripThroughWriterAndReader) {
  zrtest::TempFolder dir;
  // The relative paths below land in the temporary folder, which is why dir.Read finds the same
  // files under "Models/". The folder has to exist before the writer opens a file in it.
  platform::CreateFolder("Models");
  TavrelMayaNode tree = RichTree();
  WriteMeshFile("Models\\v1.tvm", kMeshVersion1001, tree);
  WriteMeshFile("Models\\v2.tvm", kMeshVersion1002, tree);
  // 1002 adds 8 bytes to each of the 9 vertices and a word to each of the 2 ramps.
  EXPECT_EQ(dir.Read("Models/v2.tvm").size() - dir.Read("Models/v1.tvm").size(), 9u * 8 + 2u * 4);

  TavrelMayaNode read1, read2;
  // The file was written as "Models\\v1.tvm"; reading it in capitals checks that the lookup
  // ignores case. The return value is the version found in the file, not one the caller asks for.
  EXPECT_EQ(ReadMeshFile("MODELS\\V1.TVM", &read1), kMeshVersion1001);
  EXPECT_EQ(ReadMeshFile("Models\\v2.tvm", &read2), kMeshVersion1002);
  ExpectSameTree(tree, read1, /*tex_coords=*/false, /*extra=*/false);
  ExpectSameTree(tree, read2, /*tex_coords=*/true, /*extra=*/true);
}

// One node named "N" holding one part with one vertex, its colour channel a two-key ramp
// with a second ramp: the layout written out by hand, for either version.
Bytes HandMadeFile(int32_t version) {
  Bytes b;
  // The word after the 200-byte node name is 0 when a transform follows and 1 when none does, so
  // this node goes straight on to its shape kind and part count.
  b.I(version).Text("N", 200).I(1).I(kMeshShapeKind).I(1);  // no transform; a shape of one part
  b.I(1).I(0);                                              // one vertex, no triangle
  b.F(1).F(2).F(3).F(0).F(0).F(-1);
  // The texture coordinates close each vertex, after position and normal. A reader that took them
  // for version 1001 would swallow the start of the part name and shift everything behind it.
  if (version > 1001) b.F(0.5f).F(0.75f);
  b.Text("P", 100);
  // A ramp is its kind, a key count, then for each key an integer position and four colour floats:
  // here red at 10 and green at 20. The last word is the mode; with mode 1 a second list of keys
  // follows.
  b.I(kChannelRamp).I(2).I(10).F(1).F(0).F(0).F(1).I(20).F(0).F(1).F(0).F(1).I(1);
  // Version 1002 puts its extra word between the mode and the second key list, so reading it at
  // the wrong place would turn 1234 into a key count.
  if (version > 1001) b.I(1234);
  b.I(1).I(30).F(0).F(0).F(1).F(1);
  b.I(0).I(kChannelConstant).F(0.5f).F(0.5f).F(0.5f).F(1).I(0);  // three more channels
  b.I(0);                                                       // no children
  return b;
}

TEST(MeshFile, ReadsTheLayoutOfEachVersion) {
  zrtest::TempFolder dir;
  for (int32_t version : {1001, 1002}) {
    SCOPED_TRACE(version);
    dir.Write("m.tvm", HandMadeFile(version).data);
    // A fresh root for each version keeps values of the 1001 pass from hiding something the 1002
    // pass failed to read.
    TavrelMayaNode root;
    ASSERT_EQ(ReadMeshFile("m.tvm", &root), version);
    EXPECT_STREQ(root.Name, "N");
    EXPECT_EQ(root.Transform, nullptr);
    ASSERT_TRUE(root.Shape);
    ASSERT_EQ(root.Shape->Parts.size(), 1u);
    const TavrelMayaPart& part = root.Shape->Parts[0];
    EXPECT_STREQ(part.Name, "P");
    ASSERT_EQ(part.Vertices.size(), 1u);
    EXPECT_EQ(part.Vertices[0].Position[2], 3.0f);
    EXPECT_EQ(part.Vertices[0].Normal[2], -1.0f);
    EXPECT_EQ(part.Vertices[0].TexCoord[0], version > 1001 ? 0.5f : 0.0f);
    const TavrelMayaRamp& ramp = part.Channels[kColorChannel].Ramp;
    ASSERT_EQ(ramp.Keys.size(), 2u);
    EXPECT_EQ(ramp.Keys[1].Position, 20);
    EXPECT_EQ(ramp.Extra, version > 1001 ? 1234 : 0);
    ASSERT_EQ(ramp.SecondKeys.size(), 1u);
    EXPECT_EQ(ramp.SecondKeys[0].Color[2], 1.0f);
    EXPECT_EQ(part.Channels[kTransparencyChannel].Kind, 0);
    EXPECT_EQ(part.Channels[kThirdChannel].CurrentColor[1], 0.5f);
    EXPECT_EQ(root.ChildCount(), 0);
  }
}

TEST(MeshFile, EveryTruncationIsAnErrorNamingTheFile) {
  zrtest::TempFolder dir;
  WriteMeshFile("whole.tvm", kMeshVersion1002, RichTree());
  std::string whole = dir.Read("whole.tvm");
  // Cuts start with an empty file and stop short of the full length. A step of 7 against 4-byte
  // words gives offsets 0, 7, 14, 21, so the file ends both between words and at each position
  // inside one.
  for (size_t cut = 0; cut < whole.size(); cut += 7) {
    dir.Write("cut.tvm", whole.substr(0, cut));
    TavrelMayaNode root;
    try {
      ReadMeshFile("cut.tvm", &root);
      // ADD_FAILURE records the failure without throwing, so the loop goes on and reports the
      // other cuts that were wrongly accepted.
      ADD_FAILURE() << "no error at " << cut;
    } catch (const TavrelError& e) {
      EXPECT_EQ(e.Code, 5);
      EXPECT_NE(std::strstr(e.GetMessage(), "cut.tvm"), nullptr) << e.GetMessage();
    }
  }
}

TEST(MeshFile, HostileCountsAndNamesAreHandledSafely) {
  zrtest::TempFolder dir;
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  Bytes huge_vertices;
  // The count promises 2147483647 vertices, but the 200 bytes behind it would hold just six of 32
  // bytes each. The expected message shows that the count itself is refused, before memory is
  // sized by it.
  huge_vertices.I(1002).Text("N", 200).I(1).I(kMeshShapeKind).I(1).I(0x7FFFFFFF).I(1).Text("", 200);
  Bytes negative_children;
  negative_children.I(1001).Text("N", 200).I(1).I(0).I(-5);
  Bytes huge_tracks;
  huge_tracks.I(1001).Text("N", 200).I(0);
  // The 0 above announces a transform, and these 36 floats fill it: 16 for the matrix and 20 for
  // the other fields. The next word is then taken as the track count.
  for (int i = 0; i < 36; ++i) huge_tracks.F(0);
  huge_tracks.I(100000000);
  Bytes deep;
  deep.I(1001);
  // Each pass adds a node without transform or shape that promises one child. The loop writes
  // kMaxMeshNodeDepth + 2 nodes, enough to pass the limit before the data runs out, so the error
  // is about nesting and not about a short file.
  for (int i = 0; i <= kMaxMeshNodeDepth + 1; ++i) deep.Text("N", 200).I(1).I(0).I(1);
  Case cases[] = {
      {"vertex count", huge_vertices, "Bad vertex count: bad.tvm"},
      {"child count", negative_children, "Bad child count: bad.tvm"},
      {"track count", huge_tracks, "Bad track count: bad.tvm"},
      {"nesting", deep, "Mesh nodes nested too deeply: bad.tvm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("bad.tvm", c.bytes.data);
    TavrelMayaNode root;
    try {
      ReadMeshFile("bad.tvm", &root);
      ADD_FAILURE() << "no error";
    } catch (const TavrelError& e) {
      EXPECT_EQ(e.Code, 5);
      EXPECT_STREQ(e.GetMessage(), c.message);
    }
  }

  // Names that fill their fields are terminated inside them.
  Bytes full;
  // The name takes up its 200 bytes with no terminator, so the reader has to give up the last
  // character: 199 remain. The part has no vertices, which is valid.
  full.I(1001).Text(std::string(200, 'A').c_str(), 200).I(1).I(kMeshShapeKind).I(1).I(0).I(0);
  full.Text(std::string(100, 'B').c_str(), 100).I(0).I(0).I(0).I(0).I(0);
  dir.Write("full.tvm", full.data);
  TavrelMayaNode root;
  ReadMeshFile("full.tvm", &root);
  EXPECT_EQ(std::string(root.Name), std::string(199, 'A'));
  EXPECT_EQ(std::string(root.Shape->Parts[0].Name), std::string(99, 'B'));
}

TEST(MeshFile, AFailedLoadLeavesTheModelAsItWas) {
  zrtest::TempFolder dir;
  WriteMeshFile("good.tvm", kMeshVersion1002, RichTree());
  // These four bytes are 1002 in little-endian order, so the load gets past the version and fails
  // at the root's name. The explicit length is needed because the text would otherwise end at its
  // first zero byte.
  dir.Write("bad.tvm", std::string("\xEA\x03\x00\x00", 4));
  TavrelMayaMesh mesh;
  mesh.Load("good.tvm", 0, 0);
  EXPECT_THROW(mesh.Load("bad.tvm", 0, 0), TavrelError);
  EXPECT_THROW(mesh.Load("missing.tvm", 0, 0), TavrelError);
  // Path and tree still belong to the good file after two kinds of failure, one while reading and
  // one for an absent file. A load must therefore finish reading before it replaces anything in
  // the mesh.
  EXPECT_STREQ(mesh.Path, "good.tvm");
  EXPECT_STREQ(mesh.Root.Name, "Root");
  EXPECT_EQ(mesh.Root.ChildCount(), 1);
}

}  // namespace
