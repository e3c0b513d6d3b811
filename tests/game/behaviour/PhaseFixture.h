// The room in play with its phases run one at a time: the shared room fixture with the avatar
// in the room, shockwaves set by hand, and the commands and beams a phase leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "objects/effects/ZRLightning.h"
#include "objects/effects/ZRShockwave.h"
#include "support/room/RoomFixture.h"

namespace zrtest {

class PhaseTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;

  PhaseTest() {
    f.StartRoom(kCentre);
    // The avatar at the head of the objects, where the room's start puts it.
    bool linked = false;
    for (ZRObject* o = f.room.Objects; o; o = o->Next) linked |= o == f.avatar.get();
    if (!linked) {
      f.avatar->Next = f.room.Objects;
      f.room.Objects = f.avatar.get();
    }
    res().ListenerPosition[0] = kCentre.x;
    res().ListenerPosition[1] = kCentre.y;
    res().ListenerPosition[2] = kCentre.z;
    res().ParticleManager.CreatePool(4096);  // room for the effects the phases start
  }

  ZRGameResources& res() { return f.resources; }
  ZRAvatar& avatar() { return *f.avatar; }

  // Slot `slot` running: centre, current radius, end radius and damage, at 75 units a second.
  ZRShockwave& Wave(int slot, Vec3 centre, float radius, float end_radius, float damage) {
    ZRShockwave& w = res().Shockwaves[slot];
    w.Center = centre;
    w.Radius = radius;
    w.EndRadius = end_radius;
    w.Damage = damage;
    w.Speed = 75.0f;
    w.Active = 1;
    return w;
  }

  void Objects() { f.room.UpdateObjects(&f.input, &f.queue, kDt); }
  void Walls() { f.room.UpdateWalls(); }

  // How many queued commands have this name and argument.
  int Posted(const char* name, const char* argument = "NULL") const {
    int n = 0;
    for (const TavrelCommand* c = f.queue.Head; c; c = c->Next)
      n += std::strcmp(c->Name, name) == 0 && std::strcmp(c->Argument, argument) == 0;
    return n;
  }

  int LitBeams() {
    int n = 0;
    for (const ZRLightning& b : res().Lightning) n += b.Active;
    return n;
  }

  static constexpr Vec3 kCentre{50.0f, 50.0f, 0.0f};
  RoomFixture f;
};

}  // namespace zrtest
