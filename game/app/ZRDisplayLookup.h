// Items of the game's displays looked up by menu and item name: a menu or an item that is not
// there, or an item of another kind, answers null, and the caller skips what it would do.
#pragma once

#include "ui/TavrelDisplay.h"
#include "ui/TavrelDisplayMenu.h"

template <class Item>
Item* FindMenuItem(const TavrelDisplay& display, const char* menu, const char* item) {
  TavrelDisplayMenu* m = display.FindMenu(menu);
  return m ? dynamic_cast<Item*>(m->FindItem(item)) : nullptr;
}
