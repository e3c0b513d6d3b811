// The short object records shared by several object kinds.
#include "objects/ZRKindRecord.h"

#include "framework/TavrelBinaryFile.h"
#include "room/ZRObject.h"

namespace zr_kind_record {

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
  if (version >= kRotationVersion) file.WriteFloats(&object.StartRotation.x, 3);
}

void ReadRotation(ZRObject& object, TavrelBinaryReader& file, int32_t version) {
  if (version >= kRotationVersion) file.ReadFloats(&object.StartRotation.x, 3);
}

void WritePlacement(const ZRObject& object, TavrelBinaryWriter& file, int32_t version) {
  WriteHead(object, file);
  WriteRotation(object, file, version);
}

void ReadPlacement(ZRObject& object, TavrelBinaryReader& file, int32_t version) {
  ReadHead(object, file);
  ReadRotation(object, file, version);
}

void InitUnrotated(ZRObject& object) {
  const Vec3 p = object.StartPosition;
  object.Init(object.TemplateIndex, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
}

}  // namespace zr_kind_record
