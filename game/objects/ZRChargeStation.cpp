// The charge station's data and record.
#include "objects/ZRChargeStation.h"

#include "framework/TavrelBinaryFile.h"
#include "objects/ZRKindRecord.h"

int32_t ZRChargeStation::ColorForTemplate(int32_t template_index, int32_t current) {
  switch (template_index) {
    case 11: return 1;
    case 59: return 3;
    case 60: return 2;
    case 83: return 4;
    default: return current;
  }
}

ZRChargeStation::ZRChargeStation() {
  Kind = kKindChargeStation;
  Timer = 0.0f;
  FadeState = kFadeHidden;
  ActionState = 4;
  for (Vec3& joint : ProngJoints) joint = Vec3(kUnplaced, kUnplaced, kUnplaced);
}

ZRChargeStation::~ZRChargeStation() = default;

void ZRChargeStation::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadHead(*this, file);
  ColorBits = file.ReadInt32();
  zr_kind_record::ReadRotation(*this, file, version);
  zr_kind_record::InitUnrotated(*this);
  ColorBits = ColorForTemplate(TemplateIndex, ColorBits);
}

void ZRChargeStation::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WriteHead(*this, file);
  file.WriteInt32(ColorBits);
  zr_kind_record::WriteRotation(*this, file, version);
}
