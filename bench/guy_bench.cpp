// Guys in a room step (ZRRoom::Tick), in microseconds per step: roaming a room of partitions
// over a navigation grid of 49 nodes (their goals often out of sight, so they ask for routes),
// the same without the grid, and a crowd that sees the avatar and shoots. Reports; never
// asserts.
#include <benchmark/benchmark.h>

#include <memory>

#include "objects/ZRGuy.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

enum Scene { kRoamWithGrid = 0, kRoamWithoutGrid = 1, kShootInSight = 2 };

std::unique_ptr<RoomFixture> MakeRoom(int guys, Scene scene) {
  auto f = std::make_unique<RoomFixture>(/*silent=*/true);
  const float size = RoomFixture::kRoomSize;
  f->AddWall(0, 0, 0, 0, size);
  f->AddWall(0, 0, size, size, size);
  f->AddWall(0, size, size, size, 0);
  f->AddWall(0, size, 0, 0, 0);
  if (scene != kShootInSight) {
    // Three partitions with gaps: goals on the far side of one are out of sight.
    f->AddWall(0, 25, 0, 25, 70);
    f->AddWall(0, 50, 30, 50, 100);
    f->AddWall(0, 75, 0, 75, 70);
  }
  if (scene == kRoamWithGrid) {
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 7; ++j) f->AddObject(ZRObject::kNavNodeTemplate, {8.0f + 14.0f * i, 8.0f + 14.0f * j, 0.0f});
    f->room.BuildNavigationGraph();
  }
  for (int i = 0; i < guys; ++i) {
    const float x = 5.0f + static_cast<float>((i * 37) % 90);
    const float y = 5.0f + static_cast<float>((i * 53) % 90);
    auto* guy = static_cast<ZRGuy*>(f->AddObject(ZRGuy::kTemplate, {x, y, 0.0f}, kKindGuy));
    if (scene == kShootInSight) guy->Shooter = 1;
  }
  // The avatar in the middle of the first bay (or of the open room).
  f->StartRoom(scene == kShootInSight ? Vec3{50.0f, 50.0f, 0.0f} : Vec3{12.0f, 85.0f, 0.0f});
  return f;
}

void BM_Guys(benchmark::State& state) {
  auto f = MakeRoom(static_cast<int>(state.range(0)), static_cast<Scene>(state.range(1)));
  for (int i = 0; i < 100; ++i) f->Step();  // under way: goals chosen, jets lit, lasers firing
  for (auto _ : state) {
    f->input.Poll();
    f->room.Tick(&f->input, &f->queue, 0.01f, &f->play_time);
    f->queue.Clear();
  }
  state.counters["guys"] = static_cast<double>(f->room.GuyCount);
}
BENCHMARK(BM_Guys)
    ->ArgNames({"guys", "scene"})
    ->Args({10, kRoamWithGrid})
    ->Args({50, kRoamWithGrid})
    ->Args({200, kRoamWithGrid})
    ->Args({50, kRoamWithoutGrid})
    ->Args({200, kRoamWithoutGrid})
    ->Args({50, kShootInSight})
    ->Args({200, kShootInSight})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
