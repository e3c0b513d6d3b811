// The world controller on a published resources object in a folder of its own: a template
// table (templates 0, 87 and 96 wear meshes of the mesh list; 89 names one that is missing),
// the fake sound device, an input whose keys a test sets, the front display read from a small
// display file, and world files made by the game's own writers.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "framework/TavrelLog.h"
#include "framework/TextCopy.h"
#include "input/TavrelInput.h"
#include "mesh/TavrelMesh.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_sound.h"
#include "platform/files.h"
#include "room/ZRAvatar.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLevel.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "ui/Tavrel3DMenuSet.h"
#include "ui/TavrelCursorState.h"

namespace zrtest {

// The menus the world shows by name.
inline const char kFrontDisplay[] = R"(#MenuCount 8
#Menu 0
StartMenuEx -1 800 600 0 0 0
#EndMenu
#Menu 1
StartMenu_ReleaseEx -1 800 600 0 0 0
#EndMenu
#Menu 2
WorldMenuEx -1 800 600 0 0 8
#Item 0 CheckBox Difficulty1 -1 0 0 10 10 0 0 -1 0 0 0 -1 a 0 -1
#Item 1 CheckBox Difficulty2 -1 0 0 10 10 0 0 -1 0 0 0 -1 a 0 -1
#Item 2 CheckBox Difficulty3 -1 0 0 10 10 0 0 -1 0 0 0 -1 a 0 -1
#Item 3 CheckBox Difficulty4 -1 0 0 10 10 0 0 -1 0 0 0 -1 a 0 -1
#Item 4 CheckBox Profile1 -1 0 0 10 10 0 0 -1 0 0 0 -1 a 0 -1
#Item 5 CheckBox Profile2 -1 0 0 10 10 0 0 -1 0 0 0 -1 a 0 -1
#Item 6 CheckBox Profile3 -1 0 0 10 10 0 0 -1 0 0 0 -1 a 0 -1
#Item 7 CheckBox Profile4 -1 0 0 10 10 0 0 -1 0 0 0 -1 a 0 -1
#EndMenu
#Menu 3
PauseMenuEx -1 800 600 0 0 0
#EndMenu
#Menu 4
ZoneCompleteMenu -1 800 600 0 0 0
#EndMenu
#Menu 5
CheatMenu -1 800 600 0 0 1
#Item 0 ListBox CheatStartsLB -1 0 0 300 300 0 0 -1 0 0 0 -1 4 0 20 -1 -1
#EndMenu
#Menu 6
CheatMenu_Wall -1 800 600 0 0 1
#Item 0 ListBox CheatWallsLB -1 0 0 300 300 0 0 -1 0 0 0 -1 4 0 20 -1 -1
#EndMenu
#Menu 7
Spare -1 800 600 0 0 0
#EndMenu
)";

class WorldFixture {
 public:
  static constexpr int32_t kTemplateCount = 160;

  WorldFixture() : templates(new ZRObjectTemplate[kTemplateCount]) {
    SaveWorkingDirectory();
    GetGlobalLog()->Open("GlobalLog.txt");
    sound.Init(nullptr, 1000);
    SetSoundController(&sound);
    SetInput(&input);
    for (int32_t i = 0; i < kTemplateCount; ++i) {
      templates[i].Index = i;
      std::snprintf(templates[i].Name, sizeof templates[i].Name, "Template%d", static_cast<int>(i));
      templates[i].MaxHP = 10;
    }
    CopyText(templates[0].Mesh, "player.tvm");
    CopyText(templates[87].Mesh, "armor.tvm");
    CopyText(templates[96].Mesh, "blade.tvm");
    CopyText(templates[89].Mesh, "missing.tvm");
    SetObjectTemplates(templates.get(), kTemplateCount);
    for (const char* name : {"player.tvm", "armor.tvm", "blade.tvm"}) {
      auto* mesh = new TavrelMesh;
      CopyText(mesh->Name, name);
      mesh->Next = res.Meshes;
      res.Meshes = mesh;  // freed with the resources
    }
    SetMeshList(res.Meshes);
    res.ParticleManager.CreatePool(16384);
    res.FrontEndDisplay.LoadText(kFrontDisplay, nullptr, 1, 1);
    SetZRGameResources(&res);
    platform::CreateFolder("Worlds");
    platform::CreateFolder("Profiles");
  }

  ~WorldFixture() {
    world.EndZone();
    world.UnloadLevels();
    SetZRGameResources(nullptr);
    SetObjectTemplates(nullptr, 0);
    SetDamageTable(nullptr);
    ResetEngineGlobals();
    GetGlobalLog()->Close();
  }

  std::string GlobalLog() {
    std::fflush(GetGlobalLog()->Stream);
    return folder.Read("GlobalLog.txt");
  }

  // A world file "Worlds\<name>" of one level whose one room has a start point of that name
  // at `at`, written by the world's own writer.
  void WriteWorld(const char* name, const char* start = ZRWorld::kWorldStartName, Vec3 at = {20.0f, 30.0f, 0.0f}) {
    auto* level = new ZRLevel;
    CopyText(level->Name, "Level");
    auto* room = new ZRRoom;
    room->SetNameAndBounds("Room", 100.0f, 100.0f, 0.0f, 100.0f, 0.0f, 100.0f);
    CopyText(room->StartPoints[3].Name, start);
    room->StartPoints[3].Position = at;
    level->Rooms = room;
    ZRWorld writer;
    writer.Levels = level;
    if (!writer.SaveWorld(name)) std::fprintf(stderr, "could not write %s\n", name);
    writer.UnloadLevels();
  }

  // Starts the zone of a world file as the world map's command does.
  void StartZone(const char* name) {
    CopyText(world.ZoneFile, name);
    world.SetMode(ZRWorld::kModePlay);
  }

  // One step as the game's frame runs it: the world updated with 0.01 s x GameSpeed.
  void Step() { world.Update(&input, &queue, 0.0f, res.GameSpeed * 0.01f); }

  // Handles the queued commands as the game does, newest first.
  void ProcessCommands() {
    for (TavrelCommand* c = queue.Head; c; c = c->Next) world.HandleCommand(c, &queue);
    queue.Clear();
  }

  void Post(const char* name) {
    queue.AddCommand(name, "NULL");
    ProcessCommands();
  }

  // Gives the resources a 3D menu "AdventureMenu" with one item per name.
  Tavrel3DMenu* MakeAdventureMenu(const std::vector<const char*>& items = {}) {
    Tavrel3DMenuSet& set = res.AdventureMenuSet;
    delete[] set.Menus;
    set.Menus = new Tavrel3DMenu[1];
    set.MenuCount = 1;
    Tavrel3DMenu& menu = set.Menus[0];
    CopyText(menu.Name, "AdventureMenu");
    menu.ItemCount = static_cast<int32_t>(items.size());
    menu.Items = new Tavrel3DMenuItem*[items.size()];
    for (size_t i = 0; i < items.size(); ++i) {
      menu.Items[i] = new Tavrel3DMenuItem;
      CopyText(menu.Items[i]->Name, items[i]);
    }
    return &menu;
  }

  ZRProfile& Profile() { return res.Profiles[res.CurrentProfile]; }
  ZRRoom* CurrentRoom() { return world.CurrentLevel ? world.CurrentLevel->CurrentRoom : nullptr; }

  TempFolder folder;
  platform::ScopedFakeClock clock;
  platform::ScopedFakeSound fake_sound;
  TavrelSoundController sound;
  TavrelInput input;
  std::unique_ptr<ZRObjectTemplate[]> templates;
  TavrelCommandLine queue;
  ZRGameResources res;
  ZRWorld world;
};

}  // namespace zrtest
