// What the room-file fuzz target and its seed writer share: the first byte of an input picks
// the reader, the rest is the file.
#pragma once

#include <cstdint>

namespace zr_fuzz {

enum Reader : uint8_t {
  kRoomRecord = 0,  // an int32 version, then a room record of that version
  kPrefabRoom = 1,
  kLevelFile = 2,
  kAreaFile = 3,
  kWorldFile = 4,
  kProfile = 5,  // a player profile file
  kReaderCount = 6,
};

}  // namespace zr_fuzz
