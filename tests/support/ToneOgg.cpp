// Test sounds made on the spot.
#include "support/ToneOgg.h"

#include <cmath>
#include <stdexcept>

#include "platform/sound.h"

namespace zrtest {

// Builds a sine tone sample by sample as interleaved 16-bit PCM, then has the platform's Vorbis
// encoder turn it into file bytes held in a string; an encoder failure is thrown as a
// runtime_error.
std::vector<int16_t> MakeTone(int channels, int rate, size_t frames, double hz, int16_t amplitude) {
  const double kTwoPi = 6.283185307179586;
  std::vector<int16_t> pcm(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Only channel 1 is raised: at hz 440 it plays 660, and a further channel would stay at 440.
      double f = hz * (c == 1 ? 1.5 : 1.0);
      pcm[i * channels + c] =
          static_cast<int16_t>(std::lround(amplitude * std::sin(kTwoPi * f * static_cast<double>(i) / rate)));
    }
  }
  return pcm;
}

std::string ToneOgg(int channels, int rate, size_t frames, double hz, int16_t amplitude) {
  std::vector<int16_t> pcm = MakeTone(channels, rate, frames, hz, amplitude);
  std::vector<uint8_t> ogg;
  if (!platform::EncodeVorbis(pcm.data(), frames, channels, rate, 0.4f, &ogg)) {
    throw std::runtime_error("the Vorbis encoder refused the tone");
  }
  return std::string(ogg.begin(), ogg.end());
}

}  // namespace zrtest
