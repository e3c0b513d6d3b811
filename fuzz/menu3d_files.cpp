// Fuzzing the 3D menu file reader and what a set does with what it read: every menu is made
// current and interactive and updated through the idle scan, zoomed on its first pickable
// item, so that hostile counts, indices and radii meet the picking and scan logic too. A read
// may fail, but only with an engine error.
#include <cstdint>
#include <string>

#include "framework/TavrelCommandLine.h"
#include "framework/TavrelError.h"
#include "ui/Tavrel3DMenuSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Tavrel3DMenuSet set;
  try {
    set.LoadText(text.c_str(), nullptr);
  } catch (const TavrelError&) {
    return 0;
  }
  TavrelCommandLine queue;
  for (int32_t m = 0; m < set.MenuCount; ++m) {
    set.CurrentMenu = m;
    Tavrel3DMenu& menu = set.Menus[m];
    for (int32_t idle = 1; idle >= 0; --idle) {
      menu.Idle = idle;
      for (int step = 0; step < 8; ++step) set.Update(nullptr, &queue, step * 1.5f, 6.0f);
    }
    for (int32_t i = 0; i < menu.ItemCount; ++i)
      if (menu.Items[i] && menu.Items[i]->Radius != -1.0f) {
        menu.Select(menu.Items[i]);
        break;
      }
    for (int step = 0; step < 8; ++step) set.Update(nullptr, &queue, step * 1.5f, 6.0f);
    menu.Reset();
    queue.Clear();
  }
  return 0;
}
