// The guy's data and record.
#include "objects/ZRGuy.h"

#include "framework/TavrelBinaryFile.h"
#include "objects/ZRKindRecord.h"
#include "platform/random.h"

ZRGuy::ZRGuy() {
  Kind = kKindGuy;
  Flyer = platform::Rand() % 100 < 50 ? 1 : 0;
  Shooter = platform::Rand() % 100 < 50 ? 1 : 0;
  Shooting = 1;
  Goal = Vec3();
}

ZRGuy::~ZRGuy() = default;

void ZRGuy::Read(TavrelBinaryReader& file, int32_t version) {
  ZRObject::Read(file, version);
  if (version >= kStupidVersion) Stupid = file.ReadInt32();
  zr_kind_record::InitAtStart(*this);
}

void ZRGuy::Write(TavrelBinaryWriter& file, int32_t version) {
  ZRObject::Write(file, version);
  if (version >= kStupidVersion) file.WriteInt32(Stupid);
}
