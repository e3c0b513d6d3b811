// A sound that a room object or a wall is playing: the copy the sound controller handed out
// and the sound's slot; -1, -1 when none plays.
#pragma once

#include <cstdint>

struct ZRPlayingSound {
  int32_t Copy = -1;
  int32_t Sound = -1;

  // Whether the pair holds a sound and a copy.
  bool IsSet() const { return Copy != -1 && Sound != -1; }
};
