// A named entry of the engine's mesh list (GetMeshList): the file name, its folder and the
// loaded model. The list links meshes through Next and owns them (FreeMeshList).
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "mesh/TavrelMayaMesh.h"

struct TavrelMeshDrawParams;

class TavrelMesh : public TavrelDevObj {
 public:
  TavrelMesh();
  ~TavrelMesh() override;  // does not touch Next
  TavrelMesh(const TavrelMesh&) = delete;
  TavrelMesh& operator=(const TavrelMesh&) = delete;

  // Stores the name and folder and loads "<directory>\<name>" into Model (see
  // TavrelMayaMesh::Load for the companion and the errors).
  void Load(const char* name, const char* directory, int32_t glow_override, int32_t glow_value);
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Depth test on, the model drawn, lighting off afterwards.
  void Draw(TavrelMeshDrawParams& params);
  float GetRadius() const { return Model.Radius; }

  char Name[200] = {};       // the file name inside its folder
  char Directory[200] = {};
  TavrelMayaMesh Model;
  TavrelMesh* Next = nullptr;  // next mesh of the list; not owned by this mesh
  int32_t Star = 0;            // 1: a star mesh (the game marks the meshes of its star templates)
};

// The first mesh of the list starting at `head` whose Name equals `name` ignoring case.
TavrelMesh* FindMesh(TavrelMesh* head, const char* name);
// The same in the engine's mesh list.
TavrelMesh* FindMesh(const char* name);
// The last mesh of the engine's list whose Name equals `name` ignoring case; null when none.
TavrelMesh* FindLastMeshNamed(const char* name);
// Deletes every mesh of a list.
void FreeMeshList(TavrelMesh* head);
