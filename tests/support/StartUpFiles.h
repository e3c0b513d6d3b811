// The least a working folder needs for the game to start: the two display files, the loading
// screen's pictures and the effect textures start-up loads (the text tables, the 3D menu file,
// the settings and the sounds may be missing).
#pragma once

#include "support/TempFolder.h"

namespace zrtest {

void WriteStartUpFiles(const TempFolder& dir);

}  // namespace zrtest
