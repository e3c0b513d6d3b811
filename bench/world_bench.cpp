// The second half of start-up loading and a zone's start and end on the sample data folder
// (build/data, or the folder ZR_DATA_DIR names), without a device and on the silent sound
// device: the songs and the sound effects (decoding dominates), the menus (two display files,
// the editor's lists, the text tables), the effects' set-up, and the start of the first zone
// (its world file read, the avatar placed, the room started) with its end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/fake/fake_sound.h"
#include "platform/files.h"
#include "room/ZRLevel.h"
#include "sound/TavrelSoundController.h"

namespace {

// Into the data folder once; false when there is none.
bool EnterDataFolder() {
  static const bool entered = [] {
    const char* folder = std::getenv("ZR_DATA_DIR");
    std::string path = folder ? folder : "data";
    if (!platform::FolderExists(path + "/Worlds")) return false;
    platform::SaveWorkingFolder();
    if (chdir(path.c_str()) != 0) return false;
    SaveWorkingDirectory();
    return true;
  }();
  return entered;
}

struct SilentSound {
  SilentSound() {
    fake.fail_open = true;  // the game's own silent device
    sound.Init(nullptr, 1000);
    SetSoundController(&sound);
  }
  ~SilentSound() { SetSoundController(nullptr); }
  platform::ScopedFakeSound fake;
  TavrelSoundController sound;
};

void BM_LoadSongsAndSounds(benchmark::State& state) {
  if (!EnterDataFolder()) return state.SkipWithError("no data folder (set ZR_DATA_DIR)");
  for (auto _ : state) {
    SilentSound silent;
    ZRGameResources r;
    r.PhysicalMemory = 1ull << 33;
    r.SystemMajorVersion = 6;
    r.LoadMusic();
    r.LoadSoundEffects();
    benchmark::DoNotOptimize(r.Sounds);
  }
}
BENCHMARK(BM_LoadSongsAndSounds)->Unit(benchmark::kMillisecond);

void BM_LoadMenus(benchmark::State& state) {
  if (!EnterDataFolder()) return state.SkipWithError("no data folder (set ZR_DATA_DIR)");
  SilentSound silent;
  for (auto _ : state) {
    ZRGameResources r;
    r.LoadMenus();
    benchmark::DoNotOptimize(r.EditorDisplay.Menus);
  }
}
BENCHMARK(BM_LoadMenus)->Unit(benchmark::kMillisecond);

void BM_LoadEffects(benchmark::State& state) {
  if (!EnterDataFolder()) return state.SkipWithError("no data folder (set ZR_DATA_DIR)");
  for (auto _ : state) {
    ZRGameResources r;
    r.LoadEffects();
    benchmark::DoNotOptimize(r.ParticleTextures);
  }
}
BENCHMARK(BM_LoadEffects)->Unit(benchmark::kMillisecond);

void BM_StartAndEndTheFirstZone(benchmark::State& state) {
  if (!EnterDataFolder()) return state.SkipWithError("no data folder (set ZR_DATA_DIR)");
  SilentSound silent;
  ZRGameResources r;
  r.LoadObjectTemplates();
  r.LoadWallDefs();
  r.ParticleManager.CreatePool(16384);
  SetZRGameResources(&r);
  {
    ZRWorld world;
    for (auto _ : state) {
      CopyText(world.ZoneFile, "adv_L0Z1.zrw");
      world.SetMode(ZRWorld::kModePlay);
      if (!world.CurrentLevel) return state.SkipWithError("the first zone did not start");
      world.SetMode(ZRWorld::kModeFrontEnd);
    }
  }
  SetZRGameResources(nullptr);
  r.FreeLoadedData();
}
BENCHMARK(BM_StartAndEndTheFirstZone)->Unit(benchmark::kMillisecond);

}  // namespace
