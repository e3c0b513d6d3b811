// Reading display files: keywords, comments, counts and records, every item type's tail, and
// the errors of damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DisplayFixture.h"
#include "framework/TavrelLog.h"
#include "platform/fake/fake_sound.h"
#include "render/TavrelTexture.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelDisplayItemButtonEx.h"
#include "ui/TavrelDisplayItemCheckBoxEx.h"
#include "ui/TavrelDisplayItemDropListBox.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemHotMenu.h"
#include "ui/TavrelDisplayItemLabelEx.h"
#include "ui/TavrelDisplayItemListBox.h"
#include "ui/TavrelDisplayItemScrollingListBox.h"
#include "ui/TavrelFont.h"

namespace {

using zrtest::ErrorOf;

// Each item record shares a head: ID, type word, name, the ScanNext item, x, y, width and height,
// one more number, font, texture, red, green, blue and tooltip. What follows is the tail of that
// item type. Several values are there for their edge: main menu item 4 is left out, button command
// 2 comes before 1, sound 2 says "select" in lower case, texture 1 has a 256, and the check box's
// label is one character too long for its field.
const char* const kFixture = R"(/ The test display: two menus and a menu-ex with every kind of item.
#DisplayName Test_Display
#TextBoxTexture Textures\Tip.bmp
#FontCount 2
#SoundCount 3
#TextureCount 2
#MenuCount 2
#MenuExCount 1
#Font 0 Main Arial 12
#Font 1 Small FixedSys 8
#Sound 0 Sounds\Hover.ogg Mouseover 200
#Sound 1 Sounds\Click.ogg Select 255
#Sound 2 Sounds\Other.ogg select 100
#Texture 0 Textures\Button.bmp 255 255 0 255
#Texture 1 Textures\Back.bmp 256 1 2 3
#Unknown 1 2 3

#Menu 0
MainMenu 1 1000 500 7 0 6
/ a label, a button with three commands, a check box, an edit box, no item 4, a hot menu
#Item 0 Label Title -1 100 400 300 50 0 0 -1 10 20 30 -1 Hello_World 5
#Item 1 Button Play 2 100 300 200 50 1 0 0 255 128 0 2 Play_Game 3
  #ButtonCmd 0 SetMode 201
  / comments between command lines
  #ButtonCmd 2 HideMenu MainMenu
  #ButtonCmd 1 PlaySound Click_Me
#EndCmds
#Item 2 CheckBox Sound 4 100 200 32 32 2 1 -1 1 2 3 -1 aaaaaaaaa_aaaaaaaaaaaaaaaaaaaa_b 40 1
#Item 3 EditBox Name -1 100 100 300 40 3 0 -1 0 0 0 -1 8.5 12 |
#Item 5 HotMenu Tools -1 600 50 120 30 5 0 -1 50 50 50 -1 > 10 3
  #HotItem 0 File 2
    #HotItem 0 Open_World 0
    #HotItem 1 Save 1
      #HotItem 0 Save_As 0
    #EndHotItems
  #EndHotItems
  #HotItem 1 Edit 0
  #HotItem 2 View 0
#EndHotItems
#EndMenu

#Menu 1
EditorPanel -1 800 600 0 0 5
#Item 0 Standard Back -1 0 0 800 600 0 -1 1 0 0 0 -1
#Item 1 ButtonEx Ok -1 10 10 80 30 1 0 0 255 255 255 -1 1 0.5 0.25 OK 1
  #ButtonCmd 0 EditorOk NULL
#EndCmds
#Item 2 LabelEx Info -1 10 50 200 30 1 0 -1 0 0 0 -1 Some_info 4 0.75 0.5
#Item 3 CheckBoxEx Grid -1 10 90 32 32 1 0 0 0 0 0 -1 Grid 40 1 0 1 0.5 0.5
#Item 4 DropListBox Mode -1 10 400 200 30 1 0 0 0 0 0 -1 4 0 30 -1 -1 1 Pick_one
#EndMenu

#MenuEx 0
Overlay 0 2 640 400
#Item 0 ListBox Files 1 10 20 300 200 0 0 -1 0 0 0 3 6 1 20 0 1
#Item 1 ScrollListBox Players 0 320 20 300 200 0 1 -1 0 0 0 -1 4 2 24
#EndMenu
)";

// Callers pass an ID below ItemCount whose slot holds a T, because they use the result without a
// null test. The cast also accepts classes derived from T, so it proves an exact type only
// together with a check of ItemType.
template <typename T>
T* ItemOf(TavrelDisplayMenu& menu, int32_t id) {
  EXPECT_LT(id, menu.ItemCount);
  auto* item = dynamic_cast<T*>(menu.Items[id]);
  EXPECT_NE(item, nullptr) << "item " << id;
  return item;
}

// Sound records of a display put their sounds into the global controller, so it is set up before a
// test body loads anything.
class DisplayFileTest : public ::testing::Test {
 protected:
  DisplayFileTest() {
    controller.Init(nullptr, 1000);
    SetSoundController(&controller);
  }
  // Runs before the members are destroyed, so the globals are reset while the controller still
  // exists.
  ~DisplayFileTest() override { ResetEngineGlobals(); }

  zrtest::TempFolder folder;
  // Declared ahead of the controller: it is in place before the controller is built and outlives
  // it.
  platform::ScopedFakeSound sound;
  TavrelSoundController controller;
  TavrelDisplay display;
};

TEST_F(DisplayFileTest, ReadsTheDisplayRecordsAndMenuHeaders) {
  // The last two arguments differ on purpose, so that swapped sound and music switches would show.
  display.LoadText(kFixture, nullptr, 1, 0);
  EXPECT_STREQ(display.DisplayName, "Test_Display");  // names keep their underscores
  EXPECT_EQ(display.SoundEnabled, 1);
  EXPECT_EQ(display.MusicEnabled, 0);
  EXPECT_STREQ(display.ToolTipBox.Background.FileName, "Textures\\Tip.bmp");

  // ASSERT rather than EXPECT for the counts: the lines below index the arrays, which a wrong
  // count would make too short.
  ASSERT_EQ(display.FontCount, 2);
  EXPECT_STREQ(display.Fonts[0].FaceName, "Arial");
  EXPECT_EQ(display.Fonts[0].PointSize, 12);
  EXPECT_STREQ(display.Fonts[1].FaceName, "FixedSys");

  ASSERT_EQ(display.SoundCount, 3);
  EXPECT_EQ(display.Sounds[0].Kind, TavrelDisplaySound::kMouseOver);
  EXPECT_EQ(display.Sounds[1].Kind, TavrelDisplaySound::kSelect);
  EXPECT_EQ(display.Sounds[2].Kind, TavrelDisplaySound::kOther);  // kinds are compared exactly
  // SoundSlot is a slot of the controller, not an index into display.Sounds, so name and volume
  // are looked up through it.
  EXPECT_STREQ(controller.GetSound(display.Sounds[0].SoundSlot)->Name, "Sounds\\Hover.ogg");
  EXPECT_EQ(controller.GetSound(display.Sounds[0].SoundSlot)->Volume, 200);
  EXPECT_NE(display.Sounds[1].SoundSlot, display.Sounds[0].SoundSlot);

  ASSERT_EQ(display.TextureCount, 2);
  EXPECT_STREQ(display.Textures[0].FileName, "Textures\\Button.bmp");
  EXPECT_EQ(display.Textures[0].Type, TavrelTexture::kTypeImage);
  // The four numbers of a texture record are alpha, red, green and blue: 255 255 0 255 gives FF FF
  // 00 FF.
  EXPECT_EQ(display.Textures[0].ColorKey, 0xFFFF00FFu);
  // 256 is 0x100, whose low byte is 0, so the alpha byte ends up as 00 and does not spill into its
  // neighbours.
  EXPECT_EQ(display.Textures[1].ColorKey, 0x00010203u);  // the low byte of each value

  ASSERT_EQ(display.MenuCount, 2);
  ASSERT_EQ(display.MenuExCount, 1);
  TavrelDisplayMenu& main = display.Menus[0];
  EXPECT_STREQ(main.Name, "MainMenu");
  EXPECT_EQ(main.MenuKind, 0);
  EXPECT_EQ(main.DefaultItem, 1);
  EXPECT_EQ(main.Width, 1000);
  EXPECT_EQ(main.Height, 500);
  // The header reads MainMenu 1 1000 500 7 0 6: HeaderWord is the 0 just before the item count,
  // not the 7.
  EXPECT_EQ(main.HeaderWord, 0);
  EXPECT_EQ(main.ItemCount, 6);
  // ItemCount counts slots, not items, so code that walks Items has to expect null entries.
  EXPECT_EQ(main.Items[4], nullptr);  // an ID the file leaves out
  // No field of the header gives this value; a freshly read menu starts with it.
  EXPECT_EQ(main.IdleTimer, 10.0f);
  EXPECT_EQ(main.ViewWidth, 1000.0f);
  EXPECT_EQ(main.ViewHeight, 500.0f);

  TavrelDisplayMenuEx& overlay = display.MenuExes[0];
  EXPECT_STREQ(overlay.Name, "Overlay");
  EXPECT_EQ(overlay.MenuKind, 1);
  EXPECT_EQ(overlay.DefaultItem, 0);
  // A menu-ex header has its own order: name, default item, item count, least width, least height.
  // It holds no Height, which therefore stays 0.
  EXPECT_EQ(overlay.ItemCount, 2);
  EXPECT_EQ(overlay.MinWidth, 640);
  EXPECT_EQ(overlay.MinHeight, 400);
  EXPECT_EQ(overlay.Height, 0);
  EXPECT_EQ(overlay.HeaderWord, 1);
  // The list has room for both kinds of menu together, here 2 + 1 = 3 slots. All are null because
  // loading alone shows no menu.
  for (int32_t i = 0; i < display.MenuCount + display.MenuExCount; ++i) EXPECT_EQ(display.VisibleMenus[i], nullptr);
}

TEST_F(DisplayFileTest, ReadsEveryItemTypesRecord) {
  display.LoadText(kFixture, nullptr, 1, 1);
  TavrelDisplayMenu& main = display.Menus[0];

  auto* title = ItemOf<TavrelDisplayItemLabel>(main, 0);
  EXPECT_STREQ(title->Name, "Title");
  EXPECT_EQ(title->ItemType, TavrelDisplayItem::kLabel);
  EXPECT_EQ(title->Index, 0);
  EXPECT_EQ(title->ScanNext, -1);
  EXPECT_EQ(title->X, 100.0f);
  EXPECT_EQ(title->Y, 400.0f);
  EXPECT_EQ(title->W, 300.0f);
  EXPECT_EQ(title->H, 50.0f);
  // The drawing position starts out equal to the position in the record.
  EXPECT_EQ(title->DrawX, 100.0f);
  EXPECT_EQ(title->DrawY, 400.0f);
  // 10, 20 and 30 are 0A, 14 and 1E in hex; the record has no alpha, and the top byte becomes FF.
  EXPECT_EQ(title->Color, 0xFF0A141Eu);
  EXPECT_EQ(title->Texture, -1);
  EXPECT_STREQ(title->Text, "Hello World");
  EXPECT_EQ(title->TextOffset, 5.0f);

  auto* play = ItemOf<TavrelDisplayItemButton>(main, 1);
  EXPECT_EQ(play->ScanNext, 2);
  EXPECT_EQ(play->ToolTip, 2);
  EXPECT_EQ(play->Color, 0xFFFF8000u);
  EXPECT_STREQ(play->Caption, "Play Game");
  ASSERT_EQ(play->CommandCount, 3);
  EXPECT_STREQ(play->Commands[0].Name, "SetMode");
  EXPECT_STREQ(play->Commands[0].Argument, "201");
  // The file gives the commands in the order 0, 2, 1. Each lands in the slot of its own index, so
  // PlaySound is found at 1 and HideMenu at 2.
  EXPECT_STREQ(play->Commands[1].Name, "PlaySound");
  EXPECT_STREQ(play->Commands[1].Argument, "Click_Me");  // command texts keep their underscores
  EXPECT_STREQ(play->Commands[2].Name, "HideMenu");

  auto* sound = ItemOf<TavrelDisplayItemCheckBox>(main, 2);
  EXPECT_EQ(sound->Font, 1);
  // Cut to the 31 characters of its field; underscores become spaces in the first 30 only.
  EXPECT_STREQ(sound->Label, "aaaaaaaaa aaaaaaaaaaaaaaaaaaaa_");
  EXPECT_EQ(sound->LabelOffset, 40.0f);
  EXPECT_EQ(sound->TickedTexture, 1);
  // Not from the file: the record ends with the label, its offset 40 and the ticked texture 1. A
  // check box starts ticked.
  EXPECT_EQ(sound->Checked, 1);

  auto* name = ItemOf<TavrelDisplayItemEditBox>(main, 3);
  EXPECT_EQ(name->TextOffset, 8.5f);
  EXPECT_EQ(name->MaxLength, 12);
  EXPECT_EQ(name->CursorChar[0], '|');
  // The input buffer exists from the moment the record is read, even though nothing has been
  // typed.
  ASSERT_NE(name->InputText, nullptr);
  EXPECT_EQ(name->Length, 0);

  auto* tools = ItemOf<TavrelDisplayItemHotMenu>(main, 5);
  EXPECT_STREQ(tools->MarkerText, ">");
  EXPECT_EQ(tools->MarkerOffset, 10.0f);
  ASSERT_EQ(tools->EntryCount, 3);
  EXPECT_STREQ(tools->Entries[0].Text, "File");
  // A child count above 0 makes the lines that follow the entry's own column, up to its
  // #EndHotItems. Indices start again at 0 there and Level grows by one, so Save_As, under Save
  // under File, has level 2.
  ASSERT_EQ(tools->Entries[0].ChildCount, 2);
  EXPECT_STREQ(tools->Entries[0].Children[0].Text, "Open World");
  EXPECT_EQ(tools->Entries[0].Children[0].Level, 1);
  ASSERT_EQ(tools->Entries[0].Children[1].ChildCount, 1);
  EXPECT_STREQ(tools->Entries[0].Children[1].Children[0].Text, "Save As");
  EXPECT_EQ(tools->Entries[0].Children[1].Children[0].Level, 2);
  EXPECT_STREQ(tools->Entries[1].Text, "Edit");  // the parent's list goes on after its children
  EXPECT_EQ(tools->Entries[1].Level, 0);
  EXPECT_STREQ(tools->Entries[2].Text, "View");

  TavrelDisplayMenu& panel = display.Menus[1];
  // The cast to the base class accepts every item, so ItemType is what tells that this is a plain
  // one.
  EXPECT_EQ(ItemOf<TavrelDisplayItem>(panel, 0)->ItemType, TavrelDisplayItem::kStandard);
  auto* ok = ItemOf<TavrelDisplayItemButtonEx>(panel, 1);
  EXPECT_EQ(ok->HoverTexture, 1);
  // The button-ex has its extents before the caption, while the label-ex below has them after its
  // text and offset.
  EXPECT_EQ(ok->UExtent, 0.5f);
  EXPECT_EQ(ok->VExtent, 0.25f);
  EXPECT_STREQ(ok->Caption, "OK");
  ASSERT_EQ(ok->CommandCount, 1);
  EXPECT_STREQ(ok->Commands[0].Name, "EditorOk");
  auto* info = ItemOf<TavrelDisplayItemLabelEx>(panel, 2);
  EXPECT_STREQ(info->Text, "Some info");
  EXPECT_EQ(info->UExtent, 0.75f);
  EXPECT_EQ(info->VExtent, 0.5f);
  auto* grid = ItemOf<TavrelDisplayItemCheckBoxEx>(panel, 3);
  EXPECT_EQ(grid->TickedTexture, 1);
  EXPECT_EQ(grid->HoverTexture, 0);
  EXPECT_EQ(grid->HoverTickedTexture, 1);
  EXPECT_EQ(grid->UExtent, 0.5f);
  auto* mode = ItemOf<TavrelDisplayItemDropListBox>(panel, 4);
  EXPECT_EQ(mode->TextOffset, 4.0f);
  EXPECT_EQ(mode->RowHeight, 30);
  EXPECT_EQ(mode->ArrowTexture, -1);
  EXPECT_EQ(mode->RowTexture, 1);
  EXPECT_STREQ(mode->Caption, "Pick one");
  // The record lists no entries; a drop list comes with three of its own, Item1 to Item3.
  ASSERT_EQ(mode->CountItems(), 3);
  EXPECT_STREQ(mode->Entries->Text, "Item1");

  TavrelDisplayMenuEx& overlay = display.MenuExes[0];
  auto* files = ItemOf<TavrelDisplayItemListBox>(overlay, 0);
  EXPECT_EQ(files->ToolTip, 3);
  EXPECT_EQ(files->TextOffset, 6.0f);
  EXPECT_EQ(files->MultiSelect, 1);
  EXPECT_EQ(files->RowHeight, 20);
  EXPECT_EQ(files->ArrowTexture, 0);
  EXPECT_EQ(files->ThumbTexture, 1);
  auto* players = ItemOf<TavrelDisplayItemScrollingListBox>(overlay, 1);
  EXPECT_EQ(players->TextOffset, 4.0f);
  EXPECT_EQ(players->RowRange, 2);
  EXPECT_EQ(players->RowHeight, 24);
}

TEST_F(DisplayFileTest, ReadsAFileFromTheWorkingFolder) {
  // The name is written with other letter case and a forward slash than the path loaded below, so
  // the lookup has to bridge both differences.
  folder.Write("Menus/Start.tvd", "#DisplayName Start\n#MenuCount 0\n#MenuExCount 1\n#MenuEx 0\nOnly -1 0 0 0\n#EndMenu\n");
  SaveWorkingDirectory();
  display.Load("MENUS\\start.tvd", nullptr, 0, 0);
  EXPECT_STREQ(display.DisplayName, "Start");
  // A "MenuCount" of 0 makes no menus; FindMenu then finds only menu-exes.
  EXPECT_EQ(display.MenuCount, 0);
  EXPECT_EQ(display.Menus, nullptr);
  // FindMenu hands back a menu-ex through the same pointer type as a menu, so the addresses can be
  // compared directly.
  EXPECT_EQ(display.FindMenu("Only"), &display.MenuExes[0]);
}

// A record given twice: the second holds (the first menu's items are let go).
TEST_F(DisplayFileTest, ARecordGivenAgainReplacesTheFirst) {
  // Three records are repeated: item 2 first as a label and then as a standard item, menu 0 with
  // three slots and then with one, and the font count with 3 and then 1.
  display.LoadText(
      "#MenuCount 1\n#FontCount 3\n#Menu 0\nM 0 10 10 0 0 3\n#Item 2 Label L -1 0 0 1 1 0 0 0 0 0 0 -1 a 0\n"
      "#Item 2 Standard S -1 0 0 1 1 0 0 0 0 0 0 -1\n#EndMenu\n#Menu 0\nN 0 20 20 0 0 1\n#EndMenu\n#FontCount 1\n",
      nullptr, 1, 1);
  EXPECT_EQ(display.FontCount, 1);
  ASSERT_EQ(display.MenuCount, 1);
  EXPECT_STREQ(display.Menus[0].Name, "N");
  EXPECT_EQ(display.Menus[0].ItemCount, 1);
  // N has a list of its own with one empty slot; nothing of M's items carries over.
  EXPECT_EQ(display.Menus[0].Items[0], nullptr);
}

// Comments run to the end of the line for at most 199 characters; what follows is read again.
TEST(DisplayFileReader, CommentsWordsAndNumbers) {
  // The first comment is short, so its line end closes it and the keyword inside stays hidden. The
  // second uses up its 199 characters on the x's, so #Late is read as a keyword although it stands
  // on the same line.
  std::string text = "/ #DisplayName Hidden\n/" + std::string(199, 'x') + "#Late 12 -7 3.5e2 .5 -x word\n";
  text += "#Long " + std::string(40, 'n') + " 42 ^";
  TavrelDisplayFile file;
  ASSERT_TRUE(file.OpenText(text));
  char keyword[TavrelDisplayFile::kKeywordSize];
  ASSERT_TRUE(file.NextKeyword(keyword));
  EXPECT_STREQ(keyword, "Late");
  EXPECT_EQ(file.ReadInt(), 12);
  EXPECT_EQ(file.ReadInt(), -7);
  EXPECT_EQ(file.ReadFloat(), 350.0f);
  EXPECT_EQ(file.ReadFloat(), 0.5f);
  // The minus sign is consumed and the x is left, which is why the next word read is "x".
  EXPECT_EQ(file.ReadInt(), 0);  // "-" without digits
  // Room for seven characters and the terminator, small enough to force a cut further down.
  char word[8];
  file.ReadWord(word);
  EXPECT_STREQ(word, "x");
  file.ReadWord(word);
  EXPECT_STREQ(word, "word");
  ASSERT_TRUE(file.NextKeyword(keyword));
  EXPECT_STREQ(keyword, "Long");
  file.ReadWord(word);  // cut to its field, but wholly consumed
  EXPECT_STREQ(word, "nnnnnnn");
  // Reads 42 only because the 33 n's that did not fit in the word were skipped too.
  EXPECT_EQ(file.ReadInt(), 42);
  EXPECT_EQ(file.ReadChar(), '^');
  // Past the end the readers give 0, a null character or false instead of throwing, so loops over
  // keywords simply stop.
  EXPECT_EQ(file.ReadInt(), 0);  // the end of the file
  EXPECT_EQ(file.ReadChar(), '\0');
  EXPECT_FALSE(file.NextKeyword(keyword));
}

// One display takes all the cases in turn, so each load also has to cope with what the failed one
// before it left.
TEST_F(DisplayFileTest, DamagedFilesAreErrorsAndLeaveTheDisplayEmpty) {
  // A valid start with two item slots: IDs 0 and 1 are allowed and 2 is the first one out of
  // range. Since this menu is read before the damage is met, the checks for an empty display show
  // that records already read are dropped as well.
  const std::string menu = "#MenuCount 1\n#Menu 0\nM 0 100 100 0 0 2\n";
  struct Case {
    const char* what;
    std::string text;
    // Code 2 stands for content that is out of range or unknown, code 3 for counts too large to
    // allocate.
    int32_t code;
    const char* message;
  } cases[] = {
      {"item ID equal to the count", menu + "#Item 2 Standard S -1 0 0 1 1 0 0 0 0 0 0 -1\n", 2,
       "ID for display item is not within valid range"},
      {"negative item ID", menu + "#Item -1 Standard\n", 2, "ID for display item is not within valid range"},
      {"unknown type word", menu + "#Item 0 Slider S\n", 2, "Type for display item is not valid"},
      {"menu beyond its count", "#MenuCount 1\n#Menu 1\n", 2, "Index for display menu is not within valid range"},
      {"menu-ex without a count", "#MenuEx 0\n", 2, "Index for display menu is not within valid range"},
      {"font without a count", "#Font 0 L Arial 10\n", 2, "Index for display font is not within valid range"},
      {"sound beyond its count", "#SoundCount 1\n#Sound 1 a.ogg Select 9\n", 2,
       "Index for display sound is not within valid range"},
      {"texture beyond its count", "#TextureCount 2\n#Texture -1 a.bmp 0 0 0 0\n", 2,
       "Index for display texture is not within valid range"},
      {"command beyond its button",
       menu + "#Item 0 Button B -1 0 0 1 1 0 0 0 0 0 0 -1 Go 2\n#ButtonCmd 2 Exit NULL\n#EndCmds\n", 2,
       "Index for button command is not within valid range"},
      {"hot item beyond its column",
       menu + "#Item 0 HotMenu H -1 0 0 1 1 0 0 0 0 0 0 -1 > 5 1\n#HotItem 0 A 1\n#HotItem 1 B 0\n", 2,
       "Index for hot menu item is not within valid range"},
      {"a huge font count", "#FontCount 100000000\n", 3, "Failed to allocate display fonts"},
      {"a huge item count", "#MenuCount 1\n#Menu 0\nM 0 100 100 0 0 2000000000\n", 3,
       "Failed to allocate display item list"},
      {"a huge command count", menu + "#Item 0 Button B -1 0 0 1 1 0 0 0 0 0 0 -1 Go 99999999\n", 3,
       "Failed to allocate command list"},
  };
  for (const Case& c : cases) {
    // ErrorOf returns code 0 when nothing is thrown, so a damaged file that loads without
    // complaint fails the comparison of codes. Exceptions of other types are not caught there and
    // fail the test themselves.
    TavrelError e = ErrorOf([&] { display.LoadText(c.text.c_str(), nullptr, 1, 1); });
    EXPECT_EQ(e.Code, c.code) << c.what;
    EXPECT_STREQ(e.GetMessage(), c.message) << c.what;
    EXPECT_EQ(display.MenuCount, 0) << c.what;
    EXPECT_EQ(display.FindMenu("M"), nullptr) << c.what;
  }
}

TEST_F(DisplayFileTest, AMissingFileIsCode5AndNamedInTheLog) {
  SaveWorkingDirectory();
  GetGlobalLog()->Open("GlobalLog.txt");
  TavrelError e = ErrorOf([&] { display.Load("Missing.tvd", nullptr, 1, 1); });
  EXPECT_EQ(e.Code, 5);
  EXPECT_STREQ(e.GetMessage(), "Failed to open display text file");
  // The log is still open and its stream may hold text back, so it is flushed before the file is
  // read by name.
  std::fflush(GetGlobalLog()->Stream);
  EXPECT_NE(folder.Read("GlobalLog.txt").find("Missing.tvd: Failed to open display text file"), std::string::npos);
  GetGlobalLog()->Close();
}

// Hot menus nested without end are refused rather than followed down the stack.
TEST_F(DisplayFileTest, HotMenusNestedTooDeeplyAreAnError) {
  std::string text = "#MenuCount 1\n#Menu 0\nM 0 100 100 0 0 1\n#Item 0 HotMenu H -1 0 0 1 1 0 0 0 0 0 0 -1 > 5 1\n";
  // Each entry announces one child, so each line goes one level deeper and no column is ever
  // closed. The test fixes only that 100 levels are too many, not where the limit lies; the large
  // fixture needs three levels to keep working.
  for (int i = 0; i < 100; ++i) text += "#HotItem 0 Deeper 1\n";
  TavrelError e = ErrorOf([&] { display.LoadText(text.c_str(), nullptr, 1, 1); });
  EXPECT_EQ(e.Code, 2);
  EXPECT_STREQ(e.GetMessage(), "Hot menu items are nested too deeply");
}

}  // namespace
