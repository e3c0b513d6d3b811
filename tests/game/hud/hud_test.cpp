// The head-up display on the recording device: which mesh is drawn where, the clamped
// numbers and alphas, the transforms given back, and the meshes found by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/MeshDevice.h"
#include "engine/mesh/MeshFixtures.h"
#include "framework/TavrelGlobals.h"
#include "math/Matrix.h"
#include "math/TavrelTransform.h"
#include "mesh/TavrelMesh.h"
#include "room/ZRHUD.h"
#include "support/TempFolder.h"

namespace {

using platform::TransformType;

// Every HUD mesh, one triangle each, in the engine's mesh list; the HUD's meshes found.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveWorkingDirectory();
    device = meshtest::MakeFakeDevice(0);  // fixed-function: the fade shows in the material
    // The size decides the grid the HUD lays its groups out on, so the positions expected in the
    // tests hold for 1024 by 768.
    platform::Viewport v;
    v.width = 1024;
    v.height = 768;
    device->SetViewport(v);
    std::vector<std::string> names = {"hud.tvm", "Menu_NSlash.tvm", "ICON_STAR.tvm", "Icon_Health.tvm", "Icon_Bomb.tvm"};
    for (int i = 0; i < 10; ++i) names.push_back("Menu_N" + std::to_string(i) + ".tvm");
    // The tail points at the link to fill next, first the head and then each mesh's Next, so the
    // list keeps the order of the names without a special case for the first.
    TavrelMesh** tail = &head;
    for (const std::string& name : names) {
      auto* mesh = new TavrelMesh;
      std::snprintf(mesh->Name, sizeof mesh->Name, "%s", name.c_str());
      meshtest::AddShape(&mesh->Model.Root)
          .Parts.push_back(meshtest::MakePart("P", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
      mesh->InitDev(device.get());
      // A recorded draw knows its vertex buffer but not its mesh, so the buffer serves as the key
      // to the name. It is read after InitDev, which creates it.
      names_[mesh->Model.Root.Shape->Parts[0].VertexBuffer] = name;
      *tail = mesh;
      tail = &mesh->Next;
    }
    SetMeshList(head);
    // The HUD looks its meshes up in the global list, so the list has to be set before this call.
    hud.FindMeshes();
    hud.InitDev(device.get());
  }
  void TearDown() override {
    // The global list is emptied first so that nothing finds meshes about to be freed. The meshes
    // then give up their device objects while the device still lives, and are deleted last.
    SetMeshList(nullptr);
    for (TavrelMesh* m = head; m; m = m->Next) m->ReleaseDev();
    FreeMeshList(head);
  }

  // One recorded draw, reduced to what the tests compare: the mesh's name, its place and scale
  // from the world matrix, and the alpha of its material.
  struct Drawn {
    std::string mesh;
    float x, y, z, scale, alpha;
  };
  std::vector<Drawn> Draw() {
    device->draws.clear();
    hud.Draw(&eye);
    std::vector<Drawn> out;
    for (const auto& d : device->draws) {
      // Vectors are rows here, so the translation stands in the fourth row. The first diagonal
      // element is the scale as long as the mesh is not rotated.
      const auto& m = d.state.transform[static_cast<int>(TransformType::World)].m;
      out.push_back({names_[d.buffer], m[3][0], m[3][1], m[3][2], m[0][0], d.state.material.diffuse.a});
    }
    return out;
  }
  static std::vector<std::string> Meshes(const std::vector<Drawn>& drawn, size_t from, size_t count) {
    std::vector<std::string> out;
    // The range is cut at the end of the list, so too few draws show up as a failed comparison and
    // not as a read past the end.
    for (size_t i = from; i < from + count && i < drawn.size(); ++i) out.push_back(drawn[i].mesh);
    return out;
  }

  // Members are destroyed in reverse order, so the device, declared first, outlives the HUD that
  // was set up on it.
  std::unique_ptr<platform::FakeGraphicsDevice> device;
  TavrelMesh* head = nullptr;
  std::map<const void*, std::string> names_;
  TavrelTransform eye;
  ZRHUD hud;
};

TEST_F(HudTest, OnA1024By768ViewportTheGroupsStandOnAGridOfFiveByThreePixels) {
  hud.StarsCollected = 5;
  hud.StarsNeeded = 12;
  hud.HealthValue = 7;
  hud.HealthMax = 100;
  std::vector<Drawn> drawn = Draw();
  // The stars take 7 draws: an icon, two digits, the slash, two digits and an icon. The health
  // takes 9, as its numbers have three digits. Small numbers keep their leading zeros, so the
  // counts do not depend on the values.
  ASSERT_EQ(drawn.size(), 7u + 9u);
  EXPECT_EQ(Meshes(drawn, 0, 7),
            (std::vector<std::string>{"ICON_STAR.tvm", "Menu_N0.tvm", "Menu_N5.tvm", "Menu_NSlash.tvm",
                                      "Menu_N1.tvm", "Menu_N2.tvm", "ICON_STAR.tvm"}));
  EXPECT_EQ(Meshes(drawn, 7, 9),
            (std::vector<std::string>{"Icon_Health.tvm", "Menu_N0.tvm", "Menu_N0.tvm", "Menu_N7.tvm",
                                      "Menu_NSlash.tvm", "Menu_N1.tvm", "Menu_N0.tvm", "Menu_N0.tvm",
                                      "Icon_Health.tvm"}));
  // u = 5, v = 3: the stars from (460, 30), the health from (420, 60), at z 100, 45 times.
  const float star_x[] = {460, 505, 545, 575, 605, 645, 695};
  const float health_x[] = {420, 465, 505, 545, 575, 605, 645, 685, 735};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_FLOAT_EQ(drawn[i].x, star_x[i]) << i;
    EXPECT_FLOAT_EQ(drawn[i].y, 30.0f);
  }
  for (size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(drawn[7 + i].x, health_x[i]) << i;
  for (const Drawn& d : drawn) {
    EXPECT_FLOAT_EQ(d.scale, 45.0f);
    EXPECT_FLOAT_EQ(d.z, 100.0f);
  }
  EXPECT_FLOAT_EQ(drawn[7].y, 60.0f);
  // The projection is the screen's, y up from the bottom.
  const Mat4 p = device->draws[0].state.transform[static_cast<int>(TransformType::Projection)];
  // The top right corner of the viewport has to land on (1, 1). With y running down from the top
  // it would land on (1, -1).
  Vec3 corner = TransformCoord(Vec3{1024.0f, 768.0f, 0.0f}, p);
  EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
}

TEST_F(HudTest, NumbersAndAlphasAreClampedInPlaceAndTheTransformsComeBack) {
  struct Case {
    int32_t collected, needed, health, max;
    float star_alpha, health_alpha;
    int32_t want_collected, want_needed, want_health, want_max;
    // The first row lies mostly outside the limits: stars are held to 0 to 99, health to 0 to 999,
    // and alphas to 0.195 to 1. The second row sits on the limits, apart from a health of -20, and
    // the third lies well inside and must come through unchanged.
    float want_star_alpha, want_health_alpha;
  } cases[] = {
      {123, -5, 1500, 999, 0.1f, 3.0f, 99, 0, 999, 999, 0.195f, 1.0f},
      {0, 99, -20, 0, 1.0f, 0.195f, 0, 99, 0, 0, 1.0f, 0.195f},
      {42, 57, 250, 300, 0.5f, 0.75f, 42, 57, 250, 300, 0.5f, 0.75f},
  };
  // Three different matrices, none of them the identity, so a transform that is not restored, or
  // is restored into the wrong slot, shows up.
  const Mat4 world = MatrixTranslation(1, 2, 3), view = MatrixScaling(2, 2, 2), projection = MatrixRotationZ(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.collected << " " << c.needed << " " << c.health << " " << c.max);
    hud.StarsCollected = c.collected;
    hud.StarsNeeded = c.needed;
    hud.HealthValue = c.health;
    hud.HealthMax = c.max;
    hud.StarAlpha = c.star_alpha;
    hud.HealthAlpha = c.health_alpha;
    device->SetTransform(TransformType::World, world);
    device->SetTransform(TransformType::View, view);
    device->SetTransform(TransformType::Projection, projection);
    std::vector<Drawn> drawn = Draw();
    EXPECT_EQ(hud.StarsCollected, c.want_collected);
    EXPECT_EQ(hud.StarsNeeded, c.want_needed);
    EXPECT_EQ(hud.HealthValue, c.want_health);
    EXPECT_EQ(hud.HealthMax, c.want_max);
    EXPECT_FLOAT_EQ(hud.StarAlpha, c.want_star_alpha);
    EXPECT_FLOAT_EQ(hud.HealthAlpha, c.want_health_alpha);
    ASSERT_EQ(drawn.size(), 16u);
    auto digit = [](int32_t n) { return "Menu_N" + std::to_string(n) + ".tvm"; };
    // The digit meshes are found by their place in the drawing order: 1 and 2 for the stars
    // collected, 4 and 5 for those needed, 8 to 10 for the health and 12 to 14 for its maximum. A
    // health of 250 gives 250 / 100 = 2, 250 / 10 % 10 = 5 and 250 % 10 = 0.
    EXPECT_EQ(Meshes(drawn, 1, 2), (std::vector<std::string>{digit(c.want_collected / 10), digit(c.want_collected % 10)}));
    EXPECT_EQ(Meshes(drawn, 4, 2), (std::vector<std::string>{digit(c.want_needed / 10), digit(c.want_needed % 10)}));
    EXPECT_EQ(Meshes(drawn, 8, 3), (std::vector<std::string>{digit(c.want_health / 100), digit(c.want_health / 10 % 10),
                                                             digit(c.want_health % 10)}));
    EXPECT_EQ(Meshes(drawn, 12, 3), (std::vector<std::string>{digit(c.want_max / 100), digit(c.want_max / 10 % 10),
                                                              digit(c.want_max % 10)}));
    // The first 7 draws are the stars and carry their alpha, the rest carry the health's.
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_FLOAT_EQ(drawn[i].alpha, i < 7 ? c.want_star_alpha : c.want_health_alpha) << i;
    }
    EXPECT_EQ(device->GetTransform(TransformType::World), world);
    EXPECT_EQ(device->GetTransform(TransformType::View), view);
    EXPECT_EQ(device->GetTransform(TransformType::Projection), projection);
    EXPECT_EQ(device->GetRenderState(platform::RenderState::CullMode), static_cast<uint32_t>(platform::Cull::None));
  }
}

TEST_F(HudTest, MeshesAreFoundIgnoringCaseTheLastOfANameWinsAndAMissingOneLeavesAGap) {
  EXPECT_EQ(hud.StarIconMesh, FindMesh("Icon_Star.tvm"));
  EXPECT_EQ(hud.HudMesh, FindMesh("HUD.tvm"));
  EXPECT_NE(hud.BombIconMesh, nullptr);
  // A second "menu_n3.tvm" later in the list wins; "Menu_N8.tvm" is taken out of the list.
  auto* second = new TavrelMesh;
  std::snprintf(second->Name, sizeof second->Name, "menu_n3.tvm");
  TavrelMesh* last = head;
  while (last->Next) last = last->Next;
  // Once linked in, the second mesh belongs to the list, and TearDown frees it with the others.
  last->Next = second;
  TavrelMesh* before_eight = head;
  while (std::string(before_eight->Next->Name) != "Menu_N8.tvm") before_eight = before_eight->Next;
  TavrelMesh* eight = before_eight->Next;
  // The unlinked mesh is out of TearDown's reach, so the test has to release and delete it itself
  // at the end.
  before_eight->Next = eight->Next;
  // The HUD keeps the pointers from its last search. Searching again must replace digit 3 and also
  // clear digit 8, which would otherwise still point at the mesh taken out.
  hud.FindMeshes();
  EXPECT_EQ(hud.DigitMeshes[3], second);
  EXPECT_EQ(hud.DigitMeshes[8], nullptr);
  hud.StarsCollected = 88;
  hud.StarsNeeded = 8;
  // The stars read 88 / 08, which holds three eights, and the health, left as it was, shows none.
  // The null digit is skipped and the other 13 meshes are still drawn.
  EXPECT_EQ(Draw().size(), 16u - 3u);  // the three eights are left out, nothing else
  eight->ReleaseDev();
  delete eight;
}

}  // namespace
