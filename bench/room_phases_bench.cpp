// The room step's objects phase and walls phase against the number of objects and walls.
#include <benchmark/benchmark.h>

#include "room/ZRRoomSounds.h"
#include "support/room/RoomFixture.h"

namespace {

// A started room with the avatar at its centre, linked at the head of the objects.
void LinkAvatar(zrtest::RoomFixture& f) {
  f.StartRoom({50.0f, 50.0f, 0.0f});
  for (ZRObject* o = f.room.Objects; o; o = o->Next)
    if (o == f.avatar.get()) return;
  f.avatar->Next = f.room.Objects;
  f.room.Objects = f.avatar.get();
}

// n objects on a grid over the room: plain masses, one in eight a guy, one in four sounding; a
// shockwave that reaches a third of them.
void ObjectsPhase(benchmark::State& state) {
  zrtest::RoomFixture f;
  LinkAvatar(f);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    Vec3 at(2.0f + static_cast<float>(i % 32) * 3.0f, 2.0f + static_cast<float>(i / 32 % 32) * 3.0f, 0.0f);
    ZRObject* o = i % 8 == 0 ? f.AddObject(7, at, kKindGuy) : f.AddObject(50 + i % 20, at);
    if (i % 4 == 0) PlayListedSound(1, 255, &o->LoopSound);
  }
  ZRShockwave& wave = f.resources.Shockwaves[0];
  wave.Center = Vec3(50.0f, 50.0f, 0.0f);
  wave.EndRadius = 20.0f;
  wave.Speed = 75.0f;
  for (auto _ : state) {
    // A fresh wave every step, so every step has hits to take.
    wave.Active = 1;
    wave.Radius = 30.0f;
    for (ZRObject* o = f.room.Objects; o; o = o->Next) o->ShockwaveHit[0] = 0;
    f.room.UpdateObjects(&f.input, &f.queue, 0.01f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ObjectsPhase)->RangeMultiplier(4)->Range(16, 1024);

// m walls: gates, switches, charged gates and plain walls, with a gate's push over 64 objects.
void WallsPhase(benchmark::State& state) {
  zrtest::RoomFixture f;
  LinkAvatar(f);
  for (int i = 0; i < 64; ++i) f.AddObject(50, Vec3(10.0f + static_cast<float>(i % 8) * 10.0f, 10.0f + static_cast<float>(i / 8) * 10.0f, 0.0f));
  const int m = static_cast<int>(state.range(0));
  const int32_t types[] = {kWallStandard, kWallOpenGate, kWallSwitchOff, kWallChargedGate};
  for (int i = 0; i < m; ++i) {
    float x = 5.0f + static_cast<float>(i % 10) * 10.0f, y = 5.0f + static_cast<float>(i / 10 % 10) * 10.0f;
    f.AddWall(0, x - 4.0f, y, x + 4.0f, y, types[i % 4]);
  }
  for (auto _ : state) {
    for (ZRLightning& beam : f.resources.Lightning) beam.Active = 0;  // as every step starts
    f.room.UpdateWalls();
  }
  state.SetItemsProcessed(state.iterations() * m);
}
BENCHMARK(WallsPhase)->RangeMultiplier(4)->Range(16, 256);

}  // namespace
