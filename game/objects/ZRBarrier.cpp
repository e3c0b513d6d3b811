// The barrier's data and record.
#include "objects/ZRBarrier.h"

#include "objects/ZRKindRecord.h"

ZRBarrier::ZRBarrier() {
  Kind = kKindBarrier;
  FadeState = kFadeShown;
  ActionState = 1;
}

ZRBarrier::~ZRBarrier() = default;

void ZRBarrier::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::ReadPath(*this, file, version, kPathNameVersion);
  zr_kind_record::InitAtStart(*this);
}

void ZRBarrier::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  zr_kind_record::WritePath(*this, file, version, kPathNameVersion);
}
