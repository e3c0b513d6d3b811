// The world map's work per step on the game's own map (data/3DMenu.tvd, without meshes): the
// 3D menu set's update (camera, mouse ray against the places, the scan) on a fake window and
// device, the map state worked out from a profile, the whole world-map step, and reading the
// 3D menu file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "app/ZRWorldMap.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_window.h"
#include "ui/Tavrel3DMenuSet.h"

namespace {

const std::string& MapText() {
  static const std::string text = [] {
    std::ifstream in(std::string(ZR_SOURCE_DIR) + "/data/3DMenu.tvd", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

// The game's map on a fake 800 x 600 window, interactive, with half the zones complete.
struct MapBench {
  MapBench() {
    window = windows.system.CreateWindow("ZRBench", "bench", 0, 0, 800, 600);
    platform::PresentParameters p;
    p.window = window;
    platform::GraphicsDevice* d = nullptr;
    graphics.CreateDevice(0, platform::VertexProcessing::Hardware, p, &d);
    device = graphics.last_device;
    SetZRGameResources(&res);
    SetGameResources(&res);
    res.AdventureMenuSet.LoadText(MapText().c_str(), nullptr);
    res.AdventureMenuSet.InitDev(device);
    res.AdventureMenuSet.SelectMenu("AdventureMenu");
    map = res.AdventureMenuSet.FindMenu("AdventureMenu");
    map->Idle = 0;
    map->Reset();
    for (int32_t z = 0; z < ZRProfile::kZoneCount; z += 2) res.Profiles[0].ZoneComplete[z] = 1;
    windows.system.cursor_x = 200;
    windows.system.cursor_y = 150;
    res.GameMode = ZRWorld::kModeWorldMap;
  }
  ~MapBench() {
    res.AdventureMenuSet.ReleaseDev();
    SetZRGameResources(nullptr);
    delete device;
    ResetEngineGlobals();
  }
  platform::ScopedFakeWindowSystem windows;
  platform::FakeGraphicsSystem graphics;
  platform::WindowHandle window = nullptr;
  platform::FakeGraphicsDevice* device = nullptr;
  ZRGameResources res;
  ZRWorld world;
  Tavrel3DMenu* map = nullptr;
  TavrelCommandLine queue;
};

void BM_MenuSetUpdate(benchmark::State& state) {
  MapBench b;
  float clock = 0.0f;
  for (auto _ : state) {
    clock += 0.01f;
    b.res.AdventureMenuSet.Update(nullptr, &b.queue, clock, 0.01f);
  }
}
BENCHMARK(BM_MenuSetUpdate);

void BM_MapState(benchmark::State& state) {
  MapBench b;
  for (auto _ : state) ApplyMapState(*b.map, b.res.Profiles[0]);
}
BENCHMARK(BM_MapState);

void BM_WorldMapStep(benchmark::State& state) {
  MapBench b;
  float clock = 0.0f;
  for (auto _ : state) {
    clock += 0.01f;
    b.world.UpdateWorldMenu(nullptr, &b.queue, clock, 0.01f);
  }
}
BENCHMARK(BM_WorldMapStep);

void BM_ReadMapFile(benchmark::State& state) {
  for (auto _ : state) {
    Tavrel3DMenuSet set;
    set.LoadText(MapText().c_str(), nullptr);
    benchmark::DoNotOptimize(set.Menus);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MapText().size()));
}
BENCHMARK(BM_ReadMapFile);

}  // namespace
