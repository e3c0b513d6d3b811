// Settings-object base.
#include "framework/TavrelGameResources.h"

#include "framework/TextCopy.h"

// Supplies the default key names and passes device calls on to the base; the device-loss hooks do
// nothing until a derived class overrides them.
TavrelGameResources::TavrelGameResources() : ExitKey{}, SelectKey{} {
  CopyText(ExitKey, "ESCAPE");
  CopyText(SelectKey, "SPACE");
}

TavrelGameResources::~TavrelGameResources() = default;

void TavrelGameResources::InitDev(platform::GraphicsDevice* device) { TavrelDevObj::InitDev(device); }

void TavrelGameResources::ReleaseDev() { TavrelDevObj::ReleaseDev(); }

void TavrelGameResources::OnLostDevice() {}

void TavrelGameResources::OnResetDevice() {}
