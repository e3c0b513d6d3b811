// The command dispatcher and the front-end commands.
#include <cstring>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "platform/window.h"

namespace {
constexpr float kZoneEndSeconds = 0.3f;
}  // namespace

void ZRWorld::HandleCommand(TavrelCommand* command, TavrelCommandLine* queue) {
  if (!command) return;
  // No other family's name holds "Barrier", so such a name ends there.
  if (std::strstr(command->Name, "Barrier")) {
    HandleBarrierCommand(command->Name);
    return;
  }
  if (HandleFrontEndCommand(command, queue)) return;
  if (HandleEditorCommand(command, queue)) return;
  if (HandlePropertyCommand(command, queue)) return;
  if (HandleTriggerEditorCommand(command, queue)) return;
  HandleLevelCommand(command, queue);
}

bool ZRWorld::HandleFrontEndCommand(TavrelCommand* command, TavrelCommandLine*) {
  ZRGameResources* res = GetZRGameResources();
  const char* name = command->Name;
  if (std::strcmp(name, "Exit") == 0) {
    platform::GetWindowSystem().PostQuitMessage(0);
    return true;
  }
  if (std::strcmp(name, "EndAdventureZone") == 0) {
    // A trigger that goes on firing must not end the zone again while its end runs.
    if (!res || res->ZoneComplete || res->ZoneEndSlowMotion) return true;
    res->ZoneEndTimer = kZoneEndSeconds;
    res->ZoneComplete = 1;
    res->ZoneEndSlowMotion = 1;
    EnableMenuSet(&res->FrontEndDisplay, res->OneSwitch == 0);
    return true;
  }
  return false;
}
