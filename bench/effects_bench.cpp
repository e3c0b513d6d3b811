// The effects of a room frame: 200 lightning beams rebuilt and drawn (the CPU side on the fake
// device, and whole frames on the OpenGL device offscreen with the game's shaders), and the
// star field's 32,000 points drawn from the generator. Reports; never asserts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/ZRGameResources.h"
#include "platform/graphics_device.h"
#include "framework/TavrelGlobals.h"
#include "graphics/TavrelGraphics.h"
#include "objects/effects/ZRLightning.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/files.h"
#include "platform/window.h"
#include "render/TavrelStarfield.h"

namespace {

constexpr int kBeams = ZRGameResources::kLightningCount;

// A fake device: the CPU side of the effects without a driver.
std::unique_ptr<platform::GraphicsDevice> FakeDevice(platform::FakeGraphicsSystem& system) {
  platform::PresentParameters p;
  p.window = reinterpret_cast<platform::WindowHandle>(&p);
  platform::GraphicsDevice* device = nullptr;
  system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &device);
  return std::unique_ptr<platform::GraphicsDevice>(device);
}

// The game's data folder (for the shaders) as the working folder, and a resources object for
// the beams' random table and the Shader20 switch.
struct Game {
  Game() {
    std::filesystem::current_path(std::filesystem::path(__FILE__).parent_path().parent_path() / "data");
    platform::SaveWorkingFolder();
    SaveWorkingDirectory();
    SetZRGameResources(res.get());
    SetGameResources(res.get());
  }
  ~Game() {
    ZRLightning::ReleaseSharedResources();
    ResetEngineGlobals();
    SetZRGameResources(nullptr);
  }
  // Every beam lit across the view, 30 units ahead, each a little higher than the one before.
  void LightBeams(platform::GraphicsDevice* device) {
    ZRLightning::CreateSharedResources(device);
    for (int i = 0; i < kBeams; ++i) {
      ZRLightning& b = res->Lightning[i];
      b.InitDev(device);
      float y = -10.0f + 20.0f * static_cast<float>(i) / kBeams;
      b.Start = Vec3(-12, y, 30);
      b.End = Vec3(12, y, 30);
      b.Length = 24;
      b.Jitter = 0.5f;
      b.Active = 1;
      b.Transform.LookAt(Vec3(0, y, 30), b.End);
    }
  }
  void DrawBeams(platform::GraphicsDevice* device) {
    ZRLightning::BeginRender(device, TavrelTransform());
    for (ZRLightning& b : res->Lightning) b.Render(nullptr);
  }
  std::unique_ptr<ZRGameResources> res = std::make_unique<ZRGameResources>();
};

void BM_BuildBolt200(benchmark::State& state) {
  Game game;
  platform::FakeGraphicsSystem system;
  std::unique_ptr<platform::GraphicsDevice> owned = FakeDevice(system);
  platform::GraphicsDevice* device = owned.get();
  game.LightBeams(device);
  for (auto _ : state) {
    for (ZRLightning& b : game.res->Lightning) b.BuildBolt();
  }
  state.SetItemsProcessed(state.iterations() * kBeams);
}

void BM_Frame200BeamsOpenGl(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::SetPresentPacing(false);  // measure the frames, not the refresh rate
  Game game;
  platform::WindowSystem& ws = platform::GetWindowSystem();
  platform::WindowHandle window = ws.RegisterClass("ZRBench") ? ws.CreateWindow("ZRBench", "bench", 0, 0, 640, 480)
                                                               : nullptr;
  TavrelGraphics graphics;
  if (window) graphics.InitializeRenderer(window, 0, 0, 32, 32, 0, 0);
  platform::GraphicsDevice* device = graphics.Device;
  if (!device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  game.res->Shader20 = state.range(0);
  game.LightBeams(device);
  auto frame = [&] {
    graphics.BeginFrame(0xFF000000u);
    game.DrawBeams(device);
    graphics.PostDraw();
  };
  frame();  // warm the driver's caches
  for (auto _ : state) frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  ZRLightning::ReleaseSharedResources();
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetIndices(nullptr);
  device->SetVertexShader(nullptr);
  device->SetPixelShader(nullptr);
  graphics.ReleaseDevice();
  ws.DestroyWindow(window);
}

void BM_StarfieldFill32000(benchmark::State& state) {
  platform::FakeGraphicsSystem system;
  std::unique_ptr<platform::GraphicsDevice> owned = FakeDevice(system);
  platform::GraphicsDevice* device = owned.get();
  TavrelStarfield field;
  field.Setup(4000, 0, 0, 0, 0.0f);
  for (auto _ : state) {
    field.InitDev(device);
    field.ReleaseDev();
  }
  state.SetItemsProcessed(state.iterations() * field.VertexCount);
}

BENCHMARK(BM_BuildBolt200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame200BeamsOpenGl)->Arg(1)->Arg(0)->ArgName("shaders")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StarfieldFill32000)->Unit(benchmark::kMicrosecond);

}  // namespace
