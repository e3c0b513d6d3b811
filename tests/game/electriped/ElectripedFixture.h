// An electriped in the shared room in play: the head (template 31, radius 1, 100 hit points)
// with its twenty segments (templates 32 and 33, radius 0.5 unless a test asks for smaller
// ones, 5 hit points), built as the room reader builds them.
#pragma once

#include <gtest/gtest.h>

#include "objects/ZRElectriped.h"
#include "objects/effects/ZRLightning.h"
#include "room/behaviour/ZRBehaviours.h"
#include "support/room/RoomFixture.h"

namespace zrtest {

class ElectripedTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;
  static constexpr int32_t kHunt = 81;
  static constexpr int32_t kWander = 100;
  static constexpr int32_t kCoilLeft = 118;
  static constexpr int32_t kCoilRight = 119;
  static constexpr int32_t kCharge = 120;
  static constexpr int32_t kTailStrike = 122;

  ElectripedTest() {
    f.templates[31].Radius = 1.0f;
    f.templates[31].MaxHP = 100;
    for (int t : {32, 33}) f.templates[t].MaxHP = 5;
  }

  // A head at `at` swimming along +y, its body straight behind it along -y.
  ZRElectriped* AddElectriped(Vec3 at, float segment_radius = 0.5f) {
    for (int t : {32, 33}) f.templates[t].Radius = segment_radius;
    auto* head = static_cast<ZRElectriped*>(f.AddObject(ZRElectriped::kHeadTemplate, at, kKindElectriped));
    head->CreateSegments(f.room.Objects);
    return head;
  }

  // The room started with the avatar at `avatar_at` (every object reset, the head's flames
  // attached).
  void Start(Vec3 avatar_at) { f.StartRoom(avatar_at); }

  // One behaviour step of the head (or the segment), as the objects phase gives it.
  void Behave(ZRElectriped* head) { UpdateElectripedBehaviour(&f.room, head, f.avatar.get(), kDt); }

  void PlaceAvatar(Vec3 at) {
    f.avatar->Body.Position = at;
    f.avatar->Body.Velocity = Vec3();
  }

  int LitBeams() const {
    int n = 0;
    for (const ZRLightning& b : f.resources.Lightning) n += b.Active;
    return n;
  }

  RoomFixture f;
};

}  // namespace zrtest
