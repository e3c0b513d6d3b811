// One entry of a sound table: songs, the general sound list, the sound categories and the
// per-template and per-wall-definition sounds all use it.
#pragma once

#include <cstdint>

struct ZRSoundEntry {
  char Name[52] = {};    // songs and the general list; at most 51 characters
  int32_t Sound = -1;    // slot in the sound controller; -1 none
  int32_t Channel = -1;  // the playing copy or stream; -1 none (set by whoever plays it)
  int32_t Active = 0;    // 0: not to be played
  int32_t MaxVolume = 0; // 0 to 255
};
