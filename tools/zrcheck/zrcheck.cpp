// zrcheck: checks a whole data folder the way the game will use it. Every file the game
// loads must be there and parse (read by the game's own readers where it has them: meshes,
// display files, text tables, images, sounds, world files), and every name that one file
// gives for another must lead somewhere: template and wall-definition meshes and sounds,
// the meshes the game looks up by name, the menus and items the game finds by name, the
// world map's places and zones, and in every zone the templates, wall definitions, start
// points, walls, objects, areas and text boxes its triggers name.
//
//   zrcheck FOLDER
//
// Prints one line per problem ("zrcheck: FILE: what is wrong") and exits with 1 when there is
// any; otherwise one line saying how much was checked, and 0.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ZRSettingsFile.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "mesh/TavrelMeshFile.h"
#include "platform/files.h"
#include "platform/images.h"
#include "platform/sound.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"
#include "room/ZRObject.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerCondition.h"
#include "room/ZRTriggerReaction.h"
#include "room/ZRWall.h"
#include "triggers/TavrelTriggerParam.h"
#include "mesh/TavrelMesh.h"
#include "ui/Tavrel3DMenuSet.h"
#include "ui/TavrelDisplay.h"
#include "ui/TavrelDisplayItem.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemHotMenu.h"
#include "ui/TavrelDisplayMenu.h"
#include "ui/TavrelDisplayMenuEx.h"
#include "ui/TavrelText.h"
#include "ui/TavrelTextBox.h"

namespace {

// Runs a row of checks over the entered folder; each reports through Problem and goes on where it
// can, and g_problems decides the exit code. The order of the checks matters. The mesh pass fills
// g_meshes, in which the template, wall, named-mesh, map and world checks look up names. The
// object and wall passes set the counts and mesh names that the world pass tests indices against,
// and the text table pass fills g_text_boxes before the triggers are compared with it.
int g_problems = 0;
// Counts files and settings records alike; a sound or image that is named several times adds one.
int g_checked = 0;

// The only place that raises g_problems, so a finding printed in another way would not change the
// exit code.
void Problem(const std::string& file, const std::string& what) {
  std::printf("zrcheck: %s: %s\n", file.c_str(), what.c_str());
  ++g_problems;
}

// The cast to unsigned char keeps a byte above 127 from reaching tolower as a negative number,
// which is undefined. The result serves as a key, so that Gate.tvm and gate.tvm count as one file.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// ---- settings ----

std::string Setting(const char* file, const std::string& section, const char* key, const char* fallback = "") {
  // A missing key gives the fallback. Callers choose one they can recognise, such as "Default" for
  // a mesh, or one that passes their test.
  char value[200];
  platform::GetProfileString(section.c_str(), key, fallback, value, sizeof value, file);
  return value;
}
// Text that does not start with a number reads as 0, just as a missing key does, so a count that
// cannot be read makes the loops over it run zero times.
int SettingInt(const char* file, const std::string& section, const char* key) {
  return std::atoi(Setting(file, section, key, "0").c_str());
}

// Reports the absence itself, so a caller need only return to leave out the checks that depend on
// the file.
bool Present(const std::string& path) {
  if (platform::FileExists(path)) return true;
  Problem(path, "missing");
  return false;
}

// A sound file as the sound controller reads it: present and Ogg Vorbis.
std::set<std::string> g_sounds_checked;
void CheckSound(const std::string& path, const std::string& named_by) {
  // Each path is looked at once, whatever the case it is written in. A missing sound that five
  // records name is therefore reported once, against the first of them.
  if (g_sounds_checked.count(Lower(path))) return;
  g_sounds_checked.insert(Lower(path));
  ++g_checked;
  FILE* f = platform::OpenFile(path, "rb");
  if (!f) {
    Problem(named_by, "names " + path + ", which is missing");
    return;
  }
  if (!platform::VorbisFile::Open(f)) Problem(path, "is not Ogg Vorbis");
  std::fclose(f);
}

std::set<std::string> g_images_checked;
// Decodes the whole picture instead of only finding it. A missing file is charged to whoever names
// it, an unreadable one to the picture itself, and a path already seen is passed over in silence.
void CheckImage(const std::string& path, const std::string& named_by) {
  if (g_images_checked.count(Lower(path))) return;
  g_images_checked.insert(Lower(path));
  ++g_checked;
  if (!platform::FileExists(path)) {
    Problem(named_by, "needs " + path + ", which is missing");
    return;
  }
  platform::Image image;
  std::string error;
  if (!platform::LoadImageFile(path, &image, &error)) Problem(path, "cannot be decoded: " + error);
}

// ---- meshes ----

struct MeshInfo {
  // Kept so that a second mesh of the same name can be reported together with the folder of the
  // first.
  std::string folder;
  // Names as the mesh file spells them; an animation's node must match letter for letter.
  std::set<std::string> nodes;
  std::set<std::string> parts;
};
// One map serves all the model folders, because settings and display files give a mesh by file
// name without its folder. That is also why a name may occur only once across them.
std::map<std::string, MeshInfo> g_meshes;  // by lower-cased file name

// Walks the tree from the given node down. A node may have no shape, so the pointer is tested
// before its parts are read.
void CollectNodes(const TavrelMayaNode& node, MeshInfo* info) {
  info->nodes.insert(node.Name);
  if (node.Shape)
    for (const TavrelMayaPart& p : node.Shape->Parts) info->parts.insert(p.Name);
  for (const TavrelMayaNode& child : node.Children) CollectNodes(child, info);
}

// Reads every mesh directly in one folder and enters it in g_meshes. Subfolders are not entered,
// so main calls this for each folder by name.
void CheckMeshFolder(const std::string& folder) {
  for (const std::string& name : platform::ListFolder(folder + "\\*.*")) {
    // Leaves out the entries "." and ".." as well as hidden files.
    if (name.empty() || name[0] == '.') continue;
    std::string lower = Lower(name);
    if (!Contains(lower, ".tvm")) continue;
    if (folder == "Models" && Contains(lower, "stars.tvm")) continue;  // the game skips these
    std::string path = folder + "\\" + name;
    ++g_checked;
    TavrelMayaNode root;
    // A mesh that fails to parse is not entered in g_meshes, so the records that name it are
    // reported too.
    try {
      ReadMeshFile(path.c_str(), &root);
    } catch (const TavrelError& e) {
      Problem(path, e.GetMessage());
      continue;
    }
    MeshInfo info;
    info.folder = folder;
    CollectNodes(root, &info);
    // The companion's animations must drive nodes the mesh has.
    std::string ini = path.substr(0, path.size() - 4) + ".ini";
    // The companion is optional. For Models\Gate.tvm the last four characters are swapped and
    // Models\Gate.ini is looked for; without it there are no animations to compare.
    if (platform::FileExists(ini.c_str())) {
      int n = SettingInt(ini.c_str(), "MESH_INFO", "AnimationCount");
      for (int i = 0; i < n; ++i) {
        std::string section = "ANIMATION" + std::to_string(i);
        // A section without MayaNode reads as "Default" and is reported unless the mesh has a node
        // of that name.
        std::string node = Setting(ini.c_str(), section, "MayaNode", "Default");
        if (!info.nodes.count(node)) Problem(ini, section + " drives the node " + node + ", which the mesh has not");
      }
    }
    // The message needs the earlier entry's folder, so it is made before the assignment below
    // replaces that entry.
    if (g_meshes.count(lower)) Problem(path, "has the name of a mesh in " + g_meshes[lower].folder);
    g_meshes[lower] = info;
  }
}

bool HasMesh(const std::string& name) { return g_meshes.count(Lower(name)) > 0; }

// Ignores case through HasMesh. It can only answer rightly after every model folder has been read.
void NeedMesh(const std::string& name, const std::string& named_by) {
  if (!HasMesh(name)) Problem(named_by, "names the mesh " + name + ", which no model folder holds");
}

// ---- templates and wall definitions ----

int g_template_count = 0;
// Stays 0 when Walls.tvi is missing, and CheckWorld then reports every wall it reads.
int g_walldef_count = 0;
// Mesh name by template number, with g_template_count elements, so an index that passed the range
// test against that count may be used here.
std::vector<std::string> g_template_mesh;

// Looks at the keys Sound1 to Sound5. A missing key reads as "0" and is looked for as the file
// Sounds\0, so a record without a sound has to say NULL.
void CheckTemplateSounds(const char* file, const std::string& section) {
  for (int k = 1; k <= 5; ++k) {
    std::string text = Setting(file, section, ("Sound" + std::to_string(k)).c_str(), "0");
    if (text == "NULL") continue;
    // Tested before the path is put together, so a name that leads out of Sounds is reported and
    // not opened here.
    if (!StaysInFolder(text)) {
      Problem(file, section + " names a sound outside Sounds: " + text);
      continue;
    }
    CheckSound("Sounds\\" + text, std::string(file) + " [" + section + "]");
  }
}

// Leaves g_template_count and g_template_mesh filled for CheckWorld, which tests the objects of
// the zones against them.
void CheckObjects() {
  if (!Present("Objects.tvi")) return;
  g_template_count = SettingInt("Objects.tvi", "OBJECT_INFO", "ObjectDefCount");
  // Every template number the game itself names: up to 151 (the attractor) in the table.
  if (g_template_count < 152) Problem("Objects.tvi", "holds " + std::to_string(g_template_count) + " templates; the game names numbers up to 151");
  for (const char* key : {"PlayerObjectDef", "PlayerObjectArmor", "PlayerObjectSpiked"}) {
    int t = SettingInt("Objects.tvi", "OBJECT_INFO", key);
    if (t < 0 || t >= g_template_count) Problem("Objects.tvi", std::string(key) + " is not a template");
  }
  // Both sets are matched letter for letter. A template without the key reads as "None", which
  // each set holds, so leaving it out is allowed.
  static const std::set<std::string> kHalos = {"None", "Avatar", "SMO", "MMO", "LMO", "Habitat", "Pillar", "BarrierSw", "PillarCluster"};
  static const std::set<std::string> kCategories = {"None", "Enemies", "Mass Objects", "Others", "Corners", "Pillars", "Barriers", "Tiles"};
  // A negative count would turn into a huge size_t, so it is raised to 0; the loop below does not
  // run for it either.
  g_template_mesh.assign(static_cast<size_t>(std::max(g_template_count, 0)), "");
  for (int i = 0; i < g_template_count; ++i) {
    std::string section = "OBJECTDEF" + std::to_string(i);
    ++g_checked;
    std::string mesh = Setting("Objects.tvi", section, "Mesh", "Default");
    // Stored before the name is judged, so the table has an entry for every template, even one
    // whose mesh is reported.
    g_template_mesh[static_cast<size_t>(i)] = mesh;
    if (mesh == "Default") Problem("Objects.tvi", section + " has no mesh");
    else NeedMesh(mesh, "Objects.tvi [" + section + "]");
    float radius = static_cast<float>(std::atof(Setting("Objects.tvi", section, "Radius", "1").c_str()));
    // Written as a negated comparison so that a NaN is reported as well; radius <= 0 would be
    // false for it. A missing key reads as 1 and passes.
    if (!(radius > 0)) Problem("Objects.tvi", section + " has a radius that is not above 0");
    if (!kHalos.count(Setting("Objects.tvi", section, "HaloType", "None")))
      Problem("Objects.tvi", section + " has a halo type the game does not know");
    if (!kCategories.count(Setting("Objects.tvi", section, "EditorCategory", "None")))
      Problem("Objects.tvi", section + " has an editor category no hot menu lists");
    CheckTemplateSounds("Objects.tvi", section);
  }
}

// Only the count is kept for later: CheckWorld tests each wall's definition number against it.
void CheckWalls() {
  if (!Present("Walls.tvi")) return;
  g_walldef_count = SettingInt("Walls.tvi", "WALL_INFO", "WallDefCount");
  // Definitions 29, 30, 40 and 41 spawn guys, 31 is stretched and 46 is the beam.
  if (g_walldef_count < 47) Problem("Walls.tvi", "holds " + std::to_string(g_walldef_count) + " definitions; the game names numbers up to 46");
  for (int i = 0; i < g_walldef_count; ++i) {
    std::string section = "WALLDEF" + std::to_string(i);
    ++g_checked;
    std::string mesh = Setting("Walls.tvi", section, "Mesh", "Default");
    if (mesh == "Default") Problem("Walls.tvi", section + " has no mesh");
    else NeedMesh(mesh, "Walls.tvi [" + section + "]");
    // A definition may have lines, spheres or both; only a total of 0 is a problem.
    int lines = SettingInt("Walls.tvi", section, "CollisionLines");
    int spheres = SettingInt("Walls.tvi", section, "CollisionSpheres");
    if (lines + spheres == 0) Problem("Walls.tvi", section + " has no collision shape");
    // One loop covers both kinds. With 2 lines and 3 spheres, j = 0 and 1 give CollisionLine_0_Set
    // and CollisionLine_1_Set, and j = 2 to 4 give CollisionSphere_0_Set to CollisionSphere_2_Set.
    for (int j = 0; j < lines + spheres; ++j) {
      std::string key = j < lines ? "CollisionLine_" + std::to_string(j) + "_Set"
                                  : "CollisionSphere_" + std::to_string(j - lines) + "_Set";
      int set = SettingInt("Walls.tvi", section, key.c_str());
      if (set < 0 || set > 14) Problem("Walls.tvi", section + " " + key + " is not a shape-set word (0 to 14)");
    }
    CheckTemplateSounds("Walls.tvi", section);
  }
}

// An empty value counts as missing, because the fallback is empty too. When a file is absent,
// Present reports it once and each of its keys is reported as well.
void CheckSettings() {
  for (const char* f : {"ZR.tvi", "Damage.tvi"}) Present(f);
  static const char* kDamage[] = {"Flame", "Shockwave", "Lightning", "Slashblade", "Aggressor", "DoomBallLauncher", "Buzzsaw",
                                  "Fdr_Blade", "Lightning_Solid", "Gunner", "SpikedWall", "Gravitar", "Laser"};
  for (const char* key : kDamage)
    if (Setting("Damage.tvi", "DAMAGE_INFO", key).empty()) Problem("Damage.tvi", std::string("has no value for ") + key);
  for (const char* key : {"Gravity", "AvatarDrag"})
    if (Setting("ZR.tvi", "GAME_INFO", key).empty()) Problem("ZR.tvi", std::string("has no ") + key);
}

// Section names of SoundFX.tvi. Each section gives a count and a file stem, from which CheckSounds
// builds the numbered file names.
constexpr const char* kCategories[] = {
    "GUY_SCREAMING", "BOUNCE_OFF_GATE", "BOUNCE_LARGE_OBJECT", "BOUNCE_MEDIUM_OBJECT", "BOUNCE_SMALL_OBJECT",
    "POINT_STAR", "BOMB_STAR", "SLOW_STAR", "FAST_STAR", "SUPER_STAR", "BOUNCE_HABITAT_OBJECT", "GUY_BORN",
    "AVATAR_WALL_BOUNCE", "OBJECT_WALL_BOUNCE", "OBJECT_LINEAR_WALL_BOUNCE", "GUY_SQUISHING", "GUY_BURNING",
    "GUY_BOUNCE", "GUY_HABITAT_DAMAGED", "GUY_LEAVING_HABITAT", "GUY_KNOCKED_OUT_OF_OBJECT",
    "GUY_DISOLVES_INTO_ORBITAL", "GUY_ENTERING_OBJECT", "GUY_HABITAT_DESTROYED", "ORBITAL_SHIELD_DAMAGED",
    "GRAVITAR_WAKING", "GRAVITAR_SLEEP", "CHARGE_STATION", "DOOM_BALL_LAUNCH", "DOOM_BALL_EXPLOSION",
    "DOOM_BALL_TOUCHES_AVATAR", "GRAVITY_WIG_DAMAGED", "GRAVITY_WIG_NOISES", "SHOCKWAVE", "ORBITAL_DART_LAUNCH",
    "FLAMING_DEATH", "BUZZSAW_HIT", "PLAYER_DAMAGED", "FOD_SHATTER", "DRONE_BOUNCE", "GRAVPILLAR1_BOUNCE",
    "SLASHBLADE", "ELECTRIC", "BUMPER", "AMBIENT_WEIRD", "AMBIENT_SCARY", "AMBIENT_FREAKY"};

// The general sound list's numbers that the game plays.
constexpr int kGeneralSounds[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 15, 16, 17, 18, 19, 21, 24, 25, 26, 27, 34};

// Each settings file stands by itself: when one is missing, the sounds of the other are still
// checked.
void CheckSounds() {
  if (Present("SoundFX.tvi")) {
    for (const char* category : kCategories) {
      int n = SettingInt("SoundFX.tvi", category, "Number");
      std::string stem = Setting("SoundFX.tvi", category, "File");
      if (n <= 0) Problem("SoundFX.tvi", std::string(category) + " has no sounds");
      // A section with the stem Bounce and Number 3 needs Bounce0.ogg, Bounce1.ogg and
      // Bounce2.ogg. The limit of 100 keeps an absurd Number from producing an endless list of
      // missing files.
      for (int i = 0; i < n && i < 100; ++i)
        CheckSound("Sounds\\" + stem + std::to_string(i) + ".ogg", std::string("SoundFX.tvi [") + category + "]");
    }
    int count = SettingInt("SoundFX.tvi", "SOUND_INFO", "SoundCount");
    // The list is numbered from 0, so a number equal to the count is already outside it: with 27
    // sounds, 27 and 34 are reported.
    for (int used : kGeneralSounds)
      if (used >= count) Problem("SoundFX.tvi", "the game plays SOUND" + std::to_string(used) + ", which the list has not");
    for (int i = 0; i < count; ++i) {
      std::string section = "SOUND" + std::to_string(i);
      // Here File is the complete name with its extension, unlike the stem in the category
      // sections.
      CheckSound("Sounds\\" + Setting("SoundFX.tvi", section, "File"), "SoundFX.tvi [" + section + "]");
    }
  }
  if (Present("Music.tvi")) {
    int n = SettingInt("Music.tvi", "MUSIC_INFO", "NumberOfSongs");
    // The menus play song 0; a zone picks among the songs from 2 on, so it needs 3 or more.
    if (n < 3) Problem("Music.tvi", "has fewer than three songs; the zones would play none");
    for (int i = 0; i < n; ++i) {
      std::string section = "SONG" + std::to_string(i);
      // NULL as the volume marks a song that is left out, so its file is not asked for. It still
      // counts towards the three songs required above.
      if (Setting("Music.tvi", section, "Volume") == "NULL") continue;
      CheckSound("Music\\" + Setting("Music.tvi", section, "Path"), "Music.tvi [" + section + "]");
    }
  }
  CheckSound("Music\\logomusic.ogg", "the loading screen");
}

// These paths stand in no settings file that could be read, so the list has to be kept in step
// with the game's code by hand.
void CheckTextures() {
  const std::string by = "the game's effects";
  for (const char* t : {"Textures\\TextBox\\Back.bmp", "Textures\\Alpha_8A.bmp", "Textures\\Alpha_3A.bmp",
                        "Textures\\PointStar.bmp", "Textures\\LinearWall_Inc.bmp", "Textures\\LinearWall_Alpha.bmp",
                        "Textures\\Halos\\LMOHalo_Inner.jpg", "Textures\\Halos\\LMOHalo_Outer.jpg",
                        "Textures\\Halos\\PillarClusterHalo_Inner.jpg", "Textures\\Halos\\PillarClusterHalo_Outer.jpg",
                        "Menu\\Menu4.jpg", "Menu\\TavrelDev.jpg"})
    CheckImage(t, by);
  for (const char* face : {"B", "F", "R", "L", "U", "D"}) CheckImage(std::string("Textures\\Skybox\\nebula_") + face + ".jpg", "the sky box");
  // Both sets have 90 frames, numbered 0 to 89 without leading zeros: fire_0A.jpg to fire_89A.jpg,
  // and the same for smoke.
  for (int f = 0; f < 90; ++f) {
    CheckImage("Textures\\FireAlphas\\fire_" + std::to_string(f) + "A.jpg", "the fire frames");
    CheckImage("Textures\\SmokeAlphas\\smoke_" + std::to_string(f) + "A.jpg", "the smoke frames");
  }
}

// Meshes the game finds by name rather than through a settings file.
void CheckNamedMeshes() {
  const std::string by = "the game";
  for (const char* m : {"HUD.tvm", "Menu_NSlash.tvm", "Icon_Health.tvm", "Icon_Star.tvm", "Icon_Bomb.tvm", "Avatar_Goober.tvm",
                        "Drone_Goober.tvm", "Fdr_Encapsulator_Tounge.tvm", "Fodder_Sticky_Connector.tvm", "Linear1.tvm",
                        "DB0.tvm", "DB1.tvm", "DB2.tvm", "DB3.tvm"})
    NeedMesh(m, by);
  for (int d = 0; d < 10; ++d) NeedMesh("Menu_N" + std::to_string(d) + ".tvm", by);
}

// ---- display files and text tables ----

// Which kind of control a looked-up item must be.
enum class Want { Any, List, Check, Edit, Button, Label, Hot };

// List, Check, Button and Label each accept two item types, Edit and Hot exactly one. Any falls
// through to the default and accepts whatever was found.
bool IsKind(int32_t type, Want want) {
  using I = TavrelDisplayItem;
  switch (want) {
    case Want::List: return type == I::kListBox || type == I::kDropListBox;
    case Want::Check: return type == I::kCheckBox || type == I::kCheckBoxEx;
    case Want::Edit: return type == I::kEditBox;
    case Want::Button: return type == I::kButton || type == I::kButtonEx;
    case Want::Label: return type == I::kLabel || type == I::kLabelEx;
    case Want::Hot: return type == I::kHotMenu;
    default: return true;
  }
}

// One menu with the items expected in it. An empty item list asks only that the menu exist.
struct Lookup {
  const char* menu;
  std::vector<std::pair<const char*, Want>> items;
};

// The menus and items the game looks up by name on each display.
const std::vector<Lookup>& FrontEndLookups() {
  // Built on the first call and kept until the program ends, so the reference handed out stays
  // valid.
  static const std::vector<Lookup> kLookups = {
      {"StartMenuEx", {}},
      {"StartMenu_ReleaseEx", {}},
      {"NewProfilesEx", {{"Profile1", Want::Any}, {"Profile2", Want::Any}, {"Profile3", Want::Any}, {"Profile4", Want::Any}}},
      {"ResumeProfilesEx", {{"Profile1", Want::Any}, {"Profile2", Want::Any}, {"Profile3", Want::Any}, {"Profile4", Want::Any}}},
      {"OverwriteMenu", {}},
      {"DifficultyEx", {}},
      {"OptionsMenuEx",
       {{"ResolutionLB", Want::List}, {"GlowCheck", Want::Check}, {"DamageCheck", Want::Check}, {"SoundCheck", Want::Check},
        {"MusicCheck", Want::Check}, {"ScreamCheck", Want::Check}, {"OneSwitchCheck", Want::Check}}},
      {"GetKeyMenuEx", {}},
      {"WorldMenuEx",
       {{"Difficulty1", Want::Check}, {"Difficulty2", Want::Check}, {"Difficulty3", Want::Check}, {"Difficulty4", Want::Check},
        {"Profile1", Want::Check}, {"Profile2", Want::Check}, {"Profile3", Want::Check}, {"Profile4", Want::Check}}},
      {"PauseMenuEx", {}},
      {"WarningMenuEx", {}},
      {"ZoneCompleteMenu", {}},
      {"TestWorldsMenu", {{"TestWorldsListBox", Want::List}}},
      {"CheatMenu", {{"CheatStartsLB", Want::List}}},
      {"CheatMenu_Wall", {{"CheatWallsLB", Want::List}}},
  };
  return kLookups;
}

// For the editor's display. PropertiesMenu and CreateWorldMenu have no items listed, so their
// presence alone is checked.
const std::vector<Lookup>& EditorLookups() {
  static const std::vector<Lookup> kLookups = {
      {"WorldMenu", {{"WorldLB", Want::List}}},
      {"CreateWorldMenu", {}},
      {"NameMenu", {{"NameBox", Want::Edit}, {"OkButton", Want::Button}, {"CancelButton", Want::Button}}},
      {"LevelSelectionMenu",
       {{"NameEB", Want::Edit}, {"CellXEB", Want::Edit}, {"CellYEB", Want::Edit}, {"LevelsListBox", Want::List}}},
      {"PrefabLevelMenu", {{"PrefabLB", Want::List}}},
      {"PrefabRoomMenu", {{"PrefabLB", Want::List}}},
      {"PrefabAreaMenu", {{"PrefabLB", Want::List}}},
      {"WallSegMenu", {{"TypeListBox", Want::List}, {"NameEditBox", Want::Edit}}},
      {"RoomHotMenu",
       {{"RoomHot", Want::Hot}, {"OffsetEB", Want::Edit}, {"SaveButton", Want::Button}, {"SaveWithTimeButton", Want::Button}}},
      {"TriggerMenu", {{"TriggersListBox", Want::List}, {"NameEB", Want::Edit}, {"RoomNameLabel", Want::Label}}},
      {"EditTriggerMenu", {{"ActiveButton", Want::Button}, {"RepeatButton", Want::Button}}},
      {"EditConditionMenu", {{"ConditionsListBox", Want::List}}},
      {"EditReactionMenu", {{"ReactionsListBox", Want::List}}},
      {"PropertiesMenu", {}},
      {"ObjectMenu", {{"NameEditBox", Want::Edit}, {"Button2", Want::Button}}},
      {"AreaMenu", {{"NameEditBox", Want::Edit}}},
      {"StartPointMenu", {{"NameEditBox", Want::Edit}}},
      {"RoomPropertiesMenu",
       {{"RoomNameEditBox", Want::Edit}, {"RoomHueEditBox", Want::Edit}, {"RoomSndTrackEditBox", Want::Edit},
        {"AreaNameEditBox", Want::Edit}, {"NebulaRedEditBox", Want::Edit}, {"NebulaGreenEditBox", Want::Edit},
        {"NebulaBlueEditBox", Want::Edit}, {"StarField", Want::Check}, {"AddTimeEditBox", Want::Edit}}},
      {"LAPropertiesMenu", {{"AreaLabel", Want::Label}, {"ReqStarsEditBox", Want::Edit}}},
  };
  return kLookups;
}

// Every command name the game's dispatcher acts on (buttons may post only these).
const std::set<std::string>& HandledCommands() {
  // Names are compared letter for letter. A command added to the game's dispatcher has to be added
  // here as well, or a correct button that posts it is reported.
  static const std::set<std::string> kNames = {
      "SetMode", "Reward Player", "GoToMainMenu", "GoToWarningMenu", "Exit", "ResumeGame", "GoToOptions", "SetResolution",
      "OptionsOk", "SaveOptions", "MapGravityKey", "MapAntiGravityKey", "MapExitKey", "MapSelectKey", "TestLevels",
      "NewProfile", "ResumeProfile", "OverwriteYes", "OverwriteNo", "ChooseDifficulty", "NewAdventure", "ResumeAdventure",
      "EndAdventureZone", "StartTest", "GoToWorldMenu", "StartCreateWorld", "NameOk", "NameCancel", "NewWorld",
      "RenameWorld", "DeleteWorld", "LoadWorld", "LoadPrefabRoom", "LoadArea", "LoadPrefabLevel", "CancelLoadPrefabRoom",
      "CancelLoadArea", "CancelLoadPrefabLevel", "AddLevel", "DeleteLevel", "EditLevel", "LoadLevel", "SaveWorld",
      "SaveWorldAs", "SaveRoom", "SaveWithTime", "SaveArea", "DontSaveWorld", "OkProperties", "CancelProperties",
      "SetRoomProperties", "SetLAProperties", "SetWallSegInfo", "SetObjectInfo", "SetObjectActive", "SetAreaInfo",
      "SetStartPointInfo", "OpenTriggerEditor", "ExitTriggerEditor", "UpdateTriggerList", "AddTrigger", "EditTrigger",
      "DeleteTrigger", "SaveTrigger", "AddCondition", "AddReaction", "ToggleTriggerActive", "ToggleTriggerRepeat",
      "UpdateEditTrigger", "EditCondition", "EditReaction", "SelectCondition", "SelectReaction", "SaveCondition",
      "SaveReaction", "OkCheat", "OkCheat_Wall", "CancelCheat", "ForceExit"};
  return kNames;
}

// The texture and sound files a display file names ("#Texture" and "#Sound" records).
void CheckDisplayFiles(const std::string& path) {
  // Reads the display file a second time, as plain words parted by white space, to pick out file
  // names without the display's help. A name with a blank in it would end at the blank.
  std::ifstream in(platform::ResolvePath(path));
  std::string word;
  while (in >> word) {
    if (word == "#Texture") {
      // The record is a number followed by a file name. The number is read only to step past it:
      // "#Texture 3 Menu\Menu4.jpg" leaves "3" in index and the path in file.
      std::string index, file;
      in >> index >> file;
      CheckImage(file, path);
    } else if (word == "#Sound") {
      std::string index, file;
      in >> index >> file;
      CheckSound(file, path);
    } else if (word == "#TextBoxTexture") {
      // This record has no number; the file name follows directly.
      std::string file;
      in >> file;
      CheckImage(file, path);
    }
  }
}

// Loads the display with the game's own loader, then compares it with three things: the names the
// game looks up, the commands it handles and the tool-tip table. Nothing after the load makes
// sense without a loaded display, so a failure ends the function.
void CheckDisplay(const char* path, TavrelText* tips, const std::vector<Lookup>& lookups) {
  if (!Present(path)) return;
  ++g_checked;
  TavrelDisplay display;
  try {
    display.Load(path, tips, 0, 0);
  } catch (const TavrelError& e) {
    Problem(path, std::string("does not load: ") + e.GetMessage());
    return;
  }
  CheckDisplayFiles(path);
  for (const Lookup& l : lookups) {
    TavrelDisplayMenu* menu = display.FindMenu(l.menu);
    // A missing menu is reported once and its items are skipped, since FindItem needs a menu to
    // search.
    if (!menu) {
      Problem(path, std::string("has no menu ") + l.menu);
      continue;
    }
    for (const auto& [name, want] : l.items) {
      TavrelDisplayItem* item = menu->FindItem(name);
      if (!item) Problem(path, std::string("menu ") + l.menu + " has no item " + name);
      else if (!IsKind(item->ItemType, want)) Problem(path, std::string("menu ") + l.menu + " item " + name + " is the wrong kind of control");
    }
  }
  // Buttons post only commands the game acts on; tool tips name entries of the table.
  auto each_menu = [&](const std::function<void(TavrelDisplayMenu&)>& f) {
    // The display keeps its two sorts of menu in separate arrays; an element of either is passed
    // on as a TavrelDisplayMenu, so the checks below are written once.
    for (int32_t i = 0; i < display.MenuCount; ++i) f(display.Menus[i]);
    for (int32_t i = 0; i < display.MenuExCount; ++i) f(display.MenuExes[i]);
  };
  each_menu([&](TavrelDisplayMenu& menu) {
    for (int32_t i = 0; i < menu.ItemCount; ++i) {
      TavrelDisplayItem* item = menu.Items[i];
      // A slot inside the count can be null. It is reported and skipped, because the tests below
      // read the item.
      if (!item) {
        Problem(path, std::string("menu ") + menu.Name + " leaves item " + std::to_string(i) + " out");
        continue;
      }
      // Texture and Font are indices into the display's own tables, so they must be at least 0 and
      // below the count; with 4 textures, 3 is the last that passes.
      if (item->Texture < 0 || item->Texture >= display.TextureCount)
        Problem(path, std::string("menu ") + menu.Name + " item " + item->Name + " has no texture");
      if (item->Font < 0 || item->Font >= display.FontCount)
        Problem(path, std::string("menu ") + menu.Name + " item " + item->Name + " has no font");
      // A negative number stands for no tool tip and is accepted. With any other number there must
      // be a table, and the number must lie inside it.
      if (item->ToolTip >= 0 && (!tips || item->ToolTip >= tips->TextBoxCount))
        Problem(path, std::string("menu ") + menu.Name + " item " + item->Name + " names a tool tip the table has not");
      if (item->ItemType == TavrelDisplayItem::kButton || item->ItemType == TavrelDisplayItem::kButtonEx) {
        // The cast is valid only because the item type was tested just before. Both button types
        // are treated as the same class.
        auto* button = static_cast<TavrelDisplayItemButton*>(item);
        for (int32_t c = 0; c < button->CommandCount; ++c)
          if (!HandledCommands().count(button->Commands[c].Name))
            Problem(path, std::string("menu ") + menu.Name + " button " + item->Name + " posts " + button->Commands[c].Name +
                              ", which the game does not handle");
      }
    }
  });
  // Only the editor's display has this hot menu. The first seven names below are also the editor
  // categories that CheckObjects accepts besides "None", so the two lists have to change together.
  if (std::strcmp(path, "EditorDisplay.tvd") == 0) {
    TavrelDisplayMenu* hot_menu = display.FindMenu("RoomHotMenu");
    TavrelDisplayItem* hot = hot_menu ? hot_menu->FindItem("RoomHot") : nullptr;
    // The menu lookup above has already reported a missing or wrong item. The test is repeated
    // because the cast below needs a real hot menu.
    if (hot && hot->ItemType == TavrelDisplayItem::kHotMenu)
      for (const char* sub : {"Enemies", "Mass Objects", "Others", "Corners", "Pillars", "Barriers", "Tiles", "Wall Set 1", "Wall Set 2"})
        if (!static_cast<TavrelDisplayItemHotMenu*>(hot)->FindHotItem(sub))
          Problem(path, std::string("the hot menu RoomHot has no sub-menu ") + sub);
  }
}

// Text box names that triggers may use, spelled as in the table. Only EN_Text.tvi adds to it.
std::set<std::string> g_text_boxes;

// The table belongs to the caller, since the menu texts are needed again when the displays are
// checked. If loading fails the function returns before the entries are read.
void CheckTextTable(const char* path, TavrelText* table) {
  if (!Present(path)) return;
  ++g_checked;
  std::string dotted = std::string(".\\") + path;
  try {
    table->Load(dotted.c_str());
  } catch (const TavrelError& e) {
    Problem(path, std::string("does not load: ") + e.GetMessage());
    return;
  }
  if (table->FontCount < 1) Problem(path, "names no font");
  for (int32_t i = 0; i < table->TextBoxCount; ++i) {
    const TavrelTextBoxEntry& e = table->TextBoxes[i];
    if (e.Font < 0 || e.Font >= table->FontCount) Problem(path, std::string("text box ") + e.Name + " names a font the table has not");
    // A box with a bad font is still entered, because its name exists; otherwise every trigger
    // that shows it would be reported too.
    if (std::strcmp(path, "EN_Text.tvi") == 0) g_text_boxes.insert(e.Name);
  }
}

// ---- the 3D menu file (read by the game's 3D menu set) ----

void CheckMap() {
  // Needs g_meshes filled, since the mesh list it gives the reader is made from it.
  const char* path = "3DMenu.tvd";
  if (!Present(path)) return;
  ++g_checked;
  // The meshes of the model folders as a mesh list (names only), for the reader to look up.
  std::vector<std::unique_ptr<TavrelMesh>> listed;
  // Head of a linked list whose nodes are owned by listed; each new mesh is put in front of the
  // earlier ones.
  TavrelMesh* meshes = nullptr;
  for (const auto& [name, info] : g_meshes) {
    listed.push_back(std::make_unique<TavrelMesh>());
    // The names are lower-cased, because they are the keys of g_meshes, and are cut to the size of
    // the mesh's name field.
    std::snprintf(listed.back()->Name, sizeof listed.back()->Name, "%s", name.c_str());
    listed.back()->Next = meshes;
    meshes = listed.back().get();
  }
  // Declared after listed and so destroyed before it, which keeps the meshes alive as long as the
  // set may point to them.
  Tavrel3DMenuSet set;
  try {
    // The reader can fail in two ways, by answering false or by throwing, and either one ends the
    // check.
    if (!set.Load(path, meshes)) {
      Problem(path, "cannot be read");
      return;
    }
  } catch (const TavrelError& e) {
    Problem(path, e.GetMessage());
    return;
  }
  // An unresolved pointer is not yet a problem. "NULL" means that no mesh is wanted, and for other
  // names NeedMesh decides from g_meshes without regard to case.
  auto mesh = [&](const char* name, const TavrelMesh* found) {
    if (std::strcmp(name, "NULL") != 0 && !found) NeedMesh(name, path);
  };
  const Tavrel3DMenu* map = set.FindMenu("AdventureMenu");
  if (!map) {
    Problem(path, "has no menu AdventureMenu");
    return;
  }
  if (!map->MarkerMesh) Problem(path, "names a marker mesh that no model folder holds");
  std::set<std::string> item_names;
  // Radius by sub-item name, gathered over all places of the map. The zones, win tabs and covers
  // below are looked up here, so it does not matter which place holds them.
  std::map<std::string, float> sub_radius;
  for (int32_t i = 0; i < map->ItemCount; ++i) {
    const Tavrel3DMenuItem* item = map->Items[i];
    // Empty slots are passed over; a place that is lost this way shows up in the name check below.
    if (!item) continue;
    item_names.insert(item->Name);
    mesh(item->MeshName, item->Mesh);
    for (int32_t n = 0; n < item->SubItemCount; ++n) {
      const Tavrel3DMenuSubItem& sub = item->SubItems[n];
      mesh(sub.Mesh1Name, sub.Mesh1);
      mesh(sub.Mesh2Name, sub.Mesh2);
      mesh(sub.Mesh3Name, sub.Mesh3);
      sub_radius[sub.Name] = sub.Radius;
    }
  }
  for (const char* name : {"LST", "LST_B", "LST_P", "LS1", "LS1_B", "LS1_P", "LS1_C", "LS2", "LS2_B", "LS2_P", "LS2_C", "LS3",
                           "LS3_B", "LS3_P", "LSC1", "LC1_B", "LC1_P", "LS4", "LS4_B", "LS4_P", "LS4_C", "LS5", "LS5_B",
                           "LS5_P", "LS5_C", "LS6", "LS6_B", "LS6_P", "LS6_C", "LS7", "LS7_B", "LS7_P", "LSF"})
    if (!item_names.count(name)) Problem(path, std::string("the world map has no place ") + name);
  static const char* kZones[] = {"L0Z1", "L0Z2", "L0Z3", "L1Z1", "L1Z2", "L1Z3", "L2Z1", "L2Z2", "L2Z3", "L3Z1", "L3Z2", "L3Z3", "LC1",
                                 "L4Z1", "L4Z2", "L4Z3", "L5Z1", "L5Z2", "L5Z3", "L6Z1", "L6Z2", "L6Z3", "L7Z1", "L7Z2", "L7Z3", "LF"};
  for (const char* zone : kZones) {
    // A radius of exactly -1 marks a sub-item that cannot be picked, which no zone may have.
    auto s = sub_radius.find(zone);
    if (s == sub_radius.end()) Problem(path, std::string("the world map has no zone ") + zone);
    else if (s->second == -1) Problem(path, std::string("the zone ") + zone + " cannot be picked");
    // Only four-letter zone names need a win tab: L1Z2 asks for L1Z2WinTab, while LC1 and LF ask
    // for none.
    if (std::strlen(zone) == 4 && !sub_radius.count(std::string(zone) + "WinTab"))
      Problem(path, std::string("the world map has no win tab for ") + zone);
  }
  std::vector<std::string> covers = {"L01Covers", "L02Covers", "L03Covers", "LC1Covers", "LC2Covers", "LC3Covers",
                                     "LF1Covers", "LF2Covers", "LF3Covers"};
  // Adds 7 x 3 = 21 names, L1Z1Covers to L7Z3Covers, to the nine above, which makes 30.
  for (int g = 1; g <= 7; ++g)
    for (int z = 1; z <= 3; ++z) covers.push_back("L" + std::to_string(g) + "Z" + std::to_string(z) + "Covers");
  for (const std::string& c : covers)
    if (!sub_radius.count(c)) Problem(path, "the world map has no cover " + c);
}

// ---- worlds ----

constexpr const char* kZoneNames[] = {"L0Z1", "L0Z2", "L0Z3", "L1Z1", "L1Z2", "L1Z3", "L2Z1", "L2Z2", "L2Z3",
                                      "L3Z1", "L3Z2", "L3Z3", "LC1",  "L4Z1", "L4Z2", "L4Z3", "L5Z1", "L5Z2",
                                      "L5Z3", "L6Z1", "L6Z2", "L6Z3", "L7Z1", "L7Z2", "L7Z3", "LF"};

// Goes over the zone twice. The first pass gathers names from every room, and the second judges
// each room against them, because a trigger may name something in a room that comes later in the
// file.
void CheckWorld(const std::string& path) {
  ++g_checked;
  ZRWorldFileLevels world;
  try {
    TavrelBinaryReader file(path);
    ReadWorldFileLevels(file, &world);
  } catch (const TavrelError& e) {
    Problem(path, e.GetMessage());
    return;
  }
  // Takes over the raw list of levels, so that it is freed on every way out, an exception
  // included. The deleter walks the list and reads Next before it deletes the node.
  std::unique_ptr<ZRLevel, void (*)(ZRLevel*)> owner(world.Levels, [](ZRLevel* l) {
    while (l) {
      ZRLevel* next = l->Next;
      delete l;
      l = next;
    }
  });
  // Every name a trigger or start may lead to, over the whole zone.
  std::set<std::string> starts, walls, objects;
  // ends is set either by an object in the first pass or by a trigger reaction in the second, so
  // it can be judged only after both.
  bool world_start = false, ends = false;
  for (ZRLevel* level = world.Levels; level; level = level->Next)
    for (ZRRoom* room = level->Rooms; room; room = room->Next) {
      for (const ZRStartPoint& s : room->StartPoints)
        if (!s.IsAbsent()) {
          // Absent start points are left out, so a trigger that leads to one is reported.
          starts.insert(s.Name);
          if (std::strcmp(s.Name, "World Start") == 0) world_start = true;
        }
      for (ZRWall* w = room->Walls; w; w = w->Next)
        if (w->Name[0]) walls.insert(w->Name);
      for (ZRObject* o = room->Objects; o; o = o->Next) {
        // Nameless objects stay out of the set, as nameless walls do above.
        if (o->Name[0]) objects.insert(o->Name);
        // An object of template 141 is the zone star, one of the two accepted ways to end a zone.
        if (o->TemplateIndex == 141) ends = true;
      }
    }
  if (!world_start) Problem(path, "has no start point named World Start");
  for (ZRLevel* level = world.Levels; level; level = level->Next) {
    for (ZRRoom* room = level->Rooms; room; room = room->Next) {
      std::string where = path + " room " + room->Name;
      // The room gives its area by name and LevelArea is the link made from it; a name without a
      // link means that the level has no such area.
      if (room->AreaName[0] && !room->LevelArea) Problem(where, std::string("names the level area ") + room->AreaName + ", which the level has not");
      // These sets hold one room's names only. Unlike the zone's sets they may take in an empty
      // name, which the test for an empty parameter below catches.
      std::set<std::string> areas, room_walls, room_objects, triggers;
      for (ZRArea* a = room->Areas; a; a = a->Next) areas.insert(a->Name);
      for (TavrelTrigger* t = room->Triggers; t; t = t->Next) triggers.insert(t->Name);
      // Sum of what the room's star objects are worth: two objects of template 116 and one of
      // template 142 give 1 + 1 + 5 = 7.
      int stars = 0;
      for (ZRObject* o = room->Objects; o; o = o->Next) {
        room_objects.insert(o->Name);
        if (o->TemplateIndex < 0 || o->TemplateIndex >= g_template_count) {
          Problem(where, "holds an object of template " + std::to_string(o->TemplateIndex) + ", which Objects.tvi has not");
          // The rest of the loop uses the template number as an index into g_template_mesh, so an
          // object outside the table must not get there.
          continue;
        }
        int t = o->TemplateIndex;
        if (t == 116 || t == 140 || t == 143 || t == 150) stars += 1;
        if (t == 142) stars += 5;
        if (o->Kind == kKindTriShatter || o->Kind == kKindSticky) {
          // Cuts the mesh name at its first dot: Crate.tvm becomes Crate and asks for
          // Crate_Shards.tvm and Crate_Broke.tvm. A name without a dot is used whole, because find
          // then answers npos.
          std::string base = g_template_mesh[static_cast<size_t>(t)].substr(0, g_template_mesh[static_cast<size_t>(t)].find('.'));
          NeedMesh(base + "_Shards.tvm", where + " (a breakable of template " + std::to_string(t) + ")");
          NeedMesh(base + "_Broke.tvm", where + " (a breakable of template " + std::to_string(t) + ")");
        }
      }
      bool star_gate = false;
      for (ZRWall* w = room->Walls; w; w = w->Next) {
        room_walls.insert(w->Name);
        if (w->DefIndex < 0 || w->DefIndex >= g_walldef_count)
          Problem(where, "holds a wall of definition " + std::to_string(w->DefIndex) + ", which Walls.tvi has not");
        // Wall type 5 is a star gate.
        if (w->Type == 5) star_gate = true;
      }
      // A gate is a problem only if the room's area asks for at least one star and the room holds
      // none; without a level area there is nothing to ask for.
      if (star_gate && room->LevelArea && room->LevelArea->ReqStars > 0 && stars == 0)
        Problem(where, "has a star gate but no stars");
      for (TavrelTrigger* t = room->Triggers; t; t = t->Next) {
        // Serves conditions and reactions alike. The flag matters twice: for the list "Walls" and
        // for the reaction that ends the zone.
        auto check = [&](TavrelTriggerElement* e, bool reaction) {
          for (int32_t k = 0; k < e->ParamCount; ++k) {
            const TavrelTriggerParam& p = e->Params[k];
            // Only parameters that hold a name can lead somewhere; other types are skipped.
            if (p.Type != TavrelTriggerParam::kName) continue;
            std::string list = p.GetListName(), name = p.GetName();
            // Starts as true, so a name from a list not tested below is accepted as long as it is
            // not empty. In the "Walls" list a condition must find its wall in the trigger's own
            // room, while a reaction may name a wall anywhere in the zone.
            bool found = true;
            if (list == "Areas") found = areas.count(name) > 0;
            else if (list == "Triggers") found = triggers.count(name) > 0;
            else if (list == "Objects") found = room_objects.count(name) > 0;
            else if (list == "Walls") found = reaction ? walls.count(name) > 0 : room_walls.count(name) > 0;
            else if (list == "Room Starts" || list == "Level Starts") found = starts.count(name) > 0;
            else if (list == "Level Walls") found = walls.count(name) > 0;
            else if (list == "Level Objects") found = objects.count(name) > 0;
            else if (list == "Text Boxes") found = g_text_boxes.count(name) > 0;
            if (!found || name.empty())
              Problem(where, std::string("trigger ") + t->Name + " names " + name + " in " + list + ", which is not there");
          }
          // Kind 8003 is the End Adventure Zone reaction. It counts in any room, whether or not
          // its trigger can ever fire.
          if (reaction && e->Kind == 8003) ends = true;
        };
        for (TavrelTriggerCondition* c = t->Conditions; c; c = c->Next) check(c, false);
        for (TavrelTriggerReaction* r = t->Reactions; r; r = r->Next) check(r, true);
      }
    }
  }
  if (!ends) Problem(path, "has no way to end the zone (no End Adventure Zone reaction and no zone star)");
}

void CheckWorlds() {
  // The zone L0Z1 is read from Worlds\adv_L0Z1.zrw, which must exist. Its companion
  // adv_L0Z1_OS.zrw is optional and gets the same check when it is there; a missing main file
  // skips both.
  for (const char* zone : kZoneNames) {
    std::string path = std::string("Worlds\\adv_") + zone + ".zrw";
    if (!platform::FileExists(path)) {
      Problem(path, "missing");
      continue;
    }
    CheckWorld(path);
    std::string os = std::string("Worlds\\adv_") + zone + "_OS.zrw";
    if (platform::FileExists(os)) CheckWorld(os);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong call exits with 2, so a script can tell it from a folder with problems, which gives 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: zrcheck FOLDER\n");
    return 2;
  }
  std::error_code ec;
  // From here on every path is relative to the checked folder. The error_code form reports a bad
  // folder without throwing, which matters because this line lies outside the try block.
  std::filesystem::current_path(argv[1], ec);
  if (ec) {
    std::printf("zrcheck: %s: cannot be entered: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  // Has to follow the change of folder, so that the folder saved is the checked one.
  SaveWorkingDirectory();
  try {
    // Must come first: the checks below ask g_meshes for names, and an empty map would make every
    // one of them a problem.
    for (const char* folder : {"Models", "Models\\Walls", "Models\\Menu"}) CheckMeshFolder(folder);
    CheckSettings();
    CheckObjects();
    CheckWalls();
    CheckSounds();
    CheckTextures();
    CheckNamedMeshes();
    // Two tables are kept apart: the game texts hold the boxes that triggers show, and the menu
    // texts give both displays their tool tips.
    TavrelText game_texts, menu_texts;
    CheckTextTable("EN_Text.tvi", &game_texts);
    CheckTextTable("EN_Menu.tvi", &menu_texts);
    CheckDisplay("StartDisplay.tvd", &menu_texts, FrontEndLookups());
    CheckDisplay("EditorDisplay.tvd", &menu_texts, EditorLookups());
    CheckMap();
    CheckWorlds();
  } catch (const TavrelError& e) {
    // An error that no single check caught ends the remaining checks, but it is counted as a
    // problem, so the run cannot finish with 0.
    Problem(argv[1], e.GetMessage());
  } catch (const std::exception& e) {
    Problem(argv[1], e.what());
  }
  // The summary line is printed only for a run without problems.
  if (g_problems > 0) return 1;
  std::printf("zrcheck: %s: %d files and records checked, no problems\n", argv[1], g_checked);
  return 0;
}
