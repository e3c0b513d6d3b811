// Joining neighbouring walls: spheres at shared points and corners.
#include <gtest/gtest.h>

#include <vector>

#include "room/ZRWall.h"
#include "room/ZRWallJoin.h"
#include "WallFixtures.h"

namespace {

using zrtest::MakeWall;

// Links the walls into a list in the order given.
ZRWall* Link(std::initializer_list<ZRWall*> walls) {
  ZRWall* head = nullptr;
  ZRWall** tail = &head;
  for (ZRWall* w : walls) {
    w->Next = nullptr;
    *tail = w;
    tail = &w->Next;
  }
  return head;
}

std::vector<int32_t> Words(const ZRWall& w) { return std::vector<int32_t>(w.ShapeSets + 10, w.ShapeSets + 13); }

TEST(JoinWallEdges, CollinearWallsLoseTheSpheresAtTheirSharedPoint) {
  zrtest::WallDefTable defs;
  // a: (0,0)-(10,0) and b: (10,0)-(20,0); a's end sphere (set 11) meets b's start sphere
  // (set 10) at (10, 0), and so does a's corner sphere (set 12). c stands apart on the same
  // line.
  auto a = MakeWall(0, 0, 0, 10, 0);
  auto b = MakeWall(0, 10, 0, 20, 0);
  auto c = MakeWall(0, 30, 0, 40, 0);
  ZRWall* list = Link({a.get(), b.get(), c.get()});
  for (ZRWall* w = list; w; w = w->Next) JoinWallEdges(list, *w);
  EXPECT_EQ(Words(*a), (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(Words(*b), (std::vector<int32_t>{0, 1, 1}));
  EXPECT_EQ(Words(*c), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(a->ShapeSets[ZRWall::kSetSolid], 1);  // the lines stay
}

TEST(JoinWallEdges, TheJoinFollowsTheFadeOfTheWallJoined) {
  zrtest::WallDefTable defs;
  struct Case {
    int32_t fade;
    int32_t word;
  } cases[] = {{kFadeShown, 0}, {kFadeIn, 3}, {kFadeHidden, 1}, {kFadeOut, 1}};
  for (const Case& c : cases) {
    auto a = MakeWall(0, 0, 0, 10, 0);
    auto b = MakeWall(0, 10, 0, 20, 0);
    a->ShapeSets[11] = b->ShapeSets[10] = 7;
    b->FadeState = c.fade;
    ZRWall* list = Link({a.get(), b.get()});
    JoinWallEdges(list, *b);
    EXPECT_EQ(a->ShapeSets[11], c.word) << c.fade;
    EXPECT_EQ(b->ShapeSets[10], c.word) << c.fade;
  }
  // A wall that fades in drops the joined spheres once it is shown.
  auto a = MakeWall(0, 0, 0, 10, 0);
  auto b = MakeWall(0, 10, 0, 20, 0);
  b->FadeState = kFadeIn;
  b->Timer = 0.01f;
  JoinWallEdges(Link({a.get(), b.get()}), *b);
  b->Update(0.02f);
  b->Update(0.01f);
  EXPECT_EQ(b->ShapeSets[10], 0);
}

TEST(JoinWallEdges, OnlyNearParallelWallsJoin) {
  zrtest::WallDefTable defs;
  // Walls that share the point (10, 0) but meet at an angle, and a wall running the other
  // way (its normal opposite).
  auto a = MakeWall(0, 0, 0, 10, 0);
  auto steep = MakeWall(0, 10, 0, 17.0711f, 7.0711f);  // 45 degrees: dot 0.707
  auto back = MakeWall(0, 20, 0, 10, 0);              // reversed: dot -1
  auto slight = MakeWall(0, 10, 0, 19.9f, 1.4f);      // about 8 degrees: dot 0.99
  ZRWall* list = Link({a.get(), steep.get(), back.get()});
  JoinWallEdges(list, *a);
  EXPECT_EQ(Words(*a), (std::vector<int32_t>{1, 1, 1}));
  list = Link({a.get(), slight.get()});
  JoinWallEdges(list, *a);
  EXPECT_EQ(a->ShapeSets[11], 0);
  EXPECT_EQ(slight->ShapeSets[10], 0);
}

TEST(JoinWallEdges, StretchedWallsPlaceTheirSpheresAlongTheirLength) {
  zrtest::WallDefTable defs;
  auto a = MakeWall(31, 0, 0, 30, 0);   // end sphere at 0.5 x 30 from the middle: (30, 0)
  auto b = MakeWall(31, 30, 0, 40, 0);  // start sphere at (30, 0)
  ZRWall* list = Link({a.get(), b.get()});
  JoinWallEdges(list, *a);
  EXPECT_EQ(a->ShapeSets[11], 0);
  EXPECT_EQ(b->ShapeSets[10], 0);
  EXPECT_EQ(a->ShapeSets[10], 1);
}

TEST(JoinWallCorners, PerpendicularWallStartingAtTheEndSetsTheCornerWord) {
  zrtest::WallDefTable defs;
  struct Case {
    int32_t fade;
    int32_t word;
  } cases[] = {{kFadeShown, 1}, {kFadeIn, 2}, {kFadeHidden, 0}, {kFadeOut, 0}};
  for (const Case& c : cases) {
    auto a = MakeWall(0, 0, 0, 10, 0);
    auto up = MakeWall(0, 10.05f, 0, 10.05f, 10);  // starts 0.05 from a's end, perpendicular
    a->FadeState = c.fade;
    a->ShapeSets[ZRWall::kSetCorner] = 5;
    JoinWallCorners(Link({a.get(), up.get()}), *a);
    EXPECT_EQ(a->ShapeSets[ZRWall::kSetCorner], c.word) << c.fade;
    EXPECT_EQ(up->ShapeSets[ZRWall::kSetCorner], 1);  // only the wall joined changes
  }
  // Too far, the wrong end, or not exactly perpendicular: nothing changes.
  auto a = MakeWall(0, 0, 0, 10, 0);
  auto far = MakeWall(0, 10.2f, 0, 10.2f, 10);
  auto wrong_end = MakeWall(0, 10, 10, 10, 0);
  auto tilted = MakeWall(0, 10, 0, 10.5f, 10);
  a->ShapeSets[ZRWall::kSetCorner] = 5;
  JoinWallCorners(Link({a.get(), far.get(), wrong_end.get(), tilted.get()}), *a);
  EXPECT_EQ(a->ShapeSets[ZRWall::kSetCorner], 5);
}

}  // namespace
