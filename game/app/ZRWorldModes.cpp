// The game modes: entering and leaving each, the start menu and the world map as the entries
// of modes 0 and 300, and the per-step dispatch by mode.
#include <cstdio>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelGlobals.h"
#include "sound/TavrelSoundController.h"
#include "ui/Tavrel3DMenuSet.h"
#include "ui/TavrelCursorState.h"
#include "ui/TavrelDisplayItemCheckBox.h"

namespace {

constexpr int32_t kCursorShowRequested = 20;
constexpr int32_t kCursorHideRequested = 40;
// The same 0.15 that ApplyMapState gives the places of a closed group, so a place dimmed here
// looks closed until the profile's state is applied.
constexpr float kClosedPlaceFade = 0.15f;

// The world map's places, dimmed whenever the start menu comes back (the map state of the
// profile lights the open ones again).
constexpr const char* kMapPlaces[] = {
    "LST",   "LST_B", "LST_P", "LS1",   "LS1_B", "LS1_P", "LS1_C", "LS2",   "LS2_B", "LS2_P", "LS2_C",
    "LS3",   "LS3_B", "LS3_P", "LSC1",  "LC1_B", "LC1_P", "LS4",   "LS4_B", "LS4_P", "LS4_C", "LS5",
    "LS5_B", "LS5_P", "LS5_C", "LS6",   "LS6_B", "LS6_P", "LS6_C", "LS7",   "LS7_B", "LS7_P", "LSF",
};

}  // namespace

// Runs the entry of whatever mode GameMode already holds and does not leave the previous one, so a
// caller runs LeaveMode first, while GameMode still names the old mode. Paused has no entry here
// and gets only the InitDev call.
void ZRWorld::GoToMode() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  switch (res->GameMode) {
    case kModeFrontEnd:
      ShowStartMenu();
      break;
    case 1:
    case 2:
    case 3:
      // The editor has no entry of its own.
      LeaveMode();
      // Set after LeaveMode, which needs the editor mode to unload the levels, and before the
      // nested call, which would otherwise land in this case again without end.
      res->GameMode = kModeFrontEnd;
      GoToMode();
      break;
    case kModePlay:
      StartZone();
      break;
    case kModeWorldMap:
      ShowWorldMenu();
      break;
    default:
      break;
  }
  InitDev(Device);
}

void ZRWorld::SetMode(int32_t mode) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  // LeaveMode picks its cleanup by the old GameMode, so it must run before the assignment. Going
  // from play to the world map thus ends the zone first and shows the map menu second.
  LeaveMode();
  res->GameMode = mode;
  GoToMode();
}

void ZRWorld::LeaveMode() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  switch (res->GameMode) {
    case 1:
    case 2:
    case 3:
      UnloadLevels();
      break;
    // Pausing keeps the zone loaded, so leaving from pause has to end it just as leaving from play
    // does.
    case kModePaused:
    case kModePlay:
      EndZone();
      break;
    case kModeWorldMap:
      DisableMenuSet(&res->FrontEndDisplay);
      break;
    default:
      break;
  }
}

void ZRWorld::ShowStartMenu() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  res->GameTexts.ShownEntry = -1;
  EnableMenuSet(&res->FrontEndDisplay, res->OneSwitch == 0);
  if (res->OneSwitch) SetCursorState(kCursorHideRequested);

  Tavrel3DMenu* map = res->AdventureMenuSet.FindMenu("AdventureMenu");
  // The map menu may be missing; the rest of the start menu is still set up, and only the map's
  // own steps are skipped.
  if (map) {
    map->Idle = 1;
    map->WaypointIndex = 0;
  }
  res->FrontEndDisplay.ShowOnlyMenu(IsDeveloperMode(*res) ? "StartMenuEx" : "StartMenu_ReleaseEx");

  // The front end's song: the first, when none plays.
  if (MusicSound == -1 && MusicChannel == -1 && res->Music && res->Songs && res->SongCount > 0 &&
      res->Songs[0].Active) {
    TavrelSoundController* sound = GetSoundController();
    MusicChannel = sound ? sound->PlaySoundAtVolume(res->Songs[0].Sound, 255) : -1;
    MusicSound = res->Songs[0].Sound;
  }

  if (map) map->Reset();
  res->HDR.TrailOn = 0;
  res->SkyBox.SetColor(255, 0, 0);
  if (!map) return;
  // Follows Reset, so these fades stand whatever Reset leaves behind. Places the menu does not
  // hold are passed over.
  for (const char* place : kMapPlaces)
    if (Tavrel3DMenuItem* item = map->FindItem(place)) item->Fade = kClosedPlaceFade;
  // The marks on the items are cleared through the map's pointers before those are nulled; in the
  // other order the items would stay marked with nothing pointing to them.
  if (map->HoveredItem) {
    map->HoveredItem->Hovered = 0;
    map->HoveredItem->HoverTime = 0.0f;
  }
  if (map->SelectedItem) map->SelectedItem->Selected = 0;
  map->HoveredItem = nullptr;
  map->SelectedItem = nullptr;
}

void ZRWorld::ShowWorldMenu() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  if (!res->OneSwitch) SetCursorState(kCursorShowRequested);
  if (Tavrel3DMenu* map = res->AdventureMenuSet.FindMenu("AdventureMenu")) {
    map->Idle = 0;
    res->AdventureMenuSet.SelectMenu("AdventureMenu");
  }
  res->FrontEndDisplay.ShowOnlyMenu("WorldMenuEx");
  EnableMenuSet(&res->FrontEndDisplay, res->OneSwitch == 0);
  res->HDR.TrailOn = 0;
  res->SkyBox.SetColor(255, 0, 0);

  const ZRProfile* profile = CurrentProfileOf(*res);
  // Box names and Difficulty count from 1, but CurrentProfile counts from 0: with CurrentProfile
  // 2, "Profile3" is ticked. Without a profile no difficulty box is ticked.
  for (int32_t i = 1; i <= 4; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Difficulty%d", static_cast<int>(i));
    if (auto* box = FindMenuItem<TavrelDisplayItemCheckBox>(res->FrontEndDisplay, "WorldMenuEx", name))
      box->Checked = profile && i == profile->Difficulty;
    std::snprintf(name, sizeof name, "Profile%d", static_cast<int>(i));
    if (auto* box = FindMenuItem<TavrelDisplayItemCheckBox>(res->FrontEndDisplay, "WorldMenuEx", name))
      box->Checked = i - 1 == res->CurrentProfile;
  }
}

void ZRWorld::Update(TavrelInput* input, TavrelCommandLine* queue, float time, float step) {
  ++UpdateCount;
  LastStep = step;
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  res->UpdateCursor();
  // The mode is read once per step, so a handler that changes it affects the dispatch of the next
  // step only.
  switch (res->GameMode) {
    case kModeFrontEnd:
      UpdateFrontEnd(input, queue, time, step);
      break;
    case kModePlay:
      UpdatePlay(input, queue, step);
      break;
    // Only the menus run while paused; the room gets no Tick, so play stands still.
    case kModePaused:
      res->FrontEndDisplay.Update(input, queue, time, step);
      break;
    case kModeWorldMap:
      UpdateWorldMenu(input, queue, time, step);
      break;
    case 1:
    case 2:
    case 3:
      UpdateEditor(input, queue, time, step);
      break;
    default:
      break;
  }
}
