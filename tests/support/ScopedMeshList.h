// The engine's mesh list for the life of a test: named meshes with empty models, published
// with SetMeshList in the order given and freed afterwards. Enough for code that finds meshes
// by name and draws them.
#pragma once

#include <cstring>
#include <initializer_list>

#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "mesh/TavrelMesh.h"

namespace zrtest {

class ScopedMeshList {
 public:
  explicit ScopedMeshList(std::initializer_list<const char*> names) {
    TavrelMesh** tail = &head_;
    for (const char* name : names) {
      auto* mesh = new TavrelMesh;
      CopyText(mesh->Name, name);
      *tail = mesh;
      tail = &mesh->Next;
    }
    SetMeshList(head_);
  }
  ~ScopedMeshList() {
    SetMeshList(nullptr);
    FreeMeshList(head_);
  }
  ScopedMeshList(const ScopedMeshList&) = delete;
  ScopedMeshList& operator=(const ScopedMeshList&) = delete;

  // The mesh of exactly this name (letter case included), or null.
  TavrelMesh* Get(const char* name) const {
    for (TavrelMesh* m = head_; m; m = m->Next)
      if (std::strcmp(m->Name, name) == 0) return m;
    return nullptr;
  }
  TavrelMesh* head() const { return head_; }

 private:
  TavrelMesh* head_ = nullptr;
};

}  // namespace zrtest
