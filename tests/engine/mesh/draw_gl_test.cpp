// Meshes drawn for real with the game's shaders on the OpenGL device, read back by pixels.
#include <gtest/gtest.h>

#include "MeshDevice.h"
#include "MeshFixtures.h"
#include "math/Matrix.h"
#include "math/TavrelTransform.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshRenderStates.h"
#include "mesh/TavrelMeshShaders.h"
#include "render/TavrelLight.h"
#include "support/GlTestWindow.h"

namespace {

using namespace meshtest;

constexpr int kW = 64;
constexpr int kH = 48;

uint32_t Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
uint32_t Green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }

class MeshGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
    d = gl.device();
    UseGameShaders(dir);
    LoadMeshShaders(d);
    d->SetTransform(platform::TransformType::Projection,
                    MatrixPerspectiveFovLH(0.7853982f, static_cast<float>(kW) / kH, 1.0f, 10000.0f));
    d->SetTransform(platform::TransformType::View, MatrixIdentity());
  }
  void TearDown() override {
    mesh.ReleaseDev();
    ReleaseMeshShaders();
    SetMeshRenderPass(0);
  }
  // A wall across the whole view at z = 20, facing the camera, in a matt white material;
  // `glowing` adds a green incandescence. It is a grid of 2-unit squares, as the lighting is
  // worked out at the vertices.
  void UseWall(bool glowing) {
    TavrelMayaNode root = MakeNode("Wall");
    std::vector<Tri> tris;
    for (float y = -10; y < 10; y += 2) {
      for (float x = -14; x < 14; x += 2) {
        tris.push_back(Tri{{x, y, 20}, {x, y + 2, 20}, {x + 2, y + 2, 20}});
        tris.push_back(Tri{{x, y, 20}, {x + 2, y + 2, 20}, {x + 2, y, 20}});
      }
    }
    TavrelMayaPart part = MakePart("P", tris);
    SetConstant(&part.Channels[kColorChannel], 1, 1, 1, 1);
    SetConstant(&part.Channels[kTransparencyChannel], 0, 0, 0, 0);
    SetConstant(&part.Channels[kIncandescenceChannel], 0, glowing ? 1.0f : 0.0f, 0, 1);
    AddShape(&root).Parts.push_back(std::move(part));
    mesh.Model.Root = std::move(root);
    mesh.InitDev(d);
  }
  void DrawScene(TavrelMeshDrawParams& p) {
    d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
    d->BeginScene();
    SetMeshRenderStates(d);
    mesh.Draw(p);
    ResetMeshRenderStates(d);
    d->EndScene();
  }

  zrtest::GlTestWindow gl{kW, kH};
  platform::GraphicsDevice* d = nullptr;
  zrtest::TempFolder dir;
  TavrelMesh mesh;
};

TEST_F(MeshGlTest, EveryMeshShaderCompiles) {
  for (int mode = 0; mode < 4; ++mode) {
    EXPECT_NE(GetMeshVertexShader(mode), nullptr) << mode;
    EXPECT_NE(GetMeshPixelShader(mode), nullptr) << mode;
  }
}

TEST_F(MeshGlTest, ALitMeshShowsLightWhereTheLightIs) {
  UseWall(false);
  TavrelTransform owner, eye;
  TavrelLight light;
  light.Intensity = 1.0f;
  TavrelMeshDrawParams p;
  p.Transform = &owner;
  p.Eye = &eye;
  p.Lights[0] = &light;
  for (float& c : p.EnvLightColor) c = 0.0f;  // only the point light
  for (float x : {-8.0f, 8.0f}) {
    SCOPED_TRACE(x);
    light.Position[0] = x;
    light.Position[2] = 15.0f;  // five units in front of the wall
    DrawScene(p);
    uint32_t left = gl.Pixel(kW / 8, kH / 2);
    uint32_t right = gl.Pixel(kW - 1 - kW / 8, kH / 2);
    uint32_t lit = x < 0 ? left : right;
    uint32_t dark = x < 0 ? right : left;
    EXPECT_GT(Red(lit), 120u) << std::hex << lit;
    EXPECT_LT(Red(dark), 60u) << std::hex << dark;
  }

  // The environment light alone lights the whole wall evenly; a faded light adds nothing.
  light.FadeLevel = 0.0f;
  p.EnvLightColor[0] = 1.0f;
  p.EnvLightDir[0] = 0.0f;
  p.EnvLightDir[1] = 0.0f;
  p.EnvLightDir[2] = -1.0f;  // towards the camera: straight onto the wall
  DrawScene(p);
  EXPECT_GT(Red(gl.Pixel(4, kH / 2)), 240u);
  EXPECT_EQ(gl.Pixel(4, kH / 2), gl.Pixel(kW - 5, kH / 2));
}

TEST_F(MeshGlTest, TheGlowPassDrawsOnlyGlowingPartsWithTheirIncandescence) {
  UseWall(true);
  TavrelTransform owner, eye;
  TavrelMeshDrawParams p;
  p.Transform = &owner;
  p.Eye = &eye;
  for (float& c : p.EnvLightColor) c = 0.0f;
  SetMeshRenderPass(1);
  DrawScene(p);
  EXPECT_EQ(gl.Pixel(kW / 2, kH / 2), 0x000000u);  // glowing: not in the scene pass
  SetMeshRenderPass(2);
  p.Glow = 0.5f;
  DrawScene(p);
  uint32_t glow = gl.Pixel(kW / 2, kH / 2);
  EXPECT_NEAR(static_cast<int>(Green(glow)), 128, 3) << std::hex << glow;
  EXPECT_EQ(Red(glow), 0u);
}

}  // namespace
