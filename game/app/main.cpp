// The program: runs the game in its window.
#include "app/ZREntry.h"

int main() {
  platform::WindowSystem& ws = platform::GetWindowSystem();
  return WinMain(ws.Instance(), nullptr, "", 0);
}
