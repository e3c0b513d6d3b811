// Paths and their record.
#include "room/ZRPath.h"

#include <cstring>
#include <utility>

#include "framework/TavrelBinaryFile.h"

namespace {

// Converts a path to and from its versioned binary record: a fixed part, the points, then the
// fields later versions append. The size calculation, the writer and the reader repeat the same
// field order and version tests, so a change to one must be made in all three.
constexpr int32_t kStopAtEndsVersion = 1018;
constexpr int32_t kDelayVersion = 1021;

}  // namespace

int32_t ZRPath::RecordSize(int32_t version, int32_t points) {
  // With 3 points at version 1021 this gives 78 + 36 + 4 + 8 = 126 bytes.
  int32_t size = 50 + 4 * 7 + 12 * points;
  if (version >= kStopAtEndsVersion) size += 4;
  if (version >= kDelayVersion) size += 8;
  return size;
}

void ZRPath::Write(TavrelBinaryWriter& file, int32_t version) const {
  if (!Valid) return;
  file.WriteText(Name);
  file.WriteFloat(Speed);
  file.WriteInt32(Reserved1);
  file.WriteInt32(Repeat);
  file.WriteInt32(Reserved2);
  file.WriteInt32(Reserved3);
  file.WriteInt32(Reserved4);
  file.WriteInt32(static_cast<int32_t>(Points.size()));
  for (const Vec3& p : Points) {
    file.WriteFloat(p.x);
    file.WriteFloat(p.y);
    file.WriteFloat(p.z);
  }
  if (version >= kStopAtEndsVersion) file.WriteInt32(StopAtEnds);
  if (version >= kDelayVersion) {
    file.WriteInt32(UseOffset);
    file.WriteFloat(Delay);
  }
}

void ZRPath::Read(TavrelBinaryReader& file, int32_t version) {
  // Everything is read into a copy first, so a bad record changes nothing.
  ZRPath in;
  file.ReadText(in.Name);
  in.Speed = file.ReadFloat();
  in.Reserved1 = file.ReadInt32();
  in.Repeat = file.ReadInt32();
  in.Reserved2 = file.ReadInt32();
  in.Reserved3 = file.ReadInt32();
  in.Reserved4 = file.ReadInt32();
  int32_t count = file.ReadInt32();
  // Must precede the vector below: a negative count cast to size_t would ask for an enormous
  // allocation.
  file.CheckCount(count, 12, kMaxPoints, "Bad path point count");
  std::vector<Vec3> points(static_cast<size_t>(count));
  for (Vec3& p : points) {
    p.x = file.ReadFloat();
    p.y = file.ReadFloat();
    p.z = file.ReadFloat();
  }
  // A record too old to hold these fields leaves the path's current values in place.
  int32_t stop_at_ends = StopAtEnds, use_offset = UseOffset;
  float delay = Delay;
  if (version >= kStopAtEndsVersion) stop_at_ends = file.ReadInt32();
  if (version >= kDelayVersion) {
    use_offset = file.ReadInt32();
    delay = file.ReadFloat();
  }

  // Nothing from here on throws, so the path changes as a whole. Selected, Stopped and Next are
  // not in the record and keep their values.
  Valid = 1;
  std::memcpy(Name, in.Name, sizeof Name);
  Speed = in.Speed;
  Reserved1 = in.Reserved1;
  Repeat = in.Repeat;
  Reserved2 = in.Reserved2;
  Reserved3 = in.Reserved3;
  Reserved4 = in.Reserved4;
  Points = std::move(points);
  StopAtEnds = stop_at_ends;
  UseOffset = use_offset;
  Delay = delay;
}
