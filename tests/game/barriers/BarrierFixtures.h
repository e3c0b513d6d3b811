// What the barrier tests share: a level of two rooms held by a world, barriers (templates 119
// to 122) and switches (123 to 128) whose meshes carry the animations the commands play, and
// a text of every object's state and animations to compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/ZRWorld.h"
#include "game/rooms/RoomFixtures.h"
#include "mesh/TavrelMesh.h"
#include "objects/ZRBarrier.h"
#include "room/ZRLevel.h"
#include "support/ScopedMeshList.h"

namespace barriertest {

class BarrierTest : public ::testing::Test {
 protected:
  BarrierTest() : meshes_({"Barrier.tvm", "Switch.tvm"}) {
    Animate(meshes_.Get("Barrier.tvm"), {"Up", "Down"});
    Animate(meshes_.Get("Switch.tvm"), {"L_On", "L_Off", "R_On", "R_Off", "Click"});
    for (int t = 119; t <= 122; ++t) UseMesh(t, "Barrier.tvm");
    for (int t = 123; t <= 128; ++t) UseMesh(t, "Switch.tvm");
    UseMesh(60, "Barrier.tvm");  // a template the commands leave alone, with the same animations
    level = new ZRLevel;
    world.Levels = world.CurrentLevel = level;
    second = roomtest::AddRoom(*level, "Second");
    first = roomtest::AddRoom(*level, "First");
  }

  ZRObject* Add(ZRRoom* room, int32_t template_index, const char* name) {
    return roomtest::AddObject(*room, kKindBarrier, template_index, name);
  }

  // Every object of every room: name, action state, and each animation running (+) or stopped
  // (-) with its time.
  std::string State() const {
    std::string out;
    for (ZRRoom* r = level->Rooms; r; r = r->Next) {
      for (ZRObject* o = r->Objects; o; o = o->Next) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %d", o->Name, o->ActionState);
        out += line;
        const TavrelAnimationSet& a = o->Animation;
        for (int i = 0; i < a.Count; ++i) {
          std::snprintf(line, sizeof line, " %s%s %g", a.Stopped[i] ? "-" : "+", a.Mesh->Animations[i].Name,
                        static_cast<double>(a.Time[i]));
          out += line;
        }
        out += '\n';
      }
    }
    return out;
  }
  // Lamp `side` ('L' or 'R') of a switch: 1 lit ("_On" runs, "_Off" stopped), 0 dark (the
  // reverse), -1 neither (never switched).
  static int Lamp(ZRObject* sw, char side) {
    char on[8], off[8];
    std::snprintf(on, sizeof on, "%c_On", side);
    std::snprintf(off, sizeof off, "%c_Off", side);
    const bool lit = sw->Animation.IsPlaying(on), dark = sw->Animation.IsPlaying(off);
    if (lit && !dark) return 1;
    if (dark && !lit) return 0;
    return lit ? 2 : -1;
  }
  // Only `name` runs of the barrier's animations.
  static bool Shows(ZRObject* barrier, const char* name) {
    const char* other = std::string(name) == "Up" ? "Down" : "Up";
    return barrier->Animation.IsPlaying(name) && !barrier->Animation.IsPlaying(other);
  }

  roomtest::ScopedTemplates templates;
  ZRWorld world;
  ZRLevel* level = nullptr;  // the world's
  ZRRoom* first = nullptr;
  ZRRoom* second = nullptr;

 private:
  static void Animate(TavrelMesh* mesh, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      TavrelMayaAnimation a;
      std::snprintf(a.Name, sizeof a.Name, "%s", name);
      mesh->Model.Animations.push_back(a);
    }
    mesh->Model.AnimationCount = static_cast<int32_t>(mesh->Model.Animations.size());
  }
  void UseMesh(int32_t t, const char* name) {
    std::snprintf(templates[t].Mesh, sizeof templates[t].Mesh, "%s", name);
  }
  zrtest::ScopedMeshList meshes_;
};

}  // namespace barriertest
