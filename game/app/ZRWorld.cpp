// The world controller (program-end subset).
#include "app/ZRWorld.h"

#include <cstring>

#include "app/ZRGameResources.h"
#include "framework/TavrelCommandLine.h"
#include "platform/window.h"

ZRWorld::ZRWorld() = default;
ZRWorld::~ZRWorld() = default;

void ZRWorld::LoadSettings(TavrelInput*) {}

void ZRWorld::Update(TavrelInput*, TavrelCommandLine*, float, float step) {
  if (ZRGameResources* res = GetZRGameResources()) res->UpdateCursor();
  ++UpdateCount;
  LastStep = step;
}

void ZRWorld::Draw() {}

void ZRWorld::LeaveMode() {}

void ZRWorld::HandleCommand(TavrelCommand* command, TavrelCommandLine*) {
  if (std::strcmp(command->Name, "Exit") == 0) platform::GetWindowSystem().PostQuitMessage(0);
}
