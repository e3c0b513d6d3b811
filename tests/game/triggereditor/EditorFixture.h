// The editor's dialogs driven as a person drives them, on the game's own editor display:
// buttons pressed through their own command lists (fixed items and controls made at run
// time alike), text typed into edit boxes, entries picked in lists, and the commands with the
// follow-ups they append handled as a frame handles them. Shared by the property and the
// trigger-editor suites.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "game/rooms/RoomFixtures.h"
#include "platform/fake/fake_clock.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "support/TempFolder.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace editortest {

inline std::string DataFile(const char* name) {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EditorDriver {
 public:
  EditorDriver(ZRWorld& world, TavrelDisplay& editor, TavrelCommandLine& queue)
      : world_(world), editor_(editor), queue_(queue) {}

  // Handles the queue from its head, follow-ups included, then empties it.
  void Drain() {
    for (TavrelCommand* c = queue_.Head; c; c = c->Next) world_.HandleCommand(c, &queue_);
    queue_.Clear();
  }
  void Run(const char* name, const char* argument = "NULL") {
    queue_.AddCommand(name, argument);
    Drain();
  }
  // A control of a menu: its fixed item of that name, else its run-time control.
  template <class Item>
  Item* Control(const char* menu, const char* name) const {
    TavrelDisplayMenu* m = editor_.FindMenu(menu);
    if (!m) return nullptr;
    if (auto* item = dynamic_cast<Item*>(m->FindItem(name))) return item;
    return dynamic_cast<Item*>(m->FindDynamicItem(name));
  }
  // A click on a button of the menu that has the focus.
  void Press(const char* menu, const char* button) {
    ASSERT_STREQ(Focus(), menu);
    auto* b = Control<TavrelDisplayItemButton>(menu, button);
    ASSERT_NE(b, nullptr) << button;
    b->Activate(0.0f, 0.0f, &queue_);
    Drain();
  }
  void Type(const char* menu, const char* box, const char* text) {
    auto* edit = Control<TavrelDisplayItemEditBox>(menu, box);
    ASSERT_NE(edit, nullptr) << box;
    edit->SetText(text);
  }
  TavrelDisplayItemListBox* List(const char* menu, const char* list) const {
    return Control<TavrelDisplayItemListBox>(menu, list);
  }
  void Pick(const char* menu, const char* list, const char* entry) {
    ASSERT_NE(List(menu, list), nullptr) << list;
    ASSERT_NE(List(menu, list)->FindItem(entry), nullptr) << entry;
    List(menu, list)->SelectItem(entry);
  }
  // A list's entries from its head, comma-separated.
  std::string Entries(const char* menu, const char* list) const {
    std::string out;
    const TavrelDisplayItemListBox* l = List(menu, list);
    for (const TavrelListBoxEntry* e = l ? l->Entries : nullptr; e; e = e->Next)
      out += std::string(out.empty() ? "" : ",") + e->Text;
    return out;
  }
  const char* Focus() const { return editor_.FocusMenu ? editor_.FocusMenu->Name : ""; }
  const char* Caption(const char* menu, const char* button) const {
    auto* b = Control<TavrelDisplayItemButton>(menu, button);
    return b ? b->Caption : "(none)";
  }

 private:
  ZRWorld& world_;
  TavrelDisplay& editor_;
  TavrelCommandLine& queue_;
};

// The reactions of the trigger the build-and-play tests make (when any key is pressed): wait a
// fifth of a second, then end the zone. Each is the edited trigger's button of that name, the
// kind chosen for it and the number typed for its first parameter (none: nothing typed).
struct ReactionStep {
  const char* button;
  const char* kind;
  const char* value;
};
inline constexpr ReactionStep kZoneEndReactions[] = {{"Reaction0", "Wait Seconds", "0.2"},
                                                     {"Reaction1", "End Adventure Zone", nullptr}};

// The editor on its own display with a level being edited: "Yard", whose current room is
// "Hall" (100 x 100, empty).
class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    SaveWorkingDirectory();
    editor.LoadText(DataFile("EditorDisplay.tvd").c_str(), &res.MenuTexts, 0, 0);
    SetZRGameResources(&res);
    auto* level = new ZRLevel;
    CopyText(level->Name, "Yard");
    room = roomtest::AddRoom(*level, "Hall");
    room->SetNameAndBounds("Hall", 100, 100, 0, 100, 0, 100);
    level->CurrentRoom = room;
    world.Levels = world.CurrentLevel = level;
    res.GameMode = 2;
  }
  ~EditorTest() override {
    world.UnloadLevels();
    SetZRGameResources(nullptr);
  }

  zrtest::TempFolder dir;
  roomtest::ScopedTemplates templates;
  platform::ScopedFakeClock clock;
  ZRGameResources res;
  TavrelDisplay& editor = res.EditorDisplay;
  ZRWorld world;
  TavrelCommandLine queue;
  EditorDriver ui{world, editor, queue};
  ZRRoom* room = nullptr;
};

}  // namespace editortest
