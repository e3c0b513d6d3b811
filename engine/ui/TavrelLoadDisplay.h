// The loading screen: a logo that cross-fades into the menu background as loading goes on,
// the progress and the current step as text, and the loading music fading out. Loading runs
// without returning to the main loop, so every Draw also pumps the window's messages; a quit
// request ends loading with an error.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "framework/TavrelTimer.h"
#include "render/TavrelTexture.h"
#include "ui/TavrelFont.h"

class TavrelLoadDisplay : public TavrelDevObj {
 public:
  TavrelLoadDisplay();
  ~TavrelLoadDisplay() override;
  TavrelLoadDisplay(const TavrelLoadDisplay&) = delete;
  TavrelLoadDisplay& operator=(const TavrelLoadDisplay&) = delete;

  // The two images (game paths), the looping music (loaded into a sound slot) and the game's
  // sound and music options. The text is "Arial" at 12 points.
  void Setup(const char* background, const char* logo, const char* music, int32_t sound_on, int32_t music_on);
  // Plays the music at its own volume; keeps and answers the copy that plays (-1 for none).
  int32_t PlaySound();
  // Takes the device for the images and the font, unless the screen already has one.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Pumps the window's messages (a quit request throws TavrelError 1 "User Aborted Loading
  // Early"), sets the music's volume from Progress, and draws and presents one whole frame,
  // with the progress text when `show_text` is set.
  void Draw(int32_t show_text);

  char Message[52] = {};  // the current loading step
  float Progress = 0.0f;  // 0 .. 1
  TavrelTimer Timer;
  TavrelTexture Background;  // fades in with progress
  TavrelTexture Logo;        // shown at the start
  TavrelFont Font;
  int32_t MusicSlot = -1;
  int32_t MusicCopy = -1;
  int32_t SoundOn = 0;
  int32_t MusicOn = 0;
};
