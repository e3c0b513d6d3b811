// Device-object base.
#include "framework/TavrelDevObj.h"

// Keeps the device pointer between InitDev and ReleaseDev without owning it.
TavrelDevObj::~TavrelDevObj() = default;

void TavrelDevObj::InitDev(platform::GraphicsDevice* device) { Device = device; }

void TavrelDevObj::ReleaseDev() { Device = nullptr; }
