// zrreplay: runs the game itself (the same ZRGame, loading and all) headless in the current
// folder as its data folder, on a clock of exactly one 10 ms step per frame, drawing every
// frame, with its input from a script; then shuts it down as a closed window does (options and
// profiles saved).
//
//   zrreplay SCRIPT [--steps N] [--trace]
//
// Prints "client W H" (the window's client area, the cursor's space) first, then what the
// script's "digest" actions ask for ("digest STEP HEX"), and with --trace "mode STEP N" for the
// first mode and every change and "command STEP NAME|ARG|ARG2" for every command handled.
// Steps count from 0: step S runs in the frame after the script's input for S went in. Runs N
// steps, or up to and including the script's last step; stops early when the game quits.
// Exits 0, or 1 when the game fails (its error in tavrel_log.txt as always); 2 for a bad
// command line or script.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ReplayMachine.h"
#include "ReplayScript.h"
#include "app/ZREntry.h"
#include "app/ZRGame.h"
#include "app/ZRGameDigest.h"
#include "framework/TavrelGlobals.h"
#include "graphics/TavrelGraphics.h"
#include "platform/fake/fake_input.h"
#include "platform/graphics_device.h"
#include "platform/sound.h"

namespace {

const char kUsage[] = "usage: zrreplay SCRIPT [--steps N] [--trace]\n";

// The replay's window procedure: the game's, but the window never loses the focus (a headless
// window has none to lose, and an inactive game runs no steps).
int64_t ReplayProcedure(const platform::WindowMessage& message) {
  if (message.type == platform::MessageType::Activate) return 0;
  return WndProc(message);
}

class Replay {
 public:
  Replay(std::vector<ReplayAction> actions, bool trace) : actions_(std::move(actions)), trace_(trace) {}

  int Run(long steps);

 private:
  void NoteMode() {
    if (!trace_ || !game_ || game_->Resources.GameMode == mode_) return;
    mode_ = game_->Resources.GameMode;
    std::printf("mode %d %d\n", step_, mode_);
  }
  void ApplyInput(const ReplayAction& a);
  void TakeOutput(const ReplayAction& a);
  // Every message waiting, as the main loop takes them; false once the quit message came.
  bool TakeMessages();

  std::vector<ReplayAction> actions_;
  bool trace_;
  ReplayClock clock_;
  platform::FakeInputSystem input_;
  ReplayWindowSystem* windows_ = nullptr;
  ZRGame* game_ = nullptr;
  int step_ = 0;
  int mode_ = -1;
  int cursor_x_ = 0, cursor_y_ = 0;
};

void Replay::ApplyInput(const ReplayAction& a) {
  switch (a.verb) {
    case ReplayAction::kPress:
    case ReplayAction::kRelease:
      if (a.button) {
        input_.Button(a.code, a.verb == ReplayAction::kPress);
      } else {
        input_.Key(a.code, a.verb == ReplayAction::kPress);
      }
      break;
    case ReplayAction::kMouse:
      // The cursor is where the menus look; the move is what the mouse reports.
      input_.Move(a.x - cursor_x_, a.y - cursor_y_);
      cursor_x_ = a.x;
      cursor_y_ = a.y;
      windows_->SetClientCursor(a.x, a.y);
      break;
    case ReplayAction::kCommand:
      if (a.has_argument2) {
        game_->CommandLine.AddCommand3(a.name.c_str(), a.argument.c_str(), a.argument2.c_str());
      } else {
        game_->CommandLine.AddCommand(a.name.c_str(), a.argument.c_str());
      }
      break;
    default:
      break;
  }
}

void Replay::TakeOutput(const ReplayAction& a) {
  if (a.verb == ReplayAction::kDigest) {
    std::printf("digest %d %016llx\n", step_, static_cast<unsigned long long>(GameStateDigest(*game_)));
  } else if (a.verb == ReplayAction::kScreenshot) {
    RestoreWorkingDirectory();
    game_->Graphics->SaveScreenshot(a.name.c_str());
  }
}

bool Replay::TakeMessages() {
  platform::WindowSystem& ws = platform::GetWindowSystem();
  platform::WindowMessage message;
  while (ws.PeekMessage(&message)) {
    if (message.type == platform::MessageType::Quit) return false;
    ReplayProcedure(message);
  }
  return true;
}

int Replay::Run(long steps) {
  // Headless on Mesa's software drawing, silent, unpaced, on the script's input and clock.
  UseReplayMachine(&clock_, &input_);
  ReplayWindowSystem windows(platform::GetWindowSystem());
  windows_ = &windows;
  platform::SetWindowSystem(&windows);

  // As the program's entry starts the game.
  if (!windows.RegisterClass("TavrelDev")) return 1;
  platform::SetWindowProcedure(&ReplayProcedure);
  const platform::Rect r = InitialWindowRect(windows.DesktopRect());
  platform::WindowHandle window = windows.CreateWindow("TavrelDev", "ZI2", r.left, r.top, r.Width(), r.Height());
  if (!window) return 1;
  windows.SetMainWindow(window);
  windows.ShowWindow(window);
  const platform::Rect client = windows.ClientRect(window);
  std::printf("client %d %d\n", client.Width(), client.Height());
  std::fflush(stdout);

  game_ = new ZRGame;
  SetGame(game_);
  game_->OnCommand = [this](const TavrelCommand& c) {
    NoteMode();  // what the command before it changed
    if (trace_) std::printf("command %d %s|%s|%s\n", step_, c.Name, c.Argument, c.Argument2);
  };
  if (!game_->Init(windows.Instance(), window)) {
    delete game_;
    SetGame(nullptr);
    return 1;
  }
  NoteMode();

  // The first frame finds 10.5 ms waiting, and every frame adds 10: one step per frame, each
  // leaving the same half millisecond.
  game_->StepAccumulator = ZRGame::kStepMs + 0.5f;
  int status = 0;
  size_t next = 0;
  for (step_ = 0; step_ < steps; ++step_) {
    if (!TakeMessages()) break;
    size_t last = next;
    while (last < actions_.size() && actions_[last].step == step_) ApplyInput(actions_[last++]);
    const uint32_t before = game_->StepCount;
    if (!game_->Frame()) {
      windows.MessageBox(window, "The game failed: see tavrel_log.txt", "Error");
      status = 1;
      break;
    }
    if (game_->StepCount != before + 1) {
      std::fprintf(stderr, "zrreplay: frame %d ran %u steps\n", step_, game_->StepCount - before);
    }
    NoteMode();
    for (; next < last; ++next) TakeOutput(actions_[next]);
    clock_.milliseconds += static_cast<uint32_t>(ZRGame::kStepMs);
  }
  std::fflush(stdout);

  // As after the main loop: the options and the profiles are saved, everything is freed.
  game_->Shutdown();
  delete game_;
  SetGame(nullptr);
  game_ = nullptr;
  windows.DestroyWindow(window);
  platform::SetWindowSystem(nullptr);
  platform::SetInputSystem(nullptr);
  platform::SetClock(nullptr);
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script;
  long steps = -1;
  bool trace = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--trace") {
      trace = true;
    } else if (arg == "--steps" && i + 1 < argc) {
      char* end = nullptr;
      steps = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || steps < 0 || steps > 100000000) {
        std::fputs(kUsage, stderr);
        return 2;
      }
    } else if (script.empty() && arg.rfind("--", 0) != 0) {
      script = arg;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (script.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<ReplayAction> actions;
  std::string error;
  if (!ReadReplayScript(script, &actions, &error)) {
    std::fprintf(stderr, "zrreplay: %s\n", error.c_str());
    return 2;
  }
  if (steps < 0) steps = actions.empty() ? 0 : actions.back().step + 1;
  Replay replay(std::move(actions), trace);
  return replay.Run(steps);
}
