// The room's drawing on the recording device: the frustum, the flash, the HUD feed, the order
// of the draws on the glow path and the direct path, the developer overlay; and a real room
// drawn on OpenGL with its glow read back by pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/MeshDevice.h"
#include "engine/mesh/MeshFixtures.h"
#include "framework/TavrelGlobals.h"
#include "math/Matrix.h"
#include "math/TavrelPlane2.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshShaders.h"
#include "objects/ZRGuy.h"
#include "objects/effects/ZRLightning.h"
#include "objects/effects/ZRShockwave.h"
#include "platform/graphics_device.h"
#include "room/ZRGuideWire.h"
#include "room/ZRRoomElements.h"
#include "support/GameShaders.h"
#include "support/GlTestWindow.h"
#include "support/room/RoomFixture.h"

namespace {

using platform::FakeGraphicsDevice;
using platform::RenderState;
using platform::TransformType;
using zrtest::RoomFixture;

constexpr float kPi = 3.14159265f;

// A mesh of one triangle part, or of a plain part and a glowing one.
TavrelMesh* NewMesh(const char* name, bool with_glowing_part) {
  auto* mesh = new TavrelMesh;
  std::snprintf(mesh->Name, sizeof mesh->Name, "%s", name);
  auto& parts = meshtest::AddShape(&mesh->Model.Root).Parts;
  parts.push_back(meshtest::MakePart("Plain", {{{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}}}));
  if (with_glowing_part) {
    parts.push_back(meshtest::MakePart("Glowing", {{{-1, 1, 0}, {1, -1, 0}, {1, 1, 0}}}));
    meshtest::SetConstant(&parts.back().Channels[kIncandescenceChannel], 1, 1, 1, 1);
  }
  return mesh;
}

// A room of every kind of thing the drawing orders, on a device that records: walls of
// definitions 0, 31 and 46, an object with a glowing part, a beam, shockwaves in slots 2 and
// 7, the star field and a HUD of one icon; the camera 60 units in front of the room's middle.
class RoomRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zrtest::UseGameShaderFiles(f.folder);
    device = meshtest::MakeFakeDevice(2);
    device->caps.max_texture_width = device->caps.max_texture_height = 4096;
    device->SetTransform(TransformType::Projection, MatrixPerspectiveFovLH(kPi / 4, 64.0f / 48.0f, 1.0f, 10000.0f));
    res.Shader20 = 1;
    res.Device = device.get();
    LoadMeshShaders(device.get());
    res.HDR.InitDev(device.get());
    for (auto* s : {res.HDR.PostProcessShader, res.HDR.FinalPassShader}) ASSERT_NE(s, nullptr);
    ASSERT_NE(res.HDR.SceneTexture, nullptr);
    ASSERT_NE(res.HDR.TrailTexture, nullptr);
    ZRLightning::CreateSharedResources(device.get());
    // The shockwaves draw without their shaders, so each one's place shows in the world transform.

    TavrelMesh** tail = &meshes;
    for (auto [name, glows] : {std::pair{"wall0.tvm", false}, {"wall31.tvm", false}, {"wall46.tvm", false},
                               {"obj.tvm", true}, {"hud.tvm", false}, {"laser.tvm", false}}) {
      TavrelMesh* m = NewMesh(name, glows);
      m->InitDev(device.get());
      const auto& parts = m->Model.Root.Shape->Parts;
      names[parts[0].VertexBuffer] = std::string(name, std::strlen(name) - 4);
      if (parts.size() > 1) names[parts[1].VertexBuffer] = std::string(name, std::strlen(name) - 4) + "*";
      *tail = m;
      tail = &m->Next;
    }
    SetMeshList(meshes);
    f.AddWall(0, 40, 55, 60, 55);
    f.AddWall(31, 40, 45, 60, 45);
    f.AddWall(46, 40, 60, 60, 60);
    std::snprintf(f.templates[3].Mesh, sizeof f.templates[3].Mesh, "obj.tvm");
    f.AddObject(3, {50, 50, 0});
    f.room.Camera.SetPosition(50, 50, -60);

    ZRLightning& beam = res.Lightning[0];
    beam.InitDev(device.get());
    beam.Active = 1;
    beam.Start = {45, 50, 0};
    beam.End = {55, 50, 0};
    beam.Transform.SetPosition(50, 50, 0);
    for (int i : {2, 7}) {
      ZRShockwave& w = res.Shockwaves[i];
      w.InitDev(device.get());
      w.Active = 1;
      w.Center = {i == 2 ? 20.0f : 80.0f, 50, 0};
      w.Radius = 1.0f;
      w.EndRadius = 20.0f;
    }
    res.Starfield.Setup(8, 0, 100, 128, 0.5f);
    res.Starfield.InitDev(device.get());
    res.HUD.StarIconMesh = FindMesh("hud.tvm");
    res.HUD.InitDev(device.get());
    res.ParticleManager.InitDev(device.get());
  }
  void TearDown() override {
    SetMeshRenderPass(0);
    for (ZRShockwave& w : res.Shockwaves) w.ReleaseDev();
    res.Lightning[0].ReleaseDev();
    res.Starfield.ReleaseDev();
    res.ParticleManager.ReleaseDev();
    res.HUD.ReleaseDev();
    res.HDR.ReleaseDev();
    ZRLightning::ReleaseSharedResources();
    ReleaseMeshShaders();
    res.Device = nullptr;
    f.room.Release();
    SetMeshList(nullptr);
    for (TavrelMesh* m = meshes; m; m = m->Next) m->ReleaseDev();
    FreeMeshList(meshes);
  }

  // What each draw of the frame was: a mesh by name ("obj*" its glowing part), "beam", "wave"
  // and the slot, "stars", "glow" for the chain's quads, "line" for the overlay's lines; with
  // "1:" or "2:" before it when it went into the scene or the glow image.
  std::vector<std::string> Frame() {
    device->draws.clear();
    f.room.Render(&camera);
    std::vector<std::string> out;
    platform::Surface* scene = res.HDR.SceneTexture ? res.HDR.SceneTexture->GetSurfaceLevel(0) : nullptr;
    platform::Surface* glow = res.HDR.GlowTexture ? res.HDR.GlowTexture->GetSurfaceLevel(0) : nullptr;
    for (const auto& d : device->draws) {
      std::string label = "other";
      const auto& world = d.state.transform[static_cast<int>(TransformType::World)].m;
      if (names.count(d.buffer)) {
        label = names[d.buffer];
      } else if (d.buffer && d.buffer == res.Starfield.Points.Buffer) {
        label = "stars";
      } else if (d.kind == FakeGraphicsDevice::DrawKind::Indexed) {
        // The beam's tube has 116 vertices; a wave's sphere is placed by the world transform.
        bool tube = d.stride && d.vertices.size() / d.stride == ZRLightning::kTubeVertexCount;
        label = tube ? "beam" : world[3][0] == 20.0f ? "wave2" : "wave7";
      } else if (d.vertex_shader && d.vertex_shader == res.HDR.PostProcessShader) {
        label = "glow";
      } else if (d.type == platform::Primitive::LineList) {
        label = "line";
      }
      if (d.target && d.target == scene) label = "1:" + label;
      if (d.target && d.target == glow) label = "2:" + label;
      out.push_back(label);
    }
    if (scene) scene->Release();
    if (glow) glow->Release();
    return out;
  }
  const FakeGraphicsDevice::Draw* FindDraw(const std::string& name) {
    for (const auto& d : device->draws) {
      if (names.count(d.buffer) && names[d.buffer] == name) return &d;
    }
    return nullptr;
  }

  // A guy firing its laser (action state 123, its beam showing).
  void AddShootingGuy() {
    auto* guy = static_cast<ZRGuy*>(f.AddObject(ZRGuy::kTemplate, {45, 50, 0}, kKindGuy));
    guy->ActionState = 123;
    guy->BeamTimer = 0.05f;
    guy->BeamMesh = FindMesh("laser.tvm");
  }

  RoomFixture f;
  ZRGameResources& res = f.resources;
  std::unique_ptr<FakeGraphicsDevice> device;
  TavrelMesh* meshes = nullptr;
  std::map<const void*, std::string> names;
  TavrelTransform camera;
};

TEST_F(RoomRenderTest, TheGlowPathDrawsTwicePassByPassThenEverythingAfterTheGlowDirectly) {
  res.Glow = 1;
  AddShootingGuy();
  ASSERT_TRUE(res.HDR.Ready());
  EXPECT_EQ(Frame(), (std::vector<std::string>{"1:stars", "1:wall0", "1:obj", "2:beam", "2:obj*", "glow", "glow", "glow",
                                               "glow", "wall31", "laser", "wave7", "wave2", "hud", "hud"}));
  for (const char* after_glow : {"wall31", "laser"}) {
    const FakeGraphicsDevice::Draw* d = FindDraw(after_glow);
    ASSERT_NE(d, nullptr) << after_glow;
    EXPECT_EQ(d->state.render[static_cast<int>(RenderState::ZWriteEnable)], 0u) << after_glow;
  }
  EXPECT_EQ(GetMeshRenderPass(), 0);
  EXPECT_EQ(device->GetRenderState(RenderState::ZWriteEnable), 1u);
}

TEST_F(RoomRenderTest, WithoutTheGlowOrItsChainTheSceneIsDrawnOnceDirectly) {
  const std::vector<std::string> direct = {"stars", "beam", "wall0", "obj", "obj*", "wall31", "laser",
                                           "wave7", "wave2", "hud",   "hud"};
  res.Glow = 0;
  AddShootingGuy();
  EXPECT_EQ(Frame(), direct);
  EXPECT_EQ(FindDraw("wall31")->state.render[static_cast<int>(RenderState::ZWriteEnable)], 0u);
  EXPECT_EQ(FindDraw("laser")->state.render[static_cast<int>(RenderState::ZWriteEnable)], 0u);
  // The shader switch set on a device where the chain was never made: the direct path.
  res.Glow = 1;
  res.HDR.ReleaseDev();
  EXPECT_EQ(Frame(), direct);
  // A room without the star field draws no stars.
  f.room.StarField = 0;
  EXPECT_EQ(Frame().front(), "beam");
}

TEST_F(RoomRenderTest, TheOverlayDrawsTheGoalsAndTheNavigationLinksAndItsText) {
  res.Glow = 0;
  f.room.ShowOverlay = 1;
  ZRObject* guy = f.AddObject(4, {30, 40, 0}, kKindGuy);
  guy->Goal = {35, 45, 0};
  auto* a = new ZRNavNode;
  auto* b = new ZRNavNode;
  a->Position = {10, 10, 0};
  b->Position = {20, 10, 0};
  a->Neighbours = {b};
  b->Neighbours = {a};
  a->Next = b;
  f.room.NavNodes = a;
  f.room.NavNodeCount = 2;
  std::vector<std::string> drawn = Frame();
  std::vector<uint32_t> colours;
  for (const auto& d : device->draws) {
    if (d.type != platform::Primitive::LineList || d.vertices.size() != 32) continue;
    uint32_t c;
    std::memcpy(&c, d.vertices.data() + 12, 4);
    if (c != 0xFFFF0000u || d.state.render[static_cast<int>(RenderState::ZEnable)] != 0) colours.push_back(c);
  }
  // The guy's goal in red, each node's link to its neighbour in pink, after the wall shapes.
  EXPECT_EQ(colours, (std::vector<uint32_t>{0xFFFF0000u, 0xFFFF80FFu, 0xFFFF80FFu}));

  f.room.ShowOverlay = 0;
  drawn = Frame();
  for (const std::string& label : drawn) EXPECT_NE(label, "line");
}

TEST(RoomOverlayTest, TheTextLinesWithAndWithoutAnArea) {
  RoomFixture f;
  TavrelTransform eye;
  eye.SetPosition(1, 2, 3);
  f.avatar->Body.Position = {4.5f, 5.25f, 0};
  f.room.FpsShown = 57;
  f.room.FpsTime = 0.5f;
  std::snprintf(f.resources.CurrentSongName, sizeof f.resources.CurrentSongName, "Song1");
  f.resources.Timings[ZRGameResources::kTimingObjects].Maximum = 0.25;
  f.resources.Timings[ZRGameResources::kTimingTick].Maximum = 0.5;
  f.resources.GlobalHue = 12.5f;
  std::memset(f.room.Name, 'R', sizeof f.room.Name);  // a full field without its terminator
  std::vector<ZRRoom::OverlayLine> lines = f.room.OverlayText(eye);
  ASSERT_EQ(lines.size(), 16u);
  std::vector<std::pair<float, std::string>> want = {
      {110, "Room Name: " + std::string(50, 'R')},
      {120, "Current Song: Song1"},
      {130, "FPS: 57, 0.50"},
      {140, "Camera Pos:  1.00, 2.00, 3.00"},
      {150, "Player Pos:  4.50, 5.25, 0.00"},
      {160, "Objects: 0.250000"},
      {170, "Walls  : 0.000000"},
      {180, "Collisions: 0.000000"},
      {190, "Triggers: 0.000000"},
      {200, "rules: 0.000000"},
      {210, "render: 0.000000"},
      {220, "tick: 0.500000"},
      {230, "Press T to reset max times"},
      {240, "Particles: 0 0.000000"},
      {250, "Hue: 12.50"},
      {270, "Global Hue: 12.50"},
  };
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(lines[i].Y, want[i].first) << i;
    EXPECT_EQ(lines[i].Text, want[i].second) << i;
  }

  f.UseArea(6, 2);
  f.area.StarsNeeded = 6;
  lines = f.room.OverlayText(eye);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[13].Y, 240.0f);
  EXPECT_EQ(lines[13].Text, "Area Test Area Stars: 2 / 6, 6");
  EXPECT_EQ(lines[14].Y, 250.0f);  // the last lines move down by the area's line
  EXPECT_EQ(lines[15].Y, 260.0f);
  EXPECT_EQ(lines[16].Y, 280.0f);

  f.resources.Avatar = nullptr;  // no avatar, no text
  EXPECT_TRUE(f.room.OverlayText(eye).empty());
  f.resources.Avatar = f.avatar.get();
}

TEST(RoomFrameTest, AHitFlashesTheClearColoursRedAndFadesInElevenFrames) {
  RoomFixture f;
  f.avatar->HitThisStep = 1;
  TavrelTransform eye;
  f.room.Render(&eye);
  // The flash is scaled before it becomes the clear colour: (100, 0, 15) x 0.65.
  EXPECT_FLOAT_EQ(f.resources.ClearColor[0], 65.0f / 255);
  EXPECT_FLOAT_EQ(f.resources.ClearColor[1], 0.0f);
  EXPECT_FLOAT_EQ(f.resources.ClearColor[2], 9.0f / 255);
  EXPECT_FLOAT_EQ(f.resources.ClearColor[3], 1.0f);
  EXPECT_EQ(f.resources.HDR.PassClearColor, 0x18410009u);  // alpha the average, 24
  EXPECT_EQ(f.avatar->HitThisStep, 0);
  for (int frame = 2; frame <= 11; ++frame) {
    f.room.Render(&eye);
    if (frame == 10) EXPECT_GT(f.resources.ClearColor[0], 0.0f);
  }
  for (int c = 0; c < 3; ++c) EXPECT_EQ(f.resources.ClearColor[c], 0.0f);
  EXPECT_EQ(f.resources.HDR.PassClearColor, 0u);
}

TEST(RoomFrameTest, TheHudIsFedFromTheAvatarAndTheCountersBlink) {
  RoomFixture f;
  TavrelTransform eye;
  ZRAvatar& a = *f.avatar;
  ZRHUD& hud = f.resources.HUD;
  a.Health = 20.7f;
  a.MaxHealth = 150.9f;
  a.HealthFlash = 0.4f;
  a.StarFlash = 0.3f;
  a.PulseFlash = 0.2f;
  a.PulseCharges = 2;
  f.room.PulsePhase = 1.0f;
  f.UseArea(5, 5);
  f.area.StarsNeeded = 5;
  f.room.Render(&eye);
  EXPECT_EQ(hud.HealthValue, 20);
  EXPECT_EQ(hud.HealthMax, 150);
  EXPECT_FLOAT_EQ(hud.HealthAlpha, 0.4f);  // read before the blink below
  EXPECT_FLOAT_EQ(hud.StarAlpha, 0.3f);
  EXPECT_FLOAT_EQ(hud.PulseAlpha, 0.2f);
  EXPECT_EQ(hud.PulseCount, 2);
  EXPECT_EQ(hud.PulseMax, 5);
  EXPECT_EQ(hud.StarsCollected, 5);
  EXPECT_EQ(hud.StarsNeeded, 5);
  EXPECT_FLOAT_EQ(a.HealthFlash, std::fabs(std::sin(1.0f)));  // low health blinks
  EXPECT_FLOAT_EQ(a.StarFlash, std::fabs(std::sin(1.0f)));   // every star found

  f.resources.GameMode = 101;  // paused: every counter shows
  f.room.LevelArea = nullptr;
  f.room.Render(&eye);
  EXPECT_EQ(hud.StarsNeeded, 0);
  EXPECT_EQ(a.StarFlash, 1.0f);
  EXPECT_EQ(a.PulseFlash, 1.0f);
  EXPECT_EQ(a.HealthFlash, 1.0f);
}

TEST(RoomFrameTest, FramesAreCountedPerSecondOfGameTimeAndLoggedInDeveloperMode) {
  RoomFixture f;
  TavrelTransform eye;
  f.resources.Avatar = nullptr;
  for (int i = 0; i < 3; ++i) f.room.Render(&eye);
  f.room.FpsTime = 1.0f;
  f.room.Render(&eye);
  EXPECT_EQ(f.room.FpsShown, 4);
  EXPECT_EQ(f.room.FpsFrames, 0);
  EXPECT_EQ(f.room.FpsTime, 0.0f);
  f.resources.Avatar = f.avatar.get();
  EXPECT_EQ(f.resources.ZoneTestInfo.RoomRecords, nullptr);  // outside developer mode: no log

  // In developer mode each completed second is one reading of the room in the zone test log.
  f.resources.MenuSystem = ZR_DEVELOPER_CODE;
  for (int second = 0; second < 2; ++second) {
    for (int i = 0; i < 5; ++i) f.room.Render(&eye);
    f.room.FpsTime = 1.0f;
    f.room.Render(&eye);
  }
  const ZRRoomTestRecord* record = f.resources.ZoneTestInfo.FindRoom("Test Room");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->FpsSum, 12.0f);
  EXPECT_EQ(record->FpsSamples, 2.0f);
  EXPECT_EQ(record->TimeInRoom, 0.0f);
  EXPECT_EQ(record->DeathCount, 0);
}

TEST(FrustumTest, PlanesOfTheProjectionWithAnIdentityViewInTheirOrder) {
  RoomFixture f;
  auto device = meshtest::MakeFakeDevice(2);
  f.room.InitDev(device.get());
  const float aspect = 4.0f / 3.0f, ys = 1.0f / std::tan(kPi / 8), xs = ys / aspect;
  device->SetTransform(TransformType::Projection, MatrixPerspectiveFovLH(kPi / 4, aspect, 1.0f, 10000.0f));
  TavrelPlane2 p[6];
  ExtractFrustumPlanes(p, &f.room);
  auto unit = [](float a, float b, float c, float d) {
    float l = std::sqrt(a * a + b * b + c * c);
    return std::vector<float>{a / l, b / l, c / l, d / l};
  };
  const std::vector<float> want[6] = {unit(-xs, 0, -1, 0), unit(xs, 0, -1, 0), unit(0, ys, -1, 0),
                                      unit(0, -ys, -1, 0), {0, 0, -1, 1},      {0, 0, 1, -10000}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);  // left, right, top, bottom, near, far
    EXPECT_NEAR(p[i].A, want[i][0], 1e-5f);
    EXPECT_NEAR(p[i].B, want[i][1], 1e-5f);
    EXPECT_NEAR(p[i].C, want[i][2], 1e-5f);
    EXPECT_NEAR(p[i].D, want[i][3], 1e-4f * std::fabs(want[i][3]) + 1e-5f);  // float sums
    EXPECT_LT(p[i].Distance(0, 0, 10), 0.0f);  // a point ahead is inside every plane
  }
  EXPECT_GT(p[0].Distance(-100, 0, 10), 0.0f);  // far to the left is outside the left plane
  EXPECT_GT(p[4].Distance(0, 0, 0.5f), 0.0f);   // nearer than the near plane
  EXPECT_GT(p[5].Distance(0, 0, 20000), 0.0f);  // beyond the far plane
}

// A real room on OpenGL: the object's glowing part bleeds light around it with the glow on.
TEST(RoomRenderGlTest, AGlowingMeshGlowsInARealRoomDrawnWithTheGlowOn) {
  RoomFixture f;
  zrtest::UseGameShaderFiles(f.folder);
  platform::SetPresentPacing(false);
  zrtest::GlTestWindow gl(512, 384);
  if (!gl.ok()) GTEST_SKIP() << "no OpenGL device";
  platform::GraphicsDevice* d = gl.device();
  d->SetTransform(TransformType::Projection, MatrixPerspectiveFovLH(kPi / 4, 512.0f / 384.0f, 1.0f, 10000.0f));
  ZRGameResources& res = f.resources;
  res.Shader20 = 1;
  res.Device = d;
  LoadMeshShaders(d);
  res.HDR.InitDev(d);
  ASSERT_TRUE(res.HDR.Ready());
  // A glowing square 4 units wide facing the camera, at the room's middle.
  TavrelMesh* mesh = new TavrelMesh;
  std::snprintf(mesh->Name, sizeof mesh->Name, "glow.tvm");
  auto& part = meshtest::AddShape(&mesh->Model.Root).Parts;
  part.push_back(meshtest::MakePart("Lamp", {{{-2, -2, 0}, {-2, 2, 0}, {2, -2, 0}}, {{2, -2, 0}, {-2, 2, 0}, {2, 2, 0}}}));
  meshtest::SetConstant(&part[0].Channels[kColorChannel], 0, 0, 0, 1);
  meshtest::SetConstant(&part[0].Channels[kTransparencyChannel], 0, 0, 0, 0);
  meshtest::SetConstant(&part[0].Channels[kIncandescenceChannel], 1, 1, 1, 1);
  mesh->InitDev(d);
  SetMeshList(mesh);
  std::snprintf(f.templates[3].Mesh, sizeof f.templates[3].Mesh, "glow.tvm");
  f.AddObject(3, {50, 50, 0});
  f.room.StarField = 0;
  f.room.Camera.SetPosition(50, 50, -60);
  TavrelTransform eye;
  auto frame = [&](int32_t glow) {
    res.Glow = glow;
    d->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF000000u, 1.0f, 0);
    f.room.Render(&eye);
    return gl.Pixels();
  };
  // The square spans about 31 pixels around the middle (256, 192).
  std::vector<uint32_t> plain = frame(0), glowing = frame(1);
  auto at = [](const std::vector<uint32_t>& p, int x, int y) { return p[static_cast<size_t>(y) * 512 + x] & 0xFF; };
  EXPECT_GT(at(plain, 256, 192), 0xC0u);    // the square itself shows on both paths
  EXPECT_GT(at(glowing, 256, 192), 0xC0u);
  // Two pixels beside it and below it (the blur reaches three texels of its 512 x 512 image):
  // dark without the glow, lit with it.
  EXPECT_EQ(at(plain, 273, 192), 0u);
  EXPECT_GT(at(glowing, 273, 192), 0x10u);
  EXPECT_EQ(at(plain, 256, 209), 0u);
  EXPECT_GT(at(glowing, 256, 209), 0x10u);
  EXPECT_EQ(at(glowing, 20, 20), 0u);       // far away nothing
  f.room.Release();
  res.HDR.ReleaseDev();
  ReleaseMeshShaders();
  res.Device = nullptr;
  SetMeshList(nullptr);
  mesh->ReleaseDev();
  FreeMeshList(mesh);
}

}  // namespace
