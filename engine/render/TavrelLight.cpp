// Point lights and their binary record.
#include "render/TavrelLight.h"

#include "framework/TavrelBinaryFile.h"

// Moves a point light to and from its fixed record of eleven vector floats and four single values,
// 15 x 4 = 60 bytes. The record carries no field tags, so Write and Read must keep the same order
// and widths.
TavrelLight::~TavrelLight() = default;

void TavrelLight::Write(TavrelBinaryWriter& file, int32_t /*version*/) {
  file.WriteFloats(Position, 3);
  file.WriteFloats(Color, 4);
  file.WriteFloats(SecondColor, 4);
  file.WriteFloat(Reserved1);
  file.WriteFloat(Intensity);
  file.WriteInt32(Reserved2);
  file.WriteInt32(Reserved3);
}

void TavrelLight::Read(TavrelBinaryReader& file, int32_t /*version*/) {
  // Read into locals first so that a short file changes nothing.
  float position[3], color[4], second[4];
  file.ReadFloats(position, 3);
  file.ReadFloats(color, 4);
  file.ReadFloats(second, 4);
  float reserved1 = file.ReadFloat();
  float intensity = file.ReadFloat();
  int32_t reserved2 = file.ReadInt32();
  int32_t reserved3 = file.ReadInt32();
  // By this point every read has succeeded; the assignments cannot fail, so the light changes
  // whole or not at all.
  for (int i = 0; i < 3; ++i) Position[i] = position[i];
  for (int i = 0; i < 4; ++i) Color[i] = color[i];
  for (int i = 0; i < 4; ++i) SecondColor[i] = second[i];
  Reserved1 = reserved1;
  Intensity = intensity;
  Reserved2 = reserved2;
  Reserved3 = reserved3;
}
