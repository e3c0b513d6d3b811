// Synthesised sounds and songs, encoded as Ogg Vorbis: every sound file that SoundFX.tvi,
// Objects.tvi and Walls.tvi name, every song of Music.tvi and the loading screen's music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zrdata {

constexpr int kSoundRate = 22050;

// The samples (mono, kSoundRate) of the effect named `stem` (a file name without ".ogg"),
// variation `index` of it. Loops (hums, the pull and push) repeat without a click.
std::vector<int16_t> SynthesiseEffect(const std::string& stem, int index);
// A song of about `seconds`, stereo interleaved at kSoundRate, its key and pace chosen by `seed`.
std::vector<int16_t> SynthesiseSong(uint32_t seed, double seconds);

// Writes Sounds\ and Music\ below the current working folder. Answers the number of files
// written, or -1 when one could not be written.
int MakeSounds();

}  // namespace zrdata
