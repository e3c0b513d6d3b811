// The second half of start-up loading: songs, sound effects, menus, fonts and texts, the 3D
// menus, effects and textures. LoadAll (ZRGameResourcesLoad.cpp) sets each step's loading text
// and first progress value before it calls the step.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "app/ZRSettingsFile.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/graphics_device.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRWallDef.h"
#include "sound/TavrelSoundController.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemHotMenu.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

// No sound table holds more entries than the sound controller has slots: beyond that nothing
// more could load.
constexpr int32_t kMaxSoundEntries = 1000;

// One row drives one round of the first loop in LoadSoundEffects: the section is looked up in
// SoundFX.tvi, and the row's index is also the index into SoundCategories and SoundCategoryCounts.
// Moving a row therefore changes which sounds a category number plays.
struct SoundCategory {
  const char* section;
  bool max_volume;  // the section has a MaxVolume key; the others load at 255
  // The values that are not 0 rise from 0.51 to 0.59 down the table, one every four or five rows,
  // so the bar goes on from where the songs left it and does not step back.
  float bar;        // the loading bar after the category, 0 for none
};

// The 47 categories in loading order (ZRSoundCategory numbers them the same way).
constexpr SoundCategory kSoundCategories[ZRGameResources::kSoundCategoryCount] = {
    {"GUY_SCREAMING", true, 0.0f},
    {"BOUNCE_OFF_GATE", true, 0.0f},
    {"BOUNCE_LARGE_OBJECT", true, 0.0f},
    {"BOUNCE_MEDIUM_OBJECT", true, 0.51f},
    {"BOUNCE_SMALL_OBJECT", true, 0.0f},
    {"POINT_STAR", true, 0.0f},
    {"BOMB_STAR", true, 0.0f},
    {"SLOW_STAR", true, 0.0f},
    {"FAST_STAR", true, 0.52f},
    {"SUPER_STAR", true, 0.0f},
    {"BOUNCE_HABITAT_OBJECT", true, 0.0f},
    {"GUY_BORN", true, 0.0f},
    {"AVATAR_WALL_BOUNCE", true, 0.53f},
    {"OBJECT_WALL_BOUNCE", true, 0.0f},
    {"OBJECT_LINEAR_WALL_BOUNCE", true, 0.0f},
    {"GUY_SQUISHING", true, 0.0f},
    {"GUY_BURNING", true, 0.0f},
    {"GUY_BOUNCE", true, 0.54f},
    {"GUY_HABITAT_DAMAGED", true, 0.0f},
    {"GUY_LEAVING_HABITAT", true, 0.0f},
    {"GUY_KNOCKED_OUT_OF_OBJECT", true, 0.0f},
    {"GUY_DISOLVES_INTO_ORBITAL", false, 0.55f},
    {"GUY_ENTERING_OBJECT", true, 0.0f},
    {"GUY_HABITAT_DESTROYED", true, 0.0f},
    {"ORBITAL_SHIELD_DAMAGED", false, 0.0f},
    {"GRAVITAR_WAKING", false, 0.0f},
    {"GRAVITAR_SLEEP", false, 0.56f},
    {"CHARGE_STATION", false, 0.0f},
    {"DOOM_BALL_LAUNCH", false, 0.0f},
    {"DOOM_BALL_EXPLOSION", false, 0.0f},
    {"DOOM_BALL_TOUCHES_AVATAR", false, 0.0f},
    {"GRAVITY_WIG_DAMAGED", true, 0.57f},
    {"GRAVITY_WIG_NOISES", false, 0.0f},
    {"SHOCKWAVE", true, 0.0f},
    {"ORBITAL_DART_LAUNCH", false, 0.0f},
    {"FLAMING_DEATH", false, 0.0f},
    {"BUZZSAW_HIT", true, 0.58f},
    {"PLAYER_DAMAGED", true, 0.0f},
    {"FOD_SHATTER", true, 0.0f},
    {"DRONE_BOUNCE", true, 0.0f},
    {"GRAVPILLAR1_BOUNCE", true, 0.0f},
    {"SLASHBLADE", true, 0.59f},
    {"ELECTRIC", true, 0.0f},
    {"BUMPER", true, 0.0f},
    {"AMBIENT_WEIRD", false, 0.0f},
    {"AMBIENT_SCARY", false, 0.0f},
    {"AMBIENT_FREAKY", false, 0.0f},
};

// The wall types the editor's wall menu offers, in the order they are added.
constexpr const char* kWallTypeTexts[] = {
    "Empty",          "Switch - Off (No Reset)", "Switch - Off", "Switch - On", "Destructable - Broken",
    "Destructable - Ready", "Star Gate",        "Charged Gate", "Barred Gate", "Open Gate",
    "Spiked",         "Standard",
};

// The editor's object sub-menus of the hot menu "RoomHot", filled by template category.
constexpr const char* kObjectCategories[] = {"Enemies", "Mass Objects", "Others", "Corners",
                                             "Pillars", "Barriers",     "Tiles"};

constexpr uint32_t kTextBorderColor = 0xF0F03246u;
constexpr uint32_t kTextBackColor = 0x64B41E32u;
constexpr uint32_t kTextCornerColor = 0xF0F03246u;
constexpr uint32_t kTextColor = 0xB4C8C8C8u;

// One constant sizes the frame list in LoadEffects and is passed for both counts of SetAnimated,
// so the list and the counts cannot drift apart.
constexpr int32_t kFireSmokeFrames = 90;

// A count of a settings file: below 0 reads as 0; above the bound it is cut (and said).
int32_t BoundedSoundCount(int32_t count, const char* what) {
  // Only a count that is too large is logged; a negative one becomes 0 silently. With the bound at
  // 1000, 1500 gives a log line and 1000, while -3 gives just 0.
  if (count > kMaxSoundEntries) {
    char line[200];
    std::snprintf(line, sizeof line, "%s: %d is more than %d; only %d are read\n", what, count, kMaxSoundEntries,
                  kMaxSoundEntries);
    WriteGlobalLog(line);
  }
  return std::clamp(count, 0, kMaxSoundEntries);
}

// Keeps a volume from a settings file within 0 to 255 before it reaches the controller or a
// MaxVolume field: 300 becomes 255 and -5 becomes 0.
int32_t Volume(int32_t volume) { return std::clamp(volume, 0, 255); }

// A sound file below `folder`, or "" (said in the log) for a name from the settings file that
// would leave it.
std::string SoundPath(const char* folder, const std::string& name, const char* file, const char* section) {
  // The check is made on the bare name, before the folder is put in front. Callers must treat the
  // empty result as "do not load"; LoadSoundFile does so by answering -1.
  if (StaysInFolder(name)) return std::string(folder) + "\\" + name;
  char line[400];
  // The name is cut to 200 characters so that an overlong one cannot crowd out the rest of the
  // message; snprintf bounds the whole line in any case.
  std::snprintf(line, sizeof line, "%s [%s]: the sound file leaves the %s folder: %.200s\n", file, section, folder,
                name.c_str());
  WriteGlobalLog(line);
  return "";
}

int32_t LoadSoundFile(const std::string& path, int32_t loop, int32_t stream, int32_t volume) {
  TavrelSoundController* sound = GetSoundController();
  // -1 stands for "no sound" and covers both a missing controller and a path that SoundPath
  // refused, so callers need no check of their own before the call.
  return sound && !path.empty() ? sound->LoadSound(path.c_str(), loop, stream, volume) : -1;
}

// Adds leaf entries (level 2, the editor's object and wall names) behind the entry's children.
void AddHotEntries(TavrelHotMenuEntry* entry, const std::vector<const char*>& texts) {
  // With a null entry or no names the menu stays exactly as it was, so callers can pass the result
  // of a lookup and an empty list straight in.
  if (!entry || texts.empty()) return;
  const int32_t old_count = entry->ChildCount;
  // The children are a plain array that cannot grow, so a larger one is built: the old entries
  // keep their places and the new ones follow. With 2 old children and 3 texts, the old ones stay
  // at 0 and 1 and the texts go to 2, 3 and 4.
  auto* children = new TavrelHotMenuEntry[old_count + texts.size()];
  for (int32_t i = 0; i < old_count; ++i) {
    TavrelHotMenuEntry& from = entry->Children[i];
    TavrelHotMenuEntry& to = children[i];
    to.Level = from.Level;
    CopyText(to.Text, from.Text);
    to.Open = from.Open;
    to.ChildCount = from.ChildCount;
    to.Children = from.Children;
    // The sub-menu pointer is moved, not copied deeply. The old entry has to let go of it,
    // otherwise two entries would hold the same children when the old array is deleted below.
    from.ChildCount = 0;
    from.Children = nullptr;
  }
  for (size_t k = 0; k < texts.size(); ++k) {
    TavrelHotMenuEntry& to = children[old_count + k];
    to.Level = 2;
    CopyText(to.Text, texts[k]);
  }
  // Deleted only now, because the loop above still reads from it.
  delete[] entry->Children;
  entry->Children = children;
  entry->ChildCount = old_count + static_cast<int32_t>(texts.size());
}

}  // namespace

void ZRGameResources::LoadMusic() {
  ZRSettingsFile music("Music.tvi");
  const int32_t count = BoundedSoundCount(music.Int("MUSIC_INFO", "NumberOfSongs", "Default"), "Music.tvi NumberOfSongs");
  // Freeing the earlier list first lets the method run again without leaking the array. With a
  // count of 0 the pointer is null, so readers must test Songs or SongCount.
  delete[] Songs;
  Songs = count > 0 ? new ZRSoundEntry[count] : nullptr;
  SongCount = count;
  CopyText(CurrentSongName, "None");

  for (int32_t i = 0; i < count; ++i) {
    ZRSoundEntry& song = Songs[i];
    char section[32];
    std::snprintf(section, sizeof section, "SONG%d", static_cast<int>(i));
    const std::string file = music.Text(section, "Path", "0");
    // The name is stored before the checks below, so a song that is not loaded still has its entry
    // and name, and later songs keep their index. PlayEndGameSong relies on that when it takes
    // Songs[1].
    music.Text(section, "Name", "0", song.Name);
    const int64_t min1 = music.Int(section, "Min1", "0");
    const int64_t min2 = music.Int(section, "Min2", "0");
    const char* volume_text = music.Text(section, "Volume", "0");
    // The text "NULL" in place of a number switches the song off. It has to be compared as text,
    // before the conversion to a number.
    const bool skipped = std::strcmp(volume_text, "NULL") == 0;
    const int32_t volume = Volume(SettingsTextToInt(volume_text));
    // The memory gate, in millions of bytes by the system's version.
    const int64_t least = std::max<int64_t>(0, SystemMajorVersion < 6 ? min1 : min2) * 1000000;
    // A minimum of 256 asks for 256,000,000 bytes. The product is formed in 64 bits, and the floor
    // of 0 matters because a negative minimum cast to unsigned would become a huge number that no
    // machine meets.
    if (!skipped && PhysicalMemory >= static_cast<uint64_t>(least)) {
      // Song 0 is loaded with the stream argument 0, the later ones with 1.
      song.Sound = LoadSoundFile(SoundPath("Music", file, "Music.tvi", section), 0, i != 0 ? 1 : 0, volume);
      // A failed load leaves the song inactive, and PlayEndGameSong tests this flag before it
      // plays the entry.
      song.Active = song.Sound != -1 ? 1 : 0;
      song.MaxVolume = volume;
    }
    // Spreads the songs over 0.4 up to, but not including, 0.5: four songs give 0.4, 0.425, 0.45
    // and 0.475. The loop body runs only when count is above 0, so the division is sound.
    ShowLoadProgress(0.4f + static_cast<float>(i) / static_cast<float>(count) * 0.1f);
  }
}

// Fills two separate stores from one settings file: first the numbered variants of each category,
// then the general sounds from the sections SOUND0, SOUND1 and so on, which other code picks by
// index.
void ZRGameResources::LoadSoundEffects() {
  ZRSettingsFile effects("SoundFX.tvi");
  for (int32_t c = 0; c < kSoundCategoryCount; ++c) {
    const SoundCategory& category = kSoundCategories[c];
    std::string what = std::string("SoundFX.tvi [") + category.section + "] Number";
    const int32_t n = BoundedSoundCount(effects.Int(category.section, "Number", "Default"), what.c_str());
    const std::string stem = effects.Text(category.section, "File", "Default");
    const int32_t active = effects.Int(category.section, "Active", "Default");
    const int32_t volume = category.max_volume ? Volume(effects.Int(category.section, "MaxVolume", "Default")) : 255;
    // The stem is checked once for the whole category, since the loop adds only a number and
    // ".ogg" to it.
    const bool safe = !SoundPath("Sounds", stem, "SoundFX.tvi", category.section).empty();

    delete[] SoundCategories[c];
    SoundCategories[c] = n > 0 ? new ZRSoundEntry[n] : nullptr;
    SoundCategoryCounts[c] = n;
    for (int32_t i = 0; i < n; ++i) {
      ZRSoundEntry& e = SoundCategories[c][i];
      // The stem "Hit" with a Number of 3 loads Hit0.ogg, Hit1.ogg and Hit2.ogg from the Sounds
      // folder. For a refused stem the entries still exist, with Sound -1 and Active 0, so the
      // count stays in step with the array.
      e.Sound = safe ? LoadSoundFile("Sounds\\" + stem + std::to_string(i) + ".ogg", 0, 0, volume) : -1;
      e.Active = safe ? active : 0;
      e.MaxVolume = volume;
    }
    if (category.bar > 0.0f) ShowLoadProgress(category.bar);
  }

  const int32_t count = BoundedSoundCount(effects.Int("SOUND_INFO", "SoundCount", "Default"), "SoundFX.tvi SoundCount");
  delete[] Sounds;
  Sounds = count > 0 ? new ZRSoundEntry[count] : nullptr;
  SoundCount = count;
  for (int32_t i = 0; i < count; ++i) {
    ZRSoundEntry& e = Sounds[i];
    char section[32];
    std::snprintf(section, sizeof section, "SOUND%d", static_cast<int>(i));
    effects.Text(section, "Name", "Default", e.Name);
    e.Active = effects.Int(section, "Active", "Default");
    const std::string file = effects.Text(section, "File", "Default");
    e.MaxVolume = Volume(effects.Int(section, "MaxVolume", "Default"));
    const int32_t loop = effects.Int(section, "bLoop", "Default") != 0 ? 1 : 0;
    const std::string path = SoundPath("Sounds", file, "SoundFX.tvi", section);
    e.Sound = LoadSoundFile(path, loop, 0, e.MaxVolume);
    // Overrides the Active value read above, because a refused path has no sound to play.
    if (path.empty()) e.Active = 0;
  }
  // Set up whether or not the file lists general sounds.
  VertexBuffers[0].Setup(platform::fvf::kPosition | platform::fvf::kDiffuse, 0, 9, 16);
}

// The object templates and wall definitions must be loaded before this runs: the hot menu is
// filled from them, and while those tables are null its sub-menus gain no entries.
void ZRGameResources::LoadMenus() {
  const int32_t developer = IsDeveloperMode(*this);
  FrontEndDisplay.Load("StartDisplay.tvd", &MenuTexts, Sound, Music);
  FrontEndDisplay.ShowOnlyMenu(developer ? "StartMenuEx" : "StartMenu_ReleaseEx");

  EditorDisplay.Load("EditorDisplay.tvd", &MenuTexts, Sound, Music);
  EditorDisplay.ShowOnlyMenu("WorldMenu");
  // Here and below, a menu item that the display file does not provide gives null, and its filling
  // is skipped.
  if (auto* worlds = FindMenuItem<TavrelDisplayItemListBox>(EditorDisplay, "WorldMenu", "WorldLB"))
    worlds->AddDirectoryEntries("Worlds");
  if (auto* types = FindMenuItem<TavrelDisplayItemListBox>(EditorDisplay, "WallSegMenu", "TypeListBox"))
    for (const char* text : kWallTypeTexts) types->AddItem(text, nullptr);
  if (auto* offset = FindMenuItem<TavrelDisplayItemEditBox>(EditorDisplay, "RoomHotMenu", "OffsetEB"))
    offset->SetText("0");
  if (auto* hot = FindMenuItem<TavrelDisplayItemHotMenu>(EditorDisplay, "RoomHotMenu", "RoomHot")) {
    for (const char* category : kObjectCategories) {
      // Holds only pointers into the templates' names; AddHotEntries copies the text, so the list
      // can go at the end of each round.
      std::vector<const char*> names;
      for (int32_t i = 0; ObjectTemplates && i < ObjectTemplateCount; ++i)
        if (std::strcmp(ObjectTemplates[i].EditorCategory, category) == 0) names.push_back(ObjectTemplates[i].Name);
      // The category text serves twice, as the templates' EditorCategory and as the hot menu
      // item's name, so all three spellings must agree.
      AddHotEntries(hot->FindHotItem(category), names);
    }
    // Each pair is a hot menu item and the tag looked for anywhere in a wall definition's name.
    // "Stone (1) Left" would go under "Wall Set 1"; a name with neither tag is not offered.
    const char* const sets[2][2] = {{"Wall Set 1", "(1) "}, {"Wall Set 2", "(2) "}};
    for (const auto& set : sets) {
      std::vector<const char*> names;
      for (int32_t i = 0; WallDefs && i < WallDefCount; ++i)
        if (std::strstr(WallDefs[i].Name, set[1])) names.push_back(WallDefs[i].Name);
      AddHotEntries(hot->FindHotItem(set[0]), names);
    }
  }

  Font.SetFont("FixedSys", 16, 0);
  Font2.SetFont("FixedSys", 16, 0);
  ArialFont.SetFont("Arial", 16, 0);

  GameTexts.Load(".\\EN_Text.tvi");
  MenuTexts.Load(".\\EN_Menu.tvi");
  TextBox.SetTexture("Textures\\TextBox\\Back.bmp");
  // Must follow both Load calls, since the text box counts and entries come from them; the same
  // four colours are then set on every box of both tables.
  for (TavrelText* table : {&GameTexts, &MenuTexts}) {
    for (int32_t i = 0; i < table->TextBoxCount; ++i) {
      TavrelTextBoxEntry& e = table->TextBoxes[i];
      e.BorderColor = kTextBorderColor;
      e.BackColor = kTextBackColor;
      e.CornerColor = kTextCornerColor;
      e.TextColor = kTextColor;
    }
  }

  AdventureMenuSet.Load("3DMenu.tvd", Meshes);
  AdventureMenuSet.SelectMenu("AdventureMenu");
}

void ZRGameResources::LoadEffects() {
  for (ZRLightning& beam : Lightning) {
    beam.Length = 1.0f;
    beam.Radius = 0.075f;
    for (float& c : beam.Color) c = 0.5f;
  }
  for (ZRShockwave& wave : Shockwaves) wave.Active = 0;

  int32_t frames[kFireSmokeFrames];
  // The list is simply 0 to 89, so the frames are used in file order.
  for (int32_t i = 0; i < kFireSmokeFrames; ++i) frames[i] = i;
  AlphaTexture.SetFile("Textures\\Alpha_8A.bmp", 0, TavrelTexture::kTypeImage);
  FireTexture.SetAnimated(0xFF000000u, "Textures\\FireAlphas\\fire.jpg", kFireSmokeFrames, frames, kFireSmokeFrames,
                          90.0f, TavrelTexture::kTypeAlphaMask);
  RestoreWorkingDirectory();
  SmokeTexture.SetAnimated(0xFFFFFFFFu, "Textures\\SmokeAlphas\\smoke.jpg", kFireSmokeFrames, frames,
                           kFireSmokeFrames, 90.0f, TavrelTexture::kTypeAlphaMask);
  // Uses the same image files as SmokeTexture with a different colour argument, which is why both
  // textures are kept.
  SmokeKeyedTexture.SetAnimated(0xFF000000u, "Textures\\SmokeAlphas\\smoke.jpg", kFireSmokeFrames, frames,
                                kFireSmokeFrames, 90.0f, TavrelTexture::kTypeAlphaMask);
  Alpha3Texture.SetTintedFile(0xFF000000u, "Textures\\Alpha_3A.bmp", 0, TavrelTexture::kTypeImage);
  PointStarTexture.SetTintedFile(0xFF000000u, "Textures\\PointStar.bmp", 0, TavrelTexture::kTypeImage);
  LinearWallTexture.SetFile("Textures\\LinearWall_Inc.bmp", 0, TavrelTexture::kTypeImage);
  LinearWallAlphaTexture.SetFile("Textures\\LinearWall_Alpha.bmp", 0, TavrelTexture::kTypeImage);

  // The particle generators' texture slots: A alpha, P point star, S smoke, K keyed smoke,
  // F fire, B the third alpha; slot 24 holds none.
  TavrelTexture* const A = &AlphaTexture;
  TavrelTexture* const P = &PointStarTexture;
  TavrelTexture* const S = &SmokeTexture;
  TavrelTexture* const K = &SmokeKeyedTexture;
  TavrelTexture* const F = &FireTexture;
  TavrelTexture* const B = &Alpha3Texture;
  // The position in this list is the particle texture number, so entries must not be reordered.
  // Counting from 0, slot 13 is fire and slot 15 keyed smoke. A list that is too short would leave
  // its last slots null without an error.
  TavrelTexture* const slots[kParticleTextureCount] = {A, A, A, P, P, P, P, S, A, S, A, A, A, F,
                                                       S, K, B, S, A, F, S, F, B, B, nullptr, K, A, B};
  // The slots point at this object's own textures, several sharing one, so a change to FireTexture
  // shows in every slot that uses it.
  for (int32_t i = 0; i < kParticleTextureCount; ++i) ParticleTextures[i].Texture = slots[i];

  for (int32_t i = 0; i < kHaloCount; ++i) {
    // The first four halos use the LMOHalo pictures, all later ones the PillarClusterHalo pair.
    if (i < 4) {
      Halos[i].Load("Textures\\Halos\\LMOHalo_Inner.jpg", "Textures\\Halos\\LMOHalo_Outer.jpg");
    } else {
      Halos[i].Load("Textures\\Halos\\PillarClusterHalo_Inner.jpg", "Textures\\Halos\\PillarClusterHalo_Outer.jpg");
    }
  }

  SkyBox.Setup(TavrelSkyBox::kModeAdditive, 90.0f, "Textures\\Skybox\\nebula", "jpg", 0xFFFF0000u);
  SkyBox.SpinRate = Vec3{0.008726646f, -0.008726646f, 0.0f};
}
