// What the object kinds' tests share: the room fixture (templates, sounds, the avatar, the
// particle manager) with a mesh list of small meshes told apart by their triangle counts, and
// the recording device the meshes draw on.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/mesh/MeshDevice.h"
#include "engine/mesh/MeshFixtures.h"
#include "framework/TavrelGlobals.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshShaders.h"
#include "platform/fake/fake_graphics_device.h"
#include "support/room/RoomFixture.h"

namespace kindtest {

class KindTest : public ::testing::Test {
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

  // A mesh named `name` of `triangles` triangles in one part of a node named `node` (nodes
  // named "Shatter_..." fade with a break), put at the end of the mesh list.
  TavrelMesh* AddMesh(const char* name, int triangles, const char* node = "Body", float radius = 1.0f) {
    auto* mesh = new TavrelMesh;
    std::snprintf(mesh->Name, sizeof mesh->Name, "%s", name);
    mesh->Model.Radius = radius;
    std::vector<meshtest::Tri> tris(static_cast<size_t>(triangles), meshtest::Tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    TavrelMayaNode root = meshtest::MakeNode(node);
    meshtest::AddShape(&root).Parts.push_back(meshtest::MakePart("P", tris));
    mesh->Model.Root = std::move(root);
    mesh->InitDev(device.get());
    TavrelMesh** tail = &meshes_;
    while (*tail) tail = &(*tail)->Next;
    *tail = mesh;
    SetMeshList(meshes_);
    return mesh;
  }
  void UseMesh(int32_t template_index, const char* name) {
    std::snprintf(f.templates[template_index].Mesh, sizeof f.templates[template_index].Mesh, "%s", name);
  }

  // Draws the object afresh on the recording device (no view test) and answers the triangle
  // counts of its draws, in order: which meshes it drew.
  std::vector<uint32_t> Draws(ZRObject& o) {
    device->draws.clear();
    o.Render(&eye, nullptr, &f.room.Lights);
    std::vector<uint32_t> out;
    for (const auto& d : device->draws) out.push_back(d.count);
    return out;
  }
  // The world matrix of draw `i` of the last Draws.
  const Mat4& World(size_t i) const { return device->draws.at(i).state.transform[0]; }
  Vec3 Place(size_t i) const {
    const auto& m = World(i).m;
    return {m[3][0], m[3][1], m[3][2]};
  }
  // The last value the mesh's vertex shader of draw mode `mode` took for `name`.
  float Constant(int32_t mode, const char* name) const {
    auto* shader = static_cast<platform::FakeShader*>(GetMeshVertexShader(mode));
    auto it = shader->values.find(name);
    return it == shader->values.end() || it->second.empty() ? -1.0f : it->second[0];
  }

  zrtest::RoomFixture f;
  std::unique_ptr<platform::FakeGraphicsDevice> device;
  TavrelTransform eye;

 private:
  TavrelMesh* meshes_ = nullptr;
};

}  // namespace kindtest
