// The sticky's data and record.
#include "objects/ZRSticky.h"

#include "objects/ZRKindRecord.h"

ZRSticky::ZRSticky() {
  Kind = kKindSticky;
  Alpha = 1.0f;
  Glow = 1.0f;
  FadeState = kFadeShown;
  ActionState = 1;
}

ZRSticky::~ZRSticky() = default;

void ZRSticky::Read(TavrelBinaryReader& file, int32_t version) {
  if (version >= kFullRecordVersion) {
    ZRObject::Read(file, version);
    return;
  }
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::InitUnrotated(*this);
}

void ZRSticky::Write(TavrelBinaryWriter& file, int32_t version) {
  if (version >= kFullRecordVersion) {
    ZRObject::Write(file, version);
    return;
  }
  zr_kind_record::WritePlacement(*this, file, version);
}
