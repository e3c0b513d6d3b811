// Names that the editor's dialogs, its lists and the zone test log put under a folder of the
// data folder ("Worlds", "Levels", "Rooms", "Data"): a plain file name stays in that folder.
#pragma once

#include <cstring>

// True for a name that is not empty and holds no path separator, no drive (':') and no "..".
inline bool ZRIsPlainFileName(const char* name) {
  return name != nullptr && name[0] != '\0' && std::strpbrk(name, "\\/:") == nullptr &&
         std::strstr(name, "..") == nullptr;
}
