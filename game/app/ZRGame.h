// The game object: start-up in its fixed order, the fixed 10 ms step loop inside each frame,
// command routing to the world, and shutdown.
#pragma once

#include <cstdint>
#include <functional>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGame.h"

class ZRGame : public TavrelGame {
 public:
  static constexpr float kStepMs = 10.0f;
  static constexpr int kMaxStepsPerFrame = 20;

  ZRGame();
  ~ZRGame() override;

  void InitDev() override;
  void Reserved() override;
  void ReleaseDev() override;
  void ProcessCommands() override;
  void OnResize(platform::WindowHandle window, int32_t unused1, int32_t unused2) override;
  void OnDeactivate(platform::WindowHandle window) override;
  void OnActivate(platform::WindowHandle window) override;
  void OnSetCursor() override;
  int32_t Frame() override;
  int32_t ShutdownEngine() override;
  int32_t InitEngine(platform::InstanceHandle instance, platform::WindowHandle window,
                     int32_t open_game_log) override;
  virtual bool Shutdown();

  bool Init(platform::InstanceHandle instance, platform::WindowHandle window);

  uint32_t StepCount = 0;
  float StepAccumulator = 0.0f;
  // Called with each queued command just before the world handles it (the replay tool traces
  // the commands, also one whose error ends the game) and right after; empty in the game.
  std::function<void(const TavrelCommand& command)> OnCommand;
  std::function<void(const TavrelCommand& command)> OnCommandHandled;
  ZRWorld World;
  ZRGameResources Resources;

 private:
  // One 10 ms step: commands, input, developer and screenshot keys, the world.
  void Step();
  // Writes a caught error to the game log: its code text, its message, then its detail.
  void LogError(const TavrelError& error);
};

// The one game object, set by the entry while it exists.
ZRGame* GetGame();
void SetGame(ZRGame* game);

// The number of the next screenshot "SS%d.bmp": 0 at process start, never reset. Saving moves it
// past the numbers of files that already exist, so earlier runs' screenshots are kept.
int GetScreenshotCounter();
void SetScreenshotCounter(int next);

// The clear colour word A<<24 | R<<16 | G<<8 | B of four channels in 0..1.
uint32_t ClearColorWord(const float rgba[4]);
