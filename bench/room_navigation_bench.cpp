// Navigation and wall joins: reading rooms of many navigation nodes and walls (the graph is
// built as the room is read), joining the walls of a large room as a world's rooms are joined,
// the route search of a creature in a room of 49 nodes with walls between them, and the room
// step in such a room with guys roaming it. Reports; never asserts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/TavrelBinaryFile.h"
#include "support/room/RoomFixture.h"
#include "room/ZRRoom.h"
#include "room/ZRWall.h"
#include "room/ZRWallJoin.h"

namespace {

struct Draw {
  uint32_t state;
  float Unit() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float In(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

void AddNode(ZRRoom& room, float x, float y) {
  ZRObject* o = ZRRoom::CreateObject(kKindObject);
  o->Init(ZRObject::kNavNodeTemplate, x, y, 0, 0, 0, 0);
  o->Next = room.Objects;
  room.Objects = o;
}

ZRWall* AddWall(ZRRoom& room, float x0, float y0, float x1, float y1) {
  auto* w = new ZRWall;
  w->X0 = x0;
  w->Y0 = y0;
  w->X1 = x1;
  w->Y1 = y1;
  w->Setup();
  w->Next = room.Walls;
  room.Walls = w;
  return w;
}

std::string RoomBytes(ZRRoom& room) {
  char* data = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&data, &size);
  {
    TavrelBinaryWriter file(stream, "bench.zrr");
    room.Write(file, ZRRoom::kVersion);
    file.Close();
  }
  std::fclose(stream);
  std::string bytes(data, size);
  std::free(data);
  return bytes;
}

// The most nodes a room may have, scattered over 200 x 200 units, and `walls` short walls:
// clear of the nodes (layout 0: every pair sees every other, so every wall was tested for every
// pair) or among them (layout 1: most pairs are blocked).
std::string CrowdedRoom(int32_t walls, int layout) {
  ZRRoom room;
  Draw d{17};
  for (int i = 0; i < ZRRoom::kMaxNavNodes; ++i) AddNode(room, d.In(0, 200), d.In(0, 200));
  for (int i = 0; i < walls; ++i) {
    const float x = layout == 0 ? d.In(300, 500) : d.In(0, 200), y = d.In(0, 200);
    AddWall(room, x, y, x + d.In(-4, 4), y + d.In(-4, 4));
  }
  return RoomBytes(room);
}

void BM_ReadCrowdedRoom(benchmark::State& state) {
  const std::string bytes = CrowdedRoom(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    std::unique_ptr<FILE, int (*)(FILE*)> stream(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"),
                                                 &std::fclose);
    TavrelBinaryReader file(stream.get(), "bench.zrr");
    ZRRoom room;
    room.Read(file, ZRRoom::kVersion);
    benchmark::DoNotOptimize(room.NavNodes);
  }
  state.counters["KB"] = static_cast<double>(bytes.size()) / 1024.0;
}
// 2000 walls make a file of 465 KB; 5800 one of 1 MB.
BENCHMARK(BM_ReadCrowdedRoom)->Args({2000, 0})->Args({2000, 1})->Args({5800, 0})->Args({5800, 1})
    ->Unit(benchmark::kMillisecond);

// A room of 10,000 walls (1.5 MB of wall records) laid edge to edge in a maze of 10-unit
// cells, joined as after a world is read.
void BM_JoinWalls(benchmark::State& state) {
  ZRRoom room;
  Draw d{5};
  for (int i = 0; i < state.range(0); ++i) {
    const float x = static_cast<float>(static_cast<int>(d.In(0, 100))) * 10.0f;
    const float y = static_cast<float>(static_cast<int>(d.In(0, 100))) * 10.0f;
    if (d.Unit() < 0.5f)
      AddWall(room, x, y, x + 10, y);
    else
      AddWall(room, x, y, x, y + 10);
  }
  for (auto _ : state) {
    JoinAllWalls(room.Walls);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_JoinWalls)->Arg(10000)->Unit(benchmark::kMillisecond);

// 49 nodes on a 7 x 7 grid 14 units apart, with a wall across about half the ways between
// neighbouring nodes; routes asked between points all over the room.
struct NavigationRoom {
  ZRRoom room;
  std::vector<Vec3> points;
  NavigationRoom() {
    Draw d{11};
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 7; ++j) AddNode(room, 8 + i * 14.0f, 8 + j * 14.0f);
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 7; ++j) {
        const float x = 8 + i * 14.0f, y = 8 + j * 14.0f;
        if (d.Unit() < 0.5f) AddWall(room, x + 7, y - 5, x + 7, y + 5);
        if (d.Unit() < 0.5f) AddWall(room, x - 5, y + 7, x + 5, y + 7);
      }
    room.BuildNavigationGraph();
    for (int k = 0; k < 64; ++k) points.push_back(Vec3(d.In(2, 98), d.In(2, 98), 0));
  }
};

void BM_FindPath(benchmark::State& state) {
  NavigationRoom nav;
  size_t k = 0, found = 0;
  for (auto _ : state) {
    const Vec3& from = nav.points[k % nav.points.size()];
    const Vec3& to = nav.points[(k * 7 + 3) % nav.points.size()];
    ZRNavNode* next = nav.room.FindPath(from, to);
    found += next != nullptr;
    benchmark::DoNotOptimize(next);
    ++k;
  }
  state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(k));
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

void BM_FindNearestNavNode(benchmark::State& state) {
  NavigationRoom nav;
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(nav.room.FindNearestNavNode(nav.points[k++ % nav.points.size()]));
}
BENCHMARK(BM_FindNearestNavNode)->Unit(benchmark::kMicrosecond);

// The room step in a navigation-heavy room: the same 49 nodes and walls in a room in play, with
// guys among the nodes and the player's pull held.
void BM_RoomTickNavigation(benchmark::State& state) {
  zrtest::RoomFixture f(/*silent=*/true);
  Draw d{11};
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) f.AddObject(ZRObject::kNavNodeTemplate, {8 + i * 14.0f, 8 + j * 14.0f, 0});
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      const float x = 8 + i * 14.0f, y = 8 + j * 14.0f;
      if (d.Unit() < 0.5f) f.AddWall(0, x + 7, y - 5, x + 7, y + 5);
      if (d.Unit() < 0.5f) f.AddWall(0, x - 5, y + 7, x + 5, y + 7);
    }
  for (int k = 0; k < state.range(0); ++k) f.AddObject(7, {d.In(5, 95), d.In(5, 95), 0}, kKindGuy);
  f.room.BuildNavigationGraph();
  f.StartRoom({50, 50, 0});
  f.ButtonAt(0, 0, true);
  for (int i = 0; i < 100; ++i) f.Step();
  for (auto _ : state) {
    f.input.Poll();
    f.room.Tick(&f.input, &f.queue, 0.01f, &f.play_time);
    f.queue.Clear();
  }
}
BENCHMARK(BM_RoomTickNavigation)->ArgName("guys")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
