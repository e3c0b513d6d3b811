// What the controller plays, heard through OpenAL mixing into memory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SoundFixture.h"
#include "platform/al/al_sound.h"

namespace {

constexpr int kRate = 22050;

class HeardTest : public zrtest::SoundTest {
 protected:
  void SetUp() override {
    platform::SetSoundDeviceOpener([this]() -> std::unique_ptr<platform::SoundDevice> {
      auto device = platform::al::OpenLoopbackDevice(kRate);
      loopback = device.get();
      return device;
    });
    sound.Init(nullptr, 100);
    if (!loopback) GTEST_SKIP() << "no loopback devices in this OpenAL";
  }
  void TearDown() override { platform::SetSoundDeviceOpener(nullptr); }

  // Mixes `ms` milliseconds; the level of each side.
  std::pair<double, double> Listen(int ms) {
    int frames = kRate * ms / 1000;
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    loopback->Render(out.data(), frames);
    double l = 0, r = 0;
    for (int i = 0; i < frames; ++i) {
      l += double(out[2 * i]) * out[2 * i];
      r += double(out[2 * i + 1]) * out[2 * i + 1];
    }
    return {std::sqrt(l / frames), std::sqrt(r / frames)};
  }
  static double Decibels(double a, double b) { return 20.0 * std::log10(a / b); }

  platform::al::LoopbackDevice* loopback = nullptr;
  TavrelSoundController sound;
};

TEST_F(HeardTest, APlayedSoundIsHeardAtItsVolumeAndPan) {
  dir.Write("Sounds/Long.ogg", zrtest::ToneOgg(1, kRate, 2 * kRate));
  int32_t slot = sound.LoadSound("Sounds\\Long.ogg", 1, 0, 255);
  EXPECT_LT(Listen(50).first, 1.0);
  int32_t full = sound.PlaySound(slot);
  Listen(20);
  double level = Listen(200).first;
  EXPECT_GT(level, 1000.0);
  sound.StopSound(slot, full);
  Listen(20);
  EXPECT_LT(Listen(50).first, 1.0);

  // 128 of 255: 2000 x log10(128 / 255), about 6 dB down.
  int32_t copy = sound.PlaySoundAtVolume(slot, 128);
  Listen(20);
  EXPECT_NEAR(Decibels(Listen(200).first, level), -5.98, 0.5);
  // A pan of 0.5: 1250 hundredths, the left side 12.5 dB below the right.
  sound.SetSoundPan(slot, copy, 0.5f);
  Listen(20);
  auto [left, right] = Listen(200);
  EXPECT_NEAR(Decibels(right, left), 12.5, 1.5);
  EXPECT_EQ(sound.IsSoundPlaying(slot, copy), 1);
  sound.ReleaseAll();
  EXPECT_LT(Listen(50).first, 1.0);
}

TEST_F(HeardTest, ASongStreamsThroughToItsEnd) {
  int32_t song = sound.LoadSound("Music\\Song.ogg", 0, 1, 255);  // 1 s
  TavrelSound& s = *sound.GetSound(song);
  EXPECT_EQ(sound.PlaySound(song), 1);
  // Refilled every 10 ms of sound, as the game's steps do.
  int steps = 0;
  double loudest = 0;
  while (s.UpdateStream() != 0 && steps < 500) {
    loudest = std::max(loudest, Listen(10).first);
    ++steps;
  }
  EXPECT_GT(loudest, 1000.0);
  // The last refill found the end when the second buffer came back: 2 x 16384 bytes played.
  EXPECT_NEAR(steps, 743 / 10, 2);
  EXPECT_EQ(sound.IsSoundPlaying(song, 1), 1);
  s.Stop();  // as the game does on that answer
  EXPECT_EQ(sound.IsSoundPlaying(song, 1), 0);
  EXPECT_LT(Listen(50).first, 1.0);
  // And it plays again from the start.
  EXPECT_EQ(sound.PlaySound(song), 1);
  EXPECT_GT(Listen(100).first, 1000.0);
  EXPECT_EQ(s.UpdateStream(), 1);
}

}  // namespace
