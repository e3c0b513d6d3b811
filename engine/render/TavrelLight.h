// A point light: position, colour and intensity, with its 60-byte binary record. Rooms and the
// 3D menus keep lists of them; the mesh drawing reads up to four per draw.
#pragma once

#include <cstdint>

class TavrelBinaryReader;
class TavrelBinaryWriter;

class TavrelLight {
 public:
  // Size of the record that Write produces and Read consumes.
  static constexpr int32_t kRecordSize = 60;

  TavrelLight() = default;

  // Writes the record: Position, Color, SecondColor, Reserved1, Intensity, Reserved2,
  // Reserved3 (FadeLevel and Next are not stored). `version` is not used here.
  virtual void Write(TavrelBinaryWriter& file, int32_t version);
  // Reads the record Write produces. A short file throws TavrelError code 5 naming the file
  // and leaves the light as it was.
  virtual void Read(TavrelBinaryReader& file, int32_t version);
  // Lists own their lights through base pointers, so derived lights are deleted whole.
  virtual ~TavrelLight();

  float Position[3] = {0.0f, 0.0f, 0.0f};           // room coordinates
  float Color[4] = {1.0f, 1.0f, 1.0f, 1.0f};        // RGBA
  float SecondColor[4] = {0.4f, 0.4f, 0.4f, 1.0f};  // stored and written only
  float Reserved1 = 15.0f;                          // stored and written only
  float Intensity = 1.0f;                           // brightness; may be negative
  int32_t Reserved2 = 0;                            // stored and written only
  float FadeLevel = 1.0f;                           // 0 to 1, driven by the game's fades; not stored
  int32_t Reserved3 = 1;                            // stored and written only
  TavrelLight* Next = nullptr;                      // list link, not owned
};
