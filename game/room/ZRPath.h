// A named path of points that room objects follow ("Tracks" in the trigger editor), with its
// binary record inside the room record.
#pragma once

#include <cstdint>
#include <vector>

#include "math/Vector.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;

class ZRPath {
 public:
  // Points a path record may hold; a larger count in a file is an error.
  static constexpr int32_t kMaxPoints = 1 << 20;

  // Record size at `version` for `points` points: 78 + 12 per point, plus 4 from version
  // 1018 (StopAtEnds) and 8 more from 1021 (UseOffset, Delay).
  static int32_t RecordSize(int32_t version, int32_t points);

  // Writes the record at `version`; a path that is not Valid writes nothing.
  void Write(TavrelBinaryWriter& file, int32_t version) const;
  // Reads a record of `version` and marks the path Valid. A short file or a point count that
  // is negative, above kMaxPoints or more than the file holds throws TavrelError code 5
  // naming the file, and leaves the path as it was.
  void Read(TavrelBinaryReader& file, int32_t version);

  char Name[50] = {};
  int32_t Selected = 0;   // editor selection
  int32_t Valid = 0;      // 1 once read from a file; only valid paths are written
  int32_t UseOffset = 0;  // editor check box; stored, drives nothing
  float Delay = 0.0f;     // seconds an object waits at each end
  std::vector<Vec3> Points;  // room coordinates; stored with their count
  float Speed = 0.0f;     // units per second
  int32_t Reserved1 = 0;
  int32_t Stopped = 0;    // 1: objects on this path stand still
  int32_t Repeat = 0;     // 1: after the last point jump back to the first; 0: back and forth
  int32_t Reserved2 = 0;
  int32_t StopAtEnds = 0; // 1: the path stops when an object reaches its last point
  int32_t Reserved3 = 0;
  int32_t Reserved4 = 0;
  ZRPath* Next = nullptr; // room path list
};
