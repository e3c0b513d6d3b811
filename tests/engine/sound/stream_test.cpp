// Songs streamed through two queued buffers, and the silent device under the controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "platform/random.h"

namespace {

using platform::BufferId;
using platform::FakeSoundDevice;

class StreamTest : public zrtest::SoundTest {
 protected:
  StreamTest() { sound.Init(nullptr, 1000); }

  FakeSoundDevice& device() { return fake.device; }
  template <typename Handle>
  std::string Id(Handle h) {
    return std::to_string(static_cast<uint32_t>(h));
  }

  platform::ScopedFakeSound fake;
  TavrelSoundController sound;
};

TEST_F(StreamTest, ASongPlaysThroughBothBuffersUntilTheEndOfItsFile) {
  int32_t song = sound.LoadSound("Music\\Song.ogg", 0, 1, 128);
  TavrelSound& s = *sound.GetSound(song);
  ASSERT_EQ(device().streams.size(), 1u);
  FakeSoundDevice::Stream& stream = *device().FindStream(s.ALSource);
  EXPECT_FLOAT_EQ(stream.gain, 128.0f / 255.0f);
  EXPECT_TRUE(stream.queue.empty());  // nothing queued before the first play
  BufferId a = s.ALBuffers[0], b = s.ALBuffers[1];

  EXPECT_EQ(sound.PlaySound(song), 1);
  EXPECT_EQ(stream.queue, (std::deque<BufferId>{a, b}));
  EXPECT_EQ(device().FindBuffer(a)->data.size(), 16384u);
  EXPECT_EQ(device().FindBuffer(b)->data.size(), 16384u);
  EXPECT_EQ(device().FindBuffer(a)->rate, 22050);
  EXPECT_EQ(sound.IsSoundPlaying(song, 1), 1);
  EXPECT_EQ(s.IsStreamPlaying(), 1);

  EXPECT_EQ(s.UpdateStream(), 1);  // nothing used up yet
  device().ProcessStream(s.ALSource, 1);
  EXPECT_EQ(s.UpdateStream(), 1);  // a refilled with the rest of the file and queued behind b
  EXPECT_EQ(stream.queue, (std::deque<BufferId>{b, a}));
  EXPECT_EQ(device().FindBuffer(a)->data.size(), 44100u - 2 * 16384u);
  device().ProcessStream(s.ALSource, 1);
  device().calls.clear();
  EXPECT_EQ(s.UpdateStream(), 0);  // the end: b goes back with its old contents
  EXPECT_EQ(device().calls,
            (std::vector<std::string>{"UnqueueStreamBuffer " + Id(s.ALSource) + " -> " + Id(b),
                                      "QueueStreamBuffer " + Id(s.ALSource) + " " + Id(b)}));
  s.Stop();  // as the game does when the song has run out
  EXPECT_EQ(sound.IsSoundPlaying(song, 1), 0);

  // Per-copy controls do nothing to a stream.
  EXPECT_EQ(sound.SetSoundVolume(song, 1, 10), 0);
  EXPECT_EQ(sound.SetSoundPan(song, 1, 0.5f), 0);
  EXPECT_EQ(sound.SetSoundPosition(song, 1, 0), 0);
  EXPECT_EQ(sound.GetSoundBufferSize(song, 1), 0);
  EXPECT_FLOAT_EQ(stream.gain, 128.0f / 255.0f);
}

TEST_F(StreamTest, PlayingAgainTakesBackTheQueuedBuffersFirst) {
  int32_t song = sound.LoadSound("Music\\Song.ogg", 0, 1, 255);
  TavrelSound& s = *sound.GetSound(song);
  std::string id = Id(s.ALSource);
  sound.PlaySound(song);
  std::vector<uint8_t> start = device().FindBuffer(s.ALBuffers[0])->data;
  device().ProcessStream(s.ALSource, 1);
  s.UpdateStream();
  for (bool stop_first : {true, false}) {
    SCOPED_TRACE(stop_first ? "stopped" : "still playing");
    if (stop_first) {
      EXPECT_EQ(sound.StopSound(song, 1), 1);
    }
    device().calls.clear();
    EXPECT_EQ(sound.PlaySound(song), 1);
    FakeSoundDevice::Stream& stream = *device().FindStream(s.ALSource);
    ASSERT_EQ(stream.queue.size(), 2u);                            // not four
    EXPECT_EQ(device().FindBuffer(stream.queue[0])->data, start);  // from the start of the file
    ASSERT_GE(device().calls.size(), 3u);
    EXPECT_EQ(device().calls[0], "StopStream " + id);
    EXPECT_EQ(device().calls[1].rfind("UnqueueStreamBuffer " + id, 0), 0u);
    EXPECT_EQ(device().calls[2].rfind("UnqueueStreamBuffer " + id, 0), 0u);
    EXPECT_TRUE(stream.playing);
  }
}

TEST_F(StreamTest, ASongShorterThanOneBufferQueuesOnlyThatBuffer) {
  int32_t song = sound.LoadSound("Music\\Short.ogg", 0, 1, 255);
  TavrelSound& s = *sound.GetSound(song);
  sound.PlaySound(song);
  FakeSoundDevice::Stream& stream = *device().FindStream(s.ALSource);
  ASSERT_EQ(stream.queue.size(), 1u);
  EXPECT_EQ(device().FindBuffer(stream.queue[0])->data.size(), 2000u);
  device().ProcessStream(s.ALSource, 1);
  EXPECT_EQ(s.UpdateStream(), 0);
  // A buffered slot has no stream to update.
  EXPECT_EQ(sound.GetSound(sound.LoadSound("Sounds\\Mono.ogg", 0, 0, 255))->UpdateStream(), 0);
}

// Without an audio device: the silent device, timed by the platform clock.
class SilentSoundTest : public zrtest::SoundTest {
 protected:
  SilentSoundTest() {
    fake.fail_open = true;
    sound.Init(nullptr, 1000);
  }
  platform::ScopedFakeSound fake;
  TavrelSoundController sound;
};

TEST_F(SilentSoundTest, SaysSoOnceAndSoundsLastTheirLengthInGameTime) {
  EXPECT_EQ(sound.Silent, 1);
  int32_t effect = sound.LoadSound("Sounds\\Mono.ogg", 0, 0, 255);  // 0.5 s
  int32_t looped = sound.LoadSound("Sounds\\Stereo.ogg", 1, 0, 255);
  EXPECT_EQ(sound.GetSoundBufferSize(effect, 0), 22050);
  clock.clock.milliseconds = 1000;
  int32_t copy = sound.PlaySound(effect);
  int32_t loop_copy = sound.PlaySound(looped);
  clock.clock.milliseconds = 1499;
  EXPECT_EQ(sound.IsSoundPlaying(effect, copy), 1);
  clock.clock.milliseconds = 1500;
  EXPECT_EQ(sound.IsSoundPlaying(effect, copy), 0);
  EXPECT_EQ(sound.IsSoundPlaying(looped, loop_copy), 1);
  // Played at a random pitch, it lasts in proportion: 11025 frames at the drawn frequency.
  platform::Srand(3);
  float factor = 0.95f + static_cast<float>(platform::Rand()) * 0.05f * 0.00006103702f;
  int32_t frequency = static_cast<int32_t>(factor * 22050.0f);
  uint32_t length = (11025u * 1000u + frequency - 1) / frequency;
  platform::Srand(3);
  copy = sound.PlaySoundRandomPitch(effect, 255, 0.05f);
  clock.clock.milliseconds += length - 1;
  EXPECT_EQ(sound.IsSoundPlaying(effect, copy), 1);
  clock.clock.milliseconds += 1;
  EXPECT_EQ(sound.IsSoundPlaying(effect, copy), 0);
  EXPECT_EQ(Log(), "No audio device: sound runs silent\n");
}

TEST_F(SilentSoundTest, ASongRunsOutAtTheSameStepEveryRun) {
  int32_t song = sound.LoadSound("Music\\Song.ogg", 0, 1, 255);  // 1 s: 372 + 372 + 257 ms
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    clock.clock.milliseconds = 5000;
    EXPECT_EQ(sound.PlaySound(song), 1);
    // The game refills the song once per 10 ms step and stops it when the refill finds the end.
    uint32_t ended = 0;
    for (int step = 1; step <= 200 && !ended; ++step) {
      clock.clock.milliseconds = 5000 + 10 * step;
      EXPECT_EQ(sound.IsSoundPlaying(song, 1), 1) << step;
      if (sound.GetSound(song)->UpdateStream() == 0) ended = clock.clock.milliseconds - 5000;
    }
    // Buffer one (16384 bytes, 371.5 ms) came back at 380 ms and took the last 11332 bytes;
    // buffer two came back at 750 ms with nothing left to read.
    EXPECT_EQ(ended, 750u);
    sound.GetSound(song)->Stop();
    EXPECT_EQ(sound.IsSoundPlaying(song, 1), 0);
  }
}

}  // namespace
