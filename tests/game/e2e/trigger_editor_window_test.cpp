// The game itself in its window, run by the replay tool with the mouse and the keyboard: the
// editor opened from the developer start menu, a world made from the sample level, a trigger
// that ends the zone built in its room with the trigger editor, the world and the room saved,
// and the world played as the first zone of the world map, where a key press ends the zone.
//
// Where to click comes from the editor's own display file and, for the controls the trigger
// editor makes at run time and the order of its sorted lists, from the same steps taken on the
// editor display in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReplayRun.h"
#include "game/triggereditor/EditorFixture.h"
#include "room/ZRTrigger.h"
#include "ui/TavrelDisplayMenuEx.h"

namespace {

// A point of the window, in client pixels.
struct Pixel {
  int x, y;
};

// Menus grow with the window from their least size. Items of the display file count from the
// menu's top; controls made at run time and list rows count up from its bottom.
class Window {
 public:
  Window(int width, int height) : width_(width), height_(height) {}
  // `y_up` in menu units from the bottom.
  Pixel At(const TavrelDisplayMenu& menu, float x, float y_up) const {
    const auto& m = dynamic_cast<const TavrelDisplayMenuEx&>(menu);
    const float w = static_cast<float>(std::max(width_, m.MinWidth));
    const float h = static_cast<float>(std::max(height_, m.MinHeight));
    return {static_cast<int>(x * static_cast<float>(width_) / w),
            static_cast<int>((h - y_up) * static_cast<float>(height_) / h)};
  }
  float MenuHeight(const TavrelDisplayMenu& menu) const {
    return static_cast<float>(std::max(height_, dynamic_cast<const TavrelDisplayMenuEx&>(menu).MinHeight));
  }
  // The bottom edge of an item of the display file, in menu units from the bottom.
  float Bottom(const TavrelDisplayMenu& menu, const TavrelDisplayItem& item) const {
    return MenuHeight(menu) - item.Y - item.H;
  }
  Pixel Centre(const TavrelDisplayMenu& menu, const TavrelDisplayItem& item, bool run_time) const {
    const float bottom = run_time ? item.DrawY : Bottom(menu, item);
    return At(menu, item.X + item.W / 2.0f, bottom + item.H / 2.0f);
  }

 private:
  int width_, height_;
};

// A replay script written as a person acts: each action a few steps after the one before.
class Script {
 public:
  void Click(Pixel p) {
    Add("mouse " + std::to_string(p.x + 3) + " " + std::to_string(p.y + 3));  // the mouse moves in
    Add("mouse " + std::to_string(p.x) + " " + std::to_string(p.y));
    Add("press LMB");
    Add("release LMB");
    step_ += 4;
  }
  void Key(const std::string& name) {
    Add("press " + name);
    Add("release " + name);
    step_ += 1;
  }
  void Type(const std::string& text) {
    for (char c : text) {
      if (c >= 'a' && c <= 'z') {
        Key(std::string(1, static_cast<char>(c - 'a' + 'A')));
      } else if ((c >= 'A' && c <= 'Z') || c == '_') {
        Add("press LSHIFT");
        Key(c == '_' ? "MINUS" : std::string(1, c));
        Add("release LSHIFT");
      } else {
        Key(c == '.' ? "PERIOD" : std::string(1, c));
      }
    }
  }
  void Command(const std::string& line) {
    Add("command " + line);
    step_ += 4;
  }
  void Wait(int steps) { step_ += steps; }
  int Step() const { return step_; }
  const std::string& Text() const { return text_; }

 private:
  void Add(const std::string& action) { text_ += std::to_string(step_++) + " " + action + "\n"; }
  int step_ = 2;
  std::string text_;
};

// The editor's menus in this process: where their controls are and what their lists hold.
class TriggerEditorWindowTest : public editortest::EditorTest {
 protected:
  TavrelDisplayMenu& Menu(const char* name) {
    TavrelDisplayMenu* menu = editor.FindMenu(name);
    EXPECT_NE(menu, nullptr) << name;
    return *menu;
  }
  // A click on an item of the display file, or on a control made at run time.
  void Click(const char* menu, const char* name) {
    TavrelDisplayMenu& m = Menu(menu);
    if (const TavrelDisplayItem* item = m.FindItem(name)) {
      script.Click(window->Centre(m, *item, false));
    } else {
      const TavrelDisplayItem* control = m.FindDynamicItem(name);
      ASSERT_NE(control, nullptr) << menu << " " << name;
      script.Click(window->Centre(m, *control, true));
    }
  }
  // A click on the row of a list that holds `entry`, the list scrolled by its arrows until the
  // row shows. `scroll` is the list's scroll as the person left it.
  void Choose(const char* menu, const char* list_name, const char* entry, float& scroll) {
    TavrelDisplayMenu& m = Menu(menu);
    auto* list = dynamic_cast<TavrelDisplayItemListBox*>(m.FindItem(list_name));
    ASSERT_NE(list, nullptr) << list_name;
    const TavrelListBoxEntry* e = list->FindItem(entry);
    ASSERT_NE(e, nullptr) << entry;
    const float rows = list->H / static_cast<float>(list->RowHeight);
    const float floor = std::min(0.0f, rows - static_cast<float>(list->CountItems()));
    const float bottom = window->Bottom(m, *list), top = bottom + list->H;
    const float strip_x = list->X + list->W - TavrelDisplayItemListBox::kStripSize / 2.0f;
    const float index = static_cast<float>(e->Index);
    while (index + scroll > rows - 1.5f) {
      script.Click(window->At(m, strip_x, bottom + TavrelDisplayItemListBox::kStripSize / 2.0f));
      scroll = std::max(scroll - TavrelDisplayItemListBox::kArrowRows, floor);
    }
    while (index + scroll < 0.0f) {
      script.Click(window->At(m, strip_x, top - TavrelDisplayItemListBox::kStripSize / 2.0f));
      scroll = std::min(scroll + TavrelDisplayItemListBox::kArrowRows, 0.0f);
    }
    const float h = static_cast<float>(list->RowHeight);
    script.Click(window->At(m, list->X + 20.0f, top - 2.0f - h * (index + 0.5f + scroll)));
  }

  std::unique_ptr<Window> window;
  Script script;
};

TEST_F(TriggerEditorWindowTest, APersonBuildsATriggerThatEndsTheZoneSavesItAndPlaysIt) {
  // The data folder in developer mode, and the size of the game's window.
  zrtest::CopyDataFolder(dir.path());
  {
    std::string zr = dir.Read("ZR.tvi");
    const size_t at = zr.find("MenuSystem=");
    ASSERT_NE(at, std::string::npos);
    zr.replace(at, zr.find('\n', at) - at, "MenuSystem=" + std::to_string(ZR_DEVELOPER_CODE));
    dir.Write("ZR.tvi", zr);
  }
  const zrtest::ReplayResult probe = zrtest::RunReplay(dir.path(), "0 digest\n");
  ASSERT_EQ(probe.status, 0) << probe.errors;
  int width = 0, height = 0;
  ASSERT_FALSE(probe.lines.empty());
  ASSERT_EQ(std::sscanf(probe.lines[0].c_str(), "client %d %d", &width, &height), 2);
  window = std::make_unique<Window>(width, height);
  TavrelDisplay start;
  start.LoadText(editortest::DataFile("StartDisplay.tvd").c_str(), &res.MenuTexts, 0, 0);

  // The developer start menu's "Editor"; a new world named after the first zone of the map,
  // the sample level loaded into it and opened.
  script.Wait(20);
  script.Click(window->Centre(*start.FindMenu("StartMenuEx"), *start.FindMenu("StartMenuEx")->FindItem("Editor"),
                              false));
  Click("WorldMenu", "NewWorld");
  Click("NameMenu", "NameBox");
  script.Type("adv_L0Z1");
  Click("NameMenu", "OkButton");
  Click("LevelSelectionMenu", "LoadLevel");
  Click("PrefabLevelMenu", "Load");  // the folder's one level file is chosen as the list shows
  Click("LevelSelectionMenu", "EditLevel");

  // The trigger editor, from the room's hot menu. Its "Triggers" button lies beyond the right
  // edge of a window this narrow, so the command it posts is posted for it.
  script.Key("ESCAPE");
  script.Command("OpenTriggerEditor");
  Click("TriggerMenu", "NameEB");
  script.Type("finish");
  Click("TriggerMenu", "AddTrigger");
  Click("TriggerMenu", "EditTrigger");  // the list's one trigger is chosen as it shows

  // The same steps on the editor display here, for the controls made at run time.
  ui.Run("OpenTriggerEditor");
  ui.Type("TriggerMenu", "NameEB", "finish");
  ui.Press("TriggerMenu", "AddTrigger");
  ui.Pick("TriggerMenu", "TriggersListBox", "finish");
  ui.Press("TriggerMenu", "EditTrigger");

  // When any key is pressed, wait a fifth of a second and end the zone.
  float condition_scroll = 0.0f, reaction_scroll = 0.0f;
  Click("EditTriggerMenu", "AddCondition");
  ui.Press("EditTriggerMenu", "AddCondition");
  Click("EditTriggerMenu", "Condition0");
  ui.Press("EditTriggerMenu", "Condition0");
  Choose("EditConditionMenu", "ConditionsListBox", "Any Key Pressed", condition_scroll);
  Click("EditConditionMenu", "SelectCondition");
  Click("EditConditionMenu", "SaveCondition");
  ui.Press("EditConditionMenu", "SaveCondition");
  for (const auto& r : editortest::kZoneEndReactions) {
    Click("EditTriggerMenu", "AddReaction");
    ui.Press("EditTriggerMenu", "AddReaction");
    Click("EditTriggerMenu", r.button);
    ui.Press("EditTriggerMenu", r.button);
    Choose("EditReactionMenu", "ReactionsListBox", r.kind, reaction_scroll);
    Click("EditReactionMenu", "SelectReaction");
    if (r.value) {
      ui.Pick("EditReactionMenu", "ReactionsListBox", r.kind);
      ui.Press("EditReactionMenu", "SelectReaction");
      Click("EditReactionMenu", "ReactEB0");
      script.Type(r.value);
    }
    Click("EditReactionMenu", "SaveReaction");
    ui.Press("EditReactionMenu", "SaveReaction");
  }
  Click("EditTriggerMenu", "SaveTrigger");
  Click("TriggerMenu", "ExitTriggerEditor");

  // Saved: the world by the hot menu's "Save", and the room on its own (its button, too, lies
  // beyond the window's edge); then back to the start menu by the levels and the world menu.
  script.Key("ESCAPE");
  Click("RoomHotMenu", "SaveButton");
  script.Command("SaveRoom");
  Click("NameMenu", "NameBox");
  for (int i = 0; i < 8; ++i) script.Key("BACKSPACE");  // the world's name is still in the box
  script.Type("finish");
  Click("NameMenu", "OkButton");
  script.Key("ESCAPE");
  Click("RoomHotMenu", "Levels");
  Click("LevelSelectionMenu", "Back");
  Click("WorldMenu", "Back");

  // A new game on Normal in the first profile (the profile and difficulty menus' buttons, and
  // the world map's pick of a zone, by the commands they post), and a key pressed after a
  // second of play.
  script.Click(window->Centre(*start.FindMenu("StartMenuEx"), *start.FindMenu("StartMenuEx")->FindItem("NewGame"),
                              false));
  script.Command("NewProfile|1");
  script.Command("ChooseDifficulty|2");
  script.Wait(20);
  script.Command("3D Menu LMB|L0Z1");
  script.Wait(100);
  script.Key("A");
  script.Wait(400);  // the wait, the zone's end and its slow motion take some 300 steps
  const std::string text = script.Text() + std::to_string(script.Step()) + " digest\n";

  const zrtest::ReplayResult run = zrtest::RunReplay(dir.path(), text, "--trace");
  ASSERT_EQ(run.status, 0) << run.errors;
  // The commands handled, in order: every one of the editor's came from a click, but the two
  // posted for buttons beyond the window's edge.
  std::string handled = "\n";
  for (const std::string& line : run.With("command ")) handled += line.substr(line.find(' ', 8) + 1) + "\n";
  size_t at = 0;
  for (const char* expected :
       {"GoToWorldMenu|", "NewWorld|", "NameOk|", "LoadLevel|", "LoadPrefabLevel|", "EditLevel|",
        "OpenTriggerEditor|", "AddTrigger|", "EditTrigger|", "AddCondition|", "EditCondition|Condition0|",
        "SelectCondition|", "SaveCondition|", "AddReaction|", "EditReaction|Reaction0|", "SelectReaction|",
        "SaveReaction|", "AddReaction|", "EditReaction|Reaction1|", "SelectReaction|", "SaveReaction|",
        "SaveTrigger|", "ExitTriggerEditor|", "SaveWorld|", "SaveRoom|", "NameOk|", "SetMode|Start|",
        "NewAdventure|", "3D Menu LMB|L0Z1|", "EndAdventureZone|"}) {
    const size_t found = handled.find("\n" + std::string(expected), at);
    EXPECT_NE(found, std::string::npos) << expected << " after " << handled.substr(0, at) << "\n---\n" << handled;
    if (found != std::string::npos) at = found + 1;
  }

  // The room file holds the trigger as built.
  {
    ZRRoom saved;
    ASSERT_TRUE(saved.LoadFile("finish"));
    const ZRTrigger* stored = saved.FindTrigger("finish");
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->CountConditions(), 1);
    EXPECT_STREQ(stored->FirstCondition()->Label, "Any Key Pressed");
    ASSERT_EQ(stored->CountReactions(), 2);
    EXPECT_STREQ(stored->FirstReaction()->Label, "Wait Seconds");
    EXPECT_EQ(stored->FirstReaction()->FloatParam(0).value_or(0.0f), 0.2f);
  }
  // The editor (2), the start menu (0), the world map (300), the zone (201) and, once the key
  // ended it, the world map again.
  std::string modes;
  for (const std::string& line : run.With("mode ")) modes += line.substr(line.rfind(' ') + 1) + ",";
  EXPECT_NE(modes.find("2,0,300,201,300,"), std::string::npos) << modes;
}

}  // namespace
