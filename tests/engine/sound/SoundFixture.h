// What the sound tests share: a working folder with small sound files and a log to read.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/TavrelGlobals.h"
#include "framework/TavrelLog.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_sound.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "support/ToneOgg.h"

namespace zrtest {

// The sound files (made once per run):
//   Sounds\Mono.ogg    mono, 22050 Hz, 0.5 s (22050 bytes)
//   Sounds\Stereo.ogg  stereo, 44100 Hz, 0.1 s (17640 bytes)
//   Music\Song.ogg     mono, 22050 Hz, 1 s (44100 bytes: two full stream buffers and 11332 bytes)
//   Music\Short.ogg    mono, 8000 Hz, 1000 frames (2000 bytes)
//   Sounds\Text.ogg    not a sound
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    static const std::string mono = ToneOgg(1, 22050, 11025);
    static const std::string stereo = ToneOgg(2, 44100, 4410);
    static const std::string song = ToneOgg(1, 22050, 22050);
    static const std::string short_song = ToneOgg(1, 8000, 1000);
    dir.Write("Sounds/Mono.ogg", mono);
    dir.Write("Sounds/Stereo.ogg", stereo);
    dir.Write("Music/Song.ogg", song);
    dir.Write("Music/Short.ogg", short_song);
    dir.Write("Sounds/Text.ogg", "this is not a sound at all");
    SaveWorkingDirectory();
    GetGlobalLog()->Open("GlobalLog.txt");
  }
  ~SoundTest() override { GetGlobalLog()->Close(); }

  // What the global log holds so far.
  std::string Log() {
    std::fflush(GetGlobalLog()->Stream);
    return dir.Read("GlobalLog.txt");
  }

  TempFolder dir;
  platform::ScopedFakeClock clock;
};

}  // namespace zrtest
