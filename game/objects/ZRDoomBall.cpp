// The doom ball's data and record.
#include "objects/ZRDoomBall.h"

#include "framework/TavrelBinaryFile.h"
#include "objects/ZRKindRecord.h"

ZRDoomBall::ZRDoomBall() {
  Kind = kKindDoomBall;
  FadeState = kFadeShown;
  ActionState = 3;
}

ZRDoomBall::~ZRDoomBall() = default;

void ZRDoomBall::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  if (version >= kFixedVersion) Body.Fixed = file.ReadInt32();
  zr_kind_record::ReadPath(*this, file, version, kPathNameVersion);
  zr_kind_record::InitUnrotated(*this);
}

void ZRDoomBall::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  if (version >= kFixedVersion) file.WriteInt32(Body.Fixed);
  zr_kind_record::WritePath(*this, file, version, kPathNameVersion);
}
