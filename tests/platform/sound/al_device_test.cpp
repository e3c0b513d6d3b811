// The OpenAL device, heard through a loopback device that mixes into memory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/al/al_sound.h"
#include "platform/fake/fake_clock.h"
#include "support/ToneOgg.h"

namespace {

using platform::BufferId;
using platform::SampleFormat;
using platform::VoiceId;

constexpr int kRate = 22050;

struct Level {
  double left = 0, right = 0;
};

class AlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = platform::al::OpenLoopbackDevice(kRate, 4);
    if (!device) GTEST_SKIP() << "no loopback devices in this OpenAL";
  }

  // A buffer of a 440 Hz tone (stereo: 660 Hz on the right).
  BufferId Tone(int channels, int ms, int rate = kRate) {
    BufferId b = device->CreateBuffer();
    size_t frames = static_cast<size_t>(rate) * ms / 1000;
    std::vector<int16_t> pcm = zrtest::MakeTone(channels, rate, frames);
    EXPECT_TRUE(device->SetBufferData(b, channels == 1 ? SampleFormat::Mono16 : SampleFormat::Stereo16, rate,
                                      pcm.data(), pcm.size() * 2));
    return b;
  }

  // Mixes `ms` milliseconds and measures both sides.
  Level Listen(int ms, std::vector<int16_t>* keep = nullptr) {
    int frames = kRate * ms / 1000;
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    device->Render(out.data(), frames);
    Level l;
    for (int i = 0; i < frames; ++i) {
      l.left += double(out[2 * i]) * out[2 * i];
      l.right += double(out[2 * i + 1]) * out[2 * i + 1];
    }
    l.left = std::sqrt(l.left / frames);
    l.right = std::sqrt(l.right / frames);
    if (keep) *keep = out;
    return l;
  }

  static double Decibels(double a, double b) { return 20.0 * std::log10(a / b); }

  platform::ScopedFakeClock clock;
  std::unique_ptr<platform::al::LoopbackDevice> device;
};

TEST_F(AlDeviceTest, AVoiceIsHeardWhilePlayingAndEndsWithItsBuffer) {
  VoiceId v = device->CreateVoice(Tone(1, 200));
  EXPECT_EQ(device->VoiceSize(v), 200u * kRate / 1000 * 2);
  EXPECT_LT(Listen(50).left, 1.0);
  device->PlayVoice(v, false);
  EXPECT_TRUE(device->IsVoicePlaying(v));
  Level l = Listen(100);
  EXPECT_GT(l.left, 1000.0);
  EXPECT_NEAR(l.left, l.right, 0.02 * l.left);  // pan 0: the middle
  Listen(110);
  EXPECT_FALSE(device->IsVoicePlaying(v));
  EXPECT_LT(Listen(50).left, 1.0);
}

TEST_F(AlDeviceTest, VolumeIsInHundredthsOfADecibel) {
  VoiceId v = device->CreateVoice(Tone(1, 2000));
  device->PlayVoice(v, true);
  Listen(20);
  double full = Listen(200).left;
  const int32_t volumes[] = {-600, -2000};
  for (int32_t volume : volumes) {
    device->SetVoiceVolume(v, volume);
    Listen(20);
    EXPECT_NEAR(Decibels(Listen(200).left, full), volume / 100.0, 0.5) << volume;
  }
  device->SetVoiceVolume(v, platform::kSilent);
  Listen(20);
  EXPECT_LT(Listen(100).left, 1.0);
}

TEST_F(AlDeviceTest, PanTurnsDownTheFarSideByItsDecibels) {
  VoiceId v = device->CreateVoice(Tone(1, 2000));
  device->PlayVoice(v, true);
  struct Case {
    int32_t pan;
    double far_db;  // how far the far side falls below the near one
  };
  const Case cases[] = {{1250, 12.5}, {-1250, 12.5}, {400, 4.0}, {10000, 60.0}, {-10000, 60.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan);
    device->SetVoicePan(v, c.pan);
    Listen(20);
    Level l = Listen(200);
    double near = c.pan > 0 ? l.right : l.left;
    double far = c.pan > 0 ? l.left : l.right;
    if (c.far_db >= 60.0) {
      EXPECT_LT(far, near * 0.01);
    } else {
      EXPECT_NEAR(Decibels(near, far), c.far_db, 1.5);
    }
  }
}

TEST_F(AlDeviceTest, TheNearSideKeepsFullLevelAndTheFarSideFallsByThePan) {
  // Heard against the level the tone was recorded at: a sine of amplitude 12000.
  const double recorded = 12000.0 / std::sqrt(2.0);
  struct Case {
    int32_t pan;
    double left_db, right_db;  // below the recorded level; 100 stands for silence
  };
  const Case cases[] = {{0, 0.0, 0.0}, {1250, 12.5, 0.0}, {-10000, 0.0, 100.0}};
  for (int channels : {1, 2}) {
    VoiceId v = device->CreateVoice(Tone(channels, 2000));
    device->PlayVoice(v, true);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << channels << " channel(s), pan " << c.pan);
      device->SetVoicePan(v, c.pan);
      Listen(20);
      Level l = Listen(200);
      const double sides[2][2] = {{l.left, c.left_db}, {l.right, c.right_db}};
      for (const auto& [level, db] : sides) {
        if (db >= 100.0) {
          EXPECT_LT(level, 2.0);
        } else {
          EXPECT_NEAR(Decibels(recorded, level), db, 0.2);
        }
      }
    }
    device->StopVoice(v);
    device->DeleteVoice(v);
  }
}

TEST_F(AlDeviceTest, FrequencyChangesPitchAndLengthAndPositionSkipsAhead) {
  VoiceId v = device->CreateVoice(Tone(1, 400));
  device->SetVoiceFrequency(v, 2 * kRate);
  device->PlayVoice(v, false);
  std::vector<int16_t> out;
  Listen(100, &out);
  // 440 Hz played twice as fast: about 880 rising zero crossings a second.
  int crossings = 0;
  for (size_t i = 2; i < out.size(); i += 2) crossings += out[i - 2] < 0 && out[i] >= 0;
  EXPECT_NEAR(crossings, 88, 3);
  Listen(110);
  EXPECT_FALSE(device->IsVoicePlaying(v));

  device->SetVoiceFrequency(v, kRate);
  device->SetVoicePosition(v, device->VoiceSize(v) - 2 * kRate / 10);  // the last 100 ms
  device->PlayVoice(v, false);
  Listen(110);
  EXPECT_FALSE(device->IsVoicePlaying(v));
}

TEST_F(AlDeviceTest, VoicesBeyondThePoolPlayOnAndTheNewestAreHeard) {
  // Four sources; six voices of one tone, each with its own pan so each can be told apart.
  BufferId b = Tone(1, 1000);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 6; ++i) voices.push_back(device->CreateVoice(b));
  for (int i = 0; i < 6; ++i) {
    device->SetVoiceVolume(voices[i], i < 2 ? platform::kFullVolume : platform::kSilent);
    device->PlayVoice(voices[i], false);
  }
  for (VoiceId v : voices) EXPECT_TRUE(device->IsVoicePlaying(v));
  // The two loud ones were the oldest: their sources went to the newer voices.
  EXPECT_LT(Listen(100).left, 1.0);
  // The unheard ones still end with their length, on the platform clock.
  clock.clock.milliseconds += 999;
  EXPECT_TRUE(device->IsVoicePlaying(voices[0]));
  clock.clock.milliseconds += 1;
  EXPECT_FALSE(device->IsVoicePlaying(voices[0]));
  // Looping voices keep their sources; a voice beyond them plays unheard.
  for (int i = 2; i < 6; ++i) device->PlayVoice(voices[i], true);
  device->SetVoiceVolume(voices[1], platform::kFullVolume);
  device->StopVoice(voices[1]);
  device->PlayVoice(voices[1], false);
  EXPECT_TRUE(device->IsVoicePlaying(voices[1]));
  EXPECT_LT(Listen(100).left, 1.0);
  // A source set free goes to the next voice that plays.
  device->StopVoice(voices[5]);
  device->SetVoicePosition(voices[0], 0);
  device->PlayVoice(voices[0], false);
  EXPECT_GT(Listen(100).left, 1000.0);
}

TEST_F(AlDeviceTest, AStreamPlaysItsQueueInTurnAndStopsWhenDry) {
  platform::StreamId s = device->CreateStream(1.0f);
  BufferId a = Tone(2, 100), b = Tone(2, 100);
  device->QueueStreamBuffer(s, a);
  device->QueueStreamBuffer(s, b);
  device->PlayStream(s);
  EXPECT_TRUE(device->IsStreamPlaying(s));
  Level l = Listen(90);
  EXPECT_GT(l.left, 1000.0);
  EXPECT_GT(l.right, 1000.0);
  EXPECT_EQ(device->StreamProcessedCount(s), 0);
  Listen(20);
  EXPECT_EQ(device->StreamProcessedCount(s), 1);
  ASSERT_EQ(device->UnqueueStreamBuffer(s), a);
  device->QueueStreamBuffer(s, a);
  Listen(150);
  EXPECT_TRUE(device->IsStreamPlaying(s));
  Listen(60);
  EXPECT_FALSE(device->IsStreamPlaying(s));
  EXPECT_EQ(device->StreamProcessedCount(s), 2);
  device->DeleteStream(s);
  device->DeleteBuffer(a);
  device->DeleteBuffer(b);
}

TEST(AlDefaultDevice, OpensAndPlays) {
  // Under the test environment this is OpenAL's null output.
  auto device = platform::al::OpenDefaultDevice();
  ASSERT_NE(device, nullptr);
  BufferId b = device->CreateBuffer();
  std::vector<int16_t> pcm = zrtest::MakeTone(1, kRate, kRate);
  ASSERT_TRUE(device->SetBufferData(b, SampleFormat::Mono16, kRate, pcm.data(), pcm.size() * 2));
  VoiceId v = device->CreateVoice(b);
  device->PlayVoice(v, false);
  EXPECT_TRUE(device->IsVoicePlaying(v));
  device->StopVoice(v);
  EXPECT_FALSE(device->IsVoicePlaying(v));
}

}  // namespace
