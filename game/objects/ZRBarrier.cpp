// The barrier's data and record.
#include "objects/ZRBarrier.h"

#include "framework/TavrelBinaryFile.h"
#include "objects/ZRKindRecord.h"

ZRBarrier::ZRBarrier() {
  Kind = kKindBarrier;
  FadeState = kFadeShown;
  ActionState = 1;
}

ZRBarrier::~ZRBarrier() = default;

void ZRBarrier::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  if (version >= kPathNameVersion) file.ReadText(PathName);
  if (version >= kPathOffsetVersion) file.ReadFloats(&PathOffset.x, 3);
  const Vec3 p = StartPosition;
  const Vec3 r = StartRotation;
  Init(TemplateIndex, p.x, p.y, p.z, r.x, r.y, r.z);
}

void ZRBarrier::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  if (version >= kPathNameVersion) file.WriteText(PathName);
  if (version >= kPathOffsetVersion) file.WriteFloats(&PathOffset.x, 3);
}
