// The least a working folder needs for the game to start: the front end's display file and
// the loading screen's two pictures.
#pragma once

#include "support/TempFolder.h"

namespace zrtest {

void WriteStartUpFiles(const TempFolder& dir);

}  // namespace zrtest
