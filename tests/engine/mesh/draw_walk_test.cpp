// What a draw works out on the way through the node tree, seen without a device: node
// matrices from tracks and animations, locators, bone overrides and shatter offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MeshFixtures.h"
#include "math/TavrelTransform.h"
#include "mesh/TavrelAnimationSet.h"
#include "mesh/TavrelBoneOverride.h"
#include "mesh/TavrelLocator.h"
#include "mesh/TavrelMayaMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelShatterState.h"
#include "platform/random.h"

namespace {

using namespace meshtest;

TavrelLocator MakeLocator(const char* name) {
  TavrelLocator l;
  std::snprintf(l.Name, sizeof l.Name, "%s", name);
  l.Position[0] = l.Position[1] = l.Position[2] = -99999.0f;
  return l;
}

TavrelMayaAnimation Anim(const char* name, const char* node, int32_t start, int32_t end, int32_t repeat) {
  TavrelMayaAnimation a;
  std::snprintf(a.Name, sizeof a.Name, "%s", name);
  std::snprintf(a.MayaNode, sizeof a.MayaNode, "%s", node);
  a.StartFrame = start;
  a.EndFrame = end;
  a.Repeat = repeat;
  return a;
}

// Root (moved to x = 100 by its owner) > "Arm" translated along x by a track that goes from 0
// at frame 1 to 30 at frame 31 > "Arm_Tip" one unit further along y.
struct ArmMesh {
  TavrelMayaMesh mesh;
  TavrelTransform owner;
  ArmMesh() {
    TavrelMayaNode arm = MakeNode("Arm");
    TavrelMayaTransform& t = AddTransform(&arm);
    t.Tracks.push_back(MakeTrack(kTrackTranslateX, {{1.0f / 30, 0.0f}, {31.0f / 30, 30.0f}}));
    TavrelMayaNode tip = MakeNode("Arm_Tip");
    AddTransform(&tip).Translation[1] = 1.0f;
    arm.Children.push_back(std::move(tip));
    mesh.Root.Children.push_back(std::move(arm));
    std::strcpy(mesh.Root.Name, "Root");
    owner.SetPosition(100, 0, 0);
  }
};

TEST(MeshDrawWalk, LocatorsTakeTheFirstContainingNodeAndOthersStayUntouched) {
  ArmMesh m;
  TavrelLocator tip = MakeLocator("Tip");
  TavrelLocator arm = MakeLocator("Arm");  // "Arm" comes before "Arm_Tip"
  TavrelLocator none = MakeLocator("Leg");
  TavrelMeshDrawParams params;
  params.Transform = &m.owner;
  params.Locators[0] = &tip;
  params.Locators[3] = &arm;
  params.Locators[15] = &none;
  m.mesh.Draw(params);
  // Without an animation the track gives its first value (0).
  EXPECT_FLOAT_EQ(arm.Position[0], 100.0f);
  EXPECT_FLOAT_EQ(tip.Position[0], 100.0f);
  EXPECT_FLOAT_EQ(tip.Position[1], 1.0f);
  EXPECT_EQ(none.Position[0], -99999.0f);
}

TEST(MeshDrawWalk, ALocatorThatTwoNodesNameTakesTheFirstInDrawingOrder) {
  // "Gun_Left" then "Gun_Right", both under the root, one unit apart along x.
  TavrelMayaMesh mesh;
  for (float x : {1.0f, 2.0f}) {
    TavrelMayaNode gun = MakeNode(x == 1.0f ? "Gun_Left" : "Gun_Right");
    AddTransform(&gun).Translation[0] = x;
    mesh.Root.Children.push_back(std::move(gun));
  }
  TavrelTransform owner;
  TavrelLocator gun = MakeLocator("Gun");
  TavrelLocator right = MakeLocator("Right");  // comes after "Gun" in the node it shares
  TavrelMeshDrawParams params;
  params.Transform = &owner;
  params.Locators[0] = &gun;
  params.Locators[1] = &right;
  mesh.Draw(params);
  EXPECT_FLOAT_EQ(gun.Position[0], 1.0f);
  EXPECT_FLOAT_EQ(right.Position[0], 2.0f);
}

TEST(MeshDrawWalk, AnimationsDriveTheirNodesAndReportFrames) {
  ArmMesh m;
  m.mesh.Animations = {Anim("Other", "Nothing", 0, 5, 0), Anim("Swing", "Arm", 10, 20, 0)};
  m.mesh.AnimationCount = 2;
  TavrelAnimationSet set;
  set.Bind(&m.mesh);
  set.Play("Swing");
  set.Advance(0.105f);  // 3.15 frames in
  TavrelLocator tip = MakeLocator("Tip");
  TavrelMeshDrawParams params;
  params.Transform = &m.owner;
  params.Animation = &set;
  params.Locators[0] = &tip;
  m.mesh.Draw(params);
  EXPECT_NEAR(tip.Position[0], 100.0f + 12.15f, 1e-3f);  // frame 13.15 on a track of 1 per frame
  EXPECT_EQ(set.GetFrame("Swing"), 13);
  EXPECT_EQ(params.CurrentAnimation, -1);  // the animation does not run its children

  set.Advance(5.0f);  // past the end: holds the last pose, the time stops at the range
  m.mesh.Draw(params);
  EXPECT_NEAR(tip.Position[0], 119.0f, 1e-3f);
  EXPECT_EQ(set.GetFrame("Swing"), 20);
  EXPECT_NEAR(set.Time[1], 10.0f / 30, 1e-6f);

  set.Stop("Swing");  // a stopped animation does not drive its node
  set.Time[1] = 0.2f;
  m.mesh.Draw(params);
  EXPECT_NEAR(tip.Position[0], 100.0f, 1e-3f);
}

TEST(MeshDrawWalk, MissingOrForeignAnimationSetsAreSafe) {
  ArmMesh m;
  m.mesh.Animations = {Anim("A", "Root", 0, 5, 1), Anim("B", "Nothing", 0, 5, 1), Anim("Swing", "Arm", 10, 20, 1)};
  m.mesh.AnimationCount = 3;
  TavrelMayaMesh small;  // one animation only
  small.Animations = {Anim("Swing", "Arm", 0, 1, 1)};
  small.AnimationCount = 1;
  TavrelAnimationSet foreign;
  foreign.Bind(&small);
  foreign.StopAll();
  foreign.Stopped[0] = 0;
  TavrelLocator tip = MakeLocator("Tip");
  TavrelMeshDrawParams params;
  params.Transform = &m.owner;
  params.Locators[0] = &tip;
  m.mesh.Draw(params);  // no set at all
  params.Animation = &foreign;
  m.mesh.Draw(params);  // slot 2 does not exist in this set: the animation is not played
  EXPECT_FLOAT_EQ(tip.Position[0], 100.0f);
  params.Transform = nullptr;
  tip.Position[0] = 0.0f;
  m.mesh.Draw(params);  // no owner frame: nothing
  EXPECT_EQ(tip.Position[0], 0.0f);
}

TEST(MeshDrawWalk, TheFirstMatchingOverrideAppliesAndFades) {
  ArmMesh m;
  TavrelBoneOverride first, second;
  std::strcpy(first.Name, "Arm");  // contains: matches "Arm" and "Arm_Tip"
  first.Flags = TavrelBoneOverride::kReplaceScale | TavrelBoneOverride::kFadeByScale;
  first.Scale[0] = first.Scale[1] = first.Scale[2] = 3.0f;
  first.FadeStart = 2.0f;
  first.FadeEnd = 4.0f;
  std::strcpy(second.Name, "Arm_Tip");
  second.MatchMode = TavrelBoneOverride::kMatchEquals;
  second.Flags = TavrelBoneOverride::kReplaceScale | TavrelBoneOverride::kFadeByScale;
  second.Scale[0] = second.Scale[1] = second.Scale[2] = 10.0f;
  second.FadeEnd = 40.0f;  // would leave 0.75 on the tip
  TavrelLocator tip = MakeLocator("Tip");
  TavrelMeshDrawParams params;
  params.Transform = &m.owner;
  params.BoneOverrides[0] = &first;
  params.BoneOverrides[1] = &second;
  params.Locators[0] = &tip;
  m.mesh.Draw(params);
  // Arm scaled by 3 carries the tip's offset of 1 to 3; the tip's own scale does not move it.
  EXPECT_FLOAT_EQ(tip.Position[1], 3.0f);
  EXPECT_FLOAT_EQ(params.OverrideFade, 0.5f);  // the tip too: X scale 3, halfway from 2 to 4

  struct FadeCase {
    int32_t flags;
    float scale, start, end;
    float expected;
  } cases[] = {
      {TavrelBoneOverride::kFadeByScale, 1.0f, 2.0f, 4.0f, 1.0f},
      {TavrelBoneOverride::kFadeByScale, 5.0f, 2.0f, 4.0f, 0.0f},
      {TavrelBoneOverride::kFadeByFrame, 1.0f, 21.0f, 31.0f, 1.0f},  // no animation: frame 0
      {TavrelBoneOverride::kFadeByScale | TavrelBoneOverride::kFadeByFrame, 5.0f, 2.0f, 4.0f, 1.0f},
  };
  for (const FadeCase& c : cases) {
    TavrelBoneOverride o;
    std::strcpy(o.Name, "Arm");
    o.Flags = c.flags | TavrelBoneOverride::kReplaceScale;
    o.Scale[0] = o.Scale[1] = o.Scale[2] = c.scale;
    o.FadeStart = c.start;
    o.FadeEnd = c.end;
    TavrelMeshDrawParams p;
    p.Transform = &m.owner;
    p.BoneOverrides[2] = &o;
    p.OverrideFade = 0.25f;
    m.mesh.Draw(p);
    EXPECT_FLOAT_EQ(p.OverrideFade, c.expected) << c.flags << " " << c.scale;
  }
}

TEST(MeshDrawWalk, ShatteredPiecesDriftTheSameWayEveryFrame) {
  TavrelMayaMesh mesh;
  std::strcpy(mesh.Root.Name, "Root");
  mesh.Root.Children.push_back(MakeNode("ShatterBone_1"));
  mesh.Root.Children.push_back(MakeNode("Whole"));
  TavrelTransform owner;
  TavrelShatterState s;
  s.Seed = 15;
  for (int i = 0; i < 3; ++i) {
    s.MinDrift[i] = -5.0f;
    s.MaxDrift[i] = 5.0f;
  }
  s.Time = 2.0f;
  s.Duration = 2.0f;
  TavrelLocator piece = MakeLocator("ShatterBone_");
  TavrelLocator whole = MakeLocator("Whole");
  TavrelMeshDrawParams params;
  params.Transform = &owner;
  params.Shatter = &s;
  params.Locators[0] = &piece;
  params.Locators[1] = &whole;
  mesh.Draw(params);
  float first[3] = {piece.Position[0], piece.Position[1], piece.Position[2]};
  platform::Srand(15);
  for (int i = 0; i < 3; ++i) {
    float r = static_cast<float>(platform::Rand()) / 32767.0f;
    EXPECT_FLOAT_EQ(first[i], (-5.0f + r * 10.0f) * 2.0f) << i;
  }
  EXPECT_EQ(whole.Position[0], 0.0f);  // only shatter nodes move
  platform::Srand(99);
  mesh.Draw(params);  // the seed comes from the state: the same pose again
  EXPECT_EQ(piece.Position[0], first[0]);
  EXPECT_EQ(piece.Position[2], first[2]);
}

}  // namespace
