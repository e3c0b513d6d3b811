// The objects phase of a room full of the templates whose behaviours are neither the avatar's,
// the guys' nor the electripeds': n objects that cycle through every such template on a grid
// over the room, with the classes the room files give them; and the pylons alone, which look at
// every other object and at the lit beams.
#include <benchmark/benchmark.h>

#include "objects/effects/ZRLightning.h"
#include "support/room/RoomFixture.h"

namespace {

struct Kinded {
  int32_t template_index;
  int32_t kind;
};
constexpr Kinded kTemplates[] = {
    {2, kKindObject},        {4, kKindObject},         {5, kKindDoomBL},   {6, kKindObject},
    {11, kKindChargeStation}, {12, kKindHealthStation}, {17, kKindObject},  {21, kKindObject},
    {23, kKindFlamer},       {27, kKindPortal},        {34, kKindObject},  {36, kKindTriShatter},
    {42, kKindTriShatter},   {45, kKindGunner},        {48, kKindTriShatter}, {54, kKindObject},
    {95, kKindObject},       {107, kKindObject},       {117, kKindSticky}, {151, kKindObject},
};

void Start(zrtest::RoomFixture& f) {
  f.StartRoom({50.0f, 50.0f, 0.0f});
  for (ZRObject* o = f.room.Objects; o; o = o->Next)
    if (o == f.avatar.get()) return;
  f.avatar->Next = f.room.Objects;
  f.room.Objects = f.avatar.get();
}

Vec3 GridPoint(int i) {
  return Vec3(2.0f + static_cast<float>(i % 32) * 3.0f, 2.0f + static_cast<float>(i / 32 % 32) * 3.0f, 0.0f);
}

void EveryTemplate(benchmark::State& state) {
  zrtest::RoomFixture f(true);
  Start(f);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    const Kinded& k = kTemplates[i % (sizeof kTemplates / sizeof kTemplates[0])];
    ZRObject* o = f.AddObject(k.template_index, GridPoint(i), k.kind);
    o->FadeState = kFadeShown;  // stations start hidden
  }
  for (auto _ : state) {
    for (ZRLightning& beam : f.resources.Lightning) beam.Active = 0;  // as every step starts
    f.room.UpdateObjects(&f.input, &f.queue, 0.01f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(EveryTemplate)->RangeMultiplier(4)->Range(20, 1280);

// p pylons among 256 plain objects, loose ones arcing to their neighbours.
void Pylons(benchmark::State& state) {
  zrtest::RoomFixture f(true);
  Start(f);
  const int p = static_cast<int>(state.range(0));
  for (int i = 0; i < 256; ++i) f.AddObject(50, GridPoint(i));
  for (int i = 0; i < p; ++i) f.AddObject(34, GridPoint(i * 7 + 1) + Vec3(1.5f, 1.5f, 0.0f));
  for (auto _ : state) {
    for (ZRLightning& beam : f.resources.Lightning) beam.Active = 0;
    f.room.UpdateObjects(&f.input, &f.queue, 0.01f);
  }
  state.SetItemsProcessed(state.iterations() * p);
}
BENCHMARK(Pylons)->RangeMultiplier(4)->Range(4, 64);

}  // namespace
