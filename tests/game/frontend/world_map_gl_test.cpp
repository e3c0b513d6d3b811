// The game's world map drawn headless on the OpenGL device with the meshes of the built data
// folder and read back by pixels: the places show where the camera sees them, with and without
// the glow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "FrontEndFixture.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshShaders.h"
#include "support/GlTestWindow.h"

namespace {

constexpr int kW = 320, kH = 240;

uint32_t Brightness(uint32_t pixel) { return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF); }

class WorldMapGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    previous_ = here;
    ASSERT_EQ(chdir((std::string(ZR_BINARY_DIR) + "/data").c_str()), 0) << "the data folder is not built";
    SaveWorkingDirectory();
    for (const char* name : {"Map_Base.tvm", "Map_Cover.tvm", "Map_Marker.tvm", "Map_PathH.tvm", "Map_PathV.tvm",
                             "Map_Ring.tvm", "Map_WinTab.tvm", "Map_World.tvm", "Map_Zone.tvm", "Map_ZoneDone.tvm",
                             "Map_ZoneHover.tvm"}) {
      auto* mesh = new TavrelMesh;
      mesh->Load(name, "Models\\Menu", 0, 0);
      mesh->Next = meshes_;
      meshes_ = mesh;
      mesh->InitDev(gl.device());
    }
    LoadMeshShaders(gl.device());
    SetZRGameResources(&res);
    SetGameResources(&res);
    ASSERT_EQ(res.AdventureMenuSet.Load("3DMenu.tvd", meshes_), 1);
    res.AdventureMenuSet.InitDev(gl.device());
    res.AdventureMenuSet.SelectMenu("AdventureMenu");
    map = res.AdventureMenuSet.FindMenu("AdventureMenu");
    ASSERT_NE(map, nullptr);
    // The world map as the game reaches it, from the start menu.
    res.GameMode = ZRWorld::kModeFrontEnd;
    world.InitDev(gl.device());
    world.GoToMode();
    world.SetMode(ZRWorld::kModeWorldMap);
    map->Blend = 1.0f;  // straight to the resting view
    world.Update(nullptr, &queue, 0.0f, 0.01f);
  }
  void TearDown() override {
    res.HDR.ReleaseDev();
    res.AdventureMenuSet.ReleaseDev();
    ReleaseMeshShaders();
    FreeMeshList(meshes_);
    SetZRGameResources(nullptr);
    ResetEngineGlobals();
    if (!previous_.empty()) EXPECT_EQ(chdir(previous_.c_str()), 0);
  }
  void DrawFrame() {
    platform::GraphicsDevice* d = gl.device();
    d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
    d->BeginScene();
    world.Draw();
    d->EndScene();
  }
  // The brightest pixel in a 5 x 5 square around where the camera shows a place.
  uint32_t BrightnessAt(const char* place) {
    const Tavrel3DMenuItem* item = map->FindItem(place);
    Mat4 view;
    map->Camera.GetViewMatrix(&view);
    const Vec3 ndc = TransformCoord(
        Vec3(item->X, item->Y, 0.0f),
        view * MatrixPerspectiveFovLH(Tavrel3DMenuSet::kFieldOfView, float(kW) / kH, 1.0f, 10000.0f));
    const int px = static_cast<int>((ndc.x + 1.0f) * 0.5f * kW), py = static_cast<int>((1.0f - ndc.y) * 0.5f * kH);
    uint32_t best = 0;
    for (int y = py - 2; y <= py + 2; ++y)
      for (int x = px - 2; x <= px + 2; ++x)
        if (x >= 0 && y >= 0 && x < kW && y < kH) best = std::max(best, Brightness(gl.Pixel(x, y)));
    return best;
  }

  zrtest::GlTestWindow gl{kW, kH};
  std::string previous_;
  TavrelMesh* meshes_ = nullptr;
  ZRGameResources res;
  ZRWorld world;
  TavrelCommandLine queue;
  Tavrel3DMenu* map = nullptr;
};

TEST_F(WorldMapGlTest, ThePlacesShowWhereTheCameraSeesThem) {
  for (int32_t glow : {0, 1}) {
    SCOPED_TRACE(glow);
    res.Glow = glow;
    res.Shader20 = 1;
    if (glow) {
      res.HDR.InitDev(gl.device());
      if (!res.HDR.Ready()) GTEST_SKIP() << "no glow chain on this device";
    }
    DrawFrame();
    for (const char* place : {"LST", "LS1", "LS3", "LSC1", "LS6", "LSF"}) EXPECT_GT(BrightnessAt(place), 60u) << place;
    EXPECT_EQ(Brightness(gl.Pixel(2, 2)), 0u);  // the corner shows no place
    EXPECT_EQ(Brightness(gl.Pixel(kW / 2, kH / 2)), 0u);  // nor the middle, between the rows
  }
}

TEST_F(WorldMapGlTest, AClosedWorldShowsDimmedBesideAnOpenOne) {
  res.Glow = 0;
  DrawFrame();
  // A fresh profile opens only the first world; the next one shows at its closed fade.
  const uint32_t open = BrightnessAt("LST"), closed = BrightnessAt("LS1");
  EXPECT_GT(closed, 0u);
  EXPECT_GT(open, 3 * closed) << open << " " << closed;
}

}  // namespace
