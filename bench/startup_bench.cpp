// The game's start-up on the sample data folder (build/data, or the folder ZR_DATA_DIR names),
// as the program runs it: the window, the game object's Init (options, engine, device, loading
// behind the loading screen, the device objects, the world's settings and the start menu), the
// first frame of the start menu presented, and the shutdown (options and profiles saved,
// everything freed). The folder is copied once to a temporary folder, since shutdown writes
// into it. The drawing is the machine's (Mesa's software OpenGL headless); presents keep their
// pacing to the display's refresh, as for a player. Reports the time to the start menu's first
// frame and to the end of the shutdown, in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/ZREntry.h"
#include "app/ZRGame.h"
#include "framework/TavrelGlobals.h"
#include "platform/files.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

// A copy of the data folder, entered once; false when there is none.
bool EnterDataCopy() {
  static const bool entered = [] {
    const char* folder = std::getenv("ZR_DATA_DIR");
    fs::path from = folder ? folder : "data";
    if (!fs::exists(from / "Worlds")) return false;
    fs::path to = fs::temp_directory_path() / ("zr_startup_bench_" + std::to_string(getpid()));
    std::error_code error;
    fs::remove_all(to, error);
    fs::copy(from, to, fs::copy_options::recursive, error);
    if (error) return false;
    fs::remove(to / "Options.tvi", error);
    fs::remove_all(to / "Profiles", error);
    fs::create_directory(to / "Profiles", error);
    if (chdir(to.c_str()) != 0) return false;
    platform::SaveWorkingFolder();
    std::atexit([] {
      std::error_code e;
      fs::remove_all(fs::temp_directory_path() / ("zr_startup_bench_" + std::to_string(getpid())), e);
    });
    return true;
  }();
  return entered;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_StartUpToTheStartMenuAndShutdown(benchmark::State& state) {
  if (!EnterDataCopy()) return state.SkipWithError("no data folder (set ZR_DATA_DIR)");
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  double to_menu = 0.0, to_end = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    platform::WindowSystem& ws = platform::GetWindowSystem();
    if (!ws.RegisterClass("TavrelDev")) return state.SkipWithError("no window system");
    platform::SetWindowProcedure(&WndProc);
    const platform::Rect r = InitialWindowRect(ws.DesktopRect());
    platform::WindowHandle window = ws.CreateWindow("TavrelDev", "ZI2", r.left, r.top, r.Width(), r.Height());
    ws.ShowWindow(window);
    auto* game = new ZRGame;
    SetGame(game);
    if (!game->Init(ws.Instance(), window)) {
      delete game;
      SetGame(nullptr);
      std::string log = "start-up failed: ";
      if (FILE* f = std::fopen("tavrel_log.txt", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) log += line;
        std::fclose(f);
      }
      return state.SkipWithError(log.c_str());
    }
    game->Frame();
    const auto menu = std::chrono::steady_clock::now();
    game->Shutdown();
    delete game;
    SetGame(nullptr);
    ws.DestroyWindow(window);
    platform::WindowMessage message;
    while (ws.PeekMessage(&message)) {
    }
    const auto end = std::chrono::steady_clock::now();
    to_menu += Ms(menu - start);
    to_end += Ms(end - start);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["to_menu_ms"] = to_menu / n;
  state.counters["to_shutdown_ms"] = to_end / n;
}
BENCHMARK(BM_StartUpToTheStartMenuAndShutdown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
