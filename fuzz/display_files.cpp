// Fuzzing the display-file reader and what a display does with what it read: every menu is
// shown and updated (with no input and no window), so that hostile counts, indices and links
// between items meet the menu logic too. A read may fail, but only with an engine error.
#include <cstdint>
#include <string>

#include "framework/TavrelCommandLine.h"
#include "framework/TavrelError.h"
#include "ui/TavrelDisplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  TavrelDisplay display;
  try {
    display.LoadText(text.c_str(), nullptr, 1, 1);
  } catch (const TavrelError&) {
    return 0;
  }
  TavrelCommandLine queue;
  auto run = [&](TavrelDisplayMenu& menu) {
    display.ShowOnlyMenu(menu.Name);
    display.SetActiveMenu(menu.Name);
    for (int step = 0; step < 8; ++step) display.Update(nullptr, &queue, step * 1.5f, 1.5f);
    queue.Clear();
  };
  for (int32_t i = 0; i < display.MenuCount; ++i) run(display.Menus[i]);
  for (int32_t i = 0; i < display.MenuExCount; ++i) run(display.MenuExes[i]);
  return 0;
}
