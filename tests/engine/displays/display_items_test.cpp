// The items' own behaviour: buttons, edit boxes, check boxes, list boxes and their selection
// command, scrolling, drop lists, scrolling lists, hot menus and the ray test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "framework/TextCopy.h"
#include "graphics/TavrelGraphics.h"
#include "support/TempFolder.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemDropListBox.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemHotMenu.h"
#include "ui/TavrelDisplayItemListBox.h"
#include "ui/TavrelDisplayItemRaySphere.h"
#include "ui/TavrelDisplayItemScrollingListBox.h"

namespace {

using Strings = std::vector<std::string>;
using zrtest::Drain;

constexpr int kBackspace = 14, kReturn = 28, kEscape = 1, kUp = 200, kDown = 208;
constexpr int kA = 30, kB = 48, kC = 46, kD = 32;

// Reads one item of a type from the text of its record.
template <typename T>
void ReadItem(T& item, const std::string& record) {
  TavrelDisplayFile file;
  ASSERT_TRUE(file.OpenText(record));
  item.Read(file);
}

Strings Texts(const TavrelDisplayItemListBox& list) {
  Strings out;
  for (const TavrelListBoxEntry* e = list.Entries; e; e = e->Next) {
    out.push_back(e->Text + std::string(":") + std::to_string(e->Index) + (e->Selected ? "*" : ""));
  }
  return out;
}

class ItemTest : public zrtest::DisplayTest {
 protected:
  // One update of a lone item after a poll.
  void UpdateItem(TavrelDisplayItem& item, float seconds = 0.01f) {
    input.Poll();
    clock += seconds;
    item.Update(&input, &queue, clock, seconds);
  }
  void Type(TavrelDisplayItem& item, int key) {
    inputs.system.Key(key, true);
    UpdateItem(item);
    inputs.system.Key(key, false);
    UpdateItem(item);
  }
};

TEST_F(ItemTest, ButtonsAndCheckBoxesTakeClicksOnTheirEdges) {
  TavrelDisplayItemButton button;
  button.SetLayout("B", 0, nullptr, "Go", 10, 20, 100, 50, 0, -1, -1, 0xFF000000u);
  // A click exactly on an edge counts; a button without commands still takes the click.
  EXPECT_EQ(button.OnMouseDown(110, 70, &queue), 1);
  EXPECT_EQ(button.Focus, 1);
  EXPECT_EQ(queue.Head, nullptr);
  EXPECT_EQ(button.OnMouseDown(110.01f, 70, &queue), 0);
  EXPECT_EQ(button.Focus, 1);
  EXPECT_EQ(button.HitTest(10, 20), 1);
  EXPECT_EQ(button.HitTest(9.99f, 20), 0);
  EXPECT_EQ(button.Hovered, 0);

  auto* commands = new TavrelCommand[2];
  CopyText(commands[0].Name, "Load");
  CopyText(commands[1].Name, "Show");
  button.SetLayout("B", 2, commands, "Go", 10, 20, 100, 50, 0, -1, -1, 0xFF000000u);
  button.SetCommandArgument("Show", "Options");
  button.SetCommandArgument("Load", std::string(150, 'x').c_str());  // cut to the field
  button.Activate(0, 0, &queue);
  EXPECT_EQ(button.Focus, 0);
  Strings posted = Drain(queue);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0], "Show Options");
  EXPECT_EQ(posted[1], "Load " + std::string(99, 'x'));

  TavrelDisplayItemCheckBox box;
  box.SetLayout("C", "Sound", 40, -1, 0, 0, 32, 32, 0, -1, -1, 0xFFFFFFFFu);
  EXPECT_EQ(box.Checked, 1);  // starts ticked
  EXPECT_EQ(box.OnMouseDown(32, 0, &queue), 1);
  EXPECT_EQ(box.Checked, 0);
  EXPECT_EQ(box.OnMouseDown(33, 0, &queue), 0);
  EXPECT_EQ(box.Checked, 0);
  box.Activate(500, 500, &queue);
  EXPECT_EQ(box.Checked, 1);
}

TEST_F(ItemTest, AnEditBoxTakesKeysUpToItsLengthWhileFocused) {
  TavrelDisplayItemEditBox box;
  ReadItem(box, "Name -1 0 0 100 20 0 -1 -1 0 0 0 -1 4 3 _");
  ASSERT_EQ(box.MaxLength, 3);
  Type(box, kA);
  EXPECT_STREQ(box.InputText, "");  // not focused: no keys
  box.OnMouseDown(50, 10, &queue);
  for (int key : {kA, kB, kC, kD}) Type(box, key);
  EXPECT_STREQ(box.InputText, "abc");  // the fourth is ignored at the maximum
  EXPECT_EQ(box.Length, 3);
  Type(box, kBackspace);  // backspace still works at the maximum
  EXPECT_STREQ(box.InputText, "ab");
  Type(box, kD);
  EXPECT_STREQ(box.InputText, "abd");

  box.SetText("longer than three");
  EXPECT_STREQ(box.InputText, "lon");
  EXPECT_EQ(box.Length, 3);
  box.SetText("x");
  EXPECT_STREQ(box.InputText, "x");
  for (int i = 0; i < 3; ++i) Type(box, kBackspace);
  EXPECT_STREQ(box.InputText, "");
  EXPECT_EQ(box.Length, 0);

  // A negative maximum from a file makes an empty box that takes nothing.
  TavrelDisplayItemEditBox empty;
  ReadItem(empty, "E -1 0 0 100 20 0 -1 -1 0 0 0 -1 4 -9 _");
  EXPECT_EQ(empty.MaxLength, 0);
  empty.Focus = 1;
  Type(empty, kA);
  EXPECT_STREQ(empty.InputText, "");
}

TEST_F(ItemTest, TheCursorShowsOnlyWhileFocusedAndBlinksWithAPeriodOfPointEightSeconds) {
  TavrelDisplayItemEditBox box;
  box.SetupInput(0, 8, '|');
  box.SetText("hi");
  auto shown = [&](float at) {
    box.Update(&input, &queue, at, 0.01f);
    box.UpdateShownText();
    return box.ShownText[2] == '|';
  };
  box.BlinkOn = 1;
  EXPECT_FALSE(shown(0.0f));  // no cursor without the focus
  box.BlinkOn = 0;
  box.Focus = 1;
  // It flips once more than 0.4 s have passed since the last flip.
  struct Sample {
    float clock;
    bool cursor;
  } samples[] = {{0.39f, false}, {0.41f, true}, {0.80f, true}, {0.82f, false},
                 {1.20f, false}, {1.23f, true}, {1.60f, true}, {1.64f, false}};
  for (const Sample& s : samples) EXPECT_EQ(shown(s.clock), s.cursor) << s.clock;
  EXPECT_STREQ(box.InputText, "hi");
  EXPECT_EQ(box.ShownText[3], '\0');
}

TEST_F(ItemTest, ListEntriesComeNewestFirstOrSorted) {
  struct Case {
    int sorted;
    std::vector<const char*> added;
    Strings expected;
  } cases[] = {
      {0, {"b", "a", "c"}, {"c:0", "a:1", "b:2"}},
      {1, {"b", "a", "c"}, {"a:0", "b:1", "c:2"}},
      // Letter case is ignored; of equal texts the newer comes first.
      {1, {"beta", "Alpha", "alpha", "Gamma", "BETA"}, {"alpha:0", "Alpha:1", "BETA:2", "beta:3", "Gamma:4"}},
  };
  for (const Case& c : cases) {
    TavrelDisplayItemListBox list;
    list.Sorted = c.sorted;
    for (const char* text : c.added) list.AddItem(text, nullptr);
    EXPECT_EQ(Texts(list), c.expected);
  }

  TavrelDisplayItemListBox list;
  int data = 7;
  list.Sorted = 0;
  list.AddItem("a", nullptr);
  list.AddItem("b", &data);
  list.AddItem("a", nullptr);
  list.Sorted = 1;  // from here on every addition sorts the whole list
  list.AddItem("c", nullptr);
  EXPECT_EQ(Texts(list), (Strings{"a:0", "a:1", "b:2", "c:3"}));
  EXPECT_EQ(list.FindItem("b")->UserData, &data);
  list.SelectItem("b");
  EXPECT_STREQ(list.GetSelectedItem()->Text, "b");
  list.SelectItemByKey(3);
  EXPECT_STREQ(list.GetSelectedItem()->Text, "c");
  list.RemoveItem("a");
  EXPECT_EQ(Texts(list), (Strings{"b:0", "c:1*"}));
  list.ClearSelection();
  EXPECT_EQ(list.GetSelectedItem(), nullptr);
  list.AddItem(std::string(120, 'z').c_str(), nullptr);
  EXPECT_EQ(std::string(list.EntryAt(2)->Text), std::string(99, 'z'));  // cut to its field
  EXPECT_EQ(list.CountItems(), 3);
  list.Clear();
  EXPECT_EQ(list.CountItems(), 0);
}

TEST_F(ItemTest, FolderEntriesAndDisplayModesFillAListBox) {
  zrtest::TempFolder folder;
  folder.Write("Worlds/b.zrw", "");
  folder.Write("Worlds/A.zrw", "");
  folder.Write("Worlds/.hidden", "");
  folder.Write("Worlds/Sub/x.zrw", "");
  SaveWorkingDirectory();
  TavrelDisplayItemListBox list;
  list.AddDirectoryEntries("WORLDS");
  EXPECT_EQ(Texts(list), (Strings{"A.zrw:0", "b.zrw:1", "Sub:2"}));
  EXPECT_EQ(list.Entries->UserData, nullptr);

  // The options' list of display modes: each mode once, as the device lists them.
  TavrelGraphics g;
  g.Direct3D = std::make_shared<platform::FakeGraphicsSystem>();
  auto& adapter = static_cast<platform::FakeGraphicsSystem&>(*g.Direct3D).adapters[0];
  const auto x8 = platform::Format::X8R8G8B8;
  adapter.modes = {{1024, 768, 60, x8}, {800, 600, 60, x8}, {1024, 768, 60, x8}};
  TavrelDisplayItemListBox modes;
  modes.Sorted = 0;
  g.ListDisplayModes(adapter.description.c_str(), &modes);
  EXPECT_EQ(Texts(modes), (Strings{"800 X 600 - 60 Refresh:0", "1024 X 768 - 60 Refresh:1"}));
}

// A list box of 300 x 100 units at (0, 0) with rows of 20: five rows, the scroll strip from
// x 268 on.
class ListBoxTest : public ItemTest {
 protected:
  ListBoxTest() {
    ReadItem(list, "LB -1 0 0 300 100 0 -1 -1 0 0 0 -1 4 0 20 -1 -1");
    list.Sorted = 0;
  }
  void Fill(int n) {
    for (int i = n - 1; i >= 0; --i) list.AddItem(("e" + std::to_string(i)).c_str(), nullptr);
  }
  // A click and a step of the list's update.
  Strings ClickAt(float x, float y) {
    list.OnMouseDown(x, y, &queue);
    UpdateItem(list);
    return Drain(queue);
  }
  TavrelDisplayItemListBox list;
};

TEST_F(ListBoxTest, ItsSelectionIsPostedWithItsText) {
  UpdateItem(list);
  EXPECT_TRUE(Drain(queue).empty());
  EXPECT_TRUE(ClickAt(50, 50).empty());  // an empty list never tells a selection
  Fill(8);
  UpdateItem(list);  // the head is selected by itself
  EXPECT_EQ(Drain(queue), Strings{"LB Selection Change LB 0"});
  UpdateItem(list);
  EXPECT_TRUE(Drain(queue).empty());
  // Row 2 covers 100 - 60 - 2 = 38 up to 58 (not included).
  EXPECT_EQ(ClickAt(50, 38), Strings{"LB Selection Change LB 2"});
  EXPECT_EQ(Texts(list)[2], "e2:2*");
  EXPECT_EQ(ClickAt(50, 58), Strings{"LB Selection Change LB 1"});
  EXPECT_EQ(ClickAt(50, 200), Strings{});  // outside: no change, the focus goes
  EXPECT_EQ(list.Focus, 0);
  // Held inside: posted every step.
  list.OnMouseHeld(50, 50, &queue);
  UpdateItem(list);
  list.OnMouseHeld(50, 50, &queue);
  UpdateItem(list);
  EXPECT_EQ(Drain(queue).size(), 2u);

  list.MultiSelect = 1;
  ClickAt(50, 38);
  ClickAt(50, 18);
  EXPECT_EQ(Texts(list)[1], "e1:1*");
  EXPECT_EQ(Texts(list)[2], "e2:2*");
  EXPECT_EQ(Texts(list)[3], "e3:3*");
  ClickAt(50, 38);  // toggled off again
  EXPECT_EQ(Texts(list)[2], "e2:2");
}

TEST_F(ListBoxTest, ScrollingStaysInRange) {
  Fill(3);  // fewer entries than rows: the scroll stays 0 whatever happens
  list.Hovered = 1;
  inputs.system.Wheel(-1200);
  UpdateItem(list);
  EXPECT_EQ(list.Scroll, 0.0f);
  ClickAt(290, 10);
  EXPECT_EQ(list.Scroll, 0.0f);

  // 200 units high: ten rows shown of thirty, so the scroll goes from 0 down to -20; the track
  // is the 136 units between the arrows.
  list.H = 200;
  list.Clear();
  Fill(30);
  inputs.system.Wheel(-600);  // five notches, 1.2 rows each
  UpdateItem(list);
  EXPECT_FLOAT_EQ(list.Scroll, -6.0f);
  ClickAt(290, 190);  // the up arrow: 10 rows up, held at the top
  EXPECT_EQ(list.Scroll, 0.0f);
  ClickAt(290, 10);  // the down arrow
  EXPECT_EQ(list.Scroll, -10.0f);
  ClickAt(290, 10);
  ClickAt(290, 10);
  EXPECT_EQ(list.Scroll, -20.0f);
  ClickAt(290, 50);  // in the track
  EXPECT_FLOAT_EQ(list.Scroll, -20.0f * (136.0f - 50.0f) / 136.0f);
  list.OnMouseHeld(290, 100, &queue);  // dragged
  EXPECT_FLOAT_EQ(list.Scroll, -20.0f * (136.0f - 100.0f) / 136.0f);
  list.OnMouseHeld(290, 190, &queue);  // held on an arrow: no scrolling
  EXPECT_FLOAT_EQ(list.Scroll, -20.0f * (136.0f - 100.0f) / 136.0f);
  ClickAt(290, 150);  // above the range: clamped to the top
  EXPECT_EQ(list.Scroll, 0.0f);
  Drain(queue);

  // Scrolled ten rows, row 10 is on top.
  list.Scroll = -10.0f;
  list.OnMouseDown(50, 190, &queue);
  EXPECT_STREQ(list.GetSelectedItem()->Text, "e10");
}

TEST_F(ListBoxTest, TheThumbOfAListThatJustFitsIsAtTheTop) {
  ReadItem(list, "LB -1 0 0 300 100 0 -1 -1 0 0 0 -1 4 0 20 -1 0");
  list.InitDev(device);
  Fill(5);  // exactly five rows: nothing to scroll
  TavrelDisplayAssets assets;
  device->draws.clear();
  list.Draw(assets);
  ASSERT_FALSE(device->draws.empty());
  const auto& thumb = device->draws.back();
  ASSERT_EQ(thumb.kind, platform::FakeGraphicsDevice::DrawKind::Memory);
  ASSERT_EQ(thumb.vertices.size(), 4u * 24u);
  const auto* v = reinterpret_cast<const float*>(thumb.vertices.data());
  EXPECT_EQ(v[1], 100.0f - 64.0f + 32.0f);  // the upper-left corner, just below the up arrow
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(v[6 * k]) && std::isfinite(v[6 * k + 1]));
  list.ReleaseDev();
}

TEST_F(ItemTest, ADropListOpensSelectsARowAndCloses) {
  TavrelDisplayItemDropListBox drop;
  // 200 x 30 at (10, 400); rows hang below it: row f from 400 - 30 f down to 370 - 30 f.
  ReadItem(drop, "Mode -1 10 400 200 30 1 0 0 0 0 0 -1 4 0 30 -1 -1 1 Pick_one");
  EXPECT_EQ(Texts(drop), (Strings{"Item1:0", "Item2:1", "Item3:2"}));
  EXPECT_EQ(drop.OnMouseDown(100, 300, &queue), 0);  // closed: a click beside it is not taken
  EXPECT_EQ(drop.OnMouseDown(100, 410, &queue), 1);
  EXPECT_EQ(drop.Open, 1);
  EXPECT_EQ(drop.HitTest(100, 355), 1);
  EXPECT_EQ(drop.HoverRow, 1);
  EXPECT_EQ(drop.HitTest(100, 200), 0);
  EXPECT_EQ(drop.HoverRow, -1);
  EXPECT_EQ(drop.OnMouseDown(100, 355, &queue), 1);
  EXPECT_EQ(drop.Open, 0);
  EXPECT_EQ(Texts(drop), (Strings{"Item1:0", "Item2:1*", "Item3:2"}));
  // Opened again, a click anywhere else only closes it.
  drop.OnMouseDown(100, 410, &queue);
  EXPECT_EQ(drop.OnMouseDown(600, 355, &queue), 0);
  EXPECT_EQ(drop.Open, 0);
  EXPECT_EQ(Texts(drop), (Strings{"Item1:0", "Item2:1*", "Item3:2"}));
  drop.OnMouseDown(100, 410, &queue);
  EXPECT_EQ(drop.OnMouseDown(100, 410, &queue), 1);  // on the item itself: closed
  EXPECT_EQ(drop.Open, 0);
  UpdateItem(drop);
  EXPECT_TRUE(Drain(queue).empty());  // the game reads the selection itself

  // In a menu-ex the rows hang below where the item is drawn.
  drop.DrawY = 100;
  drop.OnMouseDown(100, 110, &queue);
  EXPECT_EQ(drop.OnMouseDown(100, 15, &queue), 1);
  EXPECT_STREQ(drop.GetSelectedItem()->Text, "Item3");
}

TEST_F(ItemTest, AScrollingListMovesByKeysAndEndsWithReturnOrEscape) {
  TavrelDisplayItemScrollingListBox players;
  ReadItem(players, "Players 0 0 0 300 200 0 -1 -1 0 0 0 -1 4 2 24");
  UpdateItem(players);
  Type(players, kReturn);  // nobody to load
  EXPECT_TRUE(Drain(queue).empty());
  EXPECT_EQ(players.Visible, 1);
  players.AddEntry("Ann", "Profiles\\Profile0.tvp");
  players.AddEntry("Bob", "Profiles\\Profile1.tvp");
  players.AddEntry("Cy", nullptr);
  UpdateItem(players);
  EXPECT_EQ(players.Entries->Selected, 1);
  Type(players, kUp);  // at the head: stays
  EXPECT_EQ(players.Entries->Selected, 1);
  Type(players, kDown);
  Type(players, kDown);
  Type(players, kDown);  // at the end: stays
  EXPECT_EQ(players.Entries->Next->Next->Selected, 1);
  Type(players, kUp);
  EXPECT_EQ(players.Entries->Next->Selected, 1);
  EXPECT_EQ(players.Entries->Selected + players.Entries->Next->Next->Selected, 0);
  Type(players, kReturn);
  EXPECT_EQ(Drain(queue), Strings{"Load New Player Profiles\\Profile1.tvp"});
  EXPECT_EQ(players.Visible, 0);
  Type(players, kEscape);  // invisible: no updates
  EXPECT_TRUE(Drain(queue).empty());
  players.Visible = 1;
  Type(players, kEscape);
  EXPECT_EQ(Drain(queue), Strings{"Cancel New Player NULL"});
  EXPECT_EQ(players.Visible, 0);

  // A click selects the row under it, counted from the top edge: row 2 is 200 - 72 - 2 up.
  players.Visible = 1;
  players.OnMouseDown(50, 130, &queue);
  EXPECT_EQ(players.Entries->Next->Next->Selected, 1);
}

// The tree of the display-file fixture's hot menu: File (Open World, Save (Save As)), Edit,
// View, in cells of 120 x 30 from (600, 50) going up.
class HotMenuTest : public ItemTest {
 protected:
  HotMenuTest() {
    ReadItem(menu,
             "Tools -1 600 50 120 30 5 0 -1 50 50 50 -1 > 10 3\n"
             "#HotItem 0 File 2\n#HotItem 0 Open_World 0\n#HotItem 1 Save 1\n#HotItem 0 Save_As 0\n"
             "#EndHotItems\n#EndHotItems\n#HotItem 1 Edit 0\n#HotItem 2 View 0\n#EndHotItems\n");
  }
  TavrelHotMenuEntry& File() { return menu.Entries[0]; }
  TavrelHotMenuEntry& Save() { return menu.Entries[0].Children[1]; }
  TavrelDisplayItemHotMenu menu;
};

TEST_F(HotMenuTest, ClicksOpenThePathToThePointer) {
  EXPECT_EQ(menu.FindHotItem("Save As"), &Save().Children[0]);
  EXPECT_EQ(menu.FindHotItem("Edit"), &menu.Entries[1]);
  EXPECT_EQ(menu.FindHotItem("Nothing"), nullptr);

  EXPECT_EQ(menu.OnMouseDown(650, 60, &queue), 1);  // File
  EXPECT_EQ(File().Open, 1);
  EXPECT_EQ(menu.Entries[1].Open, 0);
  // File's children stand at x 720, from y 50: Save is the second cell (80 .. 110).
  EXPECT_EQ(menu.OnMouseDown(750, 95, &queue), 1);
  EXPECT_EQ(File().Open, 1);  // outside the top column: it keeps its state
  EXPECT_EQ(Save().Open, 1);
  EXPECT_EQ(File().Children[0].Open, 0);
  // Save's child at x 840 from y 80.
  EXPECT_EQ(menu.OnMouseDown(850, 85, &queue), 1);
  EXPECT_EQ(Save().Children[0].Open, 1);
  EXPECT_EQ(Save().Open, 1);

  // The hovered cell: in the deepest open column under the pointer.
  EXPECT_EQ(menu.HitTest(850, 85), 1);
  EXPECT_EQ(menu.HoverLevel, 2);
  EXPECT_EQ(menu.HoverIndex, 0);
  EXPECT_EQ(menu.HitTest(650, 115), 1);
  EXPECT_EQ(menu.HoverLevel, 0);
  EXPECT_EQ(menu.HoverIndex, 2);
  EXPECT_EQ(menu.HitTest(100, 100), 0);
  EXPECT_EQ(menu.HoverLevel, -1);

  // Far from every column nothing changes; in the top column another entry closes the path.
  EXPECT_EQ(menu.OnMouseDown(100, 400, &queue), 0);
  EXPECT_EQ(File().Open, 1);
  EXPECT_EQ(Save().Children[0].Open, 1);
  EXPECT_EQ(menu.OnMouseDown(650, 85, &queue), 1);  // Edit
  EXPECT_EQ(File().Open, 0);
  EXPECT_EQ(menu.Entries[1].Open, 1);

  // Where it is drawn (a menu-ex) is where it is hit.
  menu.DrawY = 300;
  EXPECT_EQ(menu.OnMouseDown(650, 310, &queue), 1);
  EXPECT_EQ(File().Open, 1);
  EXPECT_EQ(menu.HitTest(750, 345), 1);
  EXPECT_EQ(menu.HoverLevel, 1);
  EXPECT_EQ(menu.HoverIndex, 1);
}

TEST(RayHitsSphere, AheadInsideBehindAndMissing) {
  struct Case {
    const char* what;
    float o[3], d[3], c[3], r;
    int32_t hit;
  } cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 1}, {0, 0, 10}, 1, 1},
      {"origin inside", {0, 0, 10}, {0, 0, 1}, {0, 0, 10}, 2, 1},
      {"wholly behind", {0, 0, 0}, {0, 0, 1}, {0, 0, -10}, 1, 0},
      {"passes beside", {0, 0, 0}, {0, 0, 1}, {3, 0, 10}, 2, 0},
      {"grazes it", {0, 0, 0}, {0, 0, 1}, {2, 0, 10}, 2, 1},
      {"a long direction", {0, 0, 0}, {0, 0, 50}, {0, 0, 10}, 1, 1},
      {"no direction, outside", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, 1, 0},
      {"no direction, inside", {0, 0, 0}, {0, 0, 0}, {0, 0, 0.5f}, 1, 1},
      {"not a number", {0, 0, 0}, {NAN, 0, 1}, {0, 0, 10}, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RayHitsSphere(c.o[0], c.o[1], c.o[2], c.d[0], c.d[1], c.d[2], c.c[0], c.c[1], c.c[2], c.r), c.hit)
        << c.what;
  }
}

}  // namespace
