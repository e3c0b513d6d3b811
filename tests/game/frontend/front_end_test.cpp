// The front end per step: the key-mapping menu's capture of the next key or button, and the
// front end's song, started again whenever it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "framework/TextCopy.h"
#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_sound.h"
#include "sound/TavrelSound.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "support/ToneOgg.h"

namespace {

using Strings = std::vector<std::string>;
using zrtest::Drain;
using zrtest::FrontEndTest;

class KeyCaptureTest : public FrontEndTest {
 protected:
  KeyCaptureTest() {
    res.GameMode = ZRWorld::kModeFrontEnd;
    res.FrontEndDisplay.ShowOnlyMenu("GetKeyMenuEx");
  }
};

TEST_F(KeyCaptureTest, TheNextKeyOrButtonBecomesTheMappedKey) {
  struct Case {
    char* field;
    // Button b is stored as -1 - b so that it cannot clash with a key code: button 1 is held as
    // -2, and Click(-1 - -2) gives button 1 back.
    int key;     // a key code, or -1 - the button
    const char* stored;
  } cases[] = {
      {res.GravityKey, -1 - 1, "RMB"},
      {res.AntiGravityKey, 30, "A"},  // the A key: upper case
      {res.ExitKey, 57, "SPACE"},
      {res.SelectKey, -1 - 0, "LMB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    res.FrontEndDisplay.ShowOnlyMenu("GetKeyMenuEx");
    res.MappedKey = c.field;
    if (c.key >= 0) {
      PressKey(c.key);
    } else {
      Click(-1 - c.key);
    }
    EXPECT_STREQ(c.field, c.stored);
    EXPECT_EQ(res.MappedKey, nullptr);
    // PressKey and Click each step twice, down and then up, so exactly one command here also shows
    // that the release adds none. Drain empties the queue for the next case.
    EXPECT_EQ(Drain(queue), Strings{"GoToOptions NULL"});
  }
  // The first case's field is read again, as the later captures must have written only to their
  // own fields.
  EXPECT_STREQ(res.GravityKey, "RMB");
}

TEST_F(KeyCaptureTest, AKeyWithNothingToMapStillReturnsToTheOptions) {
  CopyText(res.GravityKey, "LMB");
  res.MappedKey = nullptr;
  PressKey(48);
  EXPECT_EQ(Drain(queue), Strings{"GoToOptions NULL"});
  EXPECT_STREQ(res.GravityKey, "LMB");

  // A field the mapping cannot name is not written.
  char stray[4] = "abc";
  // A char pointer carries no size, and this array of four bytes could not hold a name such as
  // "SPACE".
  res.MappedKey = stray;
  PressKey(48);
  EXPECT_STREQ(stray, "abc");
  EXPECT_EQ(Drain(queue), Strings{"GoToOptions NULL"});

  // Away from the key-mapping menu keys are not captured.
  res.FrontEndDisplay.ShowOnlyMenu("StartMenu_ReleaseEx");
  // A real field is waiting this time, so the menu in front is the only thing that can hold the
  // capture back.
  res.MappedKey = res.GravityKey;
  PressKey(48);
  EXPECT_TRUE(Drain(queue).empty());
  EXPECT_EQ(res.MappedKey, res.GravityKey);
}

class FrontEndSongTest : public FrontEndTest {
 protected:
  FrontEndSongTest() {
    static const std::string tone = zrtest::ToneOgg(1, 22050, 2205);
    folder.Write("Music/Front.ogg", tone);
    // This folder hides the base's member of the same name and is made after the base constructor
    // has saved the working directory, so that is saved again before the song is loaded by its
    // relative path.
    SaveWorkingDirectory();
    sound.Init(nullptr, 16);
    SetSoundController(&sound);
    song.Sound = sound.LoadSound("Music\\Front.ogg", 0, 0, 255);
    song.Active = 1;
    res.Songs = &song;
    res.SongCount = 1;
    res.GameMode = ZRWorld::kModeFrontEnd;
  }
  ~FrontEndSongTest() override {
    // The base destructor runs after song and sound are destroyed, so the globals must let go of
    // both here.
    res.Songs = nullptr;
    res.SongCount = 0;
    SetSoundController(nullptr);
    sound.ReleaseAll();
  }
  // Null while no music plays; otherwise MusicChannel picks the copy among the song's buffers.
  platform::FakeSoundDevice::Voice* Voice() {
    if (world.MusicChannel < 0) return nullptr;
    return fake_sound.device.FindVoice(sound.GetSound(song.Sound)->Buffers[world.MusicChannel]);
  }

  // How often the song's copies were started.
  int Plays() {
    // Summed over the copies, since a restart need not use the same one.
    int plays = 0;
    for (platform::VoiceId v : sound.GetSound(song.Sound)->Buffers)
      if (platform::FakeSoundDevice::Voice* voice = fake_sound.device.FindVoice(v)) plays += voice->plays;
    return plays;
  }

  zrtest::TempFolder folder;
  // Declared before sound, so it is destroyed after it.
  platform::ScopedFakeSound fake_sound;
  TavrelSoundController sound;
  ZRSoundEntry song;
};

TEST_F(FrontEndSongTest, TheFirstSongPlaysAgainWhenItEnds) {
  Step();
  ASSERT_EQ(world.MusicSound, song.Sound);
  ASSERT_NE(Voice(), nullptr);
  EXPECT_TRUE(Voice()->playing);
  Step(5);
  EXPECT_EQ(Plays(), 1);

  fake_sound.device.FinishVoice(sound.GetSound(song.Sound)->Buffers[world.MusicChannel]);
  Step();
  EXPECT_EQ(world.MusicSound, -1);  // ended: let go
  EXPECT_EQ(world.MusicChannel, -1);
  // Letting go and starting again take separate steps.
  Step();
  ASSERT_NE(Voice(), nullptr);
  EXPECT_TRUE(Voice()->playing);
  EXPECT_EQ(Plays(), 2);
}

TEST_F(FrontEndSongTest, NoSongWithoutTheSoundOrTheMusicOption) {
  for (int32_t sound_on : {0, 1}) {
    res.Sound = sound_on;
    // One option is on in each pass: Music alone, then Sound alone.
    res.Music = 1 - sound_on;
    Step(3);
    EXPECT_EQ(world.MusicSound, -1) << sound_on;
    EXPECT_EQ(world.MusicChannel, -1) << sound_on;
  }
  // Sound is still 1 from the last pass, so only the inactive song keeps the music off.
  res.Music = 1;
  song.Active = 0;
  Step();
  EXPECT_EQ(world.MusicChannel, -1);
}

}  // namespace
