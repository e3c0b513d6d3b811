// Keyboard, mouse and controller events from the window's pump. The input backend replaces
// this when it is built; until then input events are dropped.
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

void HandleInputEvent(const SDL_Event&) {}

}  // namespace platform::sdl
