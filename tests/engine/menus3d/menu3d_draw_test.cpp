// Drawing a 3D menu: how a sub-item fades with its item's focus and which of its meshes shows,
// and the menu drawn for real on the OpenGL device, read back by pixels, with the pick ray through
// a pixel meeting what the pixel shows.
#include <gtest/gtest.h>

#include <vector>

#include "../mesh/MeshDevice.h"
#include "../mesh/MeshFixtures.h"
#include "Menu3DFixture.h"
#include "mesh/TavrelMeshShaders.h"
#include "mesh/TavrelMeshRenderStates.h"
#include "support/GlTestWindow.h"

namespace {

TEST(Menu3DSubItem, AlphaFollowsTheFocusOfItsItem) {
  struct Case {
    int32_t fades, selected, hovered;
    float hover_time, alpha;
  } cases[] = {
      {0, 1, 1, 0.3f, 0.6f},  // without FadesWithFocus its own Alpha (0.6 here)
      {1, 0, 1, 0.0f, 1.0f},  {1, 0, 1, 0.25f, 0.75f}, {1, 1, 0, 0.5f, 0.5f}, {1, 1, 1, 3.0f, 0.0f},
      {1, 0, 0, 0.0f, 0.0f},  {1, 0, 0, 0.4f, 0.4f},   {1, 0, 0, 7.0f, 1.0f},
  };
  for (const Case& c : cases) {
    Tavrel3DMenuItem item;
    item.Selected = c.selected;
    item.Hovered = c.hovered;
    item.HoverTime = c.hover_time;
    Tavrel3DMenuSubItem sub;
    sub.Alpha = 0.6f;
    sub.FadesWithFocus = c.fades;
    EXPECT_FLOAT_EQ(sub.DrawAlpha(item), c.alpha) << c.fades << c.selected << c.hovered << " " << c.hover_time;
  }
}

TEST(Menu3DSubItem, TheMeshShowsHoverThenTheCompletedLook) {
  TavrelMesh one, two, three;
  struct Case {
    TavrelMesh *mesh2, *mesh3;
    int32_t hovered, alt;
    TavrelMesh* drawn;
  } cases[] = {
      {&two, &three, 0, 0, &one}, {&two, &three, 1, 0, &three}, {&two, &three, 1, 1, &three},
      {&two, &three, 0, 1, &two}, {nullptr, nullptr, 1, 1, &one}, {&two, nullptr, 1, 1, &two},
  };
  for (const Case& c : cases) {
    Tavrel3DMenuSubItem sub;
    sub.Mesh1 = &one;
    sub.Mesh2 = c.mesh2;
    sub.Mesh3 = c.mesh3;
    sub.Hovered = c.hovered;
    sub.AltState = c.alt;
    EXPECT_EQ(sub.DrawMesh(), c.drawn) << (c.mesh2 != nullptr) << (c.mesh3 != nullptr) << c.hovered << c.alt;
  }
}

// Two 16-unit squares facing the camera, West at (-60, 0) and East at (60, 0), seen from
// (0, 0, -200).
const char* const kSquares = R"(#MenuCount 1
#Menu 0
Map 2 0 0 NULL 1
#InteractiveInfo 200 0 0 0 0 1
#Item 0 Standard West square 0 0 9 60 West 0
#Item 1 Standard East square 0 0 9 60 East 0
#EndMenu)";

class Menu3DGlTest : public ::testing::Test {
 protected:
  static constexpr int kW = 160, kH = 120;

  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
    meshtest::UseGameShaders(dir);
    LoadMeshShaders(gl.device());
    TavrelMayaNode root = meshtest::MakeNode("Square");
    TavrelMayaPart part = meshtest::MakePart(
        "P", {{{-8, -8, 0}, {-8, 8, 0}, {8, 8, 0}}, {{-8, -8, 0}, {8, 8, 0}, {8, -8, 0}}});
    meshtest::SetConstant(&part.Channels[kColorChannel], 1, 1, 1, 1);
    meshtest::SetConstant(&part.Channels[kTransparencyChannel], 0, 0, 0, 0);
    meshtest::AddShape(&root).Parts.push_back(std::move(part));
    square = meshes.Get("square");
    square->Model.Root = std::move(root);
    square->InitDev(gl.device());
    ASSERT_EQ(set.LoadText(kSquares, meshes.head()), 1);
    set.InitDev(gl.device());
    set.SelectMenu("Map");
    map = set.FindMenu("Map");
    map->Idle = 0;
    map->Items[0]->X = -60.0f;
    map->Items[1]->X = 60.0f;
  }
  void TearDown() override {
    if (square) square->ReleaseDev();
    ReleaseMeshShaders();
  }
  void DrawFrame() {
    platform::GraphicsDevice* d = gl.device();
    d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
    d->BeginScene();
    SetMeshRenderStates(d);
    set.Draw();
    ResetMeshRenderStates(d);
    d->EndScene();
  }
  // The pixel where the camera shows the point (x, 0, 0).
  void PixelOf(float x, int* px, int* py) const {
    Mat4 view;
    map->Camera.GetViewMatrix(&view);
    const Vec3 ndc = TransformCoord(
        Vec3(x, 0, 0), view * MatrixPerspectiveFovLH(Tavrel3DMenuSet::kFieldOfView, float(kW) / kH, 1.0f, 10000.0f));
    *px = static_cast<int>((ndc.x + 1.0f) * 0.5f * kW);
    *py = static_cast<int>((1.0f - ndc.y) * 0.5f * kH);
  }

  zrtest::GlTestWindow gl{kW, kH};
  zrtest::TempFolder dir;
  zrtest::ScopedMeshList meshes{"square"};
  TavrelMesh* square = nullptr;
  Tavrel3DMenuSet set;
  Tavrel3DMenu* map = nullptr;
};

TEST_F(Menu3DGlTest, ItemsShowWhereTheCameraSeesThem) {
  DrawFrame();
  int wx, wy, ex, ey;
  PixelOf(-60.0f, &wx, &wy);
  PixelOf(60.0f, &ex, &ey);
  EXPECT_LT(wx, kW / 2);  // the look axis is +z with x to the right
  EXPECT_GT((gl.Pixel(wx, wy) >> 16) & 0xFF, 30u) << std::hex << gl.Pixel(wx, wy);
  EXPECT_GT((gl.Pixel(ex, ey) >> 16) & 0xFF, 30u) << std::hex << gl.Pixel(ex, ey);
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2), 0u);
  // The ray through that pixel meets the item there.
  Vec3 origin, direction;
  ASSERT_TRUE(set.PickRay(static_cast<float>(ex), static_cast<float>(ey), &origin, &direction));
  const float t = -origin.z / direction.z;
  EXPECT_NEAR(origin.x + t * direction.x, 60.0f, 2.0f);
  EXPECT_NEAR(origin.y + t * direction.y, 0.0f, 2.0f);

  // An invisible item, and one without a mesh, are not drawn.
  map->Items[0]->Visible = 0;
  map->Items[1]->Mesh = nullptr;
  DrawFrame();
  EXPECT_EQ(gl.Pixel(wx, wy), 0u);
  EXPECT_EQ(gl.Pixel(ex, ey), 0u);
}

}  // namespace
