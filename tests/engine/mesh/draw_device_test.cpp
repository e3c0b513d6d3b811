// Mesh drawing on the recording fake device: which parts each render pass draws, the
// constants and states of each draw mode, the fixed-function path and the shader loading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MeshDevice.h"
#include "MeshFixtures.h"
#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "math/TavrelTransform.h"
#include "mesh/TavrelBoneOverride.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshRenderStates.h"
#include "mesh/TavrelMeshShaders.h"
#include "render/TavrelLight.h"

namespace {

using namespace meshtest;
using platform::FakeGraphicsDevice;
using platform::FakeShader;
using platform::RenderState;

// Draws small in-memory meshes on a fake device that records each draw with its states, then
// compares the recording with expected values. The fixture loads the game's shaders, Use puts a
// node tree into the mesh and onto the device, and mesh.Draw adds entries to device->draws. Shader
// constants are read back from the shader objects, so they show the latest draw, while render
// states are kept with each draw. The shaders, the render pass and the game resources are shared
// by the whole program, so the tests put them back when they finish.
uint32_t StateOf(const FakeGraphicsDevice::Draw& d, RenderState s) { return d.state.render[static_cast<int>(s)]; }

// Looks up a constant by the name the shader uses. One that was never set gives an empty vector,
// which fails a comparison with expected numbers; a caller that indexes the result relies on the
// constant having been set. The cast needs a shader made by the fake device.
std::vector<float> Values(platform::Shader* shader, const char* name) {
  auto* fake = static_cast<FakeShader*>(shader);
  auto it = fake->values.find(name);
  return it == fake->values.end() ? std::vector<float>{} : it->second;
}

class MeshDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files must be in the working folder before LoadMeshShaders runs, as the shaders are
    // loaded from there.
    UseGameShaders(dir);
    device = MakeFakeDevice(2);
    LoadMeshShaders(device.get());
    // The pass is global, so a value left by another test would change which parts are drawn here.
    SetMeshRenderPass(0);
  }
  void TearDown() override {
    // Shaders and mesh give up their device objects here, while the device member still exists.
    ReleaseMeshShaders();
    SetMeshRenderPass(0);
    mesh.Model.ReleaseDev();
  }
  // Puts `root` into the mesh and onto the device.
  void Use(TavrelMayaNode root) {
    // The tree goes in first, because InitDev prepares whatever tree the mesh holds at that
    // moment.
    mesh.Model.Root = std::move(root);
    mesh.InitDev(device.get());
  }
  TavrelMeshDrawParams Params() {
    TavrelMeshDrawParams p;
    // Points at the fixture's transform, so the parameters must not outlive the test, and a later
    // move of owner shows in the next draw.
    p.Transform = &owner;
    return p;
  }
  // Triangle counts in draw order. They tell parts apart only if each part of the tree has a
  // different count, as in PassTree with 1, 2 and 3.
  std::vector<uint32_t> DrawnTriangles() {
    std::vector<uint32_t> out;
    for (const auto& d : device->draws) out.push_back(d.count);
    return out;
  }

  zrtest::TempFolder dir;
  std::unique_ptr<FakeGraphicsDevice> device;
  TavrelMesh mesh;
  TavrelTransform owner;
};

// A glowing part ("Shine", 1 triangle) on the root; a child with a plain part ("Plain",
// 2 triangles) and a part that claims 5 triangles but holds 3 ("Short").
TavrelMayaNode PassTree() {
  TavrelMayaNode root = MakeNode("Root");
  TavrelMayaPart shine = MakePart("Shine", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  // Incandescence with some red in it is what makes this part count as glowing for the render
  // passes.
  SetConstant(&shine.Channels[kIncandescenceChannel], 0.5f, 0, 0, 1);
  AddShape(&root).Parts.push_back(std::move(shine));
  TavrelMayaNode child = MakeNode("Child");
  TavrelMayaShape& shape = AddShape(&child);
  shape.Parts.push_back(MakePart("Plain", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}}));
  TavrelMayaPart short_part = MakePart("Short", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                                 {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                                 {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  // Nine vertices make three triangles, so the expected draw count is 3: the stored count must be
  // cut down to what the vertices can fill, or the draw would read past them.
  short_part.TriangleCount = 5;
  shape.Parts.push_back(std::move(short_part));
  // The child is moved in only once its shape is complete, because child is empty afterwards.
  root.Children.push_back(std::move(child));
  return root;
}

// Pass 0 draws everything, pass 1 only the parts without glow and pass 2 only those with it. The
// choice is made for each part, so a skipped part does not cut off the children of its node.
TEST_F(MeshDrawTest, RenderPassesDrawTheNonGlowingThenTheGlowingParts) {
  Use(PassTree());
  TavrelMeshDrawParams p = Params();
  struct Case {
    int32_t pass;
    std::vector<uint32_t> triangles;
  } cases[] = {
      {0, {1, 2, 3}},
      {1, {2, 3}},  // the root's part glows: skipped, its child still drawn
      {2, {1}},
  };
  for (const Case& c : cases) {
    // The device keeps adding to the list; without this the second case would see 1, 2, 3, 2, 3
    // instead of 2, 3.
    device->draws.clear();
    SetMeshRenderPass(c.pass);
    mesh.Draw(p);
    EXPECT_EQ(DrawnTriangles(), c.triangles) << "pass " << c.pass;
  }
  // Every draw is a triangle list of 32-byte vertices with position, normal and one set of
  // texture coordinates, the depth test on.
  for (const auto& d : device->draws) {
    EXPECT_EQ(d.type, platform::Primitive::TriangleList);
    // Three floats of position, three of normal and two of texture coordinates: 12 + 12 + 8 bytes.
    EXPECT_EQ(d.stride, 32u);
    EXPECT_EQ(d.state.vertex_format, platform::fvf::kPosition | platform::fvf::kNormal | platform::fvf::kTex1);
    EXPECT_EQ(StateOf(d, RenderState::ZEnable), 1u);
  }
  EXPECT_EQ(device->GetRenderState(RenderState::Lighting), 0u);  // left off after the draw
}

// Gives nearly every input its own value, so that a constant filled from the wrong source shows up
// as a wrong number.
TEST_F(MeshDrawTest, LitModeConstantsFromChannelsLightsAndEye) {
  TavrelMayaNode root = MakeNode("Root");
  TavrelMayaPart part = MakePart("P", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  SetConstant(&part.Channels[kColorChannel], 1, 0, 0, 1);
  SetConstant(&part.Channels[kTransparencyChannel], 0.5f, 0.5f, 0.5f, 1);
  TavrelMayaRamp& ramp = part.Channels[kIncandescenceChannel].Ramp;
  part.Channels[kIncandescenceChannel].Kind = kChannelRamp;
  ramp.Mode = 1;
  // The four keys hold 0.1 to 0.4 in red, so each ramp constant can be traced to one key of one
  // ramp.
  ramp.Keys = {Key(0, 0.1f, 0, 0, 1), Key(1, 0.2f, 0, 0, 1)};
  ramp.SecondKeys = {Key(0, 0.3f, 0, 0, 1), Key(1, 0.4f, 0, 0, 1)};
  AddShape(&root).Parts.push_back(std::move(part));
  Use(std::move(root));
  // A shift of 120 degrees turns pure red into pure green, which is why the colour is expected in
  // component 1 below.
  mesh.Model.ShiftMeshHue(120);  // the drawing uses the current colours

  owner.SetPosition(5, 6, 7);
  TavrelTransform eye;
  eye.SetPosition(0, 0, -50);
  // Length 2 on purpose: the shader is expected to get the direction scaled to length 1.
  eye.Look = Vec3(0, 0, 2);
  TavrelLight light;
  light.Position[0] = 3;
  light.Color[0] = 0.25f;
  light.Intensity = 2.0f;
  light.FadeLevel = 0.5f;
  TavrelMeshDrawParams p = Params();
  p.Eye = &eye;
  p.Lights[0] = &light;
  p.Alpha = 0.5f;
  p.Glow = 0.75f;
  // Only green changes; the expected 1, 0.5, 1, 1 also relies on the other components starting at
  // 1.
  p.EnvLightColor[1] = 0.5f;
  mesh.Draw(p);

  ASSERT_EQ(device->draws.size(), 1u);
  const auto& d = device->draws[0];
  platform::Shader* vs = d.vertex_shader;
  ASSERT_NE(vs, nullptr);
  EXPECT_EQ(vs, GetMeshVertexShader(kMeshModeLit));
  EXPECT_EQ(d.pixel_shader, GetMeshPixelShader(kMeshModeLit));
  std::vector<float> green = Values(vs, "color");
  ASSERT_EQ(green.size(), 4u);
  EXPECT_NEAR(green[1], 1.0f, 1e-5f);
  EXPECT_NEAR(green[0], 0.0f, 1e-5f);
  // A constant channel has no gradient, so both ends of the ramp get the same colour.
  EXPECT_EQ(Values(vs, "transRamp0"), Values(vs, "transRamp1"));
  EXPECT_EQ(StateOf(d, RenderState::AlphaBlendEnable), 1u);  // the transparency is not zero
  // The numbering runs backwards: the first digit 0 means the second ramp, and the last digit 0
  // means the second key.
  EXPECT_EQ(Values(vs, "incaRamp0_0")[0], 0.4f);  // second ramp (never shifted), second key
  EXPECT_EQ(Values(vs, "incaRamp0_1")[0], 0.3f);  // second ramp, first key
  EXPECT_NEAR(Values(vs, "incaRamp1_0")[1], 0.2f, 1e-6f);  // first ramp, second key, shifted to green
  EXPECT_EQ(Values(vs, "incaRamp1_0"), Values(vs, "incaRamp1_1"));
  EXPECT_EQ(Values(vs, "glow"), (std::vector<float>{0.75f}));
  EXPECT_EQ(Values(vs, "fade"), (std::vector<float>{0.5f}));
  EXPECT_EQ(Values(vs, "vecEye"), (std::vector<float>{0, 0, -50, 0}));
  EXPECT_EQ(Values(vs, "vecEyeDir"), (std::vector<float>{0, 0, 1, 0}));
  EXPECT_EQ(Values(vs, "LightEnvColor"), (std::vector<float>{1, 0.5f, 1, 1}));
  EXPECT_EQ(Values(vs, "vecLight1"), (std::vector<float>{3, 0, 0, 0.25f}));
  EXPECT_EQ(Values(vs, "light1Color"), (std::vector<float>{0.25f, 1, 1, 1}));
  EXPECT_EQ(Values(vs, "Intensity1"), (std::vector<float>{2.0f}));
  EXPECT_EQ(Values(vs, "Fade1"), (std::vector<float>{0.5f}));
  // A slot without a light still gets its constants, black with intensity 0, so nothing from an
  // earlier draw can linger in it.
  EXPECT_EQ(Values(vs, "vecLight2"), (std::vector<float>{0, 0, 0, 1}));  // no light
  EXPECT_EQ(Values(vs, "light4Color"), (std::vector<float>{0, 0, 0, 1}));
  EXPECT_EQ(Values(vs, "Intensity3"), (std::vector<float>{0}));
  std::vector<float> world = Values(vs, "matWorld");
  ASSERT_EQ(world.size(), 16u);
  // The translation is in the fourth row, so x and z are elements 12 and 14 of the flat matrix.
  // The device's own transform must carry the same position, checked through y in m[3][1].
  EXPECT_EQ(world[12], 5.0f);
  EXPECT_EQ(world[14], 7.0f);
  EXPECT_EQ(d.state.transform[0].m[3][1], 6.0f);
}

// Draws the same part twice, first with its own channels and then with a bone override, and reads
// the constants after each draw.
TEST_F(MeshDrawTest, OverridesReplaceChannelsAndOpaquePartsDoNotBlend) {
  TavrelMayaNode root = MakeNode("Bone_Body");
  TavrelMayaPart part = MakePart("P", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  SetConstant(&part.Channels[kColorChannel], 1, 1, 1, 1);
  SetConstant(&part.Channels[kTransparencyChannel], 0, 0, 0, 0);  // opaque
  SetConstant(&part.Channels[kIncandescenceChannel], 0.5f, 0.5f, 0.5f, 1);
  AddShape(&root).Parts.push_back(std::move(part));
  Use(std::move(root));

  TavrelMeshDrawParams p = Params();
  mesh.Draw(p);
  platform::Shader* vs = GetMeshVertexShader(kMeshModeLit);
  EXPECT_EQ(StateOf(device->draws.back(), RenderState::AlphaBlendEnable), 0u);
  EXPECT_EQ(Values(vs, "incaRamp1_1"), (std::vector<float>{0.5f, 0.5f, 0.5f, 1}));

  TavrelBoneOverride over;
  // The node is called Bone_Body, so the override has to be found without the node's prefix.
  std::strcpy(over.Name, "Body");
  over.Flags = TavrelBoneOverride::kReplaceColor | TavrelBoneOverride::kReplaceTransparency |
               TavrelBoneOverride::kReplaceIncandescence | TavrelBoneOverride::kForceGlow;
  // Each colour sets a different component, red, green and blue, so a mix-up between the three
  // channels would be noticed.
  over.ColorA[0] = 0.9f;
  over.ColorB[1] = 0.8f;
  over.ColorC[2] = 0.7f;
  p.BoneOverrides[0] = &over;
  // With the glow at 0, the 1.0 expected below can only come from kForceGlow.
  p.Glow = 0.0f;
  mesh.Draw(p);
  EXPECT_EQ(Values(vs, "color"), (std::vector<float>{0.9f, 0, 0, 1}));
  EXPECT_EQ(Values(vs, "transRamp0"), (std::vector<float>{0, 0.8f, 0, 1}));
  EXPECT_EQ(Values(vs, "incaRamp0_0"), (std::vector<float>{0, 0, 0.7f, 1}));
  EXPECT_EQ(Values(vs, "glow"), (std::vector<float>{1.0f}));
  // Blending stays off although the override puts 0.8 into the transparency; the part's own
  // channel is still zero.
  EXPECT_EQ(StateOf(device->draws.back(), RenderState::AlphaBlendEnable), 0u);
}

TEST_F(MeshDrawTest, WallModeBlendsAdditivelyWhileItGlows) {
  TavrelMayaNode root = MakeNode("Root");
  AddShape(&root).Parts.push_back(MakePart("P", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
  Use(std::move(root));
  TavrelMeshDrawParams p = Params();
  p.Mode = kMeshModeWall;
  p.Color[0] = 0.25f;
  p.Alpha = 0.5f;
  // The source factor stays SrcAlpha for both values. Only the destination changes: One adds the
  // wall to the picture, InvSrcAlpha mixes it in.
  for (float glow : {1.0f, 0.0f}) {
    p.Glow = glow;
    mesh.Draw(p);
    const auto& d = device->draws.back();
    EXPECT_EQ(d.vertex_shader, GetMeshVertexShader(kMeshModeWall));
    EXPECT_EQ(Values(d.pixel_shader, "fade"), (std::vector<float>{0.5f}));
    EXPECT_EQ(Values(d.pixel_shader, "WallColor"), (std::vector<float>{0.25f, 1, 1, 1}));
    EXPECT_EQ(StateOf(d, RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(StateOf(d, RenderState::SrcBlend), static_cast<uint32_t>(platform::Blend::SrcAlpha));
    EXPECT_EQ(StateOf(d, RenderState::DestBlend),
              static_cast<uint32_t>(glow != 0 ? platform::Blend::One : platform::Blend::InvSrcAlpha));
  }
  // The parameters are reused, so red is still 0.25 from the wall draws, and only the fourth
  // component is new.
  p.Mode = kMeshModeColorMod;
  p.Color[3] = 0.5f;
  mesh.Draw(p);
  EXPECT_EQ(device->draws.back().vertex_shader, GetMeshVertexShader(kMeshModeColorMod));
  EXPECT_EQ(Values(GetMeshVertexShader(kMeshModeColorMod), "colorMod"), (std::vector<float>{0.25f, 1, 1, 0.5f}));
  p.Mode = 7;  // not a mode: drawn lit
  mesh.Draw(p);
  EXPECT_EQ(device->draws.back().vertex_shader, GetMeshVertexShader(kMeshModeLit));
}

TEST_F(MeshDrawTest, WithoutShadersAMaterialAndFixedFunctionLighting) {
  // SetUp has loaded the shaders; without them the draw has to fall back to the fixed-function
  // path.
  ReleaseMeshShaders();
  TavrelMayaNode root = MakeNode("Root");
  TavrelMayaShape& shape = AddShape(&root);
  shape.Parts.push_back(MakePart("P", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
  SetConstant(&shape.Parts[0].Channels[kColorChannel], 0.2f, 0.4f, 0.6f, 1);
  SetConstant(&shape.Parts[0].Channels[kIncandescenceChannel], 1.0f, 0.5f, 0.0f, 1);
  shape.Parts.push_back(MakePart("Q", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));  // no colour sources
  Use(std::move(root));
  TavrelMeshDrawParams p = Params();
  p.Alpha = 0.5f;
  p.Glow = 0.5f;
  mesh.Draw(p);
  ASSERT_EQ(device->draws.size(), 2u);
  const auto& d = device->draws[0];
  EXPECT_EQ(d.vertex_shader, nullptr);
  EXPECT_EQ(d.pixel_shader, nullptr);
  EXPECT_EQ(StateOf(d, RenderState::Lighting), 1u);
  EXPECT_EQ(StateOf(d, RenderState::AlphaBlendEnable), 1u);
  const platform::Material& m = d.state.material;
  EXPECT_EQ(m.diffuse.r, 0.2f);
  EXPECT_EQ(m.diffuse.b, 0.6f);
  // Alpha goes into diffuse and ambient alike, while glow scales only the emissive colour: 1.0 *
  // 0.5 = 0.5 in red and 0.5 * 0.5 = 0.25 in green.
  EXPECT_EQ(m.diffuse.a, 0.5f);
  EXPECT_EQ(m.ambient.a, 0.5f);
  EXPECT_EQ(m.ambient.r, 0.0f);
  EXPECT_EQ(m.emissive.r, 0.5f);
  EXPECT_EQ(m.emissive.g, 0.25f);
  EXPECT_EQ(m.specular.r, 0.0f);
  // The second part must get a black material of its own and not keep the colours of the part
  // drawn before it.
  const platform::Material& black = device->draws[1].state.material;
  EXPECT_EQ(black.diffuse.r, 0.0f);
  EXPECT_EQ(black.emissive.r, 0.0f);
}

TEST_F(MeshDrawTest, RenderStatesAroundMeshDrawing) {
  TavrelGameResources settings;
  settings.SeparateAlpha = 1;
  SetGameResources(&settings);
  // Lighting is switched on first, so that the 0 checked below proves that the call turned it off.
  device->SetRenderState(RenderState::Lighting, 1u);
  SetMeshRenderStates(device.get());
  // The global pointer refers to a local object, so it is cleared before that object goes away.
  SetGameResources(nullptr);
  using platform::StageState;
  EXPECT_EQ(device->GetTexture(0), nullptr);
  EXPECT_EQ(device->GetRenderState(RenderState::CullMode), static_cast<uint32_t>(platform::Cull::CounterClockwise));
  EXPECT_EQ(device->GetRenderState(RenderState::ZEnable), 1u);
  EXPECT_EQ(device->GetRenderState(RenderState::Lighting), 0u);
  EXPECT_EQ(device->GetTextureStageState(0, StageState::ColorOp), static_cast<uint32_t>(platform::TextureOp::Modulate));
  EXPECT_EQ(device->GetTextureStageState(0, StageState::AlphaOp), static_cast<uint32_t>(platform::TextureOp::SelectArg1));
  EXPECT_EQ(device->GetTextureStageState(0, StageState::AlphaArg1), platform::texarg::kTexture);
  EXPECT_EQ(device->GetTextureStageState(1, StageState::ColorOp), static_cast<uint32_t>(platform::TextureOp::Disable));
  EXPECT_EQ(device->GetSamplerState(0, platform::SamplerState::AddressU), static_cast<uint32_t>(platform::Address::Clamp));
  EXPECT_EQ(device->GetSamplerState(0, platform::SamplerState::AddressV), static_cast<uint32_t>(platform::Address::Clamp));
  EXPECT_EQ(device->GetRenderState(RenderState::DestBlend), static_cast<uint32_t>(platform::Blend::InvSrcAlpha));
  // Follows from SeparateAlpha being 1 in the settings, which are read while the states are being
  // set.
  EXPECT_EQ(device->GetRenderState(RenderState::SeparateAlphaBlendEnable), 1u);
  EXPECT_EQ(device->GetRenderState(RenderState::DestBlendAlpha), static_cast<uint32_t>(platform::Blend::One));

  // Sets a shader and blending by hand, so that the reset has something to undo.
  device->SetVertexShader(GetMeshVertexShader(0));
  device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
  ResetMeshRenderStates(device.get());
  EXPECT_EQ(device->GetVertexShader(), nullptr);
  EXPECT_EQ(device->GetPixelShader(), nullptr);
  EXPECT_EQ(device->GetRenderState(RenderState::AlphaBlendEnable), 0u);
}

TEST(MeshShaders, LoadedOnlyWithShaderModel2AndEachModeKeepsItsOwn) {
  zrtest::TempFolder dir;
  UseGameShaders(dir);
  auto old_device = MakeFakeDevice(1);
  LoadMeshShaders(old_device.get());
  // Shader model 1 is too low: loading leaves all four modes, 0 to 3, without a shader.
  for (int mode = 0; mode < 4; ++mode) EXPECT_EQ(GetMeshVertexShader(mode), nullptr);

  auto device = MakeFakeDevice(2);
  LoadMeshShaders(device.get());
  // The position in these lists is the mode number, so the order must match the mode constants.
  const char* vertex[] = {"MayaMesh.vsh", "MayaMeshColorMod.vsh", "LinWall.vsh", "MayaMesh_NoLight.vsh"};
  const char* pixel[] = {"MayaMesh.psh", "MayaMeshColorMod.psh", "LinWall.psh", "MayaMesh.psh"};
  for (int mode = 0; mode < 4; ++mode) {
    auto* vs = static_cast<FakeShader*>(GetMeshVertexShader(mode));
    auto* ps = static_cast<FakeShader*>(GetMeshPixelShader(mode));
    ASSERT_TRUE(vs && ps) << mode;
    EXPECT_EQ(vs->name(), std::string("Shader Code\\Mesh\\") + vertex[mode]);
    EXPECT_EQ(ps->name(), std::string("Shader Code\\Mesh\\") + pixel[mode]);
  }
  // Modes 0 and 3 use the same pixel shader file but hold separate objects, so constants set for
  // one do not reach the other.
  EXPECT_NE(GetMeshPixelShader(0), GetMeshPixelShader(3));
  // Mode numbers outside 0 to 3 give null and do not index past the table.
  EXPECT_EQ(GetMeshVertexShader(4), nullptr);
  EXPECT_EQ(GetMeshVertexShader(-1), nullptr);

  // A missing file leaves only that shader out.
  std::filesystem::remove(std::filesystem::path(dir.path()) / "Shader Code" / "Mesh" / "LinWall.psh");
  // Loading again replaces the earlier set, so the pixel shader of mode 2 becomes null and does
  // not stay as it was.
  LoadMeshShaders(device.get());
  EXPECT_EQ(GetMeshPixelShader(2), nullptr);
  EXPECT_NE(GetMeshVertexShader(2), nullptr);
  EXPECT_NE(GetMeshPixelShader(0), nullptr);
  // Runs before the local device is destroyed and leaves no shaders behind for the next test.
  ReleaseMeshShaders();
  EXPECT_EQ(GetMeshVertexShader(0), nullptr);
}

}  // namespace
