// The flamer's data and record.
#include "objects/ZRFlamer.h"

#include "framework/TavrelBinaryFile.h"
#include "objects/ZRKindRecord.h"

ZRFlamer::ZRFlamer() {
  Kind = kKindFlamer;
  FadeState = kFadeShown;
  ActionState = kActionAutomatic;
}

ZRFlamer::~ZRFlamer() = default;

void ZRFlamer::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::ReadPath(*this, file, version, kVersionPath);
  if (version >= kTurnVersion) Turn = file.ReadInt32();
  zr_kind_record::InitUnrotated(*this);
}

void ZRFlamer::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  zr_kind_record::WritePath(*this, file, version, kVersionPath);
  if (version >= kTurnVersion) file.WriteInt32(Turn);
}
