// What the SDL backends share about the main window (platform layer only).
#pragma once

#include <SDL2/SDL.h>

namespace platform {

struct NativeWindow {
  SDL_Window* sdl = nullptr;
};

// The SDL window behind a handle; null for a handle of another window system.
SDL_Window* SdlWindowOf(NativeWindow* window);

}  // namespace platform

namespace platform::sdl {

// Called by the window's message pump for every keyboard, mouse, text and controller event;
// the input backend turns them into the engine's input events.
void HandleInputEvent(const SDL_Event& event);

// Whether SDL's video runs without a screen (the offscreen or dummy driver).
bool IsHeadless();

}  // namespace platform::sdl
