// What the station and portal tests share: the room fixture (templates, sounds, the avatar,
// the particle manager) and meshes built in memory that draw on a recording device.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/mesh/MeshDevice.h"
#include "engine/mesh/MeshFixtures.h"
#include "framework/TavrelGlobals.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshShaders.h"
#include "platform/fake/fake_graphics_device.h"
#include "support/room/RoomFixture.h"

namespace stationtest {

class StationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    meshtest::UseGameShaders(f.folder);
    device = meshtest::MakeFakeDevice(2);
    LoadMeshShaders(device.get());
    SetMeshRenderPass(0);
  }
  void TearDown() override {
    ReleaseMeshShaders();
    for (TavrelMesh* m = meshes_; m; m = m->Next) m->Model.ReleaseDev();
    SetMeshList(nullptr);
    FreeMeshList(meshes_);
  }

  // A one-triangle part in `node`.
  static void AddTriangle(TavrelMayaNode* node) {
    meshtest::AddShape(node).Parts.push_back(meshtest::MakePart("P", {meshtest::Tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
  }
  // A child of `parent` named `name`, moved by `at` from it.
  static TavrelMayaNode& AddChild(TavrelMayaNode* parent, const char* name, Vec3 at) {
    parent->Children.push_back(meshtest::MakeNode(name));
    TavrelMayaNode& child = parent->Children.back();
    TavrelMayaTransform& t = meshtest::AddTransform(&child);
    t.Translation[0] = at.x;
    t.Translation[1] = at.y;
    t.Translation[2] = at.z;
    return child;
  }
  // A mesh named `name` with the node tree `root`, ready to draw, put at the end of the list;
  // the templates given use it.
  TavrelMesh* AddMesh(const char* name, TavrelMayaNode root, std::initializer_list<int32_t> templates) {
    auto* mesh = new TavrelMesh;
    std::snprintf(mesh->Name, sizeof mesh->Name, "%s", name);
    mesh->Model.Radius = 1.0f;
    mesh->Model.Root = std::move(root);
    mesh->InitDev(device.get());
    TavrelMesh** tail = &meshes_;
    while (*tail) tail = &(*tail)->Next;
    *tail = mesh;
    SetMeshList(meshes_);
    for (int32_t t : templates) std::snprintf(f.templates[t].Mesh, sizeof f.templates[t].Mesh, "%s", name);
    return mesh;
  }

  // Draws afresh: the number of draws the device was asked for and, of the last, the place
  // (the world matrix's translation row) and the fade the lit mesh shader took.
  struct Drawn {
    size_t count = 0;
    Vec3 at{};
    float fade = -1.0f;
  };
  template <typename Fn>
  Drawn Draw(Fn&& draw) {
    device->draws.clear();
    draw();
    Drawn d;
    d.count = device->draws.size();
    if (d.count == 0) return d;
    const auto& m = device->draws.back().state.transform[0].m;
    d.at = Vec3(m[3][0], m[3][1], m[3][2]);
    auto* shader = static_cast<platform::FakeShader*>(GetMeshVertexShader(0));
    auto it = shader->values.find("fade");
    if (it != shader->values.end() && !it->second.empty()) d.fade = it->second[0];
    return d;
  }

  zrtest::RoomFixture f;
  std::unique_ptr<platform::FakeGraphicsDevice> device;
  TavrelTransform eye;

 private:
  TavrelMesh* meshes_ = nullptr;
};

}  // namespace stationtest
