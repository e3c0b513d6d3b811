// The doom-ball launcher's data and record.
#include "objects/ZRDoomBL.h"

#include "framework/TavrelBinaryFile.h"
#include "objects/ZRKindRecord.h"

ZRDoomBL::ZRDoomBL() {
  Kind = kKindDoomBL;
  FadeState = kFadeShown;
  ActionState = 3;
}

ZRDoomBL::~ZRDoomBL() = default;

void ZRDoomBL::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  if (version >= kFixedVersion) Body.Fixed = file.ReadInt32();
  zr_kind_record::InitUnrotated(*this);
}

void ZRDoomBL::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  if (version >= kFixedVersion) file.WriteInt32(Body.Fixed);
}
