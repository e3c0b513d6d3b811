// Text: building a glyph sheet with the machine's faces, the cost of laying out text into
// quads (on the recording device, no rasteriser), and text, a text box and a loading-screen
// frame drawn on the OpenGL device offscreen at 1280 x 720.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/TavrelGlobals.h"
#include "platform/graphics_device.h"
#include "framework/TextCopy.h"
#include "graphics/TavrelGraphics.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/files.h"
#include "platform/images.h"
#include "platform/window.h"
#include "ui/TavrelFont.h"
#include "ui/TavrelLoadDisplay.h"
#include "ui/TavrelTextBox.h"

namespace {

const char kLine[] = "Press the gravity key to pull the room's objects toward you.  ";

// kLine has 62 characters, so a request for 400 appends seven copies (434) and cuts the result
// back to 400. Spaces count as glyphs here, and so in the items the benchmarks report.
std::string Text(size_t glyphs) {
  std::string text;
  while (text.size() < glyphs) text += kLine;
  text.resize(glyphs);
  return text;
}

// A recording device, made without opening a window. The pointer CreateDevice fills in is not
// used: device takes ownership through last_device and, being declared after system, is destroyed
// before it.
struct FakeScreen {
  FakeScreen() {
    platform::PresentParameters p;
    p.window = reinterpret_cast<platform::WindowHandle>(&p);
    platform::GraphicsDevice* d = nullptr;
    system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &d);
    device.reset(system.last_device);
  }
  platform::FakeGraphicsSystem system;
  std::unique_ptr<platform::FakeGraphicsDevice> device;
};

// The first argument picks the face, the second is the size passed to SetFont.
void BM_BuildSheet(benchmark::State& state) {
  FakeScreen screen;
  const char* face = state.range(0) ? "FixedSys" : "Arial";
  for (auto _ : state) {
    // A new font in each iteration, so that InitDev starts from nothing every time; its
    // destruction is timed as well.
    TavrelFont font;
    font.SetFont(face, static_cast<int32_t>(state.range(1)), 0);
    font.InitDev(screen.device.get());
    benchmark::DoNotOptimize(font.Glyphs[40][2]);
  }
}
BENCHMARK(BM_BuildSheet)->Args({0, 12})->Args({1, 16})->Args({0, 41})->Unit(benchmark::kMillisecond);

void BM_LayOutText(benchmark::State& state) {
  FakeScreen screen;
  TavrelFont font;
  font.SetFont("Arial", 16, 0);
  font.InitDev(screen.device.get());
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // The device records its draws, so without this the list would grow with each iteration and
    // its memory would weigh on the timing.
    screen.device->draws.clear();
    font.DrawText(text.c_str(), 10.0f, 10.0f, 0.0f, 0xFFFFFFFFu, 0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOutText)->Arg(40)->Arg(400);

// An early return in the constructor leaves device null, so the benchmarks check it before they
// draw. Fonts and boxes that use the device must be declared after the screen: locals are
// destroyed in reverse order, so they then go while the device still exists.
struct GlScreen {
  GlScreen() {
    // The final 0 keeps a driver already named in the environment, so another one can be chosen
    // for a run.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::SetPresentPacing(false);  // measure the frames, not the refresh rate
    SaveWorkingDirectory();
    platform::WindowSystem& ws = platform::GetWindowSystem();
    if (!ws.RegisterClass("ZRBench")) return;
    window = ws.CreateWindow("ZRBench", "bench", 0, 0, 1280, 720);
    if (!window) return;
    graphics.InitializeRenderer(window, 0, 0, 32, 32, 0, 0);
    device = graphics.Device;
  }
  ~GlScreen() {
    // The device goes first, then the window it presents to.
    graphics.ReleaseDevice();
    if (window) platform::GetWindowSystem().DestroyWindow(window);
  }
  TavrelGraphics graphics;
  platform::WindowHandle window = nullptr;
  platform::GraphicsDevice* device = nullptr;
};

// Two pictures for the loading screen and the text box, written once into a folder of their
// own; answers the folder (an absolute path, ending in '/').
const std::string& Pictures() {
  static const std::string folder = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "zi2-text-bench").string() + "/";
    platform::CreateFolder(dir);
    platform::Image image;
    image.width = 512;
    image.height = 384;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0xFF305090u);
    platform::SaveBmpFile(dir + "Back.bmp", image);
    platform::SaveBmpFile(dir + "Logo.bmp", image);
    return dir;
  }();
  return folder;
}

void BM_DrawTextGl(benchmark::State& state) {
  GlScreen screen;
  if (!screen.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  TavrelFont font;
  font.SetFont("Arial", 16, 0);
  font.InitDev(screen.device);
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    screen.graphics.BeginFrame(0xFF000000u);
    for (int line = 0; line < 10; ++line) font.DrawScreenText(text.c_str(), 10.0f, 30.0f + 40.0f * line, 0xFFFFFFFFu, 0);
    screen.graphics.PostDraw();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_DrawTextGl)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_DrawTextBoxGl(benchmark::State& state) {
  GlScreen screen;
  if (!screen.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  TavrelTextBox box;
  box.SetTexture((Pictures() + "Back.bmp").c_str());
  box.InitDev(screen.device);
  TavrelFont font;
  font.SetFont("Arial", 16, 0);
  font.InitDev(screen.device);
  TavrelTextBoxEntry entry;
  // With the width below, the box runs from x 880 to x 1230, inside the 1280 of the window.
  entry.X = 880.0f;
  entry.Y = 400.0f;
  entry.W = 350.0f;
  entry.IX = entry.IY = 20.0f;
  CopyText(entry.Text, Text(300).c_str());
  for (auto _ : state) {
    screen.graphics.BeginFrame(0xFF000000u);
    box.Draw(entry, &font, 1);
    screen.graphics.PostDraw();
  }
}
BENCHMARK(BM_DrawTextBoxGl)->Unit(benchmark::kMillisecond);

void BM_LoadingScreenFrameGl(benchmark::State& state) {
  GlScreen screen;
  if (!screen.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  TavrelLoadDisplay display;
  // Pictures writes the two bitmaps named here, but no None.ogg.
  display.Setup((Pictures() + "Back.bmp").c_str(), (Pictures() + "Logo.bmp").c_str(),
                (Pictures() + "None.ogg").c_str(), 0, 0);
  display.InitDev(screen.device);
  CopyText(display.Message, "Loading Effects");
  display.Progress = 0.45f;
  // Draw is timed alone, with no BeginFrame or PostDraw round it as in the benchmarks above.
  for (auto _ : state) display.Draw(1);
  // Released by hand while the device is still alive; the destructor of screen frees the device
  // when the function ends.
  display.ReleaseDev();
}
BENCHMARK(BM_LoadingScreenFrameGl)->Unit(benchmark::kMillisecond);

}  // namespace
