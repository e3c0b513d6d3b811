// The game's models: one mesh for every mesh name that Objects.tvi and Walls.tvi give, sized
// by the template's radius or the definition's length, plus the meshes the game looks up by
// name (the HUD's, the doom ball's frames, the menu's).
#pragma once

#include <string>

namespace zrdata {

// Writes Models\, Models\Walls\ and Models\Menu\ below the current working folder, reading
// Objects.tvi and Walls.tvi there. Answers the number of meshes written.
int MakeModels();

}  // namespace zrdata
