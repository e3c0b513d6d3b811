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
  // Loading's own call between its steps: as Draw, but the frame is drawn and presented only
  // when a player could see it, at most once per display refresh by the platform clock. The
  // messages are pumped and the music's volume set on every call; the first frame is always
  // drawn; any later one, a new step's too, waits until a refresh period has passed since the
  // last one was shown (longer when drawing one takes longer than that, so a slow renderer
  // spends at most about a third of loading drawing, however many steps there are). A frame
  // left undrawn is remembered for ShowLast.
  void Show(int32_t show_text);
  // The last frame of loading: draws the latest state if Show left it undrawn.
  void ShowLast(int32_t show_text);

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

  // The display's refresh period that Show paces to (60 Hz).
  static constexpr uint32_t kRefreshMs = 16;
  // What Show last put on the screen: none yet, when it was done (platform clock) and how
  // long drawing it took; whether a later state waits undrawn.
  bool Shown = false;
  uint32_t ShownAtMs = 0;
  uint32_t ShowCostMs = 0;
  bool ShowPending = false;

 private:
  // The two halves of every call: the message pump with the music's volume, and the frame.
  void PumpAndFade();
  void DrawFrame(int32_t show_text);
};
