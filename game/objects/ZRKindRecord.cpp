// The pieces of the object records.
#include "objects/ZRKindRecord.h"

#include "framework/TavrelBinaryFile.h"
#include "room/ZRObject.h"
#include "room/ZRObjectTemplate.h"

namespace zr_kind_record {

// Moves the leading fields of object records to and from a file, then sets objects up from them.
// Each reader mirrors its writer field by field and tests the same version, so both must change
// together or everything after them in the file shifts. A field that the version gates out is
// skipped and keeps its earlier value. The init helpers come after reading, since they feed the
// stored start position back through the virtual Init.
void WriteHead(const ZRObject& object, TavrelBinaryWriter& file) {
  file.WriteText(object.Name);
  file.WriteInt32(object.TemplateIndex);
  file.WriteFloats(&object.StartPosition.x, 3);
  file.WriteInt32(object.FadeState);
}

void ReadHead(ZRObject& object, TavrelBinaryReader& file) {
  file.ReadText(object.Name);
  object.TemplateIndex = file.ReadInt32();
  file.ReadFloats(&object.StartPosition.x, 3);
  object.FadeState = file.ReadInt32();
}

void WriteRotation(const ZRObject& object, TavrelBinaryWriter& file, int32_t version) {
  if (version >= ZRObject::kVersionRotation) file.WriteFloats(&object.StartRotation.x, 3);
}

void ReadRotation(ZRObject& object, TavrelBinaryReader& file, int32_t version) {
  if (version >= ZRObject::kVersionRotation) file.ReadFloats(&object.StartRotation.x, 3);
}

void WritePlacement(const ZRObject& object, TavrelBinaryWriter& file, int32_t version) {
  WriteHead(object, file);
  WriteRotation(object, file, version);
}

void ReadPlacement(ZRObject& object, TavrelBinaryReader& file, int32_t version) {
  ReadHead(object, file);
  ReadRotation(object, file, version);
}

void WritePath(const ZRObject& object, TavrelBinaryWriter& file, int32_t version, int32_t name_version) {
  if (version >= name_version) file.WriteText(object.PathName);
  if (version >= ZRObject::kVersionPathOffset) file.WriteFloats(&object.PathOffset.x, 3);
}

// The two gates are independent: at version 1021 with a name_version of 1030, only the offset is
// read and the name stays as it was.
void ReadPath(ZRObject& object, TavrelBinaryReader& file, int32_t version, int32_t name_version) {
  if (version >= name_version) file.ReadText(object.PathName);
  if (version >= ZRObject::kVersionPathOffset) file.ReadFloats(&object.PathOffset.x, 3);
}

void InitAtStart(ZRObject& object) {
  const Vec3 p = object.StartPosition;
  const Vec3 r = object.StartRotation;
  object.Init(object.TemplateIndex, p.x, p.y, p.z, r.x, r.y, r.z);
}

void InitUnrotated(ZRObject& object) {
  const Vec3 p = object.StartPosition;
  object.Init(object.TemplateIndex, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
}

void TakeTemplate(ZRObject& object, int32_t template_index, const Vec3& position) {
  object.TemplateIndex = template_index;
  object.Template = FindObjectTemplate(template_index);
  // The substitute entry keeps the reads of Template below valid, while TemplateIndex still holds
  // the number that was asked for.
  if (!object.Template) object.Template = OutOfTableTemplate();
  object.StartPosition = position;
  // Both positions are set, so the body does not appear to have travelled here from its old place.
  object.Body.Position = object.Body.PreviousPosition = position;
  object.Body.Radius = object.Template->Radius;
  object.Body.Mass = object.Template->Mass;
  object.Health = static_cast<float>(object.Template->MaxHP);
}

}  // namespace zr_kind_record
