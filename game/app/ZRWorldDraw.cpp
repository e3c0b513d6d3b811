// Drawing by game mode, once per frame.
//
// Until it is built in full: the front end and the world map draw the front display, and play
// draws the room with the pause or zone-complete menu over it.
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"

void ZRWorld::Draw() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  switch (res->GameMode) {
    case kModeFrontEnd:
      DrawFrontEnd();
      break;
    case kModePaused:
    case kModePlay:
      DrawPlay();
      break;
    case kModeWorldMap:
      DrawWorldMenu();
      break;
    default:
      break;
  }
}

void ZRWorld::DrawFrontEnd() { DrawWorldMenu(); }

void ZRWorld::DrawWorldMenu() {
  if (ZRGameResources* res = GetZRGameResources()) res->FrontEndDisplay.Draw();
}

void ZRWorld::DrawPlay() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  if (CurrentLevel && CurrentLevel->CurrentRoom && res->Avatar) CurrentLevel->CurrentRoom->Render(&Transform);
  if (res->GameMode == kModePaused) {
    EnableMenuSet(&res->FrontEndDisplay, res->OneSwitch == 0);
    res->FrontEndDisplay.Draw();
  } else if (res->ZoneEndSlowMotion) {
    res->FrontEndDisplay.ShowOnlyMenu("ZoneCompleteMenu");
    res->FrontEndDisplay.Draw();
  } else {
    DisableMenuSet(&res->FrontEndDisplay);
  }
}
