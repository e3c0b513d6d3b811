// Guide wires: coloured line markers drawn just above the floor of a room, with their fade
// and their record inside the room record.
#pragma once

#include <cstdint>

#include "math/TavrelTransform.h"
#include "room/ZRFadeState.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;
class TavrelMesh;

class ZRGuideWire {
 public:
  // Name, ColorType, P0, P1 (78 bytes), then FadeState from version 1011 on.
  static int32_t RecordSize(int32_t version);

  // Stores the colour type (0 blue, 1 green, 2 orange, 3 purple) and finds the meshes
  // "Wire_Sqr_<colour>.tvm" and "Wire_Crnr_<colour>.tvm" in the engine's mesh list, ignoring
  // letter case. Any other type finds none.
  void SetColor(int32_t type);
  // Once per step: the fade of Alpha (ZRFadeState.h).
  void UpdateFade(float dt);
  // Draws the segment between the end points and a corner piece at each end, at height 1.9.
  // Nothing is drawn without a corner mesh; without a segment mesh only the corners are.
  // `camera` is the eye of the draw and may be null.
  void Draw(TavrelTransform* camera);

  // Writes the record (FadeState only from version 1011 on).
  void Write(TavrelBinaryWriter& file, int32_t version) const;
  // Reads a record of `version`, marks the wire Valid and finds its meshes (SetColor). A
  // short file throws TavrelError code 5 naming the file and leaves the wire as it was.
  void Read(TavrelBinaryReader& file, int32_t version);

  char Name[50] = {};
  int32_t ColorType = 0;
  float Timer = 0.0f;
  int32_t FadeState = kFadeShown;
  float Glow = 1.0f;
  float Alpha = 1.0f;
  int32_t Selected = 0;
  int32_t Valid = 0;  // 1 once read from a file; only valid wires are written
  float P0[3] = {0.0f, 0.0f, 0.0f};
  float P1[3] = {0.0f, 0.0f, 0.0f};
  TavrelMesh* SegmentMesh = nullptr;  // not owned
  TavrelMesh* CornerMesh = nullptr;   // not owned
  TavrelTransform Transform;
  TavrelTransform CornerTransform;
  ZRGuideWire* Next = nullptr;  // room guide-wire list
};
