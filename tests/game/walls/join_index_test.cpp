// Joining a whole room's walls at once gives the words that joining them one by one gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "room/ZRWall.h"
#include "room/ZRWallJoin.h"
#include "WallFixtures.h"

namespace {

struct Draw {
  uint32_t state;
  int Below(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

// The walls of one room, linked in order, and a copy of them.
struct Room {
  std::vector<std::unique_ptr<ZRWall>> walls;
  ZRWall* head = nullptr;
  void Link() {
    head = nullptr;
    for (size_t i = walls.size(); i-- > 0;) {
      walls[i]->Next = head;
      head = walls[i].get();
    }
  }
};

Room MakeRoom(uint32_t seed, bool damaged) {
  Draw d{seed};
  Room r;
  const int fades[] = {kFadeShown, kFadeShown, kFadeIn, kFadeHidden, kFadeOut};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 80; ++i) {
    // Ends on a coarse grid, so that walls meet end to end, in lines and at right angles.
    float x0 = d.Below(6) * 10.0f, y0 = d.Below(6) * 10.0f;
    float x1 = x0, y1 = y0;
    switch (d.Below(4)) {
      case 0: x1 += 10; break;
      case 1: y1 += 10; break;
      case 2: x1 -= 10; break;
      default: x1 += 10, y1 += 10 + d.Below(2) * 0.05f; break;
    }
    const int32_t def = d.Below(8) == 0 ? 31 : d.Below(10) == 0 ? 60 : 0;  // 60: no definition
    if (damaged && d.Below(6) == 0) (d.Below(2) ? x0 : y1) = d.Below(2) ? nan : 3e12f;
    auto w = zrtest::MakeWall(def, x0, y0, x1, y1);
    w->FadeState = fades[d.Below(5)];
    for (int32_t& word : w->ShapeSets) word = d.Below(4);
    r.walls.push_back(std::move(w));
  }
  r.Link();
  return r;
}

TEST(JoinAllWalls, SameWordsAsJoiningWallByWall) {
  zrtest::WallDefTable defs;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Room one = MakeRoom(seed, seed % 3 == 0);
    Room all = MakeRoom(seed, seed % 3 == 0);
    for (ZRWall* w = one.head; w; w = w->Next) w->ShapeSets[ZRWall::kSetCorner] = 0;
    for (ZRWall* w = one.head; w; w = w->Next) {
      JoinWallEdges(one.head, *w);
      JoinWallCorners(one.head, *w);
    }
    JoinAllWalls(all.head);
    for (size_t i = 0; i < one.walls.size(); ++i)
      for (int s = 0; s < ZRWall::kShapeSetCount; ++s)
        EXPECT_EQ(all.walls[i]->ShapeSets[s], one.walls[i]->ShapeSets[s]) << "seed " << seed << " wall " << i;
  }
}

}  // namespace
