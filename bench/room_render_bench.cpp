// A typical room drawn on the OpenGL device offscreen at 1280 x 720, with the glow on and off:
// 40 objects whose meshes have a glowing part, 120 walls, 8 lights, a lit beam, 4,096
// particles and the HUD; each frame cleared, drawn with ZRRoom::Render and presented.
// Reports frames per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/mesh/MeshFixtures.h"
#include "graphics/TavrelGraphics.h"
#include "framework/TavrelGlobals.h"
#include "math/Matrix.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshShaders.h"
#include "objects/effects/ZRLightning.h"
#include "platform/graphics_device.h"
#include "platform/random.h"
#include "platform/window.h"
#include "render/TavrelTexture.h"
#include "room/ZRLight.h"
#include "support/GameShaders.h"
#include "support/room/RoomFixture.h"

namespace {

// A box of 12 triangles, 2 units a side; with `glowing`, its top face is a glowing part.
TavrelMesh* NewBox(const char* name, bool glowing) {
  auto* mesh = new TavrelMesh;
  std::snprintf(mesh->Name, sizeof mesh->Name, "%s", name);
  std::vector<meshtest::Tri> sides, top;
  // Bit 0 of a corner's index picks x, bit 1 picks y and bit 2 picks z: corner 5 (binary 101) is
  // {1, -1, 1}.
  const float c[8][3] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                         {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
  // A row lists its face's corners in strip order, so the middle two are the ends of the diagonal
  // that both triangles share. The order also sets the winding: by the right-hand rule the
  // triangles point outward, as 0, 2, 1 of face 0 does towards -z.
  const int faces[6][4] = {{0, 2, 1, 3}, {4, 5, 6, 7}, {0, 1, 4, 5}, {2, 6, 3, 7}, {0, 4, 2, 6}, {1, 3, 5, 7}};
  for (int f = 0; f < 6; ++f) {
    const int* q = faces[f];
    auto tri = [&](int a, int b, int d) {
      meshtest::Tri t;
      for (int i = 0; i < 3; ++i) {
        t.a[i] = c[a][i];
        t.b[i] = c[b][i];
        t.c[i] = c[d][i];
      }
      return t;
    };
    // Face 0 lies at z = -1, the side on which the scene puts its camera. With it taken out, sides
    // holds 10 triangles; otherwise it holds 12.
    auto& into = (glowing && f == 0) ? top : sides;
    into.push_back(tri(q[0], q[1], q[2]));
    // Running the diagonal backwards, from q[2] to q[1], gives this triangle the same winding as
    // the first.
    into.push_back(tri(q[2], q[1], q[3]));
  }
  auto& parts = meshtest::AddShape(&mesh->Model.Root).Parts;
  parts.push_back(meshtest::MakePart("Body", sides));
  meshtest::SetConstant(&parts.back().Channels[kColorChannel], 0.4f, 0.5f, 0.6f, 1);
  if (glowing) {
    parts.push_back(meshtest::MakePart("Lamp", top));
    meshtest::SetConstant(&parts.back().Channels[kIncandescenceChannel], 1, 0.6f, 0.2f, 1);
  }
  return mesh;
}

// The window, device and filled room that both benchmarks draw. The constructor stops at the first
// step that fails and leaves ok false, so ok must be checked before Frame is called.
struct RoomScene {
  RoomScene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::SetPresentPacing(false);  // measure the frames, not the refresh rate
    zrtest::UseGameShaderFiles(f.folder);
    platform::WindowSystem& ws = platform::GetWindowSystem();
    if (!ws.RegisterClass("ZRRoomRenderBench")) return;
    window = ws.CreateWindow("ZRRoomRenderBench", "bench", 0, 0, 1280, 720);
    if (!window) return;
    graphics.InitializeRenderer(window, 1280, 720, 32, 32, 0, 0);
    device = graphics.Device;
    if (!device) return;
    ZRGameResources& res = f.resources;
    res.Shader20 = 1;
    res.Device = device;
    LoadMeshShaders(device);
    res.HDR.InitDev(device);
    ZRLightning::CreateSharedResources(device);

    meshes = NewBox("wall0.tvm", false);
    meshes->Next = NewBox("thing.tvm", true);
    for (TavrelMesh* m = meshes; m; m = m->Next) m->InitDev(device);
    SetMeshList(meshes);
    // 120 walls: a ring of 60 round the room and 60 more inside it.
    for (int i = 0; i < 120; ++i) {
      // A wall spans 6 degrees: wall 15 runs from 90 to 96 degrees and starts at (50, 95), and
      // wall 75 covers the same angles at radius 30.
      float r = i < 60 ? 45.0f : 30.0f, a0 = (i % 60) * 6.2831853f / 60, a1 = ((i % 60) + 1) * 6.2831853f / 60;
      f.AddWall(0, 50 + r * std::cos(a0), 50 + r * std::sin(a0), 50 + r * std::cos(a1), 50 + r * std::sin(a1));
    }
    // The same name as the glowing box in the mesh list. It is set first because the 40 objects
    // below are made from this template.
    std::snprintf(f.templates[3].Mesh, sizeof f.templates[3].Mesh, "thing.tvm");
    for (int i = 0; i < 40; ++i) {
      float a = i * 6.2831853f / 40;
      f.AddObject(3, {50 + 20 * std::cos(a), 50 + 20 * std::sin(a), 0});
    }
    for (int i = 0; i < 8; ++i) {
      auto* light = new ZRLight;
      light->Position[0] = 50 + 25 * std::cos(i * 0.785f);
      light->Position[1] = 50 + 25 * std::sin(i * 0.785f);
      light->Intensity = 40;
      light->Color[0] = light->Color[1] = light->Color[2] = light->Color[3] = 1;
      light->Next = f.room.Lights;
      f.room.Lights = light;
    }
    ZRLightning& beam = res.Lightning[0];
    beam.InitDev(device);
    beam.Active = 1;
    beam.Start = {40, 50, 0};
    beam.End = {60, 50, 0};
    // Length and Transform are filled in by hand and must agree with the ends: 20 units from x 40
    // to x 60, with the middle at x 50.
    beam.Length = 20;
    beam.Transform.SetPosition(50, 50, 0);
    beam.Transform.AimUp({40, 50, 0}, {60, 50, 0.001f});
    // 4,096 particles of four stock emitters, held still round the middle.
    res.ParticleManager.InitDev(device);
    sprite.Wrap(device->CreateTexture(8, 8, 1, 0, platform::Format::A8R8G8B8, platform::Pool::Managed));
    sprite.InitDev(device);
    // Setup below takes the address of slot, so slot is a member: a local would be gone once the
    // constructor returns.
    slot = &sprite;
    platform::Srand(5);
    for (int i = 0; i < 4; ++i) {
      auto* g = static_cast<TavrelParticleGenerator_PointEmit*>(
          res.ParticleManager.TavrelParticleManager::GetFreeGenerator(1));
      g->Setup(&slot, 1024, 1.5f, 0, 0, -1.0f, 1e6f, 1e6f, -1.0f);
      g->SpeedMin = 0.0f;
      g->SpeedMax = 1500.0f;
      g->StartAt(35.0f + 10.0f * i, 50.0f, 0.0f);
    }
    // One step is run before the velocities are cleared: at a speed of 1500, a step of 0.01 is
    // worth 15 units, which spreads the particles round their emitters. Frame runs no further
    // update.
    res.ParticleManager.Update(0.01f);
    for (auto* g = res.ParticleManager.Running; g; g = g->Next) {
      for (int32_t k = 0; k < g->BlockCount; ++k) g->GetParticle(k)->Velocity = {};
    }
    f.room.StarField = 0;
    f.room.Camera.SetPosition(50, 50, -110);
    ok = true;
  }
  ~RoomScene() {
    if (!device) return;
    ZRGameResources& res = f.resources;
    // What was made on the device is released before the device itself, and the device before its
    // window.
    f.room.Release();
    res.Lightning[0].ReleaseDev();
    res.ParticleManager.ReleaseDev();
    sprite.ReleaseDev();
    res.HDR.ReleaseDev();
    ZRLightning::ReleaseSharedResources();
    ReleaseMeshShaders();
    res.Device = nullptr;
    // The shared list is emptied first, so that it does not go on pointing at meshes that
    // FreeMeshList is about to free.
    SetMeshList(nullptr);
    for (TavrelMesh* m = meshes; m; m = m->Next) m->ReleaseDev();
    FreeMeshList(meshes);
    graphics.ReleaseDevice();
    if (window) platform::GetWindowSystem().DestroyWindow(window);
  }
  void Frame() {
    graphics.BeginFrame(0xFF000000u);
    f.room.Render(&eye);
    graphics.PostDraw();
  }

  zrtest::RoomFixture f;
  platform::WindowHandle window = nullptr;
  TavrelGraphics graphics;
  platform::GraphicsDevice* device = nullptr;
  TavrelMesh* meshes = nullptr;
  TavrelTexture sprite;
  TavrelTexture* slot = nullptr;
  TavrelTransform eye;
  bool ok = false;
};

// Built on the first call and kept until the program exits, so both benchmarks share one scene and
// its set-up stays outside the timed loops.
RoomScene& Scene() {
  static RoomScene scene;
  return scene;
}

void BM_RoomFrame(benchmark::State& state) {
  RoomScene& scene = Scene();
  if (!scene.ok) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  // Set on every run, because the shared scene still carries the setting of the run before.
  scene.f.resources.Glow = static_cast<int32_t>(state.range(0));
  // One untimed frame after the switch, so that first-use work for this glow setting is not
  // measured.
  scene.Frame();
  for (auto _ : state) scene.Frame();
  // kIsRate divides the count by the elapsed time: 240 frames in 2 seconds report 120. UseRealTime
  // below makes that wall-clock time, so waiting for the device counts too.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RoomFrame)->Arg(1)->Arg(0)->ArgName("glow")->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: the frame's clear and present alone, at the same size.
void BM_EmptyFrame(benchmark::State& state) {
  RoomScene& scene = Scene();
  if (!scene.ok) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  // The gap between this time and that of BM_RoomFrame is roughly the cost of ZRRoom::Render.
  for (auto _ : state) {
    scene.graphics.BeginFrame(0xFF000000u);
    scene.graphics.PostDraw();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
