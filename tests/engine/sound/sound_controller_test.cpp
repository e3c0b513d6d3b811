// The sound controller's slots and copies, on the fake device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "SoundFixture.h"
#include "platform/random.h"

namespace {

using platform::FakeSoundDevice;

// Runs a controller of 1000 slots on the fake device, which records buffers, voices, streams and a
// text line per call. Tests act through the controller and then check both its answer and the
// fake's record.
class SoundControllerTest : public zrtest::SoundTest {
 protected:
  // The constructor body runs after the members are built, so the fake is already in place when
  // Init opens a device.
  SoundControllerTest() { sound.Init(nullptr, 1000); }

  FakeSoundDevice& device() { return fake.device; }
  // The fake's record of a slot's copy.
  FakeSoundDevice::Voice& Copy(int32_t slot, int32_t copy) {
    // Goes from the slot's voice handle to the fake's record. Neither pointer is checked, so the
    // slot must hold a loaded, buffered sound.
    return *device().FindVoice(sound.GetSound(slot)->Buffers[copy]);
  }
  bool Called(const std::string& call) {
    return std::find(device().calls.begin(), device().calls.end(), call) != device().calls.end();
  }
  std::string Id(platform::VoiceId v) { return std::to_string(static_cast<uint32_t>(v)); }

  // Declared before the controller, so it is destroyed after it and the controller can still
  // release its voices on the fake.
  platform::ScopedFakeSound fake;
  TavrelSoundController sound;
};

TEST_F(SoundControllerTest, LoadingDecodesOnceIntoTwentyCopies) {
  EXPECT_EQ(fake.opens, 1);
  EXPECT_EQ(sound.Silent, 0);
  int32_t mono = sound.LoadSound("Sounds\\Mono.ogg", 0, 0, 255);
  int32_t stereo = sound.LoadSound("SOUNDS\\stereo.OGG", 1, 0, 255);  // letter case as on Windows
  EXPECT_EQ(mono, 0);
  EXPECT_EQ(stereo, 1);
  EXPECT_EQ(sound.Count, 2);
  // One sample buffer per file, shared by its 20 voices: 2 buffers and 40 voices for two sounds.
  ASSERT_EQ(device().buffers.size(), 2u);
  ASSERT_EQ(device().voices.size(), 40u);
  const FakeSoundDevice::Buffer& m = *device().FindBuffer(sound.GetSound(mono)->Samples);
  EXPECT_EQ(m.format, platform::SampleFormat::Mono16);
  EXPECT_EQ(m.rate, 22050);
  // 11025 frames of 2 bytes; that this equals the sample rate is a coincidence of the half-second
  // length.
  EXPECT_EQ(m.data.size(), 22050u);
  const FakeSoundDevice::Buffer& s = *device().FindBuffer(sound.GetSound(stereo)->Samples);
  EXPECT_EQ(s.format, platform::SampleFormat::Stereo16);
  EXPECT_EQ(s.rate, 44100);
  for (int c = 0; c < 20; ++c) {
    EXPECT_EQ(sound.GetSoundBufferSize(mono, c), 22050);
    // 4410 frames of 4 bytes, two 16-bit channels each.
    EXPECT_EQ(sound.GetSoundBufferSize(stereo, c), 17640);
    EXPECT_EQ(Copy(mono, c).volume, platform::kFullVolume);
  }
}

TEST_F(SoundControllerTest, TheSameNameAnswersTheSameSlotAndFreedSlotsAreReused) {
  ASSERT_EQ(sound.LoadSound("Sounds\\Mono.ogg", 0, 0, 200), 0);
  ASSERT_EQ(sound.LoadSound("Sounds\\Stereo.ogg", 0, 0, 255), 1);
  // Not reloaded: the first load's flags and volume stay.
  size_t calls = device().calls.size();
  // Loop, stream and volume all differ from the first load, so any of them being applied would
  // show below.
  EXPECT_EQ(sound.LoadSound("Sounds\\Mono.ogg", 1, 1, 50), 0);
  EXPECT_EQ(device().calls.size(), calls);
  EXPECT_EQ(sound.GetSound(0)->Loop, 0);
  EXPECT_EQ(sound.GetSound(0)->Stream, 0);
  EXPECT_EQ(sound.GetSound(0)->Volume, 200);

  EXPECT_EQ(sound.FreeSound(0), 0);
  // A freed slot keeps its object and is marked by the empty name.
  EXPECT_STREQ(sound.GetSound(0)->Name, "");
  EXPECT_EQ(device().voices.size(), 20u);  // the freed slot's copies are gone
  EXPECT_EQ(sound.PlaySound(0), -1);       // a free slot plays nothing
  EXPECT_EQ(sound.LoadSound("Music\\Song.ogg", 0, 1, 255), 0);
  EXPECT_EQ(sound.Count, 2);
  EXPECT_EQ(sound.GetSound(0)->Stream, 1);
}

TEST_F(SoundControllerTest, AFullTableAndUnusableNamesAnswerMinusOne) {
  TavrelSoundController small;
  small.Init(nullptr, 2);
  EXPECT_EQ(small.LoadSound("Sounds\\Mono.ogg", 0, 0, 255), 0);
  EXPECT_EQ(small.LoadSound("Sounds\\Stereo.ogg", 0, 0, 255), 1);
  EXPECT_EQ(small.LoadSound("Music\\Short.ogg", 0, 0, 255), -1);
  EXPECT_EQ(small.Count, 2);
  // The name is looked up before a free slot is sought, so a full table still answers for what it
  // holds.
  EXPECT_EQ(small.LoadSound("Sounds\\Mono.ogg", 0, 0, 255), 0);  // still found
  small.FreeSound(1);
  EXPECT_EQ(small.LoadSound("Music\\Short.ogg", 0, 0, 255), 1);

  std::string long_name = "Sounds\\" + std::string(92, 'x') + ".ogg";  // 103 characters
  EXPECT_EQ(sound.LoadSound(long_name.c_str(), 0, 0, 255), -1);
  EXPECT_EQ(sound.LoadSound("", 0, 0, 255), -1);
  EXPECT_EQ(sound.LoadSound(nullptr, 0, 0, 255), -1);
  EXPECT_EQ(sound.Count, 0);
  // The log is compared whole, so it also shows that the empty and null names are refused without
  // a message.
  EXPECT_EQ(Log(),
            "Error: No free sound slot for: Music\\Short.ogg\n"
            "Error: Sound file name too long: " +
                long_name + "\n");
}

TEST_F(SoundControllerTest, MissingAndNonVorbisFilesLeaveSilentSlots) {
  int32_t missing = sound.LoadSound("Sounds\\Missing.ogg", 0, 0, 255);
  int32_t text = sound.LoadSound("Sounds\\Text.ogg", 1, 0, 255);
  int32_t song = sound.LoadSound("Music\\Missing.ogg", 0, 1, 255);
  // The folder exists, so it fails as a non-Vorbis file and not as a missing one.
  int32_t folder = sound.LoadSound("Music", 0, 1, 255);
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(text, 1);
  EXPECT_EQ(song, 2);
  EXPECT_EQ(folder, 3);
  EXPECT_EQ(Log(),
            "Error: Sound file not found: Sounds\\Missing.ogg\n"
            "Error: Not an Ogg Vorbis file: Sounds\\Text.ogg\n"
            "Error: Sound file not found: Music\\Missing.ogg\n"
            "Error: Not an Ogg Vorbis file: Music\n");
  EXPECT_TRUE(device().buffers.empty());
  EXPECT_TRUE(device().voices.empty());
  EXPECT_TRUE(device().streams.empty());
  // They answer as a sound would, and play nothing.
  EXPECT_EQ(sound.PlaySound(missing), 0);
  EXPECT_EQ(sound.PlaySoundRandomPitch(text, 255, 0.05f), 0);
  // A streamed slot answers 1 for a play, where a buffered one answers the copy's number.
  EXPECT_EQ(sound.PlaySound(song), 1);
  EXPECT_EQ(sound.IsSoundPlaying(missing, 0), 0);
  EXPECT_EQ(sound.IsSoundPlaying(song, 1), 0);
  EXPECT_EQ(sound.GetSoundBufferSize(missing, 0), 0);
  EXPECT_EQ(sound.GetSound(song)->UpdateStream(), 0);
  // Stopping answers 0 here because there is no voice or stream behind the slot; a loaded sound
  // answers 1.
  EXPECT_EQ(sound.StopSound(missing, 0), 0);
  EXPECT_EQ(sound.StopSound(song, 1), 0);
  EXPECT_EQ(sound.LoadSound("Sounds\\Missing.ogg", 0, 0, 255), missing);  // no second attempt
}

TEST_F(SoundControllerTest, PlaysTakeTheCopiesInTurn) {
  int32_t slot = sound.LoadSound("Sounds\\Mono.ogg", 0, 0, 255);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(sound.PlaySound(slot), i);
  for (int32_t c = 0; c < 20; ++c) EXPECT_TRUE(Copy(slot, c).playing);
  // The twenty-first play restarts copy 0 from the start.
  device().voices[sound.GetSound(slot)->Buffers[0]].position = 4000;
  // Cleared so that the list below holds the calls of this one play.
  device().calls.clear();
  EXPECT_EQ(sound.PlaySound(slot), 0);
  EXPECT_EQ(Copy(slot, 0).plays, 2);
  EXPECT_EQ(Copy(slot, 0).position, 0u);
  std::string v = Id(sound.GetSound(slot)->Buffers[0]);
  // The exact list fixes the order: volume and position are set before the voice starts, and no
  // separate stop is sent.
  EXPECT_EQ(device().calls,
            (std::vector<std::string>{"SetVoiceVolume " + v + " 0", "SetVoicePosition " + v + " 0",
                                      "PlayVoice " + v + " once"}));
  int32_t looped = sound.LoadSound("Sounds\\Stereo.ogg", 1, 0, 255);
  EXPECT_EQ(sound.PlaySound(looped), 0);
  EXPECT_TRUE(Copy(looped, 0).loop);

  // Status, stop and position of one copy.
  EXPECT_EQ(sound.IsSoundPlaying(slot, 5), 1);
  // Ends the voice on the device's side, as when a sound runs out, without a call to StopSound.
  device().FinishVoice(sound.GetSound(slot)->Buffers[5]);
  EXPECT_EQ(sound.IsSoundPlaying(slot, 5), 0);
  EXPECT_EQ(sound.StopSound(slot, 6), 1);
  EXPECT_FALSE(Copy(slot, 6).playing);
  EXPECT_TRUE(Copy(slot, 7).playing);
  EXPECT_EQ(sound.SetSoundPosition(slot, 7, 1001), 1);
  // A mono 16-bit frame is 2 bytes, so the odd offset 1001 is rounded down to a whole frame.
  EXPECT_EQ(Copy(slot, 7).position, 1000u);
}

TEST_F(SoundControllerTest, VolumeAndPanBecomeHundredthsOfADecibel) {
  struct VolumeCase {
    float v;
    int32_t expected;
  };
  // The result is 2000 x log10(v), held between -10000 and 0 and cut toward zero: 128 / 255 gives
  // -598.66, stored as -598. NaN counts as silence.
  const VolumeCase volumes[] = {{1.0f, 0},       {2.0f, 0},      {0.0f, -10000},
                                {-0.5f, -10000}, {NAN, -10000},  {0.5f, -602},
                                {0.25f, -1204},  {0.01f, -4000}, {128.0f / 255.0f, -598}};
  for (const VolumeCase& c : volumes) {
    EXPECT_EQ(TavrelSoundController::VolumeToAttenuation(c.v), c.expected) << c.v;
  }
  struct PanCase {
    float x;
    int32_t expected;
  };
  // The pan is cubed and scaled by 10000, which keeps its sign: 0.5 gives 0.125 x 10000 = 1250,
  // and 0.1 only 10. Values beyond 1 either way are clamped, and NaN is the centre.
  const PanCase pans[] = {{0.0f, 0},     {0.5f, 1250},    {-0.5f, -1250},  {0.999f, 9970}, {1.0f, 10000},
                          {2.0f, 10000}, {-1.0f, -10000}, {-2.0f, -10000}, {0.1f, 10},     {NAN, 0}};
  for (const PanCase& c : pans) EXPECT_EQ(TavrelSoundController::PanToBalance(c.x), c.expected) << c.x;

  // Through the controller: the play's volume is scaled by the slot's own.
  int32_t full = sound.LoadSound("Sounds\\Mono.ogg", 0, 0, 255);
  int32_t half = sound.LoadSound("Sounds\\Stereo.ogg", 0, 0, 128);
  struct PlayCase {
    int32_t slot, volume, expected;
  };
  // The two volumes are multiplied before the conversion: (128 / 255) squared gives -1197. Adding
  // two converted values of -598 would give -1196.
  const PlayCase plays[] = {
      {full, 255, 0}, {full, 0, -10000}, {full, 128, -598}, {half, 255, -598}, {half, 128, -1197}};
  for (const PlayCase& c : plays) {
    int32_t copy = sound.PlaySoundAtVolume(c.slot, c.volume);
    EXPECT_EQ(Copy(c.slot, copy).volume, c.expected) << c.slot << " at " << c.volume;
    // A volume set on a copy is scaled by the slot's volume just as at the play, so the result
    // must not change.
    EXPECT_EQ(sound.SetSoundVolume(c.slot, copy, c.volume), 1);
    EXPECT_EQ(Copy(c.slot, copy).volume, c.expected);
  }
  // A plain play applies the slot's volume once, not squared.
  EXPECT_EQ(Copy(half, sound.PlaySound(half)).volume, -598);  // at the slot's own volume
  EXPECT_EQ(sound.SetSoundPan(full, 3, 0.5f), 1);
  EXPECT_EQ(Copy(full, 3).pan, 1250);
}

TEST_F(SoundControllerTest, NoSoundAndNumbersOutOfRangeDoNothing) {
  int32_t slot = sound.LoadSound("Sounds\\Mono.ogg", 0, 0, 255);
  size_t calls = device().calls.size();
  // Only slot 0 is loaded: 1 is the first slot not handed out, 999 the last in the table and 1000
  // the first past it.
  for (int32_t bad : {-1, -2, 1, 999, 1000}) {
    // Plays fail with -1 because 0 is a valid copy number; the other calls use 0 for nothing done.
    EXPECT_EQ(sound.PlaySound(bad), -1) << bad;
    EXPECT_EQ(sound.PlaySoundAtVolume(bad, 255), -1);
    EXPECT_EQ(sound.PlaySoundRandomPitch(bad, 255, 0.05f), -1);
    EXPECT_EQ(sound.StopSound(bad, 0), 0);
    EXPECT_EQ(sound.SetSoundVolume(bad, 0, 255), 0);
    EXPECT_EQ(sound.IsSoundPlaying(bad, 0), 0);
    EXPECT_EQ(sound.SetSoundPosition(bad, 0, 0), 0);
    EXPECT_EQ(sound.GetSoundBufferSize(bad, 0), 0);
    EXPECT_EQ(sound.SetSoundPan(bad, 0, 0.5f), 0);
    EXPECT_EQ(sound.FreeSound(bad), 0);
    // Null for a slot never handed out, unlike a freed one, which still has its object.
    EXPECT_EQ(sound.GetSound(bad), nullptr);
  }
  for (int32_t bad_copy : {-1, -2, 20, 1000}) {
    EXPECT_EQ(sound.StopSound(slot, bad_copy), 0) << bad_copy;
    EXPECT_EQ(sound.SetSoundVolume(slot, bad_copy, 255), 0);
    EXPECT_EQ(sound.IsSoundPlaying(slot, bad_copy), 0);
    EXPECT_EQ(sound.SetSoundPosition(slot, bad_copy, 0), 0);
    EXPECT_EQ(sound.GetSoundBufferSize(slot, bad_copy), 0);
    EXPECT_EQ(sound.SetSoundPan(slot, bad_copy, 0.5f), 0);
  }
  EXPECT_EQ(sound.SetSoundPosition(slot, 0, -4), 0);
  // The unchanged call count shows that the refused requests never reached the device.
  EXPECT_EQ(device().calls.size(), calls);
}

TEST_F(SoundControllerTest, RandomPitchStartsFromTheFilesOwnRateEveryTime) {
  int32_t slot = sound.LoadSound("Sounds\\Mono.ogg", 0, 0, 255);
  int32_t song = sound.LoadSound("Music\\Song.ogg", 0, 1, 255);
  // Maps a draw of 0 to 32767 onto 0.95 to 1.05, since the last constant is about 2 / 32767. The
  // ends give 20947 and 23152 Hz after truncation. The results are compared exactly, so the float
  // arithmetic must keep this form.
  auto expected = [](int r) {
    float factor = 1.0f - 0.05f + static_cast<float>(r) * 0.05f * 0.00006103702f;
    return static_cast<int32_t>(factor * 22050.0f);
  };
  platform::Srand(11);
  std::vector<int> draws;
  for (int i = 0; i < 23; ++i) draws.push_back(platform::Rand());

  platform::Srand(11);
  // The twenty-first play returns to copy 0, which already has a changed frequency; the match
  // shows that the new one is worked out from 22050 and not from the last result.
  for (int i = 0; i < 21; ++i) {
    int32_t copy = sound.PlaySoundRandomPitch(slot, 128, 0.05f);
    EXPECT_EQ(copy, i % 20);
    EXPECT_EQ(Copy(slot, copy).frequency, expected(draws[i])) << i;
    EXPECT_EQ(Copy(slot, copy).volume, -598);
    EXPECT_GE(Copy(slot, copy).frequency, 20947);  // within 5 % of 22050
    EXPECT_LE(Copy(slot, copy).frequency, 23152);
  }
  // A stream is only started: it draws no number.
  EXPECT_EQ(sound.PlaySoundRandomPitch(song, 255, 0.05f), 1);
  // The 21 plays used draws 0 to 20, so the next number must still be draw 21.
  EXPECT_EQ(platform::Rand(), draws[21]);
  // A plain play keeps the copy's last frequency.
  platform::Srand(11);
  // The 21 plays ended on copy 0, so this one takes copy 1, last tuned with draw 1.
  sound.PlaySound(slot);
  EXPECT_EQ(Copy(slot, 1).frequency, expected(draws[1]));
}

TEST_F(SoundControllerTest, ReleaseFreesEverythingOnTheDevice) {
  sound.LoadSound("Sounds\\Mono.ogg", 1, 0, 255);
  sound.LoadSound("Music\\Song.ogg", 0, 1, 255);
  sound.PlaySound(0);
  sound.PlaySound(1);
  EXPECT_FALSE(device().streams.empty());
  sound.ReleaseAll();
  EXPECT_EQ(sound.Count, 0);
  EXPECT_TRUE(device().buffers.empty());
  EXPECT_TRUE(device().voices.empty());
  EXPECT_TRUE(device().streams.empty());
  EXPECT_EQ(sound.PlaySound(0), -1);
  // The controller takes sounds again after ReleaseAll without another Init, starting from slot 0.
  EXPECT_EQ(sound.LoadSound("Music\\Song.ogg", 0, 1, 255), 0);
  {
    // Lives only inside this block, so its destructor has to free its sound and close its device.
    TavrelSoundController other;
    other.Init(nullptr, 10);
    other.LoadSound("Sounds\\Stereo.ogg", 0, 0, 255);
  }
  // The single close belongs to the second controller; ReleaseAll had left the first one's device
  // open.
  EXPECT_EQ(fake.closes, 1);
  EXPECT_EQ(device().voices.size(), 0u);
  EXPECT_EQ(device().streams.size(), 1u);  // this controller's song
}

}  // namespace
