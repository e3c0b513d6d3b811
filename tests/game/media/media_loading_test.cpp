// The second half of start-up loading: the songs with their memory gate, the sound categories
// and the general sound list, the displays with the editor's lists and hot menus, the text
// tables, the effect textures with the particle slots, halos and the sky box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TavrelLog.h"
#include "platform/fake/fake_sound.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRWallDef.h"
#include "sound/TavrelSoundController.h"
#include "support/StartUpFiles.h"
#include "support/TempFolder.h"
#include "support/ToneOgg.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemHotMenu.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

// Prepares the same log and sound surroundings for the later loaders. The tests call those loaders
// directly, so whatever earlier steps would have left in `r`, such as templates, wall definitions
// or the memory size, they set by hand.
class MediaTest : public ::testing::Test {
 protected:
  MediaTest() {
    SaveWorkingDirectory();
    GetGlobalLog()->Open("GlobalLog.txt");
    sound.Init(nullptr, 1000);
    SetSoundController(&sound);
  }
  ~MediaTest() override {
    // These pointers must be dropped before FreeLoadedData, which would otherwise try to free
    // arrays that lived on a test's stack. Doing it here also covers a test that a fatal check
    // ended early.
    r.ObjectTemplates = nullptr;  // the test's own arrays
    r.ObjectTemplateCount = 0;
    r.WallDefs = nullptr;
    r.WallDefCount = 0;
    r.FreeLoadedData();
    ResetEngineGlobals();
    GetGlobalLog()->Close();
  }
  std::string GlobalLog() {
    // Flushed first, so that lines still in the stream's buffer are in the file when it is read.
    std::fflush(GetGlobalLog()->Stream);
    return dir.Read("GlobalLog.txt");
  }
  const TavrelSound* SlotOf(const ZRSoundEntry& e) { return sound.GetSound(e.Sound); }
  std::string NameOf(const ZRSoundEntry& e) {
    const TavrelSound* s = SlotOf(e);
    return s ? s->Name : "";
  }

  // `sound` comes after the fake it is initialised against, and `r` comes last, so the resources
  // are destroyed before the controller that holds their sounds.
  zrtest::TempFolder dir;
  platform::ScopedFakeSound fake;
  TavrelSoundController sound;
  ZRGameResources r;
};

TEST_F(MediaTest, CategoriesLoadTheirNumberedFilesAtTheirVolume) {
  // Every category without a MaxVolume key is given one of 100 all the same: they load at 255
  // and keep 255 whatever the file says.
  const char* no_max[] = {"GUY_DISOLVES_INTO_ORBITAL", "ORBITAL_SHIELD_DAMAGED", "GRAVITAR_WAKING", "GRAVITAR_SLEEP",
                          "CHARGE_STATION", "DOOM_BALL_LAUNCH", "DOOM_BALL_EXPLOSION", "DOOM_BALL_TOUCHES_AVATAR",
                          "GRAVITY_WIG_NOISES", "ORBITAL_DART_LAUNCH", "FLAMING_DEATH", "AMBIENT_WEIRD",
                          "AMBIENT_SCARY"};
  std::string fx =
      "[GUY_SCREAMING]\nNumber=3\nFile=Boing\nActive=1\nMaxVolume=100\n"
      "[AMBIENT_FREAKY]\nNumber=2\nFile=Freaky\nActive=0\nMaxVolume=100\n"
      "[SHOCKWAVE]\nNumber=-4\nFile=Wave\nActive=1\n"
      "[ELECTRIC]\nNumber=1\nFile=..\\..\\etc\\zap\nActive=1\nMaxVolume=90\n";
  // One file each is enough: a category needs at least one entry for its volume to be looked at
  // below.
  for (const char* name : no_max) fx += std::string("[") + name + "]\nNumber=1\nFile=X\nMaxVolume=100\n";
  dir.Write("SoundFX.tvi", fx);
  r.LoadSoundEffects();

  // The count is checked fatally before the entries are indexed, because an empty category has no
  // array at all.
  ASSERT_EQ(r.SoundCategoryCounts[kSoundGuyScreaming], 3);
  for (int i = 0; i < 3; ++i) {
    const ZRSoundEntry& e = r.SoundCategories[kSoundGuyScreaming][i];
    // The file name is the stem from the settings, a number counted from 0 and ".ogg": Boing0,
    // Boing1 and Boing2 for a count of 3.
    EXPECT_EQ(NameOf(e), "Sounds\\Boing" + std::to_string(i) + ".ogg");
    EXPECT_EQ(SlotOf(e)->Volume, 100);
    EXPECT_EQ(SlotOf(e)->Loop, 0);
    EXPECT_EQ(SlotOf(e)->Stream, 0);
    EXPECT_EQ(e.Active, 1);
    EXPECT_EQ(e.MaxVolume, 100);
  }
  ASSERT_EQ(r.SoundCategoryCounts[kSoundAmbientFreaky], 2);
  EXPECT_EQ(r.SoundCategories[kSoundAmbientFreaky][1].Active, 0);
  EXPECT_EQ(r.SoundCategories[kSoundAmbientFreaky][1].MaxVolume, 255);
  // The volume is held twice, in the entry and in the controller's slot, and both have to show the
  // 255.
  EXPECT_EQ(SlotOf(r.SoundCategories[kSoundAmbientFreaky][1])->Volume, 255);
  // 14 categories have no MaxVolume key: every one keeps 255.
  int at_255 = 0;
  // The count is tested first, since an empty category's pointer is null. The 14 are the 13 names
  // of `no_max` and AMBIENT_FREAKY; GUY_SCREAMING and ELECTRIC follow their keys and are not
  // counted.
  for (int c = 0; c < ZRGameResources::kSoundCategoryCount; ++c)
    if (r.SoundCategoryCounts[c] > 0 && r.SoundCategories[c][0].MaxVolume == 255) ++at_255;
  EXPECT_EQ(at_255, 14);
  // A negative count is none; a category missing from the file is empty; a stem that leaves
  // the Sounds folder loads nothing and is said.
  EXPECT_EQ(r.SoundCategoryCounts[kSoundShockwave], 0);
  EXPECT_EQ(r.SoundCategories[kSoundShockwave], nullptr);
  EXPECT_EQ(r.SoundCategoryCounts[kSoundBumper], 0);
  ASSERT_EQ(r.SoundCategoryCounts[kSoundElectric], 1);
  EXPECT_EQ(r.SoundCategories[kSoundElectric][0].Sound, -1);
  // The file says Active=1, but a refused path overrides that, so nothing later tries to play slot
  // -1.
  EXPECT_EQ(r.SoundCategories[kSoundElectric][0].Active, 0);
  EXPECT_NE(GlobalLog().find("[ELECTRIC]: the sound file leaves the Sounds folder"), std::string::npos);
}

TEST_F(MediaTest, TheGeneralListKeepsNamesLoopsAndVolumes) {
  // The three sections cover an overlong name, a volume above the range and a path that starts at
  // the root. The last must be refused even though its section is marked active.
  dir.Write("SoundFX.tvi",
            "[SOUND_INFO]\nSoundCount=3\n"
            "[SOUND0]\nName=" + std::string(60, 'n') + "\nActive=1\nFile=Hum.ogg\nMaxVolume=120\nbLoop=1\n"
            "[SOUND1]\nName=Click\nActive=0\nFile=Click.ogg\nMaxVolume=999\nbLoop=0\n"
            "[SOUND2]\nName=Escape\nActive=1\nFile=/etc/passwd\nMaxVolume=100\n");
  r.LoadSoundEffects();
  ASSERT_EQ(r.SoundCount, 3);
  EXPECT_EQ(std::string(r.Sounds[0].Name), std::string(51, 'n'));
  EXPECT_EQ(NameOf(r.Sounds[0]), "Sounds\\Hum.ogg");
  EXPECT_EQ(SlotOf(r.Sounds[0])->Loop, 1);
  EXPECT_EQ(SlotOf(r.Sounds[0])->Volume, 120);
  EXPECT_EQ(r.Sounds[0].MaxVolume, 120);
  EXPECT_EQ(r.Sounds[1].Active, 0);
  // Click is marked inactive but still has a slot with its settings. Active=0 silences an entry;
  // it does not keep the file from being loaded, unlike a refused path, which leaves -1.
  EXPECT_EQ(SlotOf(r.Sounds[1])->Loop, 0);
  EXPECT_EQ(r.Sounds[1].MaxVolume, 255);  // volumes stay within 0 to 255
  EXPECT_EQ(r.Sounds[2].Sound, -1);
  EXPECT_EQ(r.Sounds[2].Active, 0);
  // The first vertex buffer: position and colour, 9 vertices of 16 bytes.
  EXPECT_EQ(r.VertexBuffers[0].VertexCount, 9);
  EXPECT_EQ(r.VertexBuffers[0].Stride, 16);
}

TEST_F(MediaTest, SongsPassTheMemoryGateInSixtyFourBits) {
  // The song has to exist as a real file. Only then does a missing slot show that the gate or the
  // "NULL" volume kept it out.
  dir.Write("Music/Song.ogg", zrtest::ToneOgg(1, 22050, 2205));
  // The minimum counts millions of bytes: 512 asks for 512,000,000, which the machine has exactly,
  // and 600 asks for more. The largest value shows why the product needs 64 bits: cut to 32 it
  // would be -1,000,000, and the song would pass. A negative minimum is met by any machine.
  struct Case {
    uint64_t memory;
    int32_t version;
    const char* min1;
    const char* min2;
    const char* volume;
    bool plays;
  } cases[] = {
      {512000000u, 6, "0", "600", "200", false},
      {512000000u, 6, "600", "256", "200", true},
      {512000000u, 5, "600", "256", "200", false},  // older systems go by Min1
      {512000000u, 6, "0", "512", "200", true},     // exactly enough
      {16000000000u, 6, "0", "5000", "200", true},  // 5 000 000 000 bytes is beyond 32 bits
      {512000000u, 6, "0", "2147483647", "200", false},
      {512000000u, 6, "0", "-5", "200", true},
      {8000000000u, 6, "0", "0", "NULL", false},    // "NULL" skips an existing file
  };
  for (const Case& c : cases) {
    dir.Write("Music.tvi", std::string("[MUSIC_INFO]\nNumberOfSongs=1\n[SONG0]\nPath=Song.ogg\nName=S\nMin1=") +
                               c.min1 + "\nMin2=" + c.min2 + "\nVolume=" + c.volume + "\n");
    // Memory size and system version are set by hand because LoadAll, which fills them in, is not
    // called here. They must be set before LoadMusic, which decides by them.
    r.PhysicalMemory = c.memory;
    r.SystemMajorVersion = c.version;
    r.LoadMusic();
    ASSERT_EQ(r.SongCount, 1);
    EXPECT_EQ(r.Songs[0].Active, c.plays ? 1 : 0) << c.min2 << " " << c.volume;
    // A song kept out by the gate still has its entry and still counts in SongCount. Only its slot
    // stays at -1 and its Active at 0, so song numbers do not shift.
    EXPECT_EQ(r.Songs[0].Sound != -1, c.plays) << c.min2;
  }
}

TEST_F(MediaTest, TheFirstSongIsABufferAndTheOthersStream) {
  const std::string tone = zrtest::ToneOgg(1, 22050, 2205);
  std::string music = "[MUSIC_INFO]\nNumberOfSongs=3\n";
  for (int i = 0; i < 3; ++i) {
    dir.Write("Music/S" + std::to_string(i) + ".ogg", tone);
    music += "[SONG" + std::to_string(i) + "]\nPath=S" + std::to_string(i) + ".ogg\nName=Song " +
             std::to_string(i) + "\nVolume=" + std::to_string(100 + i) + "\n";
  }
  dir.Write("Music.tvi", music);
  // The songs have no Min1 or Min2 keys, so with this memory all three pass the gate.
  r.PhysicalMemory = 1u << 30;
  r.SystemMajorVersion = 6;
  std::vector<ZRGameResources::LoadStep> trace;
  r.LoadTrace = &trace;
  r.LoadMusic();
  ASSERT_EQ(r.SongCount, 3);
  // Loading starts no song, so the current name is still the placeholder.
  EXPECT_STREQ(r.CurrentSongName, "None");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(NameOf(r.Songs[i]), "Music\\S" + std::to_string(i) + ".ogg");
    EXPECT_EQ(SlotOf(r.Songs[i])->Stream, i == 0 ? 0 : 1);
    EXPECT_EQ(SlotOf(r.Songs[i])->Loop, 0);
    EXPECT_EQ(r.Songs[i].MaxVolume, 100 + i);
    EXPECT_EQ(std::string(r.Songs[i].Name), "Song " + std::to_string(i));
  }
  // One step for each song, spread over the 0.1 that music has: the third of three stands at 0.4 +
  // 2/3 x 0.1, about 0.467.
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_FLOAT_EQ(trace[0].Progress, 0.4f);
  EXPECT_FLOAT_EQ(trace[2].Progress, 0.4f + 2.0f / 3.0f * 0.1f);
}

// A display file of the editor's menus that LoadMenus fills.
const char kEditorDisplay[] = R"(#FontCount 1
#TextureCount 1
#MenuCount 3
#Font 0 Main Arial 12
#Texture 0 Textures\Item.bmp 0 0 0 0
#Menu 0
WorldMenu -1 800 600 0 0 1
#Item 0 ListBox WorldLB -1 0 0 300 300 0 0 0 0 0 0 -1 4 0 20 -1 -1
#EndMenu
#Menu 1
WallSegMenu -1 800 600 0 0 1
#Item 0 ListBox TypeListBox -1 0 0 300 300 0 0 0 0 0 0 -1 4 0 20 -1 -1
#EndMenu
#Menu 2
RoomHotMenu -1 800 600 0 0 2
#Item 0 EditBox OffsetEB -1 0 0 100 30 0 0 0 0 0 0 -1 4 8 |
#Item 1 HotMenu RoomHot -1 0 100 120 30 1 0 0 0 0 0 -1 > 10 2
  #HotItem 0 Add_Object 3
    #HotItem 0 Enemies 0
    #HotItem 1 Pillars 1
      #HotItem 0 Kept 0
    #EndHotItems
    #HotItem 2 Tiles 0
  #EndHotItems
  #HotItem 1 Add_Wall 2
    #HotItem 0 Wall_Set_1 0
    #HotItem 1 Wall_Set_2 0
  #EndHotItems
#EndHotItems
#EndMenu
)";

// A null entry gives an empty list, so a sub-menu that was not found fails the comparison instead
// of crashing the test.
std::vector<std::string> ChildTexts(const TavrelHotMenuEntry* e) {
  std::vector<std::string> texts;
  for (int32_t i = 0; e && i < e->ChildCount; ++i) texts.push_back(e->Children[i].Text);
  return texts;
}

TEST_F(MediaTest, MenusGetTheEditorsListsAndHotMenus) {
  // StartMenu_ReleaseEx is deliberately the second menu, so making it active cannot come from
  // simply taking the first one.
  dir.Write("StartDisplay.tvd", "#MenuCount 2\n#Menu 0\nStartMenuEx -1 800 600 0 0 0\n#EndMenu\n"
                                "#Menu 1\nStartMenu_ReleaseEx -1 800 600 0 0 0\n#EndMenu\n");
  dir.Write("EditorDisplay.tvd", kEditorDisplay);
  dir.Write("Worlds/adv_L0Z1.zrw", "x");
  // A name that starts with a dot must not show up in the list of worlds, which is checked to hold
  // one entry.
  dir.Write("Worlds/.hidden", "x");
  dir.Write("EN_Text.tvi", "[TEXTINFO]\nNumTextBoxes=2\n");
  dir.Write("EN_Menu.tvi", "[TEXTINFO]\nNumTextBoxes=1\n");
  ZRObjectTemplate templates[5];
  const char* categories[] = {"Enemies", "Tiles", "enemies", "Enemies", "Pillars"};
  for (int i = 0; i < 5; ++i) {
    std::snprintf(templates[i].Name, sizeof templates[i].Name, "Object%d", i);
    std::snprintf(templates[i].EditorCategory, sizeof templates[i].EditorCategory, "%s", categories[i]);
  }
  r.ObjectTemplates = templates;
  r.ObjectTemplateCount = 5;
  ZRWallDef defs[3];
  // The sets are read from the name, and the space after the bracket is part of the match. "Both
  // (1) (2) " lands in both sets, while "Plain (1)", which ends at the bracket, is in neither.
  std::snprintf(defs[0].Name, sizeof defs[0].Name, "Gate (1) ");
  std::snprintf(defs[1].Name, sizeof defs[1].Name, "Both (1) (2) ");
  std::snprintf(defs[2].Name, sizeof defs[2].Name, "Plain (1)");
  r.WallDefs = defs;
  r.WallDefCount = 3;

  r.LoadMenus();

  EXPECT_STREQ(r.FrontEndDisplay.ActiveMenu->Name, "StartMenu_ReleaseEx");
  EXPECT_STREQ(r.EditorDisplay.ActiveMenu->Name, "WorldMenu");
  auto* worlds = FindMenuItem<TavrelDisplayItemListBox>(r.EditorDisplay, "WorldMenu", "WorldLB");
  ASSERT_NE(worlds, nullptr);
  ASSERT_EQ(worlds->CountItems(), 1);
  EXPECT_STREQ(worlds->EntryAt(0)->Text, "adv_L0Z1.zrw");

  // The list sorts what it is given (its Sorted flag stays as the display made it).
  auto* types = FindMenuItem<TavrelDisplayItemListBox>(r.EditorDisplay, "WallSegMenu", "TypeListBox");
  // The twelve types do not come from the wall definitions: only three are loaded here, and none
  // of their names appears.
  ASSERT_NE(types, nullptr);
  std::vector<std::string> shown;
  for (int32_t i = 0; i < types->CountItems(); ++i) shown.push_back(types->EntryAt(i)->Text);
  EXPECT_EQ(shown, (std::vector<std::string>{"Barred Gate", "Charged Gate", "Destructable - Broken",
                                             "Destructable - Ready", "Empty", "Open Gate", "Spiked", "Standard",
                                             "Star Gate", "Switch - Off", "Switch - Off (No Reset)",
                                             "Switch - On"}));

  auto* offset = FindMenuItem<TavrelDisplayItemEditBox>(r.EditorDisplay, "RoomHotMenu", "OffsetEB");
  ASSERT_NE(offset, nullptr);
  // LoadMenus fills the box with "0"; the display file gives it no text.
  EXPECT_STREQ(offset->InputText, "0");

  // Underscores in the display file's entries become spaces, so Wall_Set_1 is looked up as "Wall
  // Set 1".
  auto* hot = FindMenuItem<TavrelDisplayItemHotMenu>(r.EditorDisplay, "RoomHotMenu", "RoomHot");
  ASSERT_NE(hot, nullptr);
  // Templates by their exact category, in template order; "enemies" is in no sub-menu. A
  // sub-menu keeps the entries the file gave it, the new ones behind.
  EXPECT_EQ(ChildTexts(hot->FindHotItem("Enemies")), (std::vector<std::string>{"Object0", "Object3"}));
  EXPECT_EQ(ChildTexts(hot->FindHotItem("Tiles")), (std::vector<std::string>{"Object1"}));
  EXPECT_EQ(ChildTexts(hot->FindHotItem("Pillars")), (std::vector<std::string>{"Kept", "Object4"}));
  // Levels count from 0 at the top: Add Object is 0, Pillars is 1 and a template added below it is
  // 2. An added entry has to get its level from its new parent.
  EXPECT_EQ(hot->FindHotItem("Object4")->Level, 2);
  EXPECT_EQ(ChildTexts(hot->FindHotItem("Wall Set 1")), (std::vector<std::string>{"Gate (1) ", "Both (1) (2) "}));
  EXPECT_EQ(ChildTexts(hot->FindHotItem("Wall Set 2")), (std::vector<std::string>{"Both (1) (2) "}));

  EXPECT_STREQ(r.Font.FaceName, "FixedSys");
  EXPECT_EQ(r.Font.PointSize, 16);
  EXPECT_STREQ(r.ArialFont.FaceName, "Arial");
  ASSERT_EQ(r.GameTexts.TextBoxCount, 2);
  ASSERT_EQ(r.MenuTexts.TextBoxCount, 1);
  // One box from each table is checked, since both tables must get the same colours. Index 1 is
  // the last of the two game texts, so the colouring has to reach the end of the table.
  for (const TavrelTextBoxEntry* e : {&r.GameTexts.TextBoxes[1], &r.MenuTexts.TextBoxes[0]}) {
    EXPECT_EQ(e->BorderColor, 0xF0F03246u);
    EXPECT_EQ(e->BackColor, 0x64B41E32u);
    EXPECT_EQ(e->CornerColor, 0xF0F03246u);
    EXPECT_EQ(e->TextColor, 0xB4C8C8C8u);
  }
  EXPECT_STREQ(r.TextBox.Background.FileName, "Textures\\TextBox\\Back.bmp");
  // The arrays are locals that end with this test, so `r` lets go of them before they do.
  r.ObjectTemplates = nullptr;
  r.WallDefs = nullptr;
}

TEST_F(MediaTest, AMissingEditorDisplayEndsStartUp) {
  // Both displays fail with the same message. Writing this one, though it holds no menu, makes
  // sure the error comes from the editor's file.
  dir.Write("StartDisplay.tvd", "/ display\n");
  try {
    r.LoadMenus();
    FAIL() << "no error";
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, 5);
    EXPECT_STREQ(e.GetMessage(), "Failed to open display text file");
  }
}

TEST_F(MediaTest, EffectsGetTheirTexturesAndSlots) {
  zrtest::WriteStartUpFiles(dir);  // the halo and sky box pictures
  // Values are spoiled before the call, so the checks below prove that LoadEffects sets them again
  // and does not merely find them at their defaults.
  r.Lightning[7].Radius = 3.0f;
  r.Shockwaves[2].Active = 1;
  r.LoadEffects();
  EXPECT_FLOAT_EQ(r.Lightning[7].Radius, 0.075f);
  EXPECT_FLOAT_EQ(r.Lightning[199].Length, 1.0f);
  EXPECT_FLOAT_EQ(r.Lightning[0].Color[3], 0.5f);
  EXPECT_EQ(r.Shockwaves[2].Active, 0);

  EXPECT_STREQ(r.AlphaTexture.FileName, "Textures\\Alpha_8A.bmp");
  EXPECT_EQ(r.AlphaTexture.Type, TavrelTexture::kTypeImage);
  EXPECT_EQ(r.FireTexture.FrameCount, 90);
  EXPECT_EQ(r.FireTexture.SequenceLength, 90);
  // The sequence plays the frames in their order, so its last step, 89, shows the last of the 90
  // frames.
  EXPECT_EQ(r.FireTexture.Sequence[89], 89);
  EXPECT_EQ(r.FireTexture.Type, TavrelTexture::kTypeAlphaMask);
  EXPECT_STREQ(r.SmokeKeyedTexture.FileName, "Textures\\SmokeAlphas\\smoke.jpg");
  EXPECT_NE(r.SmokeTexture.TintColor, r.SmokeKeyedTexture.TintColor);
  EXPECT_STREQ(r.PointStarTexture.FileName, "Textures\\PointStar.bmp");
  EXPECT_STREQ(r.LinearWallAlphaTexture.FileName, "Textures\\LinearWall_Alpha.bmp");

  // One letter for each particle slot, in slot order; the letters are resolved in the switch
  // below. The dash at slot 24 matches no case and leaves `want` null, so that slot must have no
  // texture. A new slot needs its letter here too.
  const char expected[] = "AAAPPPPSASAAAFSKBSAFSFBB-KAB";
  for (int i = 0; i < ZRGameResources::kParticleTextureCount; ++i) {
    const TavrelTexture* t = r.ParticleTextures[i].Texture;
    const TavrelTexture* want = nullptr;
    switch (expected[i]) {
      case 'A': want = &r.AlphaTexture; break;
      case 'P': want = &r.PointStarTexture; break;
      case 'S': want = &r.SmokeTexture; break;
      case 'K': want = &r.SmokeKeyedTexture; break;
      case 'F': want = &r.FireTexture; break;
      case 'B': want = &r.Alpha3Texture; break;
      default: break;
    }
    // The addresses are compared, not the contents: slots share the textures held in `r` and have
    // no copies of their own.
    EXPECT_EQ(t, want) << "slot " << i;
  }

  EXPECT_STREQ(r.Halos[3].InnerTexture->FileName, "Textures\\Halos\\LMOHalo_Inner.jpg");
  EXPECT_STREQ(r.Halos[4].OuterTexture->FileName, "Textures\\Halos\\PillarClusterHalo_Outer.jpg");
  EXPECT_EQ(r.SkyBox.Mode, TavrelSkyBox::kModeAdditive);
  EXPECT_FLOAT_EQ(r.SkyBox.Size, 90.0f);
  EXPECT_EQ(r.SkyBox.Color, 0xFFFF0000u);
  EXPECT_STREQ(r.SkyBox.Faces[5].FileName, "Textures\\Skybox\\nebula_D.jpg");
  // The box turns equally fast about x and y but in opposite directions, and not at all about z.
  EXPECT_FLOAT_EQ(r.SkyBox.SpinRate.x, 0.008726646f);
  EXPECT_FLOAT_EQ(r.SkyBox.SpinRate.y, -0.008726646f);
  EXPECT_FLOAT_EQ(r.SkyBox.SpinRate.z, 0.0f);
}

}  // namespace
