// Menus in use: the visible set and the focus, the mouse in menu units, clicks through the
// input, items added at run time, the idle timer and the one-switch scan, the interface sounds
// and the menu-ex layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "framework/TextCopy.h"
#include "platform/fake/fake_sound.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "support/ToneOgg.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

using Strings = std::vector<std::string>;

constexpr int kSpace = 57, kA = 30, kB = 48;

// Main is 1000 x 500 units on the 800 x 600 client. Its items scan A -> B -> Name -> A.
const char* const kMenus = R"(
#SoundCount 2
#Sound 0 Sounds\Hover.ogg Mouseover 255
#Sound 1 Sounds\Click.ogg Select 255
#MenuCount 4
#MenuExCount 1
#Menu 0
Main 0 1000 500 0 0 4
#Item 0 Button A 1 100 300 200 50 0 -1 -1 255 255 255 -1 Play 3
  #ButtonCmd 0 First 1
  #ButtonCmd 1 Second 2
  #ButtonCmd 2 Third 3
#EndCmds
#Item 1 Button B 2 100 200 200 50 0 -1 -1 255 255 255 -1 Options 1
  #ButtonCmd 0 GoToOptions NULL
#EndCmds
#Item 2 EditBox Name 0 100 100 200 50 0 -1 -1 0 0 0 -1 4 8 |
#Item 3 Label Title -1 100 420 200 50 0 -1 -1 0 0 0 -1 Title 0
#EndMenu
#Menu 1
Pause -1 800 600 0 0 0
#EndMenu
#Menu 2
Shared -1 800 600 0 0 0
#EndMenu
#Menu 3
Lists 0 1000 500 0 0 2
#Item 0 ListBox Files 1 100 100 300 300 0 -1 -1 0 0 0 -1 4 0 20 -1 -1
#Item 1 Button Done 0 500 100 200 50 0 -1 -1 0 0 0 -1 Done 1
  #ButtonCmd 0 Done NULL
#EndCmds
#EndMenu
#MenuEx 0
Shared -1 1 1000 400
#Item 0 Button Top -1 10 100 200 50 0 -1 -1 0 0 0 -1 Top 1
  #ButtonCmd 0 TopCmd NULL
#EndCmds
#EndMenu
)";

class MenuTest : public zrtest::DisplayTest {
 protected:
  MenuTest() {
    static const std::string tone = zrtest::ToneOgg(1, 8000, 400);
    folder.Write("Sounds/Hover.ogg", tone);
    folder.Write("Sounds/Click.ogg", tone);
    SaveWorkingDirectory();
    controller.Init(nullptr, 1000);
    SetSoundController(&controller);
    Load(kMenus);
    main = display.FindMenu("Main");
  }
  ~MenuTest() override { controller.ReleaseAll(); }

  // How often a display sound's copies were started.
  int Plays(int display_sound) {
    int n = 0;
    TavrelSound* s = controller.GetSound(display.Sounds[display_sound].SoundSlot);
    for (platform::VoiceId v : s->Buffers) {
      if (auto* voice = sound.device.FindVoice(v)) n += voice->plays;
    }
    return n;
  }
  TavrelDisplayItem* Item(TavrelDisplayMenu* menu, const char* name) { return menu->FindItem(name); }
  // The names of the items that are hovered.
  Strings Hovered(TavrelDisplayMenu* menu) {
    Strings out;
    for (int32_t i = 0; i < menu->ItemCount; ++i) {
      if (menu->Items[i] && menu->Items[i]->Hovered) out.push_back(menu->Items[i]->Name);
    }
    return out;
  }
  // Steps of a quarter of a second (exact in floating point) for `seconds`.
  void Wait(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 4.0f + 0.5f); ++i) Step(0.25f);
  }

  zrtest::TempFolder folder;
  platform::ScopedFakeSound sound;
  TavrelSoundController controller;
  TavrelDisplayMenu* main = nullptr;
};

TEST_F(MenuTest, FindMenuTakesMenusBeforeMenuExes) {
  EXPECT_EQ(display.FindMenu("Shared"), &display.Menus[2]);
  EXPECT_EQ(display.FindMenu("Pause"), &display.Menus[1]);
  EXPECT_EQ(display.FindMenu("shared"), nullptr);  // names match exactly
  EXPECT_EQ(display.FindMenu(nullptr), nullptr);
}

TEST_F(MenuTest, TheVisibleSetAndTheFocus) {
  TavrelDisplayMenu* pause = display.FindMenu("Pause");
  TavrelDisplayMenu* shared = display.FindMenu("Shared");
  auto names = [&] {
    Strings out;
    for (int32_t i = 0; i < display.VisibleCount; ++i) out.push_back(display.VisibleMenus[i]->Name);
    return out;
  };
  display.ShowOnlyMenu("Main");
  EXPECT_EQ(display.FocusMenu, main);
  EXPECT_EQ(display.ActiveMenu, main);
  EXPECT_EQ(display.VisibleCount, 0);  // the only menu is not entered in the visible set
  EXPECT_EQ(main->IdleTimer, 3.0f);
  EXPECT_EQ(main->ScanTimer, 2.0f);

  display.ShowMenu("Pause");
  display.ShowMenu("Pause");  // already visible: nothing changes
  display.ShowMenu("Shared");
  display.ShowMenu("Lists");
  EXPECT_EQ(names(), (Strings{"Pause", "Shared", "Lists"}));
  EXPECT_EQ(display.FocusMenu, main);

  display.HideMenu("Shared");
  EXPECT_EQ(names(), (Strings{"Pause", "Lists"}));
  display.HideMenu("Nowhere");
  EXPECT_EQ(names(), (Strings{"Pause", "Lists"}));

  display.ShowOnlyMenu("Nowhere");  // unknown: nothing changes
  EXPECT_EQ(display.FocusMenu, main);
  EXPECT_EQ(display.VisibleCount, 2);

  display.SetActiveMenu("Pause");
  EXPECT_EQ(display.FocusMenu, pause);
  EXPECT_EQ(display.ActiveMenu, main);
  display.HideMenu("Pause");  // the focus stays
  EXPECT_EQ(display.FocusMenu, pause);
  display.SetActiveMenu("Nowhere");
  EXPECT_EQ(display.FocusMenu, nullptr);

  display.ShowOnlyMenu("Shared");
  EXPECT_EQ(display.FocusMenu, shared);
  EXPECT_EQ(display.VisibleCount, 0);
  display.HideAllMenus();
  EXPECT_EQ(display.FocusMenu, nullptr);
}

// The 800 x 600 client at (100, 50) on the screen maps onto the 1000 x 500 menu, y upward.
TEST_F(MenuTest, TheCursorInMenuUnits) {
  struct Case {
    int x, y;
    float mx, my;
  } cases[] = {{0, 0, 0, 500}, {800, 600, 1000, 0}, {400, 150, 500, 375}, {80, 540, 100, 50}, {-40, 700, -50, -83.3333f}};
  for (const Case& c : cases) {
    PointAt(c.x, c.y);
    float mx = -1, my = -1;
    ASSERT_TRUE(main->MousePosition(&mx, &my));
    EXPECT_FLOAT_EQ(mx, c.mx) << c.x << "," << c.y;
    EXPECT_NEAR(my, c.my, 1e-3) << c.x << "," << c.y;
  }
  // Without a window there is nothing to map from.
  TavrelDisplayMenu loose;
  float mx = -1, my = -1;
  EXPECT_FALSE(loose.MousePosition(&mx, &my));
  EXPECT_EQ(mx, 0.0f);
}

TEST_F(MenuTest, AClickOnAButtonPostsItsCommandsLastFirst) {
  display.ShowOnlyMenu("Main");
  PointAtMenu(200, 325, 1000, 500);  // on button A
  Step();
  EXPECT_EQ(Hovered(main), Strings{"A"});
  EXPECT_EQ(Plays(0), 1);  // the mouse-over sound, once when the pointer arrives
  Step();
  EXPECT_EQ(Plays(0), 1);

  Click();
  EXPECT_EQ(zrtest::Drain(queue), (Strings{"Third 3", "Second 2", "First 1"}));
  EXPECT_EQ(Plays(1), 1);  // the select sound
  EXPECT_EQ(Item(main, "A")->Focus, 1);

  // Holding the button does not click again; the select key clicks where the mouse is.
  inputs.system.Button(0, true);
  Step();
  Step();
  inputs.system.Button(0, false);
  Step();
  EXPECT_EQ(zrtest::Drain(queue).size(), 3u);
  PressKey(kSpace);
  EXPECT_EQ(zrtest::Drain(queue), (Strings{"Third 3", "Second 2", "First 1"}));

  // The label under the pointer plays no mouse-over sound; a click beside every item posts
  // nothing; with the interface sounds off nothing plays.
  PointAtMenu(200, 445, 1000, 500);
  Step();
  EXPECT_EQ(Hovered(main), Strings{"Title"});
  EXPECT_EQ(Plays(0), 1);
  display.SetSoundEnabled(0);
  PointAtMenu(200, 225, 1000, 500);
  Click();
  EXPECT_EQ(zrtest::Drain(queue), Strings{"GoToOptions NULL"});
  EXPECT_EQ(Plays(0), 1);
  EXPECT_EQ(Plays(1), 3);
  PointAtMenu(900, 20, 1000, 500);
  Click();
  EXPECT_TRUE(zrtest::Drain(queue).empty());
}

TEST_F(MenuTest, OnlyTheFocusMenuTakesInput) {
  display.ShowOnlyMenu("Pause");
  display.ShowMenu("Main");
  PointAtMenu(200, 325, 1000, 500);
  Click();
  EXPECT_TRUE(zrtest::Drain(queue).empty());
  display.Shown = 0;
  display.SetActiveMenu("Main");
  Click();
  EXPECT_TRUE(zrtest::Drain(queue).empty());
  display.Shown = 1;
  Click();
  EXPECT_EQ(zrtest::Drain(queue).size(), 3u);
}

TEST_F(MenuTest, AClickElsewhereTakesTheFocusFromAnEditBox) {
  display.ShowOnlyMenu("Main");
  auto* name = static_cast<TavrelDisplayItemEditBox*>(Item(main, "Name"));
  PointAtMenu(200, 125, 1000, 500);
  Click();
  EXPECT_EQ(name->Focus, 1);
  PressKey(kA);
  PressKey(kB);
  EXPECT_STREQ(name->InputText, "ab");
  PointAtMenu(200, 325, 1000, 500);
  Click();
  EXPECT_EQ(name->Focus, 0);
  PressKey(kA);
  EXPECT_STREQ(name->InputText, "ab");
  zrtest::Drain(queue);
}

TEST_F(MenuTest, ItemsAddedAtRunTimeTakeTheDeviceAndClicks) {
  display.ShowOnlyMenu("Pause");  // 800 x 600 units
  TavrelDisplayMenu* pause = display.FocusMenu;
  auto edit_box = [](const char* name, float y) {
    auto* box = new TavrelDisplayItemEditBox;
    box->SetupInput(0, 8, '|');
    box->SetLayout(name, 10, y, 100, 30, 0, -1, -1, 0xFF000000u, -1);
    return box;
  };
  TavrelDisplayItemEditBox* first = edit_box("First", 10);
  TavrelDisplayItemEditBox* second = edit_box("Second", 100);
  auto* apply = new TavrelDisplayItemButton;
  auto* commands = new TavrelCommand[1];
  CopyText(commands[0].Name, "Apply");
  CopyText(commands[0].Argument, "NULL");
  apply->SetLayout("Apply", 1, commands, "Apply", 300, 10, 100, 30, 0, -1, -1, 0xFF000000u);
  for (TavrelDisplayItem* item : {static_cast<TavrelDisplayItem*>(first), static_cast<TavrelDisplayItem*>(second),
                                  static_cast<TavrelDisplayItem*>(apply)}) {
    pause->AddDynamicItem(item);
  }
  EXPECT_NE(first->Quad.Buffer, nullptr);
  EXPECT_EQ(pause->FindDynamicItem("Second"), second);
  EXPECT_EQ(pause->FindItem("Second"), nullptr);

  PointAtMenu(50, 25, 800, 600);
  Click();
  EXPECT_EQ(first->Focus, 1);
  EXPECT_EQ(first->Hovered, 1);
  PointAtMenu(50, 115, 800, 600);
  Click();
  EXPECT_EQ(first->Focus, 0);  // only the item that took the click keeps the focus
  EXPECT_EQ(second->Focus, 1);
  PointAtMenu(350, 25, 800, 600);
  Click();
  EXPECT_EQ(zrtest::Drain(queue), Strings{"Apply NULL"});
  EXPECT_EQ(second->Focus, 0);

  // Through a device reset and back, then gone.
  display.ReleaseDev();
  EXPECT_EQ(first->Quad.Buffer, nullptr);
  display.InitDev(device);
  EXPECT_NE(first->Quad.Buffer, nullptr);
  pause->ClearDynamicItems();
  EXPECT_EQ(pause->DynamicItems, nullptr);
}

TEST_F(MenuTest, AMouseThatMovesFiveUnitsOrLessIsAtRest) {
  display.ShowOnlyMenu("Main");
  PointAtMenu(500, 250, 1000, 500);
  Step(0.5f);  // moved from the corner: awake again
  EXPECT_FLOAT_EQ(main->IdleTimer, 9.5f);
  // 5 units at a time (4 client pixels are 5 menu units across) never wakes it.
  for (int i = 1; i <= 4; ++i) {
    PointAt(400 + 4 * i, 300);
    Step(0.5f);
  }
  EXPECT_FLOAT_EQ(main->IdleTimer, 7.5f);
  PointAt(400 + 16 + 5, 300);  // 6.25 units
  Step(0.5f);
  EXPECT_FLOAT_EQ(main->IdleTimer, 9.5f);
}

TEST_F(MenuTest, TheScanStartsThreeSecondsAfterTheMenuIsShownAndStepsEveryTwo) {
  PointAtMenu(200, 325, 1000, 500);
  display.ShowOnlyMenu("Main");
  Wait(9.75f);  // the pointer moved at the first step: ten seconds of rest from there
  EXPECT_EQ(Hovered(main), Strings{"A"});  // by the mouse
  EXPECT_EQ(main->ScanStarted, 0);
  display.ShowOnlyMenu("Main");  // three seconds from here
  Wait(2.75f);
  EXPECT_EQ(main->ScanStarted, 0);
  Wait(0.25f);
  EXPECT_EQ(main->ScanStarted, 1);
  EXPECT_EQ(Hovered(main), Strings{"A"});  // the default item, by the scan
  const int hover_plays = Plays(0);
  Wait(1.5f);
  EXPECT_EQ(Hovered(main), Strings{"A"});
  Wait(0.25f);
  EXPECT_EQ(Hovered(main), Strings{"B"});
  EXPECT_EQ(Plays(0), hover_plays + 1);
  Wait(2.0f);
  EXPECT_EQ(Hovered(main), Strings{"Name"});
  Wait(2.0f);
  EXPECT_EQ(Hovered(main), Strings{"A"});

  // The select key activates the item the scan is on, and the scan moves to its successor.
  PressKey(kSpace);
  EXPECT_EQ(zrtest::Drain(queue), (Strings{"Third 3", "Second 2", "First 1"}));
  EXPECT_EQ(Hovered(main), Strings{"B"});
  // Moving the mouse ends the scan.
  PointAtMenu(200, 125, 1000, 500);
  Step();
  EXPECT_EQ(Hovered(main), Strings{"Name"});
}

TEST_F(MenuTest, OneSwitchModeScansAtOnceAndADefaultNoItemHasScansNothing) {
  settings.OneSwitch = 1;
  display.ShowOnlyMenu("Main");
  Step();
  EXPECT_EQ(Hovered(main), Strings{"A"});
  Wait(2.0f);
  EXPECT_EQ(Hovered(main), Strings{"B"});
  inputs.system.Button(0, true);  // the left button is the switch as well
  Step();
  inputs.system.Button(0, false);
  EXPECT_EQ(zrtest::Drain(queue), Strings{"GoToOptions NULL"});

  main->DefaultItem = 9;
  display.ShowOnlyMenu("Main");
  Wait(3.0f);
  EXPECT_TRUE(Hovered(main).empty());
  PressKey(kSpace);
  EXPECT_TRUE(zrtest::Drain(queue).empty());
}

TEST_F(MenuTest, TheScanStepsThroughAListBoxEntryByEntry) {
  TavrelDisplayMenu* lists = display.FindMenu("Lists");
  auto* files = static_cast<TavrelDisplayItemListBox*>(Item(lists, "Files"));
  files->Sorted = 0;
  for (const char* name : {"c", "b", "a"}) files->AddItem(name, nullptr);
  settings.OneSwitch = 1;
  display.ShowOnlyMenu("Lists");
  auto selected = [&] { return std::string(files->GetSelectedItem() ? files->GetSelectedItem()->Text : "-"); };
  Step();
  zrtest::Drain(queue);
  EXPECT_EQ(Hovered(lists), Strings{"Files"});
  for (const char* expected : {"a", "b", "c"}) {
    Wait(2.0f);
    EXPECT_EQ(selected(), expected);
    EXPECT_EQ(Hovered(lists), Strings{"Files"});
  }
  Wait(2.0f);  // after its last entry, on to its successor
  EXPECT_EQ(Hovered(lists), Strings{"Done"});
  EXPECT_EQ(selected(), "c");
  Wait(2.0f);  // back on the list box: its entries start again at once, from the head
  EXPECT_EQ(Hovered(lists), Strings{"Files"});
  Step();
  EXPECT_EQ(selected(), "a");
  // The game empties the list under the scan: the scan starts again from the new head.
  files->Clear();
  files->AddItem("z", nullptr);
  Wait(2.0f);
  EXPECT_EQ(selected(), "z");
  zrtest::Drain(queue);
}

TEST_F(MenuTest, AMenuExFitsTheViewportAndIsHitWhereItIsDrawn) {
  TavrelDisplayMenuEx& shared = display.MenuExes[0];
  EXPECT_EQ(shared.ViewportWidth, 800);
  EXPECT_EQ(shared.ViewportHeight, 600);
  EXPECT_EQ(shared.Width, 1000);  // at least its minimum
  EXPECT_EQ(shared.Height, 600);
  TavrelDisplayItem* top = shared.FindItem("Top");
  EXPECT_EQ(top->DrawY, 450.0f);  // Y measured from the top edge
  EXPECT_EQ(top->Y, 100.0f);

  display.ShowOnlyMenu("Nowhere");
  display.FocusMenu = &shared;
  PointAtMenu(110, 475, 1000, 600);
  Click();
  EXPECT_EQ(zrtest::Drain(queue), Strings{"TopCmd NULL"});

  platform::Viewport v = device->GetViewport();
  v.width = 1200;
  v.height = 300;
  device->SetViewport(v);
  display.UpdateLayout();
  EXPECT_EQ(shared.Width, 1200);
  EXPECT_EQ(shared.Height, 400);
  EXPECT_EQ(top->DrawY, 250.0f);
}

}  // namespace
