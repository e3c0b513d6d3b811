// Test sounds made on the spot: a sine tone as PCM and as an Ogg Vorbis file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zrtest {

// `frames` frames of a sine tone at `hz`, interleaved. In stereo the right channel plays a
// fifth above the left (1.5 x hz), so the two sides can be told apart.
std::vector<int16_t> MakeTone(int channels, int rate, size_t frames, double hz = 440.0,
                              int16_t amplitude = 12000);

// The same tone encoded as Ogg Vorbis (quality 0.4), as file contents.
std::string ToneOgg(int channels, int rate, size_t frames, double hz = 440.0, int16_t amplitude = 12000);

}  // namespace zrtest
