// The template behaviours in a started room: objects of a template (and class) placed around
// the avatar, and objects phases run as the room step runs them, with the beams of the last
// step switched off first.
#pragma once

#include <gtest/gtest.h>

#include "game/behaviour/PhaseFixture.h"
#include "objects/effects/ZRLightning.h"

namespace templatetest {

class TemplateTest : public zrtest::PhaseTest {
 protected:
  // Without drag, only the behaviours change the avatar's velocity.
  TemplateTest() { f.room.AvatarDrag = 1.0f; }

  template <class T = ZRObject>
  T* Add(int32_t template_index, Vec3 offset, int32_t kind = kKindObject) {
    auto* o = dynamic_cast<T*>(f.AddObject(template_index, kCentre + offset, kind));
    EXPECT_NE(o, nullptr);
    return o;
  }
  // `n` objects phases.
  void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) {
      for (ZRLightning& beam : res().Lightning) beam.Active = 0;
      Objects();
    }
  }
  // Steps until `done` holds, at most `limit`; answers how many ran.
  template <class Done>
  int StepsUntil(Done done, int limit = 2000) {
    int n = 0;
    while (!done() && n < limit) {
      Steps();
      ++n;
    }
    return n;
  }
};

}  // namespace templatetest
