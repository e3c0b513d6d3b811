// The engine's application object.
#include "framework/TavrelGame.h"

#include <cstring>
#include <new>

#include "framework/TavrelError.h"
#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "graphics/TavrelGraphics.h"
#include "input/TavrelInput.h"
#include "sound/TavrelSoundController.h"

// Creates, runs and tears down the engine's main objects. InitEngine builds graphics, input and
// sound and publishes them as globals; Frame then ticks the timer and drains the commands while
// the game is active; ShutdownEngine deletes the objects and withdraws the globals. The destructor
// calls ShutdownEngine too, and by then a derived override no longer runs.
TavrelGame::TavrelGame() = default;

TavrelGame::~TavrelGame() { ShutdownEngine(); }

void TavrelGame::InitDev() {}

void TavrelGame::Reserved() {}

void TavrelGame::ReleaseDev() {}

void TavrelGame::ProcessCommands() {
  for (TavrelCommand* c = CommandLine.Head; c; c = c->Next) {
    if (std::strcmp(c->Name, "ForceExit") == 0) platform::GetWindowSystem().PostQuitMessage(0);
  }
  // Runs after the whole walk, so a command appended during it is still handled, while one pushed
  // at the head is freed unhandled.
  CommandLine.Clear();
}

void TavrelGame::OnResize(platform::WindowHandle, int32_t, int32_t) {
  TavrelGameResources* settings = GetGameResources();
  // Only a windowed display with graphics and settings present is reset; full screen keeps its
  // stored size.
  if (!Graphics || !settings || settings->Windowed != 1) return;
  settings->Width = 0;
  settings->Height = 0;
  settings->Refresh = 0;
  // The hooks must enclose the reset: default-pool resources are released before it and recreated
  // after it.
  settings->OnLostDevice();
  Graphics->ResetRendererWindowed(0);
  settings->OnResetDevice();
}

void TavrelGame::OnDeactivate(platform::WindowHandle) {
  if (Input) Input->Unacquire();
  Timer.Pause();
  Active = 0;
}

void TavrelGame::OnActivate(platform::WindowHandle) {
  if (Input) Input->Acquire();
  Timer.Resume();
  Active = 1;
}

void TavrelGame::OnSetCursor() {}

int32_t TavrelGame::Frame() {
  // While inactive the timer is not ticked and the commands stay queued until a later active
  // frame.
  if (!Active) return 1;
  // The timer starts with the first active frame, not in InitEngine.
  if (FirstFrame) {
    Timer.Start();
    FirstFrame = 0;
  }
  Timer.Tick();
  ProcessCommands();
  return 1;
}

int32_t TavrelGame::ShutdownEngine() {
  if (Graphics) {
    Graphics->ReleaseDevice();
    delete Graphics;
  }
  delete Input;
  delete SoundController;
  // The globals pointed at what was just deleted.
  if (GetGraphics() == Graphics) SetGraphics(nullptr);
  if (GetInput() == Input) SetInput(nullptr);
  if (GetSoundController() == SoundController) SetSoundController(nullptr);
  // With the pointers cleared, a second call, such as the destructor's after an explicit shutdown,
  // finds nothing left to delete.
  Graphics = nullptr;
  Input = nullptr;
  SoundController = nullptr;
  Instance = nullptr;
  Window = nullptr;
  Active = 0;
  Log.Close();
  return 1;
}

int32_t TavrelGame::InitEngine(platform::InstanceHandle instance, platform::WindowHandle window,
                               int32_t open_game_log) {
  TavrelLog* global = GetGlobalLog();
  global->Open("GlobalLog.txt");
  global->WriteHeader();
  Instance = instance;
  Window = window;
  if (open_game_log) Log.Open("tavrel_log.txt");
  Log.WriteHeader();
  WriteGlobalLog("Version: 2.0.09.5.08\n");
  if (!instance || !window) {
    Log.Write("Error: Invalid 'hInstance' or 'hWnd'\n");
    return 0;
  }
  // Each object goes straight into its member, so if a later step throws, ShutdownEngine can still
  // free those already made.
  Graphics = new (std::nothrow) TavrelGraphics;
  if (!Graphics) throw TavrelError(TavrelError::kOutOfMemory, "Failed to create the graphics object");
  WriteGlobalLog("Graphics Initialized\n");
  Input = new (std::nothrow) TavrelInput;
  if (!Input) throw TavrelError(TavrelError::kOutOfMemory, "Failed to create the input object");
  Input->Init(instance, window);
  WriteGlobalLog("Input Initialized\n");
  SetInput(Input);
  SoundController = new (std::nothrow) TavrelSoundController;
  if (!SoundController) throw TavrelError(TavrelError::kOutOfMemory, "Failed to create the sound controller");
  SoundController->Init(window, 1000);
  WriteGlobalLog("Sound Initialized\n");
  SetSoundController(SoundController);
  Active = 1;
  SaveWorkingDirectory();
  // The graphics global is set last, so it stays unset if input or sound creation throws.
  SetGraphics(Graphics);
  return 1;
}
