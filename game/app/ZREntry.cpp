// The process entry and window procedure.
#include "app/ZREntry.h"

#include <new>

#include "app/ZRGame.h"

namespace {
// Opens the main window, pumps its messages and runs the game on one loop. WinMain creates the
// game, publishes it through SetGame, then either hands a waiting message to WndProc or, when the
// queue is empty, runs a frame. WndProc finds the game through GetGame and tests it for null,
// since messages can come before the game exists. A close request becomes a quit message, which
// ends the loop and leads to the shutdown.
const char kClassName[] = "TavrelDev";
const char kTitle[] = "ZI2";
const char kErrorText[] =
    "ZI2 has met a problem and has to close. The file tavrel_log.txt in the game's folder "
    "says what went wrong; if this keeps happening, please report it to the ZI2 developers "
    "with that file.";
}  // namespace

// Takes right and bottom as the desktop's size, so the rectangle has to start at 0,0. A 1920 x
// 1080 desktop gives 1728 x 972 at 96,54, hence {96, 54, 1824, 1026}.
platform::Rect InitialWindowRect(const platform::Rect& desktop) {
  int width = static_cast<int>(desktop.right * 0.9);
  int height = static_cast<int>(desktop.bottom * 0.9);
  int x = desktop.right / 2 - width / 2;
  int y = desktop.bottom / 2 - height / 2;
  return {x, y, x + width, y + height};
}

int64_t WndProc(const platform::WindowMessage& message) {
  ZRGame* game = GetGame();
  switch (message.type) {
    case platform::MessageType::Size:
      if ((message.wparam == platform::kSizeRestored || message.wparam == platform::kSizeMaximized) && game) {
        game->OnResize(message.window, 0, 0);
      }
      return 0;
    case platform::MessageType::Activate:
      if (game) {
        // The low 16 bits alone decide: 0 is deactivation, other values are activation.
        if ((message.wparam & 0xFFFF) == 0) {
          game->OnDeactivate(message.window);
        } else {
          game->OnActivate(message.window);
        }
      }
      return 0;
    case platform::MessageType::Close:
      platform::GetWindowSystem().PostQuitMessage(0);
      return 0;
    case platform::MessageType::SetCursor:
      if (game) game->OnSetCursor();
      return 1;
    case platform::MessageType::SysCommand:
      // The screen saver and monitor power-off are refused while the game runs.
      return 0;
    case platform::MessageType::Quit:
      return 0;
  }
  return 0;
}

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle, const char*, int) {
  platform::WindowSystem& ws = platform::GetWindowSystem();
  if (!ws.RegisterClass(kClassName)) return 1;
  platform::SetWindowProcedure(&WndProc);  // the loading screen pumps messages to it too
  platform::Rect r = InitialWindowRect(ws.DesktopRect());
  platform::WindowHandle window = ws.CreateWindow(kClassName, kTitle, r.left, r.top, r.Width(), r.Height());
  if (!window) return 1;
  ws.ShowWindow(window);

  ZRGame* game = new (std::nothrow) ZRGame;
  if (!game) return 1;
  // Published before Init, because the loading screen pumps messages and WndProc must find the
  // game by then.
  SetGame(game);
  if (!game->Init(instance, window)) {
    // Start-up failed and has logged why; nothing was started that a shutdown would end.
    delete game;
    SetGame(nullptr);
    return 1;
  }

  int status = 0;
  platform::WindowMessage message;
  for (;;) {
    if (ws.PeekMessage(&message)) {
      if (message.type == platform::MessageType::Quit) break;
      WndProc(message);
    } else if (!game->Frame()) {
      ws.MessageBox(window, kErrorText, "Error");
      // The loop ends but Shutdown still runs, so options and profiles are saved after a failed
      // frame too.
      status = 1;
      break;
    }
  }
  if (!game->Shutdown()) return 1;
  delete game;
  SetGame(nullptr);
  return status;
}
