// The world controller: construction, the settings it reads at start-up, and the switches of a
// display used as a menu set.
#include "app/ZRWorld.h"

#include "app/ZRGameResources.h"
#include "app/ZRSettingsFile.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLevel.h"
#include "ui/TavrelCursorState.h"
#include "ui/TavrelDisplay.h"

namespace {
constexpr int32_t kCursorShowRequested = 20;
constexpr int32_t kCursorHideRequested = 40;
}  // namespace

ZRWorld::ZRWorld() = default;

ZRWorld::~ZRWorld() {
  // Levels are only left here when no mode change ended them (a test, a failed start-up).
  while (Levels) {
    ZRLevel* next = Levels->Next;
    delete Levels;
    Levels = next;
  }
  CurrentLevel = nullptr;
  if (DamageTable && &GetDamageTable() == DamageTable) SetDamageTable(nullptr);
  delete DamageTable;
}

void ZRWorld::LoadSettings(TavrelInput* input) {
  RestoreWorkingDirectory();
  ZRGameResources* res = GetZRGameResources();
  if (res) res->GameMode = kModeFrontEnd;

  ZRSettingsFile objects("Objects.tvi");
  PlayerObjectDef = objects.Int("OBJECT_INFO", "PlayerObjectDef", "Default");
  PlayerObjectArmor = objects.Int("OBJECT_INFO", "PlayerObjectArmor", "Default");
  PlayerObjectSpiked = objects.Int("OBJECT_INFO", "PlayerObjectSpiked", "Default");

  ZRSettingsFile zr("ZR.tvi");
  Gravity = zr.Float("GAME_INFO", "Gravity", "Default");
  AvatarDrag = zr.Float("GAME_INFO", "AvatarDrag", "Default");
  Brake = zr.Int("GAME_INFO", "Brake", "Default");
  MouseSensitivity = zr.Float("GAME_INFO", "MouseSensitivity", "Default");
  if (input) input->WheelScale = MouseSensitivity;

  if (DamageTable && &GetDamageTable() == DamageTable) SetDamageTable(nullptr);
  delete DamageTable;
  DamageTable = new ZRDamageTable;
  // Read and published with the damage switch, which the Damage option sets.
  if (res) res->LoadDamageTable(DamageTable);

  GoToMode();
}

void ZRWorld::EnableMenuSet(TavrelDisplay* display, int32_t request) {
  if (!display || display->Shown == 1) return;
  display->Shown = 1;
  if (request) SetCursorState(kCursorShowRequested);
}

void ZRWorld::DisableMenuSet(TavrelDisplay* display) {
  if (!display || !display->Shown) return;
  display->Shown = 0;
  SetCursorState(kCursorHideRequested);
}
