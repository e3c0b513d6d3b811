// The SDL input translation (platform layer only): SDL's scan codes and mouse buttons in the
// engine's numbering. The window's pump hands every input event to HandleInputEvent
// (platform/sdl/sdl_window.h).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace platform::sdl {

// The engine key code (platform/input.h) of an SDL scan code; 0 for a key the engine has no
// code for.
int KeyCodeOfScancode(SDL_Scancode scancode);

// The engine mouse button (0..7) of an SDL button number; -1 for none.
int MouseButtonOfSdl(uint8_t button);

}  // namespace platform::sdl
