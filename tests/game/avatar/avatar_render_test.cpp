// The avatar's drawing on the recording device: tints, the blink, the active disk, the goober
// and the clinging guys, who keep their places from frame to frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/mesh/MeshDevice.h"
#include "engine/mesh/MeshFixtures.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshShaders.h"
#include "platform/random.h"
#include "support/room/RoomFixture.h"

namespace {

using platform::FakeShader;
using zrtest::RoomFixture;

std::vector<float> Values(platform::Shader* shader, const char* name) {
  auto* fake = static_cast<FakeShader*>(shader);
  auto it = fake->values.find(name);
  return it == fake->values.end() ? std::vector<float>{} : it->second;
}

class AvatarRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    meshtest::UseGameShaders(f.folder);
    device = meshtest::MakeFakeDevice(2);
    LoadMeshShaders(device.get());
    SetMeshRenderPass(0);
    // The avatar: a body and, last, its active disk; the goober and the guy one part each.
    TavrelMayaNode root = meshtest::MakeNode("Body");
    meshtest::AddShape(&root).Parts.push_back(meshtest::MakePart("Shell", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
    TavrelMayaNode disk = meshtest::MakeNode("ActiveDisk");
    meshtest::AddTransform(&disk);  // a node of its own frame, which the override scales
    meshtest::AddShape(&disk).Parts.push_back(meshtest::MakePart("Disk", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
    root.Children.push_back(std::move(disk));
    Use(body, std::move(root));
    for (TavrelMesh* m : {&goober, &guy}) {
      TavrelMayaNode node = meshtest::MakeNode("Part");
      meshtest::AddShape(&node).Parts.push_back(meshtest::MakePart("P", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
      Use(*m, std::move(node));
    }
    a.Start(0, 0, 5.0f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f, "Tester");
    a.Mesh = &body;
    a.GooberMesh = &goober;
    a.ClingMesh = &guy;
    a.ClingAnimation.Bind(&guy.Model);
  }
  void TearDown() override {
    a.Mesh = a.GooberMesh = a.ClingMesh = nullptr;
    a.Animation.Clear();
    a.ClingAnimation.Clear();
    ReleaseMeshShaders();
    for (TavrelMesh* m : {&body, &goober, &guy}) m->Model.ReleaseDev();
  }
  void Use(TavrelMesh& mesh, TavrelMayaNode root) {
    mesh.Model.Root = std::move(root);
    mesh.InitDev(device.get());
  }
  void Draw() {
    device->draws.clear();
    a.Render(&eye, nullptr, &f.room.Lights);
  }
  // The world translations of the draws from `first` on.
  std::vector<Vec3> Places(size_t first) const {
    std::vector<Vec3> out;
    for (size_t i = first; i < device->draws.size(); ++i) {
      const auto& m = device->draws[i].state.transform[0].m;
      out.push_back({m[3][0], m[3][1], m[3][2]});
    }
    return out;
  }

  RoomFixture f;
  ZRAvatar& a = *f.avatar;
  std::unique_ptr<platform::FakeGraphicsDevice> device;
  TavrelMesh body, goober, guy;
  TavrelTransform eye;
};

TEST_F(AvatarRenderTest, TintsDrawWithTheirColourFactorsAndNoTintLit) {
  struct Case {
    int32_t tint;
    std::vector<float> factors;  // empty: drawn lit
  };
  const Case cases[] = {{1, {2.0f, 0.5f, 0.5f, 1.0f}}, {2, {0.5f, 2.0f, 0.5f, 1.0f}}, {3, {1.5f, 0.5f, 2.0f, 1.0f}},
                        {0, {}}, {-1, {}}};
  for (const Case& c : cases) {
    a.Tint = c.tint;
    Draw();
    ASSERT_EQ(device->draws.size(), 2u);
    const int32_t mode = c.factors.empty() ? kMeshModeLit : kMeshModeColorMod;
    EXPECT_EQ(device->draws[0].vertex_shader, GetMeshVertexShader(mode)) << c.tint;
    if (!c.factors.empty()) {
      EXPECT_EQ(Values(GetMeshVertexShader(mode), "colorMod"), c.factors) << c.tint;
    }
  }
}

TEST_F(AvatarRenderTest, AHurtOrPulsingAvatarBlinks) {
  platform::Shader* vs = GetMeshVertexShader(kMeshModeLit);
  a.Alpha = 0.8f;
  a.PulsePhase = 0.0f;  // sin 0: half the alpha while blinking
  Draw();
  EXPECT_FLOAT_EQ(Values(vs, "fade")[0], 0.8f);
  a.Hurt = 1;
  Draw();
  EXPECT_FLOAT_EQ(Values(vs, "fade")[0], 0.4f);
  a.Hurt = 0;
  a.Pulse = 1;
  a.PulsePhase = -1.5707964f;
  Draw();
  EXPECT_NEAR(Values(vs, "fade")[0], 0.0f, 1e-6f);

  a.Health = 0.0f;  // a dead avatar is not drawn
  Draw();
  EXPECT_TRUE(device->draws.empty());
}

TEST_F(AvatarRenderTest, TheActiveDiskGrowsWithTheGravityInThePullOrPushColour) {
  platform::Shader* vs = GetMeshVertexShader(kMeshModeLit);
  for (float strength : {1.0f, -1.0f}) {
    a.GravityStrength = strength;
    Draw();
    const float* expected = strength > 0 ? f.resources.PulsarPullColor : f.resources.PulsarPushColor;
    EXPECT_EQ(Values(vs, "color"), std::vector<float>(expected, expected + 4)) << strength;
    const auto& disk = device->draws[1].state.transform[0].m;  // the disk, drawn last
    EXPECT_NEAR(std::sqrt(disk[0][0] * disk[0][0] + disk[0][1] * disk[0][1] + disk[0][2] * disk[0][2]), 0.85f, 1e-5f);
  }
}

TEST_F(AvatarRenderTest, TheGooberComesFirstAndAtMostThirteenGuysClingInTheSamePlaces) {
  a.ShowGoober = 1;
  f.clock.clock.calendar_seconds = 777;
  Draw();  // nobody clings: the seed is taken from the calendar clock
  ASSERT_EQ(device->draws.size(), 3u);
  EXPECT_EQ(a.ClingSeed, 777u);

  a.ClingCount = 20;
  f.clock.clock.calendar_seconds = 900;  // later frames keep the seed while guys cling
  Draw();
  ASSERT_EQ(device->draws.size(), 3u + 13u);
  EXPECT_EQ(a.ClingSeed, 777u);
  const std::vector<Vec3> first = Places(3);
  for (const Vec3& p : first) EXPECT_NEAR(Length(p - a.Body.Position), 1.8f, 1e-4f);
  platform::Srand(12345);  // whatever the simulation drew in between
  Draw();
  EXPECT_EQ(Places(3), first);
}

}  // namespace
