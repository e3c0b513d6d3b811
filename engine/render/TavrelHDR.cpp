// The glow post-process.
#include "render/TavrelHDR.h"

void TavrelHDR::OnLostDevice() {}

void TavrelHDR::OnResetDevice() {}

void TavrelHDR::CopySurface(platform::Surface* /*source*/) {}
