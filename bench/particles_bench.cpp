// Particles on the OpenGL device offscreen at 1280 x 720: the whole 16,384-particle pool drawn
// as textured point sprites each frame (cleared and presented), the game's fire and smoke jets
// drawn with their streaks and frames, and the 10 ms step that runs them. Reports frames (or
// steps) per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "graphics/TavrelGraphics.h"
#include "math/Matrix.h"
#include "objects/particles/ZRParticleManager.h"
#include "platform/graphics_device.h"
#include "platform/random.h"
#include "platform/window.h"
#include "render/TavrelTexture.h"
#include "room/ZRObject.h"

namespace {

constexpr int kPool = 16384;

struct Scene {
  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::SetPresentPacing(false);  // measure the frames, not the refresh rate
    platform::WindowSystem& ws = platform::GetWindowSystem();
    if (!ws.RegisterClass("ZRParticleBench")) return;
    window = ws.CreateWindow("ZRParticleBench", "bench", 0, 0, 1280, 720);
    if (!window) return;
    graphics.InitializeRenderer(window, 1280, 720, 32, 32, 0, 0);
    device = graphics.Device;
    if (!device) return;
    // A soft round sprite, bright in the middle.
    platform::Texture* sprite =
        device->CreateTexture(32, 32, 1, 0, platform::Format::A8R8G8B8, platform::Pool::Managed);
    platform::LockedRect r;
    sprite->LockRect(0, &r, 0);
    for (int y = 0; y < 32; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(r.bits) + y * r.pitch);
      for (int x = 0; x < 32; ++x) {
        float dx = (x - 15.5f) / 16.0f, dy = (y - 15.5f) / 16.0f;
        float a = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
        row[x] = static_cast<uint32_t>(a * 255.0f) << 24 | 0xFFFFFFu;
      }
    }
    sprite->UnlockRect(0);
    texture.Wrap(sprite);
    texture.InitDev(device);
    slot = &texture;
    manager = std::make_unique<ZRParticleManager>();
    manager->CreatePool(kPool);
    manager->InitDev(device);
  }
  ~Scene() {
    if (manager) manager->ReleaseDev();
    texture.ReleaseDev();
    graphics.ReleaseDevice();
    if (window) platform::GetWindowSystem().DestroyWindow(window);
  }

  // 16 of the engine's stock emitters (the game hands out only its own kinds) with 1024
  // particles each that live for ever, sprayed around the room.
  void FillPool() {
    platform::Srand(5);
    for (int i = 0; i < 16; ++i) {
      auto* g = static_cast<TavrelParticleGenerator_PointEmit*>(manager->TavrelParticleManager::GetFreeGenerator(1));
      g->Setup(&slot, 1024, 1.5f, 0, 0, -1.0f, 1e6f, 1e6f, -1.0f);
      g->SpeedMin = 0.0f;
      g->SpeedMax = 3000.0f;  // spread over about 30 units in the one step below
      g->StartAt(-40.0f + 5.0f * i, 0.0f, 0.0f);
    }
    manager->Update(0.01f);
    for (auto* g = manager->Running; g; g = g->Next) {
      for (int32_t k = 0; k < g->BlockCount; ++k) g->GetParticle(k)->Velocity = {};
    }
  }

  // Twenty fire jets and twenty smoke plumes on objects round a circle, run for 2 s.
  void StartJets() {
    platform::Srand(5);
    for (int i = 0; i < 20; ++i) {
      objects[i].Body.Position = {-60.0f + 6.0f * i, 10.0f * (i % 3), 0.0f};
      objects[i].Transform.Up = {0.0f, 1.0f, 0.0f};
      auto* fire = manager->GetFree<ZRPG_Flamer>();
      fire->Configure(13, &objects[i]);
      fire->TextureSet = &slot;
      fire->Start();
      auto* smoke = manager->GetFree<ZRPG_Smoker>();
      smoke->Configure(14, &objects[i]);
      smoke->TextureSet = &slot;
      smoke->Start();
    }
    for (int i = 0; i < 200; ++i) manager->Update(0.01f);
  }

  void Frame() {
    graphics.BeginFrame(0xFF000000u);  // the view back to the identity
    device->SetTransform(platform::TransformType::View,
                         MatrixLookAtLH({0.0f, 0.0f, -80.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
    manager->Draw(nullptr);
    graphics.PostDraw();
  }

  TavrelGraphics graphics;
  platform::WindowHandle window = nullptr;
  platform::GraphicsDevice* device = nullptr;
  TavrelTexture texture;
  TavrelTexture* slot = nullptr;
  std::unique_ptr<ZRParticleManager> manager;
  ZRObject objects[20];
};

void BM_DrawFullPool(benchmark::State& state) {
  Scene scene;
  if (!scene.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  scene.FillPool();
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["particles"] = scene.manager->CountActiveParticles();
}

void BM_DrawFireAndSmoke(benchmark::State& state) {
  Scene scene;
  if (!scene.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  scene.StartJets();
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["particles"] = scene.manager->CountActiveParticles();
}

void BM_StepFireAndSmoke(benchmark::State& state) {
  Scene scene;
  if (!scene.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  scene.StartJets();
  for (auto _ : state) scene.manager->Update(0.01f);
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DrawFullPool)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawFireAndSmoke)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepFireAndSmoke)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
