// Mesh list entries.
#include "mesh/TavrelMesh.h"

#include <string>

#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/files.h"
#include "platform/graphics_device.h"

// Ties a named list entry to its model: Load stores the names and reads the model, InitDev and
// ReleaseDev pass the device on, and Draw wraps the model's drawing in render states. The free
// functions walk such lists through Next, to find meshes by name or delete them.
TavrelMesh::TavrelMesh() = default;

TavrelMesh::~TavrelMesh() = default;

void TavrelMesh::Load(const char* name, const char* directory, int32_t glow_override, int32_t glow_value) {
  CopyText(Name, name);
  CopyText(Directory, directory);
  std::string path = std::string(Directory) + "\\" + Name;
  char bounded[sizeof Model.Path];
  CopyText(bounded, path);
  Model.Load(bounded, glow_override, glow_value);
}

void TavrelMesh::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  Model.InitDev(device);
}

void TavrelMesh::ReleaseDev() {
  // The reverse order of InitDev: the model lets go before the base class does.
  Model.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

TavrelMesh* FindMesh(TavrelMesh* head, const char* name) {
  if (!name) return nullptr;
  for (TavrelMesh* m = head; m; m = m->Next)
    if (platform::EqualsIgnoreCase(m->Name, name)) return m;
  return nullptr;
}

TavrelMesh* FindMesh(const char* name) { return FindMesh(GetMeshList(), name); }

TavrelMesh* FindLastMeshNamed(const char* name) {
  TavrelMesh* found = nullptr;
  // A match does not stop the walk, so the last one wins; a null name ends it at once with null.
  for (TavrelMesh* m = GetMeshList(); m && name; m = m->Next)
    if (platform::EqualsIgnoreCase(m->Name, name)) found = m;
  return found;
}

void FreeMeshList(TavrelMesh* head) {
  while (head) {
    // Next must be read before delete ends the entry's life.
    TavrelMesh* next = head->Next;
    delete head;
    head = next;
  }
}

void TavrelMesh::Draw(TavrelMeshDrawParams& params) {
  platform::GraphicsDevice* device = Model.Device;
  if (device) device->SetRenderState(platform::RenderState::ZEnable, 1u);
  Model.Draw(params);
  if (device) device->SetRenderState(platform::RenderState::Lighting, 0u);
}
