// The back-to-front triangle order of a mesh part: the exchange procedure itself against the
// rule that computes its order without the exchanges, by part size and by how many depths tie.
#include <benchmark/benchmark.h>

#include <vector>

#include "mesh/TavrelTriangleSort.h"
#include "platform/random.h"

namespace {

// range(0) triangles with depths drawn from range(1) values (0: every depth its own value).
std::vector<float> Depths(const benchmark::State& state) {
  platform::Srand(11);
  std::vector<float> d(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < d.size(); ++i) {
    int r = platform::Rand() * 32768 + platform::Rand();
    d[i] = state.range(1) ? static_cast<float>(r % state.range(1)) : static_cast<float>(r) * 1e-3f;
  }
  return d;
}

void BM_DepthSortOrder(benchmark::State& state) {
  std::vector<float> d = Depths(state);
  for (auto _ : state) benchmark::DoNotOptimize(DepthSortOrder(d.data(), static_cast<int32_t>(d.size())));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DepthSortOrder)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 100, 4}})
    ->Unit(benchmark::kMillisecond);

void BM_ExchangeSortOrder(benchmark::State& state) {
  std::vector<float> d = Depths(state);
  for (auto _ : state) benchmark::DoNotOptimize(ExchangeSortOrder(d.data(), static_cast<int32_t>(d.size())));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExchangeSortOrder)->ArgsProduct({{1000, 10000}, {0, 100, 4}})->Unit(benchmark::kMillisecond);

}  // namespace
