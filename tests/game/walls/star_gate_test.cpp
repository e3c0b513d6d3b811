// The digit objects before star gates: how many stars are still missing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "WallFixtures.h"
#include "room/ZRObject.h"
#include "room/ZRStarGate.h"

namespace {

using zrtest::MakeWall;

class StarGateTest : public ::testing::Test {
 protected:
  ~StarGateTest() override {
    while (objects) {
      ZRObject* next = objects->Next;
      delete objects;
      objects = next;
    }
  }
  // The objects of the list, head first.
  std::vector<ZRObject*> List() const {
    std::vector<ZRObject*> out;
    for (ZRObject* o = objects; o; o = o->Next) out.push_back(o);
    return out;
  }
  // The template numbers of the digit objects, head first.
  std::vector<int32_t> Digits() const {
    std::vector<int32_t> out;
    for (ZRObject* o : List())
      if (std::strcmp(o->Name, "#StarGateNumber") == 0) out.push_back(o->TemplateIndex);
    return out;
  }

  zrtest::WallDefTable defs;
  ZRObject* objects = nullptr;
};

TEST_F(StarGateTest, NumbersAreLimitedToTwoDigits) {
  auto gate = MakeWall(0, 0, 0, 10, 0, kWallStarGate);
  gate->StarGate = 1;
  struct Case {
    int32_t n;
    std::vector<int32_t> digits;  // ring, units, tens
    int32_t pulse;
  } cases[] = {
      {123, {139, 138, 138}, 0},  // 99
      {-5, {139, 129, 129}, 1},   // 0: the ring pulses
      {0, {139, 129, 129}, 1},
      {9, {139, 138, 129}, 0},
      {47, {139, 136, 133}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    SetStarGateNumber(objects, gate.get(), c.n);
    EXPECT_EQ(Digits(), c.digits);  // the old digits are gone
    EXPECT_EQ(objects->Pulse, c.pulse);
    EXPECT_EQ(objects->Next->Pulse, 0);
  }
}

TEST_F(StarGateTest, DigitsStandInFrontOfEveryStarGateAndOtherObjectsStay) {
  // A gate along x from (0, 0) to (10, 0): normal (0, -1), so the digits stand at y = -10,
  // the tens at x = 5 + 1.7 x normal.y = 3.3 and the units at 6.7.
  auto gate = MakeWall(0, 0, 0, 10, 0, kWallStarGate);
  auto other = MakeWall(0, 50, 0, 50, 10, kWallStarGate);  // normal (1, 0)
  auto plain = MakeWall(0, 20, 0, 30, 0);
  gate->StarGate = other->StarGate = 1;
  gate->Next = plain.get();
  plain->Next = other.get();

  auto* keep = new ZRObject;
  std::strcpy(keep->Name, "Crate");
  keep->Next = objects;
  objects = keep;
  SetStarGateNumber(objects, gate.get(), 12);
  SetStarGateNumber(objects, gate.get(), 34);
  std::vector<ZRObject*> list = List();
  ASSERT_EQ(list.size(), 7u);  // two gates' digits, head first, then the crate
  EXPECT_EQ(list.back(), keep);
  EXPECT_EQ(Digits(), (std::vector<int32_t>{139, 133, 132, 139, 133, 132}));

  // The last three made are the second gate's; before them the first gate's.
  ZRObject* ring = list[3];
  ZRObject* units = list[4];
  ZRObject* tens = list[5];
  EXPECT_FLOAT_EQ(ring->Body.Position.x, 5.0f);
  EXPECT_FLOAT_EQ(ring->Body.Position.y, -10.0f);
  EXPECT_FLOAT_EQ(tens->Body.Position.x, 3.3f);
  EXPECT_FLOAT_EQ(units->Body.Position.x, 6.7f);
  EXPECT_FLOAT_EQ(tens->StartPosition.y, -10.0f);
  // Turned from the gate's midpoint towards the digits.
  EXPECT_NEAR(ring->Transform.Up.x, 0.0f, 1e-6f);
  EXPECT_NEAR(ring->Transform.Up.y, -1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(list[0]->Body.Position.x, 60.0f);
  EXPECT_FLOAT_EQ(list[0]->Body.Position.y, 5.0f);
  EXPECT_FLOAT_EQ(list[2]->Body.Position.y, 5.0f - 1.7f);  // the tens digit of the other gate
}

TEST_F(StarGateTest, NoStarGateNoDigits) {
  auto wall = MakeWall(0, 0, 0, 10, 0, kWallStarGate);  // not yet known as a star gate
  SetStarGateNumber(objects, wall.get(), 3);
  SetStarGateNumber(objects, nullptr, 3);
  EXPECT_EQ(objects, nullptr);
  AddStarGateDigits(*wall, 250, objects);  // the room's start builds them the same way
  EXPECT_EQ(Digits(), (std::vector<int32_t>{139, 138, 138}));
}

}  // namespace
