// The game object.
#include "app/ZRGame.h"

#include <cstdio>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "graphics/TavrelGraphics.h"
#include "input/TavrelInput.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/window.h"
#include "ui/TavrelCursorState.h"

namespace {

// Joins the engine's base class to the world and the resources, from start-up through stepping and
// drawing to shutdown. Init loads the options, starts the engine, publishes the resources, creates
// the device objects and then has the world read its settings. Frame turns elapsed time into fixed
// steps; each Step handles queued commands, polls input and updates the world, and the frame is
// drawn afterwards. A TavrelError thrown in Init or Frame is logged and answered as failure, which
// makes WinMain stop.
ZRGame* g_game = nullptr;
int g_screenshot_counter = 0;

// Key codes of the keys the step handles itself.
constexpr int32_t kKeyF1 = 0x3B;
constexpr int32_t kKeyF2 = 0x3C;
constexpr int32_t kKeyF3 = 0x3D;
constexpr int32_t kKeyF10 = 0x44;
constexpr int32_t kKeyF12 = 0x58;
constexpr int32_t kKeySysRq = 0xB7;

uint32_t Channel(float c) {
  if (c >= 1.0f) return 255;
  if (c <= 0.0f) return 0;
  return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

ZRGame* GetGame() { return g_game; }
void SetGame(ZRGame* game) { g_game = game; }
int GetScreenshotCounter() { return g_screenshot_counter; }
void SetScreenshotCounter(int next) { g_screenshot_counter = next; }

uint32_t ClearColorWord(const float rgba[4]) {
  return Channel(rgba[3]) << 24 | Channel(rgba[0]) << 16 | Channel(rgba[1]) << 8 | Channel(rgba[2]);
}

ZRGame::ZRGame() = default;

ZRGame::~ZRGame() = default;

void ZRGame::InitDev() { World.InitDev(Graphics ? Graphics->Device : nullptr); }

void ZRGame::Reserved() {}

void ZRGame::ReleaseDev() {
  Resources.ReleaseDev();
  World.ReleaseDev();
}

void ZRGame::ProcessCommands() {
  // Next is read after the world has handled the command, so c must still be in the list then, and
  // a command appended meanwhile is reached in this same pass.
  for (TavrelCommand* c = CommandLine.Head; c; c = c->Next) {
    if (OnCommand) OnCommand(*c);
    World.HandleCommand(c, &CommandLine);
    if (OnCommandHandled) OnCommandHandled(*c);
  }
  TavrelGame::ProcessCommands();
}

void ZRGame::OnResize(platform::WindowHandle window, int32_t unused1, int32_t unused2) {
  TavrelGame::OnResize(window, unused1, unused2);
}

void ZRGame::OnDeactivate(platform::WindowHandle window) {
  TavrelGame::OnDeactivate(window);
  // Cleared before UpdateCursor, which would otherwise pull the pointer back to the centre of a
  // window that has lost the focus.
  Resources.WindowActive = 0;
  Resources.UpdateCursor();
  platform::GetWindowSystem().ShowCursor(true);
}

void ZRGame::OnActivate(platform::WindowHandle window) {
  TavrelGame::OnActivate(window);
  Resources.WindowActive = 1;
  // Deactivation showed the cursor again; going from 30 back to 40 makes the next UpdateCursor
  // hide it anew.
  if (GetCursorState() == 30) SetCursorState(40);
}

void ZRGame::OnSetCursor() {}

int32_t ZRGame::ShutdownEngine() { return TavrelGame::ShutdownEngine(); }

int32_t ZRGame::InitEngine(platform::InstanceHandle instance, platform::WindowHandle window,
                           int32_t open_game_log) {
  return TavrelGame::InitEngine(instance, window, open_game_log);
}

void ZRGame::LogError(const TavrelError& error) {
  Log.Write(error.GetCodeText());
  Log.Write(error.GetMessage());
  char detail[32];
  std::snprintf(detail, sizeof detail, "\n%d\n", error.Detail);
  Log.Write(detail);
}

bool ZRGame::Init(platform::InstanceHandle instance, platform::WindowHandle window) {
  platform::Srand(static_cast<unsigned int>(platform::GetClock().CalendarSeconds()));
  try {
    Resources.LoadOptions();
    if (!InitEngine(instance, window, 1)) {
      // A failed engine start (no window) has logged its reason; start-up cannot go on.
      return false;
    }
    SetZRGameResources(&Resources);
    SetGameResources(&Resources);
    Graphics->Settings = &Resources;
    Graphics->InitializeRenderer(window, Resources.Width, Resources.Height, 32, 32, Resources.Refresh,
                                 Resources.Windowed == 0);
    // UpdateCursor has no branch for state 10, so the pointer is neither hidden nor moved.
    SetCursorState(10);
    Resources.LoadAll();
    Resources.InitDev(Graphics->Device);
    InitDev();
    World.LoadSettings(Input);
  } catch (const TavrelError& error) {
    LogError(error);
    return false;
  }
  return true;
}

void ZRGame::Step() {
  ProcessCommands();
  Input->Poll();
  if (IsDeveloperMode(Resources)) {
    if (Input->IsKeyPressed(kKeyF1)) Resources.Glow = Resources.Glow ? 0 : 1;
    if (Input->IsKeyPressed(kKeyF2)) Resources.Shader20 = Resources.Shader20 ? 0 : 1;
    if (Input->IsKeyPressed(kKeyF3)) Resources.SeparateAlpha = Resources.SeparateAlpha ? 0 : 1;
    if (Input->IsKeyPressed(kKeyF10)) platform::GetWindowSystem().PostQuitMessage(0);
  }
  if (Input->IsKeyPressed(kKeyF12) || Input->IsKeyPressed(kKeySysRq)) {
    RestoreWorkingDirectory();
    char name[32];
    // Screenshots of earlier runs are kept: the number moves on past files that exist.
    std::snprintf(name, sizeof name, "SS%d.bmp", g_screenshot_counter);
    // With SS0.bmp and SS1.bmp present, a counter of 0 moves to 2 and SS2.bmp is written. The
    // bound keeps the search finite.
    while (platform::FileExists(name) && g_screenshot_counter < 1000000) {
      std::snprintf(name, sizeof name, "SS%d.bmp", ++g_screenshot_counter);
    }
    Graphics->SaveScreenshot(name);
    ++g_screenshot_counter;
  }
  World.Update(Input, &CommandLine, GetTimeSeconds(), Resources.GameSpeed * 0.01f);
  ++StepCount;
  StepAccumulator -= kStepMs;
}

int32_t ZRGame::Frame() {
  try {
    TavrelGame::Frame();
    if (Active) {
      StepAccumulator += Timer.GetElapsed();
      // Reseeding from the step count makes the steps' random draws start from the step number,
      // not from the clock seed set in Init.
      platform::Srand(StepCount);
      // 35 ms gives three steps and carries 5 ms over; exactly 10 ms waits for the next frame.
      // After 20 steps the remaining time is dropped, so a long stall is not caught up step by
      // step.
      for (int i = 0; i < kMaxStepsPerFrame && StepAccumulator > kStepMs; ++i) {
        Step();
        if (i == kMaxStepsPerFrame - 1) StepAccumulator = 0.0f;
      }
    }
    Graphics->BeginFrame(ClearColorWord(Resources.ClearColor));
    World.Draw();
    Graphics->PostDraw();
  } catch (const TavrelError& error) {
    LogError(error);
    return 0;
  }
  return 1;
}

bool ZRGame::Shutdown() {
  Resources.SaveOptions();
  // The world leaves its mode while the resources are still loaded; FreeAll then saves the
  // profiles and frees the data before the engine ends.
  World.LeaveMode();
  Resources.FreeAll();
  ShutdownEngine();
  return true;
}
