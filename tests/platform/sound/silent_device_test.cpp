// The silent device: sounds play out their length on the platform clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/sound.h"

namespace {

using platform::BufferId;
using platform::SampleFormat;

class SilentDeviceTest : public ::testing::Test {
 protected:
  // A buffer of `ms` milliseconds at `rate` (mono).
  BufferId Buffer(int ms, int rate = 8000) {
    BufferId b = device->CreateBuffer();
    std::vector<int16_t> pcm(static_cast<size_t>(rate) * ms / 1000);
    EXPECT_TRUE(device->SetBufferData(b, SampleFormat::Mono16, rate, pcm.data(), pcm.size() * 2));
    return b;
  }
  void At(uint32_t ms) { clock.clock.milliseconds = ms; }

  platform::ScopedFakeClock clock;
  std::unique_ptr<platform::SoundDevice> device = platform::CreateSilentSoundDevice();
};

TEST_F(SilentDeviceTest, AVoicePlaysForItsLengthAtItsFrequency) {
  At(1000);
  platform::VoiceId v = device->CreateVoice(Buffer(1000));  // 16000 bytes at 8000 Hz
  EXPECT_EQ(device->VoiceSize(v), 16000u);
  EXPECT_FALSE(device->IsVoicePlaying(v));
  device->PlayVoice(v, false);
  At(1999);
  EXPECT_TRUE(device->IsVoicePlaying(v));
  At(2000);
  EXPECT_FALSE(device->IsVoicePlaying(v));

  // Twice the frequency: half the time. A position halfway: half of that again.
  device->SetVoiceFrequency(v, 16000);
  device->SetVoicePosition(v, 8000);
  device->PlayVoice(v, false);
  At(2249);
  EXPECT_TRUE(device->IsVoicePlaying(v));
  At(2250);
  EXPECT_FALSE(device->IsVoicePlaying(v));
}

TEST_F(SilentDeviceTest, StoppingKeepsThePositionAndLoopingNeverEnds) {
  platform::VoiceId v = device->CreateVoice(Buffer(1000));
  At(0);
  device->PlayVoice(v, false);
  At(400);
  device->StopVoice(v);
  EXPECT_FALSE(device->IsVoicePlaying(v));
  At(5000);
  device->PlayVoice(v, false);  // the remaining 600 ms
  At(5599);
  EXPECT_TRUE(device->IsVoicePlaying(v));
  At(5600);
  EXPECT_FALSE(device->IsVoicePlaying(v));

  At(10000);
  device->PlayVoice(v, true);
  At(60000);  // 50 whole loops
  EXPECT_TRUE(device->IsVoicePlaying(v));
  device->PlayVoice(v, false);  // the loop flag changes while it plays: ends at its next end
  At(60999);
  EXPECT_TRUE(device->IsVoicePlaying(v));
  At(61000);
  EXPECT_FALSE(device->IsVoicePlaying(v));
}

TEST_F(SilentDeviceTest, AStreamUsesUpItsBuffersInTurnAndStopsWhenItRunsDry) {
  BufferId a = Buffer(100), b = Buffer(100);
  platform::StreamId s = device->CreateStream(1.0f);
  device->QueueStreamBuffer(s, a);
  device->QueueStreamBuffer(s, b);
  EXPECT_EQ(device->StreamProcessedCount(s), 0);
  At(0);
  device->PlayStream(s);
  At(99);
  EXPECT_EQ(device->StreamProcessedCount(s), 0);
  EXPECT_EQ(device->UnqueueStreamBuffer(s), BufferId::None);
  At(100);
  EXPECT_EQ(device->StreamProcessedCount(s), 1);
  // Refilled and queued again behind b: the stream goes on.
  ASSERT_EQ(device->UnqueueStreamBuffer(s), a);
  EXPECT_FALSE(device->SetBufferData(b, SampleFormat::Mono16, 8000, nullptr, 0));  // b is queued
  device->QueueStreamBuffer(s, a);
  At(299);
  EXPECT_TRUE(device->IsStreamPlaying(s));
  EXPECT_EQ(device->StreamProcessedCount(s), 1);
  At(300);
  EXPECT_FALSE(device->IsStreamPlaying(s));
  EXPECT_EQ(device->StreamProcessedCount(s), 2);
  // Once dry it stays stopped, even with a buffer queued, until played again.
  ASSERT_EQ(device->UnqueueStreamBuffer(s), b);
  device->QueueStreamBuffer(s, b);
  EXPECT_FALSE(device->IsStreamPlaying(s));
  device->PlayStream(s);
  EXPECT_TRUE(device->IsStreamPlaying(s));
  EXPECT_EQ(device->StreamProcessedCount(s), 0);
  device->StopStream(s);
  EXPECT_EQ(device->StreamProcessedCount(s), 2);
}

}  // namespace
