// The OpenAL sound devices (platform layer and its tests; no OpenAL types here).
//
// Every sound plays as its two channels, each on an OpenAL source of its own sent straight to its
// output, so that volume and pan are heard as the sound interface defines them (a sound in the
// middle at full level on both sides, the far side turned down by the pan, mono and stereo
// alike). Voices share a pool of such source pairs: a voice holds a pair only while it plays.
// When every pair of the pool is busy, a new voice takes the pair of the oldest voice that plays
// once (not looping), which plays on unheard; when all busy voices loop, the new voice plays
// unheard. A voice that plays unheard keeps time on the platform clock (as the silent device
// does) until it ends or is stopped. Streams have pairs of their own.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/sound.h"

namespace platform::al {

// Voices heard at once at most (each takes a pair of sources; the device asks OpenAL for enough
// sources for them and for the streams).
constexpr int kDefaultVoiceSources = 192;

// The default output device with a context made current; null when it cannot be opened.
std::unique_ptr<SoundDevice> OpenDefaultDevice(int voice_sources = kDefaultVoiceSources);

// A device that mixes into memory on request instead of to speakers (ALC_SOFT_loopback), in
// 16-bit stereo at `rate`, with no head-related filtering or output limiter, so a test can hear
// exactly what plays. Sound advances only as it is rendered.
class LoopbackDevice : public SoundDevice {
 public:
  // Mixes the next `frames` frames into `out` (2 x frames samples, left first).
  virtual void Render(int16_t* out, int frames) = 0;
};

// Null when the OpenAL library offers no loopback devices.
std::unique_ptr<LoopbackDevice> OpenLoopbackDevice(int rate, int voice_sources = kDefaultVoiceSources);

}  // namespace platform::al
