// Ogg Vorbis files: what the encoder writes decodes to the same length, rate and sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "support/ToneOgg.h"

namespace {

// A C stream over bytes in memory.
FILE* MemoryFile(const std::string& bytes) {
  // The temporary file vanishes when the caller closes it. Writing leaves the position at the end,
  // so without the rewind a reader would find nothing.
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

// Decodes from the current position to the end. An error (a negative count) ends the loop just as
// the end (0) does, so callers compare the length or the samples to notice a cut-off.
std::vector<int16_t> DecodeAll(platform::VorbisFile& decoder) {
  std::vector<int16_t> out;
  char chunk[4096];
  for (;;) {
    long n = decoder.Read(chunk, sizeof chunk);
    if (n <= 0) break;
    // Read counts bytes and a sample takes two, so a full chunk of 4096 bytes adds 2048 samples,
    // with the channels interleaved.
    const int16_t* s = reinterpret_cast<const int16_t*>(chunk);
    out.insert(out.end(), s, s + n / 2);
  }
  return out;
}

// The level of one channel of interleaved samples: with 2 channels, channel 1 takes samples 1, 3,
// 5 and so on. No samples give 0 instead of a division by zero.
double Rms(const std::vector<int16_t>& pcm, int channels, int channel) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = channel; i < pcm.size(); i += channels, ++n) sum += double(pcm[i]) * pcm[i];
  return n ? std::sqrt(sum / n) : 0.0;
}

struct ToneCase {
  int channels;
  int rate;
  size_t frames;
};

TEST(VorbisFile, DecodesTheEncodedToneToItsLengthRateAndLevel) {
  // The last two cases are the edges: a single frame must not be padded, and a file without any
  // sound must still open and tell its channels and rate.
  const ToneCase cases[] = {{1, 22050, 22050}, {2, 44100, 11025}, {1, 8000, 1}, {2, 48000, 0}};
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.rate << " Hz, " << c.frames);
    FILE* f = MemoryFile(zrtest::ToneOgg(c.channels, c.rate, c.frames));
    auto decoder = platform::VorbisFile::Open(f);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Info().channels, c.channels);
    EXPECT_EQ(decoder->Info().rate, c.rate);
    std::vector<int16_t> pcm = DecodeAll(*decoder);
    EXPECT_EQ(pcm.size(), c.frames * c.channels);
    // Vorbis is lossy, so the level of each channel is compared within 5 percent, not the samples.
    // The cases of 1 and 0 frames are too short for that and check only the length.
    if (c.frames > 1000) {
      std::vector<int16_t> tone = zrtest::MakeTone(c.channels, c.rate, c.frames);
      for (int ch = 0; ch < c.channels; ++ch) {
        EXPECT_NEAR(Rms(pcm, c.channels, ch), Rms(tone, c.channels, ch), 0.05 * Rms(tone, c.channels, ch));
      }
    }
    // The decoder reads from f, so it goes before the file is closed.
    decoder.reset();
    std::fclose(f);
  }
}

TEST(VorbisFile, RewindsAndLeavesTheFileOpen) {
  FILE* f = MemoryFile(zrtest::ToneOgg(2, 22050, 30000));
  auto decoder = platform::VorbisFile::Open(f);
  ASSERT_NE(decoder, nullptr);
  std::vector<int16_t> first = DecodeAll(*decoder);
  // `first` serves as the scratch buffer: 30000 stereo frames are 120000 bytes, ample for 4096.
  // Since 0 bytes come back, it still holds the first pass for the comparison below.
  EXPECT_EQ(decoder->Read(first.data(), 4096), 0);  // at the end
  ASSERT_TRUE(decoder->Rewind());
  EXPECT_EQ(DecodeAll(*decoder), first);
  decoder.reset();
  // The decoder did not close the caller's stream.
  EXPECT_EQ(std::fseek(f, 0, SEEK_SET), 0);
  EXPECT_EQ(std::fclose(f), 0);
}

TEST(VorbisFile, RefusesWhatIsNotOggVorbis) {
  EXPECT_EQ(platform::VorbisFile::Open(nullptr), nullptr);
  const std::string not_vorbis[] = {
      "", "RIFF\x24\0\0\0WAVEfmt plain text, not a sound",
      std::string("OggS\0\x02", 6) + std::string(60, '\0'),  // a page header and nothing more
  };
  for (const std::string& bytes : not_vorbis) {
    FILE* f = MemoryFile(bytes);
    // A refused file stays the caller's to close, as an accepted one does.
    EXPECT_EQ(platform::VorbisFile::Open(f), nullptr);
    std::fclose(f);
  }
}

TEST(VorbisFile, EncodingIsTheSameEveryTime) {
  EXPECT_EQ(zrtest::ToneOgg(1, 11025, 5000), zrtest::ToneOgg(1, 11025, 5000));
  std::vector<uint8_t> out;
  EXPECT_FALSE(platform::EncodeVorbis(nullptr, 0, 0, 22050, 0.4f, &out));
}

}  // namespace
