// The room step's collision pass (ZRRoom::CollideObjects: the pairs of objects, then each
// object against the walls and the avatar against the trip wires) against the size of the
// room, in microseconds per pass. The rooms are those of the step benchmark: objects on a
// grid 4 units apart, moving, walls in rows 10 units apart.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

std::unique_ptr<RoomFixture> MakeRoom(int objects, int walls) {
  auto f = std::make_unique<RoomFixture>(/*silent=*/true);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(objects))));
  const float spacing = 4.0f;
  const float size = static_cast<float>(side + 2) * spacing;
  f->room.SetNameAndBounds("Bench Room", size, size, 0.0f, size, 0.0f, size);
  static const int kTemplates[] = {1, 3, 14, 55, 56, 62, 98, 20, 34, 100};
  for (int i = 0; i < objects; ++i) {
    const float x = spacing * static_cast<float>(1 + i % side);
    const float y = spacing * static_cast<float>(1 + i / side);
    ZRObject* o = f->AddObject(kTemplates[i % 10], {x, y, 0.0f});
    o->Body.Velocity = Vec3(static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5) - 2.0f, 0.0f);
  }
  const int per_row = std::max(1, static_cast<int>(size / 10.0f));
  for (int i = 0; i < walls; ++i) {
    const float x = 10.0f * static_cast<float>(i % per_row);
    const float y = 10.0f * static_cast<float>(i / per_row) - 5.0f;
    f->AddWall(0, x, y, x + 10.0f, y, i % 25 == 0 ? kWallOpenGate : kWallStandard);
  }
  f->StartRoom({size * 0.5f, size * 0.5f, 0.0f});
  f->ButtonAt(0, 0, true);  // the gravity key held: the masses close in on the avatar
  for (int i = 0; i < 100; ++i) f->Step();
  return f;
}

void BM_CollideObjects(benchmark::State& state) {
  auto f = MakeRoom(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    f->room.CollideObjects(&f->input, &f->queue);
    f->queue.Clear();
  }
}
BENCHMARK(BM_CollideObjects)
    ->ArgNames({"objects", "walls"})
    ->Args({50, 100})
    ->Args({300, 500})
    ->Args({1000, 2000})
    ->Args({1000, 100})
    ->Args({50, 2000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
