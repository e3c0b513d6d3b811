// Start-up loading: LoadAll in its order with the loading screen's texts and progress, and its
// first half: the mesh folders, the object templates of Objects.tvi, the game settings of
// ZR.tvi, the wall definitions of Walls.tvi; and the damage table of Damage.tvi.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ZRGameResources.h"
#include "app/ZRSettingsFile.h"
#include "app/ZRSoundTables.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "graphics/TavrelGraphics.h"
#include "mesh/TavrelMesh.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "room/ZRDamageTable.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRWall.h"
#include "room/ZRWallDef.h"
#include "sound/TavrelSoundController.h"

namespace {

constexpr int32_t kParticlePoolSize = 16384;
constexpr int32_t kStarCount = 4000;

// Templates that keep the file's mass (times the multiplier) instead of the radius rule.
constexpr int32_t kOwnMassTemplates[] = {11, 15, 27, 59, 60, 63, 67, 70, 83};

// Pairs a HaloType text from Objects.tvi with the number stored in a template. The match is an
// exact strcmp, so case matters: "avatar" does not find "Avatar".
struct HaloName {
  const char* text;
  int32_t type;
};
// The numbers run from 0 to 7, matching the kHaloCount slots of Halos. A text that is not in this
// table, "None" among them, leaves the template's HaloType at -1.
constexpr HaloName kHaloTypes[] = {
    {"Avatar", 0}, {"SMO", 1},       {"MMO", 2},       {"LMO", 3},
    {"Habitat", 4}, {"Pillar", 5},   {"BarrierSw", 6}, {"PillarCluster", 7},
};

// A line of the global log about one name (the format holds one %s, nothing else).
void LogAbout(const char* format, const char* name) {
  // snprintf cuts a longer line to 399 characters and its terminator, so a long name shortens the
  // log line and cannot overrun the buffer.
  char line[400];
  std::snprintf(line, sizeof line, format, name);
  WriteGlobalLog(line);
}

// A-Z to a-z, nothing else changed.
std::string LowerAZ(std::string name) {
  // The name comes in by value, so the caller keeps its own spelling. Bytes outside A-Z, accented
  // letters included, pass through unchanged whatever the locale.
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// The first index is the sound key, the second the template or wall definition: arrays[2][7] is
// Sound3 of number 7. The caller owns the outer array and each inner one, all made with new[]. A
// count of 0 is valid and gives empty arrays.
ZRSoundEntry** NewSoundArrays(int32_t count) {
  ZRSoundEntry** arrays = new ZRSoundEntry*[ZRGameResources::kSoundKeyCount]();
  for (int k = 0; k < ZRGameResources::kSoundKeyCount; ++k) arrays[k] = new ZRSoundEntry[count];
  return arrays;
}

// A count from a settings file: below 0 reads as 0, above the bound is cut to it (and said).
int32_t BoundedCount(int32_t count, int32_t bound, const char* what) {
  // Only a count that is too high is logged; a negative one becomes 0 silently. With a bound of
  // 2048, 3000 is logged and returns 2048, while -5 returns 0.
  if (count > bound) {
    char line[200];
    std::snprintf(line, sizeof line, "%s: %d is more than %d; only %d are read\n", what, count, bound, bound);
    WriteGlobalLog(line);
  }
  return std::clamp(count, 0, bound);
}

// The sound keys Sound1 to Sound5 of one template or wall definition: "NULL" leaves the entry
// inactive; any other text loads that file from "Sounds" (looping, not streamed, full volume).
void LoadSettingsSounds(ZRSettingsFile& file, const char* section, ZRSoundEntry** arrays, int32_t index) {
  // Fills column index of the arrays, one entry per key. The arrays must already exist with more
  // than index entries each, which is why both callers make them with NewSoundArrays before their
  // reading loop.
  for (int k = 0; k < ZRGameResources::kSoundKeyCount; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, "Sound%d", k + 1);
    const char* text = file.Text(section, key, "0");
    ZRSoundEntry& entry = arrays[k][index];
    if (std::strcmp(text, "NULL") == 0) {
      entry.Active = 0;
      continue;
    }
    // Tested on the raw text before the folder is put in front of it. A refused name costs only
    // this one entry: it is made inactive, logged, and the loop goes on with the next key.
    if (!StaysInFolder(text)) {
      char line[400];
      std::snprintf(line, sizeof line, "%s [%s] %s: the sound file leaves the Sounds folder: %.200s\n",
                    file.Name().c_str(), section, key, text);
      WriteGlobalLog(line);
      entry.Active = 0;
      continue;
    }
    std::string path = std::string("Sounds\\") + text;
    TavrelSoundController* sound = GetSoundController();
    // Active records that the settings name a sound, not that one was loaded: with no sound
    // controller the handle is -1 and the entry still becomes active.
    entry.Sound = sound ? sound->LoadSound(path.c_str(), 1, 0, 255) : -1;
    entry.Active = 1;
  }
}

// One collision shape's "Set": a wall has 15 shape-set words; a shape outside them could never
// be in force, so it is left out of the definition (and said).
bool ShapeSetInRange(int32_t set, const char* section, const char* shape, int32_t j) {
  if (set >= 0 && set < ZRWall::kShapeSetCount) return true;
  char line[200];
  std::snprintf(line, sizeof line, "Walls.tvi [%s]: collision %s %d has set %d, outside 0 to %d; left out\n", section,
                shape, j, set, ZRWall::kShapeSetCount - 1);
  WriteGlobalLog(line);
  return false;
}

}  // namespace

// The order matters. The loading screen must be open before any step reports progress, and
// LoadObjectTemplates must come before LoadWallDefs, which publishes the tables of both.
// Everything runs inside one try, so a failure in any step reaches the same cleanup.
void ZRGameResources::LoadAll() {
  try {
    PhysicalMemory = platform::TotalPhysicalMemory();
    SystemMajorVersion = platform::SystemMajorVersion();
    LoadProfiles();
    OpenLoadDisplay();
    // The game's particle manager is reached through the resources object's global.
    ParticleManager.CreatePool(kParticlePoolSize);
    // Sets its own texts and moves the bar from 0 towards 0.2, where the object definitions take
    // over.
    LoadMeshes();

    SetLoadText("Loading Object Definitions");
    ShowLoadProgress(0.2f);
    LoadObjectTemplates();

    SetLoadText("Loading Wall Definitions");
    ShowLoadProgress(0.3f);
    LoadWallDefs();

    SetLoadText("Loading Music");
    ShowLoadProgress(0.4f);
    LoadMusic();

    SetLoadText("Loading Sounds");
    ShowLoadProgress(0.5f);
    LoadSoundEffects();

    SetLoadText("Loading Menus");
    ShowLoadProgress(0.6f);
    LoadMenus();

    SetLoadText("Loading Effects");
    // The bar stays at 0.6 while the text changes; InitDev later carries it on from there.
    ShowLoadProgress(0.6f);
    LoadEffects();
  } catch (...) {
    // Start-up ends here: what was loaded goes now, since no shutdown will free it.
    LoadDisplay.ReleaseDev();
    // The display is a member of this object, so the global pointer is cleared before the
    // exception leaves. FreeLoadedData touches no device, hence the separate ReleaseDev above.
    // This path also runs when LoadProfiles fails, before the display was ever set up.
    SetLoadDisplay(nullptr);
    FreeLoadedData();
    throw;
  }
}

// The display is set up and given its device before it is published, so code reaching it through
// the global finds it ready. The Sound and Music options must already have their values here, as
// both are handed to Setup.
void ZRGameResources::OpenLoadDisplay() {
  LoadDisplay.Timer.Start();
  LoadDisplay.Setup("Menu\\Menu4.jpg", "Menu\\TavrelDev.jpg", "Music\\logomusic.ogg", Sound, Music);
  TavrelGraphics* graphics = GetGraphics();
  // Without a graphics object, the device held by this resources object is used instead.
  LoadDisplay.InitDev(graphics ? graphics->Device : Device);
  SetLoadDisplay(&LoadDisplay);
  if (Music) LoadDisplay.MusicCopy = LoadDisplay.PlaySound();
}

void ZRGameResources::LoadMeshes() {
  // Every ".tvm" of a folder, in the order the folder lists them: each a new mesh pushed at
  // the head of Meshes, opened under its name on disk and named in lower case.
  auto load_folder = [this](const char* folder, float progress_base, float progress_span, bool skip_stars,
                            bool pedal_glow) {
    // The folder paths are relative, so the listing and the loads below depend on the current
    // directory.
    RestoreWorkingDirectory();
    struct Entry {
      std::string on_disk;
      std::string lower;
    };
    // The names are collected first because the progress needs the number of meshes before the
    // first one loads.
    std::vector<Entry> entries;
    for (std::string& name : platform::ListFolder(std::string(folder) + "\\*.*")) {
      if (name.empty() || name[0] == '.') continue;
      std::string lower = LowerAZ(name);
      if (lower.find(".tvm") == std::string::npos) continue;
      // Asked for only with "Models"; it passes over every file whose lowered name contains
      // "stars.tvm".
      if (skip_stars && lower.find("stars.tvm") != std::string::npos) continue;
      std::string path = std::string(folder) + "\\" + name;
      if (!platform::FileExists(path)) continue;  // a folder named like a mesh
      // The comparison is >= because Path also has to hold the terminator. A path that is too long
      // is logged and skipped; it does not stop the loading.
      if (path.size() >= sizeof TavrelMayaMesh::Path) {
        LogAbout("Mesh file name too long to load: %.300s\n", path.c_str());
        continue;
      }
      entries.push_back({std::move(name), std::move(lower)});
    }
    // In an empty folder this is 0, but the loop then never runs, so nothing is divided by it.
    const float count = static_cast<float>(entries.size());
    for (size_t n = 0; n < entries.size(); ++n) {
      const Entry& e = entries[n];
      int32_t glow_override = pedal_glow && e.lower.find("pedal") != std::string::npos ? 1 : 0;
      // Until it is linked into Meshes the mesh belongs to nobody else, so a failed Load must
      // delete it here. Once linked, FreeLoadedData frees it with the rest.
      auto* mesh = new TavrelMesh;
      try {
        mesh->Load(e.on_disk.c_str(), folder, glow_override, 0);
      } catch (...) {
        delete mesh;
        throw;
      }
      CopyText(mesh->Name, e.lower);
      // Pushing at the head leaves the list in reverse order of loading: the last mesh of
      // "Models\Menu" ends up first.
      mesh->Next = Meshes;
      Meshes = mesh;
      // The fraction starts at 0 and stops one step short of the end. The fifth of five wall
      // models shows 0.1 + 4/5 x 0.05 = 0.14.
      ShowLoadProgress(progress_base + static_cast<float>(n) / count * progress_span);
    }
  };

  SetLoadText("Loading Object Models");
  // The three calls cover 0 to 0.1, 0.1 to 0.15 and 0.15 to 0.2. Each base is the previous base
  // plus its span, so a changed span means changing the later bases too.
  load_folder("Models", 0.0f, 0.1f, true, false);
  SetLoadText("Loading Wall Models");
  load_folder("Models\\Walls", 0.1f, 0.05f, false, false);
  load_folder("Models\\Menu", 0.15f, 0.05f, false, true);

  // Published only after all three folders, because each new mesh changes the head; an earlier
  // head would miss the meshes pushed after it. The HUD looks for its meshes after that.
  SetMeshList(Meshes);
  HUD.FindMeshes();
  Starfield.Setup(kStarCount, 0, 0, 0, 0.0f);
}

// Makes the table first, then reads the shared settings of ZR.tvi, then fills the templates, since
// each mass needs the multiplier from ZR.tvi. The finished table is published later, by
// LoadWallDefs.
void ZRGameResources::LoadObjectTemplates() {
  ZRSettingsFile objects("Objects.tvi");
  int32_t count = BoundedCount(objects.Int("OBJECT_INFO", "ObjectDefCount", "Default"), kMaxObjectTemplates,
                               "Objects.tvi ObjectDefCount");
  // A file with 120 templates gives 149 slots, of which 120 to 148 keep their constructor values;
  // a file with 200 gives 200.
  int32_t slots = std::max(count, kFixedTemplateSlots);
  if (count < kFixedTemplateSlots) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "Objects.tvi holds %d templates; templates %d to %d keep their defaults\n", count, count,
                  kFixedTemplateSlots - 1);
    WriteGlobalLog(line);
  }
  // The array and its count go into the members before anything is read into them, so
  // FreeLoadedData can find them if a later step throws.
  ObjectTemplates = new ZRObjectTemplate[slots];
  ObjectTemplateCount = slots;
  // Runs over slots, not count, so the templates the file does not fill also know their own
  // number.
  for (int32_t i = 0; i < slots; ++i) ObjectTemplates[i].Index = i;
  TemplateSounds = NewSoundArrays(slots);

  ZRSettingsFile zr("ZR.tvi");
  float mass_multiplier = zr.Float("GAME_INFO", "MassMultiplier", "Default");
  if (mass_multiplier == 0.0f) WriteGlobalLog("ZR.tvi: MassMultiplier is missing or 0, so every mass is 0\n");
  MenuSystem = zr.Int("MENU_INFO", "MenuSystem", "Default");
  HDR.Exposure = zr.Float("GRAPHICS_INFO", "GlowExposure", "1");
  HDR.BlurStep = zr.Float("GRAPHICS_INFO", "BlurStep", "1");
  // Each pair is a key and its default, written as text because the settings reader takes its
  // defaults that way.
  const char* const step_keys[4][2] = {{"0StepDiv", "20"}, {"1StepDiv", "15"}, {"2StepDiv", "6"}, {"3StepDiv", "1"}};
  for (int s = 0; s < 4; ++s) HDR.StepDiv[s] = zr.Float("GRAPHICS_INFO", step_keys[s][0], step_keys[s][1]);
  HDR.ScalerDiv = zr.Float("GRAPHICS_INFO", "ScalerDiv", "1");
  // Adds one letter of "RGB" to the stem: "GateLight" reads GateLightR, GateLightG and GateLightB.
  // Only three values are written, so the fourth component of the colour row keeps what it had.
  auto read_color = [&zr](const char* stem, float* rgb) {
    for (int c = 0; c < 3; ++c) {
      std::string key = std::string(stem) + "RGB"[c];
      rgb[c] = zr.Float("GRAPHICS_INFO", key.c_str(), "1");
    }
  };
  read_color("GateLight", GateLightColor);
  GateLightIntensity = zr.Float("GRAPHICS_INFO", "GateLightI", "1");
  read_color("DoomBallLight", DoomBallLightColor);
  DoomBallLightIntensity = zr.Float("GRAPHICS_INFO", "DoomBallLightI", "1");
  read_color("LinWall", LinWallColor);

  for (int32_t i = 0; i < count; ++i) {
    ZRObjectTemplate& t = ObjectTemplates[i];
    char section[32];
    std::snprintf(section, sizeof section, "OBJECTDEF%d", i);
    objects.Text(section, "Name", "Default", t.Name);
    objects.Text(section, "Mesh", "Default", t.Mesh);
    t.ScaleXYZ = objects.Float(section, "ScaleXYZ", "1");
    t.Radius = objects.Float(section, "Radius", "1");
    // Provisional: this value survives only for the templates in kOwnMassTemplates and is replaced
    // by the radius rule below for the others.
    t.Mass = objects.Float(section, "Mass", "1") * mass_multiplier;
    t.ShockForce = objects.Float(section, "ShockForce", "1");
    t.OrientX = objects.Float(section, "OrientX", "0");
    t.OrientY = objects.Float(section, "OrientY", "0");
    t.OrientZ = objects.Float(section, "OrientZ", "0");
    t.Fixed = objects.Int(section, "Fixed", "0");
    t.MaxHP = objects.Int(section, "MaxHP", "0");
    t.Habitable = objects.Int(section, "Habitable", "0");
    t.Gravity = objects.Int(section, "Gravity", "0");
    t.HaloScale = objects.Float(section, "HaloScale", "0.0f");
    const char* halo = objects.Text(section, "HaloType", "None");
    t.HaloType = -1;
    for (const HaloName& h : kHaloTypes)
      if (std::strcmp(halo, h.text) == 0) t.HaloType = h.type;
    objects.Text(section, "EditorCategory", "None", t.EditorCategory);

    if (std::find(std::begin(kOwnMassTemplates), std::end(kOwnMassTemplates), i) == std::end(kOwnMassTemplates)) {
      // Mass grows with the cube of the radius. Radius 2 with a multiplier of 1.5 gives 8 x 1.5 x
      // 0.6 = 7.2.
      t.Mass = t.Radius * t.Radius * t.Radius * mass_multiplier * 0.6f;
    }
    // The radius decides the shock force in both branches, replacing the value read above. Small
    // objects are pushed harder: radius 2 gives 0.5 x 0.976 = 0.488, radius 0.5 gives 1.952.
    if (t.Radius > 0.0f) {
      t.ShockForce = (1.0f / t.Radius) * 0.976f;
    } else {
      // No size: no shock push, rather than an endless one.
      t.ShockForce = 0.0f;
      LogAbout("Objects.tvi [%s]: Radius is 0 or less; the template takes no shock force\n", section);
    }
    LoadSettingsSounds(objects, section, TemplateSounds, i);
    t.SndRange = objects.Float(section, "SndRange", "0");
    t.SndBncPriority = objects.Int(section, "SndBncPriority", "0");
    t.Static = objects.Int(section, "Static", "0");
    // Moves from 0.2 towards 0.3: template 50 of 200 shows 0.225. The divisor is the file's count,
    // which is above 0 whenever this loop runs.
    ShowLoadProgress(0.2f + static_cast<float>(i) / static_cast<float>(count) * 0.1f);
  }
}

// Has to run after LoadObjectTemplates, whose tables it publishes at the end along with its own.
// Unlike the templates, the wall definitions have no minimum number, so the table may be empty.
void ZRGameResources::LoadWallDefs() {
  ZRSettingsFile walls("Walls.tvi");
  int32_t count = BoundedCount(walls.Int("WALL_INFO", "WallDefCount", "Default"), kMaxWallDefs, "Walls.tvi WallDefCount");
  WallDefs = new ZRWallDef[count];
  WallDefCount = count;
  WallDefSounds = NewSoundArrays(count);

  for (int32_t i = 0; i < count; ++i) {
    ZRWallDef& d = WallDefs[i];
    char section[32];
    std::snprintf(section, sizeof section, "WALLDEF%d", i);
    d.Index = i;
    walls.Text(section, "Name", "Default", d.Name);
    walls.Text(section, "Mesh", "Default", d.Mesh);
    d.ScaleXYZ = walls.Float(section, "ScaleXYZ", "1");
    d.Size = walls.Float(section, "Size", "1");
    d.Angle = walls.Int(section, "Angle", "0");
    d.Offset = walls.Float(section, "Offset", "0");
    d.OpenSphereOffset = walls.Float(section, "OpenSphereOffset", "0");
    d.OpenSphereRadius = walls.Float(section, "OpenSphereRadius", "0");
    std::string what = std::string("Walls.tvi [") + section + "]";
    // The joined text is a temporary that lives until the end of this full expression, so its
    // c_str() stays valid throughout the BoundedCount call.
    int32_t lines = BoundedCount(walls.Int(section, "CollisionLines", "0"), kMaxCollisionShapes,
                                 (what + " CollisionLines").c_str());
    int32_t spheres = BoundedCount(walls.Int(section, "CollisionSpheres", "0"), kMaxCollisionShapes,
                                   (what + " CollisionSpheres").c_str());
    // Builds names such as "CollisionLine_2_X0". It returns a string, not a pointer to the local
    // buffer, and that string outlives the settings call it is passed to.
    auto key = [](const char* shape, int32_t j, const char* field) {
      char k[64];
      std::snprintf(k, sizeof k, "Collision%s_%d_%s", shape, j, field);
      return std::string(k);
    };
    for (int32_t j = 0; j < lines; ++j) {
      ZRWallCollisionLine l;
      l.X0 = walls.Float(section, key("Line", j, "X0").c_str(), "0");
      l.Y0 = walls.Float(section, key("Line", j, "Y0").c_str(), "0");
      l.X1 = walls.Float(section, key("Line", j, "X1").c_str(), "0");
      l.Y1 = walls.Float(section, key("Line", j, "Y1").c_str(), "0");
      l.Action = walls.Int(section, key("Line", j, "Action").c_str(), "0");
      l.Set = walls.Int(section, key("Line", j, "Set").c_str(), "0");
      l.Solid = walls.Int(section, key("Line", j, "Solid").c_str(), "0");
      if (ShapeSetInRange(l.Set, section, "line", j)) d.Lines.push_back(l);
    }
    for (int32_t j = 0; j < spheres; ++j) {
      ZRWallCollisionSphere c;
      c.CenterX = walls.Float(section, key("Sphere", j, "CenterX").c_str(), "0");
      c.CenterY = walls.Float(section, key("Sphere", j, "CenterY").c_str(), "0");
      c.Radius = walls.Float(section, key("Sphere", j, "Radius").c_str(), "0");
      c.Action = walls.Int(section, key("Sphere", j, "Action").c_str(), "0");
      c.Set = walls.Int(section, key("Sphere", j, "Set").c_str(), "0");
      c.Solid = walls.Int(section, key("Sphere", j, "Solid").c_str(), "0");
      if (ShapeSetInRange(c.Set, section, "sphere", j)) d.Spheres.push_back(c);
    }
    LoadSettingsSounds(walls, section, WallDefSounds, i);
    d.SndRange = walls.Float(section, "SndRange", "0");
    ShowLoadProgress(0.3f + static_cast<float>(i) / static_cast<float>(count) * 0.1f);
  }

  // All four tables are published together once they are full, so a failure while reading the
  // walls leaves none of them set by this load. Each goes with its count, and the sound tables
  // share the counts of the tables they belong to.
  SetObjectTemplates(ObjectTemplates, ObjectTemplateCount);
  SetWallDefTable(WallDefs, WallDefCount);
  SetTemplateSounds(TemplateSounds, ObjectTemplateCount);
  SetWallDefSounds(WallDefSounds, WallDefCount);
}

// The table belongs to the caller and is written through directly, so it must not be null.
void ZRGameResources::LoadDamageTable(ZRDamageTable* table) {
  ZRSettingsFile damage("Damage.tvi");
  damage.Int("DAMAGE_INFO", "DamageOn", "0");  // read, and then the Damage option decides
  // Ties a key of the file to the field it fills through a pointer to member; another damage value
  // needs only another row in the list below.
  struct Value {
    const char* key;
    float ZRDamageTable::*member;
  };
  const Value values[] = {
      {"Flame", &ZRDamageTable::Flame},
      {"Shockwave", &ZRDamageTable::Shockwave},
      {"Lightning", &ZRDamageTable::Lightning},
      {"Slashblade", &ZRDamageTable::Slashblade},
      {"Aggressor", &ZRDamageTable::Aggressor},
      {"DoomBallLauncher", &ZRDamageTable::DoomBallLauncher},
      {"Buzzsaw", &ZRDamageTable::Buzzsaw},
      {"Fdr_Blade", &ZRDamageTable::Fdr_Blade},
      {"Lightning_Solid", &ZRDamageTable::Lightning_Solid},
      {"Gunner", &ZRDamageTable::Gunner},
      {"SpikedWall", &ZRDamageTable::SpikedWall},
      {"Gravitar", &ZRDamageTable::Gravitar},
      {"Laser", &ZRDamageTable::Laser},
  };
  // A key that is absent takes the default of 0, so that source does no damage.
  for (const Value& v : values) table->*v.member = damage.Float("DAMAGE_INFO", v.key, "0");
  SetDamageTable(table);
  SetDamageOn(Damage);
}
