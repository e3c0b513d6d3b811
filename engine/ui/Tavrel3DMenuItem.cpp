// The items of a 3D menu and their sub-items: their records in the 3D menu file and how a
// sub-item is drawn beside its item.
#include "ui/Tavrel3DMenuItem.h"

#include <cstring>

#include "mesh/TavrelMesh.h"
#include "ui/TavrelDisplayFile.h"

namespace {

// Underscores stand for spaces over this many characters of a text.
constexpr size_t kTextSpaces = 50;

// A mesh by name in the list (case ignored); "NULL" and names not there give null.
TavrelMesh* MeshNamed(TavrelMesh* meshes, const char* name) { return name[0] ? FindMesh(meshes, name) : nullptr; }

}  // namespace

void Tavrel3DMenuSubItem::Read(TavrelDisplayFile& file, TavrelMesh* meshes) {
  file.ReadWord(Name);
  file.ReadWord(Mesh1Name);
  file.ReadWord(Mesh2Name);
  file.ReadWord(Mesh3Name);
  DrawX = file.ReadFloat();
  DrawY = file.ReadFloat();
  PickX = file.ReadFloat();
  PickY = file.ReadFloat();
  Radius = file.ReadFloat();
  file.ReadWord(Text);
  TavrelDisplayFile::Deunderscore(Text, kTextSpaces);
  Mesh1 = MeshNamed(meshes, Mesh1Name);
  Mesh2 = MeshNamed(meshes, Mesh2Name);
  Mesh3 = MeshNamed(meshes, Mesh3Name);
}

float Tavrel3DMenuSubItem::DrawAlpha(const Tavrel3DMenuItem& item) const {
  if (!FadesWithFocus) return Alpha;
  if (item.Selected || item.Hovered) return item.HoverTime < 1.0f ? 1.0f - item.HoverTime : 0.0f;
  return item.HoverTime < 1.0f ? item.HoverTime : 1.0f;
}

TavrelMesh* Tavrel3DMenuSubItem::DrawMesh() const {
  if (Hovered && Mesh3) return Mesh3;
  if (AltState) return Mesh2 ? Mesh2 : Mesh1;
  return Mesh1;
}

Tavrel3DMenuItem::~Tavrel3DMenuItem() { delete[] SubItems; }

bool Tavrel3DMenuItem::Read(TavrelDisplayFile& file, TavrelMesh* meshes) {
  file.ReadWord(Name);
  file.ReadWord(MeshName);
  X = file.ReadFloat();
  Y = file.ReadFloat();
  Radius = file.ReadFloat();
  ZoomDistance = file.ReadFloat();
  file.ReadWord(Text);
  TavrelDisplayFile::Deunderscore(Text, kTextSpaces);
  const int32_t count = file.ReadInt();
  Mesh = MeshNamed(meshes, MeshName);
  // Without a mesh there are no animations to play.
  if (Mesh) Animation.Bind(&Mesh->Model);

  delete[] SubItems;
  SubItems = nullptr;
  SubItemCount = 0;
  if (count > kSubItemLimit) return false;
  if (count < 1) return true;
  SubItems = new Tavrel3DMenuSubItem[count];
  SubItemCount = count;
  char keyword[TavrelDisplayFile::kKeywordSize];
  while (file.NextKeyword(keyword)) {
    if (std::strcmp(keyword, "EndSubItems") == 0) break;
    if (std::strcmp(keyword, "SubItem") != 0) continue;
    const int32_t index = file.ReadInt();
    if (index < 0 || index >= SubItemCount) break;
    SubItems[index].Read(file, meshes);
  }
  return true;
}

Tavrel3DMenuSubItem* Tavrel3DMenuItem::FindSubItem(const char* name) const {
  for (int32_t i = 0; SubItems && name && i < SubItemCount; ++i)
    if (std::strcmp(SubItems[i].Name, name) == 0) return &SubItems[i];
  return nullptr;
}

bool Tavrel3DMenuItem::HasPickableSubItem() const {
  for (int32_t i = 0; SubItems && i < SubItemCount; ++i)
    if (SubItems[i].Radius != -1.0f) return true;
  return false;
}
