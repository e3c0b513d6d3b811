// The graphics device owner (stand-in until the device exists).
#include "graphics/TavrelGraphics.h"

TavrelGraphics::TavrelGraphics() = default;
TavrelGraphics::~TavrelGraphics() = default;

void TavrelGraphics::InitializeRenderer(platform::WindowHandle window, int32_t, int32_t, int32_t,
                                        int32_t, int32_t, int32_t) {
  Window = window;
}

void TavrelGraphics::BeginFrame(uint32_t) {}

void TavrelGraphics::PostDraw() {}

void TavrelGraphics::ResetRendererWindowed(int32_t) {}

void TavrelGraphics::ResetRenderer(int32_t, int32_t, int32_t) {}

void TavrelGraphics::SaveScreenshot(const char*) {}

void TavrelGraphics::ReleaseDevice() { Device = nullptr; }
