// Drawing a frame on the OpenGL device offscreen: 10,000 textured, depth-tested triangles from
// one vertex buffer under the engine's projection, cleared and presented each frame. Reports
// frames per second; the "read back" run also waits for the pixels each frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/TavrelGraphics.h"
#include "math/Matrix.h"
#include "platform/graphics_device.h"
#include "platform/random.h"
#include "platform/window.h"

namespace {

constexpr int kTriangles = 10000;

// Position, then one texture coordinate pair, 20 bytes with no gaps. The field order and size must
// agree with the kPosition | kTex1 format and the sizeof(Vertex) stride passed to the device.
struct Vertex {
  float x, y, z;
  float u, v;
};

// The constructor builds everything once, Frame only draws, and the destructor tears down. An
// early return leaves device null, which DrawFrame tests before it draws.
struct Scene {
  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::SetPresentPacing(false);  // measure the frames, not the refresh rate
    platform::WindowSystem& ws = platform::GetWindowSystem();
    if (!ws.RegisterClass("ZRBench")) return;
    window = ws.CreateWindow("ZRBench", "bench", 0, 0, 640, 480);
    if (!window) return;
    graphics.InitializeRenderer(window, 0, 0, 32, 32, 0, 0);
    device = graphics.Device;
    texture = device->CreateTexture(64, 64, 0, 0, platform::Format::X8R8G8B8, platform::Pool::Managed);
    // Each level the texture reports is filled, since a small triangle may sample a reduced one.
    for (uint32_t level = 0; level < texture->GetLevelCount(); ++level) {
      platform::SurfaceDesc d;
      texture->GetLevelDesc(level, &d);
      platform::LockedRect r;
      texture->LockRect(level, &r, 0);
      for (uint32_t y = 0; y < d.height; ++y) {
        // The pitch counts bytes and may exceed width * 4, so the row address is worked out in
        // bytes before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(r.bits) + y * r.pitch);
        // Bit 3 of x ^ y makes squares of 8 texels: (0, 0) gives 0 and the blue, (8, 0) gives 8
        // and the orange, (8, 8) gives 0 again.
        for (uint32_t x = 0; x < d.width; ++x) row[x] = ((x ^ y) & 8) ? 0xFFE0A040u : 0xFF2040A0u;
      }
      texture->UnlockRect(level);
    }
    // Triangles of about 12 x 12 pixels scattered over the view at depths 20 to 60.
    platform::Srand(7);
    std::vector<Vertex> v;
    v.reserve(kTriangles * 3);
    auto r = [] { return static_cast<float>(platform::Rand()) / platform::kRandMax; };
    for (int i = 0; i < kTriangles; ++i) {
      float z = 20.0f + 40.0f * r();
      // Offsets and size grow with z, so depth does not change the size on screen: s is 0.8 at z =
      // 20 and 2.4 at z = 60, both 0.04 of the depth.
      float x = (r() * 2.0f - 1.0f) * z * 0.5f, y = (r() * 2.0f - 1.0f) * z * 0.4f;
      float s = z * 0.04f;
      v.push_back({x, y, z, 0, 0});
      v.push_back({x + s, y, z, 1, 0});
      v.push_back({x, y - s, z, 0, 1});
    }
    buffer = device->CreateVertexBuffer(
        static_cast<uint32_t>(v.size() * sizeof(Vertex)), platform::usage::kWriteOnly,
        platform::fvf::kPosition | platform::fvf::kTex1, platform::Pool::Managed);
    // 30,000 vertices of 20 bytes, 600,000 in all, copied once; the frames only read them.
    std::memcpy(buffer->Lock(0, 0, 0), v.data(), v.size() * sizeof(Vertex));
    buffer->Unlock();
  }
  ~Scene() {
    // Unbind first, so the device no longer refers to the buffer and texture when they are
    // released. The device goes after them, and the window it was created on goes last.
    if (device) {
      device->SetTexture(0, nullptr);
      device->SetStreamSource(0, nullptr, 0, 0);
    }
    if (buffer) buffer->Release();
    if (texture) texture->Release();
    graphics.ReleaseDevice();
    if (window) platform::GetWindowSystem().DestroyWindow(window);
  }
  void Frame(bool read_back) {
    graphics.BeginFrame(0xFF101010u);
    device->SetRenderState(platform::RenderState::Lighting, 0);
    device->SetTexture(0, texture);
    device->SetStreamSource(0, buffer, 0, sizeof(Vertex));
    device->SetVertexFormat(platform::fvf::kPosition | platform::fvf::kTex1);
    device->DrawPrimitive(platform::Primitive::TriangleList, 0, kTriangles);
    graphics.PostDraw();
    if (read_back) {
      // GetBackBuffer hands over a reference, so each call needs its Release.
      platform::Surface* back = device->GetBackBuffer();
      device->ReadPixels(back, &pixels, nullptr, nullptr);
      back->Release();
    }
  }

  TavrelGraphics graphics;
  platform::WindowHandle window = nullptr;
  platform::GraphicsDevice* device = nullptr;
  platform::Texture* texture = nullptr;
  platform::VertexBuffer* buffer = nullptr;
  // Kept between frames so the read back can reuse the storage.
  std::vector<uint32_t> pixels;
};

void DrawFrame(benchmark::State& state, bool read_back) {
  Scene scene;
  if (!scene.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  // Reads back in both runs, so the first read's set-up cost also stays out of the timing.
  scene.Frame(true);  // warm the driver's caches
  for (auto _ : state) scene.Frame(read_back);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = kTriangles;
}

void BM_Frame10kTexturedTriangles(benchmark::State& state) { DrawFrame(state, false); }
void BM_Frame10kTexturedTrianglesReadBack(benchmark::State& state) { DrawFrame(state, true); }

// Wall time, because waiting for the driver or the pixels uses little CPU time; the fps rate then
// follows wall time too.
BENCHMARK(BM_Frame10kTexturedTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame10kTexturedTrianglesReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
