// The health station's data and record.
#include "objects/ZRHealthStation.h"

#include "objects/ZRKindRecord.h"

ZRHealthStation::ZRHealthStation() {
  Kind = kKindHealthStation;
  Timer = 0.0f;
  FadeState = kFadeShown;
  ActionState = 4;
}

ZRHealthStation::~ZRHealthStation() = default;

void ZRHealthStation::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::InitUnrotated(*this);
}

void ZRHealthStation::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
}
