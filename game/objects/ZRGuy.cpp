// The guy's data and record.
#include "objects/ZRGuy.h"

#include "framework/TavrelBinaryFile.h"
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
  const Vec3 p = StartPosition;
  const Vec3 r = StartRotation;
  Init(TemplateIndex, p.x, p.y, p.z, r.x, r.y, r.z);
}

void ZRGuy::Write(TavrelBinaryWriter& file, int32_t version) {
  ZRObject::Write(file, version);
  if (version >= kStupidVersion) file.WriteInt32(Stupid);
}
