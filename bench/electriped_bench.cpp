// One electriped's behaviour step (the head's state and its spring chain of twenty segments)
// in the states that cost the most: the hunt in sight, the hunt by route around a wall over a
// navigation graph of n nodes, and the coil with its arcs.
#include <benchmark/benchmark.h>

#include "objects/ZRElectriped.h"
#include "objects/effects/ZRLightning.h"
#include "room/behaviour/ZRBehaviours.h"
#include "support/room/RoomFixture.h"

namespace {

constexpr int32_t kHunt = 81;
constexpr int32_t kCoilLeft = 118;

// A room with an electriped at (20, 50) swimming along +y and the avatar at `avatar`; a wall
// from (50, 10) to (50, 90) when `walled`, and n navigation nodes on a grid around it.
struct Scene {
  explicit Scene(Vec3 avatar, bool walled, int nodes) {
    for (int t : {32, 33}) f.templates[t].Radius = 0.5f;
    f.templates[31].MaxHP = 100;
    if (walled) f.AddWall(31, 50, 10, 50, 90);
    for (int i = 0; i < nodes; ++i)
      f.AddObject(ZRObject::kNavNodeTemplate,
                  Vec3(5.0f + static_cast<float>(i % 7) * 15.0f, 2.0f + static_cast<float>(i / 7) * 96.0f / static_cast<float>(nodes / 7 + 1), 0));
    head = static_cast<ZRElectriped*>(f.AddObject(ZRElectriped::kHeadTemplate, {20, 50, 0}, kKindElectriped));
    head->CreateSegments(f.room.Objects);
    f.room.BuildNavigationGraph();
    f.StartRoom(avatar);
  }
  // The head and its body back at their start, in the state, for the next step.
  void Rewind(int32_t state, float timer) {
    for (ZRObject* s : head->Segments) s->Reset();
    head->Reset();
    head->ActionState = state;
    head->Timer = timer;
  }
  zrtest::RoomFixture f{true};
  ZRElectriped* head = nullptr;
};

void HuntInSight(benchmark::State& state) {
  Scene s({20, 80, 0}, false, 0);
  for (auto _ : state) {
    s.Rewind(kHunt, 0.5f);
    UpdateElectripedBehaviour(&s.f.room, s.head, s.f.avatar.get(), 0.01f);
  }
}
BENCHMARK(HuntInSight);

void HuntByRoute(benchmark::State& state) {
  Scene s({80, 50, 0}, true, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.Rewind(kHunt, 0.5f);
    UpdateElectripedBehaviour(&s.f.room, s.head, s.f.avatar.get(), 0.01f);
  }
}
BENCHMARK(HuntByRoute)->Arg(7)->Arg(21)->Arg(49);

// Every beam lit but the coil's own, as in a room full of charge arcs and beam walls: the coil
// looks through all of them for each arc it would light.
void CoilWithBusyBeams(benchmark::State& state) {
  Scene s({90, 90, 0}, false, 0);
  for (auto _ : state) {
    for (ZRLightning& beam : s.f.resources.Lightning) beam.Active = 1;
    s.Rewind(kCoilLeft, 1.0f);
    UpdateElectripedBehaviour(&s.f.room, s.head, s.f.avatar.get(), 0.01f);
  }
}
BENCHMARK(CoilWithBusyBeams);

void Coil(benchmark::State& state) {
  Scene s({90, 90, 0}, false, 0);
  for (auto _ : state) {
    for (ZRLightning& beam : s.f.resources.Lightning) beam.Active = 0;  // as every step starts
    s.Rewind(kCoilLeft, 1.0f);
    UpdateElectripedBehaviour(&s.f.room, s.head, s.f.avatar.get(), 0.01f);
  }
}
BENCHMARK(Coil);

// The rewind alone, to take from the figures above.
void RewindOnly(benchmark::State& state) {
  Scene s({90, 90, 0}, false, 0);
  for (auto _ : state) s.Rewind(kHunt, 0.5f);
}
BENCHMARK(RewindOnly);

}  // namespace
