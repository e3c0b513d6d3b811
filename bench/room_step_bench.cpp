// The room step (ZRRoom::Tick alone) against the size of the room: objects, walls and
// creatures, in microseconds per step. The rooms are the room tests' fixture grown: objects on
// a grid (one flamer and one attractor in fifty, so fire and swirls run), walls in rows with
// some gates, guys among the creatures, the player's pull held.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

// A room of `objects` objects, `walls` walls and `creatures` guys, started, with the player
// at its middle.
std::unique_ptr<RoomFixture> MakeRoom(int objects, int walls, int creatures) {
  auto f = std::make_unique<RoomFixture>(/*silent=*/true);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(objects + creatures))));
  const float spacing = 4.0f;
  const float size = static_cast<float>(side + 2) * spacing;
  f->room.SetNameAndBounds("Bench Room", size, size, 0.0f, size, 0.0f, size);
  // Masses of several kinds; one flamer and one attractor in every 50 objects.
  static const int kTemplates[] = {1, 3, 14, 55, 56, 62, 98, 20, 34, 100};
  for (int i = 0; i < objects; ++i) {
    const float x = spacing * static_cast<float>(1 + i % side);
    const float y = spacing * static_cast<float>(1 + i / side);
    const int t = i % 50 == 17 ? 23 : i % 50 == 41 ? 4 : kTemplates[i % 10];
    f->AddObject(t, {x, y, 0.0f}, t == 23 ? kKindFlamer : kKindObject);
  }
  for (int i = 0; i < creatures; ++i) {
    const int k = objects + i;
    f->AddObject(7, {spacing * static_cast<float>(1 + k % side) + 2.0f, spacing * static_cast<float>(1 + k / side), 0.0f},
                 kKindGuy);
  }
  const int per_row = std::max(1, static_cast<int>(size / 10.0f));
  for (int i = 0; i < walls; ++i) {
    const float x = 10.0f * static_cast<float>(i % per_row);
    const float y = 10.0f * static_cast<float>(i / per_row) - 5.0f;
    f->AddWall(0, x, y, x + 10.0f, y, i % 25 == 0 ? kWallOpenGate : kWallStandard);
  }
  f->StartRoom({size * 0.5f, size * 0.5f, 0.0f});
  f->ButtonAt(0, 0, true);  // the gravity key (the left button) held throughout
  return f;
}

void BM_RoomTick(benchmark::State& state) {
  auto f = MakeRoom(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
  for (int i = 0; i < 100; ++i) f->Step();  // effects running, sounds settled
  for (auto _ : state) {
    f->input.Poll();
    f->room.Tick(&f->input, &f->queue, 0.01f, &f->play_time);
    f->queue.Clear();
  }
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RoomTick)
    ->ArgNames({"objects", "walls", "creatures"})
    ->Args({50, 100, 0})
    ->Args({50, 100, 20})
    ->Args({300, 500, 0})
    ->Args({300, 500, 20})
    ->Args({1000, 2000, 0})
    ->Args({1000, 2000, 20})
    ->Args({1000, 100, 0})
    ->Args({50, 2000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
