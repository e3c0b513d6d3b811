// A small template table and mesh list for the object tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "framework/TavrelGlobals.h"
#include "mesh/TavrelMesh.h"
#include "platform/random.h"
#include "room/ZRObject.h"
#include "room/ZRObjectTemplate.h"

namespace objtest {

// 200 templates: every one with 50 hit points, radius 2 and mass 3; template 12 names the
// mesh "Ball.tvm" (loaded as "ball.tvm"), templates 20 and 30 are fixed and static.
class ObjectTest : public ::testing::Test {
 protected:
  static constexpr int kTemplates = 200;

  void SetUp() override {
    templates = std::make_unique<ZRObjectTemplate[]>(kTemplates);
    for (int i = 0; i < kTemplates; ++i) {
      ZRObjectTemplate& t = templates[i];
      t.Index = i;
      std::snprintf(t.Name, sizeof t.Name, "Template%d", i);
      t.MaxHP = 50;
      t.Radius = 2.0f;
      t.Mass = 3.0f;
    }
    std::snprintf(templates[12].Mesh, sizeof templates[12].Mesh, "Ball.tvm");
    templates[12].ScaleXYZ = 2.0f;
    for (int i : {20, 30}) templates[i].Fixed = templates[i].Static = 1;
    SetObjectTemplates(templates.get(), kTemplates);

    mesh = new TavrelMesh;
    std::snprintf(mesh->Name, sizeof mesh->Name, "ball.tvm");
    mesh->Model.Radius = 1.5f;
    SetMeshList(mesh);
  }
  void TearDown() override {
    SetObjectTemplates(nullptr, 0);
    SetMeshList(nullptr);
    FreeMeshList(mesh);
  }

  // How many numbers the generator gave out since Srand(seed): the next two numbers it gives
  // are looked up in the sequence of that seed.
  static int DrawsSince(unsigned seed) {
    int a = platform::Rand();
    int b = platform::Rand();
    platform::Srand(seed);
    int prev = platform::Rand();
    for (int n = 0; n < 100; ++n) {
      int cur = platform::Rand();
      if (prev == a && cur == b) return n;
      prev = cur;
    }
    return -1;
  }

  std::unique_ptr<ZRObjectTemplate[]> templates;
  TavrelMesh* mesh = nullptr;
};

}  // namespace objtest
