// The engine's application object: logs, command queue, frame timer and the graphics, input
// and sound objects. The game derives from it.
#pragma once

#include <cstdint>

#include "framework/TavrelCommandLine.h"
#include "framework/TavrelLog.h"
#include "framework/TavrelTimer.h"
#include "platform/window.h"

class TavrelGraphics;
class TavrelInput;
class TavrelSoundController;

class TavrelGame {
 public:
  TavrelGame();
  TavrelGame(const TavrelGame&) = delete;
  TavrelGame& operator=(const TavrelGame&) = delete;

  // The virtual operations, in this order.
  virtual void InitDev();
  virtual void Reserved();
  virtual void ReleaseDev();
  virtual void ProcessCommands();
  virtual void OnResize(platform::WindowHandle window, int32_t unused1, int32_t unused2);
  virtual void OnDeactivate(platform::WindowHandle window);
  virtual void OnActivate(platform::WindowHandle window);
  virtual void OnSetCursor();
  virtual int32_t Frame();
  virtual int32_t ShutdownEngine();
  // Opens the logs and creates the graphics, input and sound objects; 1 on success.
  virtual int32_t InitEngine(platform::InstanceHandle instance, platform::WindowHandle window,
                             int32_t open_game_log);
  virtual ~TavrelGame();

  TavrelLog Log;                  // "tavrel_log.txt"
  TavrelCommandLine CommandLine;  // the command queue
  TavrelGraphics* Graphics = nullptr;               // owned
  TavrelInput* Input = nullptr;                     // owned
  TavrelSoundController* SoundController = nullptr; // owned
  platform::InstanceHandle Instance = nullptr;
  platform::WindowHandle Window = nullptr;
  int32_t Active = 0;
  TavrelTimer Timer;
  int32_t FirstFrame = 1;
};
