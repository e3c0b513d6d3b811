// The game's resources object (start-up subset).
#include "app/ZRGameResources.h"

#include <cstdlib>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "platform/files.h"
#include "platform/window.h"
#include "ui/TavrelCursorState.h"

namespace {
ZRGameResources* g_resources = nullptr;
}

ZRGameResources* GetZRGameResources() { return g_resources; }
void SetZRGameResources(ZRGameResources* resources) { g_resources = resources; }

bool IsDeveloperMode(const ZRGameResources& resources) { return resources.MenuSystem == ZR_DEVELOPER_CODE; }

ZRGameResources::ZRGameResources() = default;
ZRGameResources::~ZRGameResources() = default;

void ZRGameResources::InitDev(platform::GraphicsDevice* device) { TavrelGameResources::InitDev(device); }

void ZRGameResources::ReleaseDev() { TavrelGameResources::ReleaseDev(); }

void ZRGameResources::OnLostDevice() { TavrelGameResources::OnLostDevice(); }

void ZRGameResources::OnResetDevice() { TavrelGameResources::OnResetDevice(); }

void ZRGameResources::LoadOptions() {}

void ZRGameResources::SaveOptions() {}

void ZRGameResources::LoadAll() {
  RestoreWorkingDirectory();
  char value[200];
  platform::GetProfileString("MENU_INFO", "MenuSystem", "Default", value, sizeof value, "ZR.tvi");
  MenuSystem = std::atoi(value);
  // The front end's display file is the first thing start-up cannot do without.
  if (!platform::FileExists("StartDisplay.tvd")) {
    throw TavrelError(TavrelError::kFailed, "Failed to open display text file");
  }
}

void ZRGameResources::FreeAll() { ReleaseDev(); }

void ZRGameResources::UpdateCursor() {
  platform::WindowSystem& ws = platform::GetWindowSystem();
  if (GetCursorState() == 20) {
    ws.ShowCursor(true);
    SetCursorState(10);
  }
  if (GetCursorState() == 40) {
    while (ws.ShowCursor(false) >= 0) {
    }
    SetCursorState(30);
  }
}
