// Meshes: reading a ".tvm" file and preparing it for the device (the back-to-front triangle
// sort), against the number of triangles in a part; and drawing a room's worth of animated,
// lit meshes on the OpenGL device offscreen with the game's shaders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "framework/TavrelGlobals.h"
#include "graphics/TavrelGraphics.h"
#include "math/TavrelTransform.h"
#include "mesh/TavrelAnimationSet.h"
#include "mesh/TavrelMayaMesh.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelMeshFile.h"
#include "mesh/TavrelMeshRenderStates.h"
#include "mesh/TavrelMeshShaders.h"
#include "platform/files.h"
#include "platform/graphics_device.h"
#include "platform/random.h"
#include "platform/window.h"
#include "render/TavrelLight.h"

namespace {

// A working folder of its own for the run.
struct BenchFolder {
  std::string path;
  BenchFolder() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/zr_mesh_bench_XXXXXX";
    path = mkdtemp(pattern);
    std::filesystem::current_path(path);
    platform::SaveWorkingFolder();
  }
  ~BenchFolder() {
    // Step out of the folder before deleting it, so the process is not left with a working folder
    // that no longer exists.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(path);
  }
};

// One part of `triangles` triangles at random depths.
void WriteMesh(const char* path, int triangles) {
  TavrelMayaNode root;
  std::snprintf(root.Name, sizeof root.Name, "Root");
  root.Transform = std::make_unique<TavrelMayaTransform>();
  root.Shape = std::make_unique<TavrelMayaShape>();
  TavrelMayaPart& part = root.Shape->Parts.emplace_back();
  // A fixed seed gives the same depths on every run, so timings can be compared.
  platform::Srand(7);
  for (int t = 0; t < triangles; ++t) {
    // The three corners share one z, so the triangle has a single clear depth to sort by. A draw
    // of 32767 gives 100.
    float z = static_cast<float>(platform::Rand()) / 327.67f;
    for (int v = 0; v < 3; ++v) {
      TavrelMayaVertex vertex;
      vertex.Position[0] = static_cast<float>(v);
      vertex.Position[1] = static_cast<float>(t % 100);
      vertex.Position[2] = z;
      vertex.Normal[2] = -1.0f;
      part.Vertices.push_back(vertex);
    }
  }
  // Vertices are not shared: three are pushed per triangle, so this count must stay a third of
  // Vertices.size().
  part.TriangleCount = triangles;
  part.Channels[kColorChannel].Kind = kChannelConstant;
  WriteMeshFile(path, kMeshVersion1002, root);
}

// The file is written once, before the loop. The timed part covers constructing, loading and
// destroying a mesh, and BenchFolder makes the relative name resolve inside the temporary folder.
void BM_MeshLoad(benchmark::State& state) {
  BenchFolder folder;
  WriteMesh("bench.tvm", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TavrelMayaMesh mesh;
    mesh.Load("bench.tvm", 0, 0);
    benchmark::DoNotOptimize(mesh.Radius);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeshLoad)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MeshPrepare(benchmark::State& state) {
  BenchFolder folder;
  WriteMesh("bench.tvm", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Loading is kept out of the timing. A fresh mesh each time gives InitDev the file's random
    // order and not the result of an earlier sort.
    state.PauseTiming();
    TavrelMayaMesh mesh;
    mesh.Load("bench.tvm", 0, 0);
    state.ResumeTiming();
    // With a null device only the CPU side of the preparation is measured.
    mesh.InitDev(nullptr);
    state.PauseTiming();
    mesh.ReleaseDev();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeshPrepare)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The game's data folder beside the benchmarks in the build tree (bench/../data), where the
// mesh shaders are.
std::string DataFolder() {
  std::error_code ec;
  // The error_code overload does not throw. On failure the path is empty and the result is the
  // relative "data". Otherwise /a/bench/prog gives /a/data.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "data").string();
}

// One frame is 100 * 16 = 1,600 parts and 1,600 * 60 = 96,000 triangles.
constexpr int kObjects = 100;
constexpr int kNodes = 16;
constexpr int kNodeTriangles = 60;

// A window, the device, the shaders and one mesh of kNodes animated nodes, each with a part of
// kNodeTriangles triangles.
struct DrawScene {
  DrawScene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::SetPresentPacing(false);  // measure the frames, not the refresh rate
    // A missing data folder ends the constructor here with device still null, which the benchmark
    // reports as a skip.
    std::filesystem::current_path(DataFolder(), error);
    if (error) return;
    // Must follow the change of folder and come before LoadMeshShaders, so that the data folder is
    // the one saved.
    platform::SaveWorkingFolder();
    platform::WindowSystem& ws = platform::GetWindowSystem();
    if (!ws.RegisterClass("ZRBench")) return;
    window = ws.CreateWindow("ZRBench", "bench", 0, 0, 640, 480);
    if (!window) return;
    graphics.InitializeRenderer(window, 0, 0, 32, 32, 0, 0);
    device = graphics.Device;
    if (!device) return;
    LoadMeshShaders(device);

    TavrelMayaNode& root = mesh.Model.Root;
    std::snprintf(root.Name, sizeof root.Name, "Root");
    platform::Srand(3);
    for (int n = 0; n < kNodes; ++n) {
      // The reference is used only within this pass, as a later emplace_back may move the
      // children.
      TavrelMayaNode& node = root.Children.emplace_back();
      std::snprintf(node.Name, sizeof node.Name, "Bone_%d", n);
      node.Transform = std::make_unique<TavrelMayaTransform>();
      TavrelMayaTrack& spin = node.Transform->Tracks.emplace_back();
      spin.Id = kTrackRotateZ;
      // Thirty keys, from 0.2 at 1/30 to 6.0 at 1.0. Times and Values grow together and must stay
      // the same length.
      for (int k = 1; k <= 30; ++k) {
        spin.Times.push_back(k / 30.0f);
        spin.Values.push_back(k * 0.2f);
      }
      node.Shape = std::make_unique<TavrelMayaShape>();
      TavrelMayaPart& part = node.Shape->Parts.emplace_back();
      for (int t = 0; t < kNodeTriangles; ++t) {
        // Each triangle is a 0.1 radian slice of a fan about the node's origin, so 60 slices cover
        // 6.0 radians, just short of a full turn. The radius runs from 0.5 for node 0 to 2.0 for
        // node 15.
        float a = t * 0.1f, r = 0.5f + n * 0.1f;
        float corners[3][2] = {{0, 0}, {r * std::cos(a), r * std::sin(a)}, {r * std::cos(a + 0.1f), r * std::sin(a + 0.1f)}};
        for (auto& c : corners) {
          TavrelMayaVertex v;
          v.Position[0] = c[0];
          v.Position[1] = c[1];
          v.Normal[2] = -1.0f;
          part.Vertices.push_back(v);
        }
      }
      part.TriangleCount = kNodeTriangles;
      part.Channels[kColorChannel].Kind = kChannelConstant;
      for (float& c : part.Channels[kColorChannel].CurrentColor) c = 0.8f;
    }
    TavrelMayaAnimation& spin = mesh.Model.Animations.emplace_back();
    std::snprintf(spin.Name, sizeof spin.Name, "Spin");
    std::snprintf(spin.MayaNode, sizeof spin.MayaNode, "Root");
    // Frames 1 to 30 match the keys k = 1 to 30 written to each node's track.
    spin.StartFrame = 1;
    spin.EndFrame = 30;
    spin.Repeat = 1;
    spin.RunSubAnimations = 1;
    // Set by hand, so it must be kept equal to the number of entries in Animations.
    mesh.Model.AnimationCount = 1;
    // Comes after the model is complete, since this prepares the parts for the device.
    mesh.InitDev(device);
    for (auto& light : lights) light.Intensity = 2.0f;
  }
  ~DrawScene() {
    // The mesh and shaders are released while the device still exists, and the window goes last.
    // This also runs after an early return in the constructor.
    mesh.ReleaseDev();
    ReleaseMeshShaders();
    graphics.ReleaseDevice();
    if (window) platform::GetWindowSystem().DestroyWindow(window);
  }
  // One frame: kObjects copies of the mesh in a grid, each with its own animation set.
  void Frame(std::vector<TavrelAnimationSet>& sets) {
    graphics.BeginFrame(0xFF101010u);
    SetMeshRenderStates(device);
    for (int i = 0; i < kObjects; ++i) {
      TavrelTransform t;
      // Ten columns and ten rows at depth 60: object 37 is in column 7, row 3, and lands at (8,
      // -6, 60).
      t.SetPosition(static_cast<float>(i % 10 - 5) * 4.0f, static_cast<float>(i / 10 - 5) * 3.0f, 60.0f);
      TavrelMeshDrawParams p;
      // The parameters hold plain pointers to locals and members, which must stay alive until Draw
      // returns.
      p.Transform = &t;
      p.Eye = &eye;
      // The caller must pass at least kObjects sets.
      p.Animation = &sets[i];
      for (int l = 0; l < 4; ++l) p.Lights[l] = &lights[l];
      // Advancing each frame makes Draw work from a new pose instead of repeating the last one.
      sets[i].Advance(0.01f);
      mesh.Draw(p);
    }
    ResetMeshRenderStates(device);
    graphics.PostDraw();
  }

  std::error_code error;
  TavrelGraphics graphics;
  platform::WindowHandle window = nullptr;
  platform::GraphicsDevice* device = nullptr;
  TavrelMesh mesh;
  TavrelTransform eye;
  TavrelLight lights[4];
};

void BM_MeshDrawFrame(benchmark::State& state) {
  DrawScene scene;
  if (!scene.device) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  // Declared after the scene, so the sets are destroyed before the model they were bound to.
  std::vector<TavrelAnimationSet> sets(kObjects);
  for (TavrelAnimationSet& set : sets) {
    set.Bind(&scene.mesh.Model);
    // The name must match the animation's Name in the scene's model, and the set needs its model
    // bound first.
    set.Play("Spin");
  }
  scene.Frame(sets);  // warm the driver's caches
  for (auto _ : state) scene.Frame(sets);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Worked out from the constants, one draw per node's part, not counted on the device.
  state.counters["draws"] = kObjects * kNodes;
  state.counters["triangles"] = kObjects * kNodes * kNodeTriangles;
}
BENCHMARK(BM_MeshDrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
