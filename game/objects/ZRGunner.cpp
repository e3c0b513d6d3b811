// The gunner's data and record.
#include "objects/ZRGunner.h"

#include "objects/ZRKindRecord.h"
#include "platform/random.h"

ZRGunner::ZRGunner() {
  Kind = kKindGunner;
  Alpha = 1.0f;
  FadeState = kFadeShown;
  ActionState = 1;
  ShotCooldown = 5.0f * static_cast<float>(platform::Rand()) / 32767.0f;
}

ZRGunner::~ZRGunner() = default;

void ZRGunner::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  zr_kind_record::InitUnrotated(*this);
}

void ZRGunner::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
}
