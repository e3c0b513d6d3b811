// Mesh loading: reading a ".tvm" file and preparing it for the device (the back-to-front
// triangle sort), against the number of triangles in a part.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "mesh/TavrelMayaMesh.h"
#include "mesh/TavrelMeshFile.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {

// A working folder of its own for the run.
struct BenchFolder {
  std::string path;
  BenchFolder() {
    char pattern[] = "/tmp/zr_mesh_bench_XXXXXX";
    path = mkdtemp(pattern);
    std::filesystem::current_path(path);
    platform::SaveWorkingFolder();
  }
  ~BenchFolder() {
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
  platform::Srand(7);
  for (int t = 0; t < triangles; ++t) {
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
  part.TriangleCount = triangles;
  part.Channels[kColorChannel].Kind = kChannelConstant;
  WriteMeshFile(path, kMeshVersion1002, root);
}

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
    state.PauseTiming();
    TavrelMayaMesh mesh;
    mesh.Load("bench.tvm", 0, 0);
    state.ResumeTiming();
    mesh.InitDev(nullptr);
    state.PauseTiming();
    mesh.ReleaseDev();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeshPrepare)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
