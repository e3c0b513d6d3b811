// World files: the zone's levels, below "Worlds".
#include <cstdio>
#include <memory>
#include <string>

#include "app/ZRGameResources.h"
#include "app/ZRSettingsFile.h"
#include "app/ZRWorld.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/files.h"
#include "room/ZRLevel.h"

namespace {

// Saves the zone's level list to a world file and reads one back, both through a relative path
// that WorldPath builds or refuses. Saving hands the writing to SaveFileWhole as a callback, and
// loading links the file's levels in front of Levels. A refused name or a file that does not open
// gives false, while a TavrelError raised during reading passes on to the caller.
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

// "Worlds\<name>", or "" for a name that would leave the folder of world files.
std::string WorldPath(const char* name) {
  if (!name || name[0] == '\0' || !StaysInFolder(name)) {
    char line[200];
    std::snprintf(line, sizeof line, "World file name refused: %.150s\n", name ? name : "");
    WriteGlobalLog(line);
    return "";
  }
  return std::string("Worlds\\") + name;
}

}  // namespace

bool ZRWorld::SaveWorld(const char* name) {
  const std::string path = WorldPath(name);
  if (path.empty()) return false;
  RestoreWorkingDirectory();
  return platform::SaveFileWhole(path, [&](FILE* stream) {
    TavrelBinaryWriter file(stream, path);
    WriteWorldFileLevels(file, Levels);
    try {
      // Closed explicitly so that a TavrelError raised here becomes the callback's false.
      file.Close();
    } catch (const TavrelError&) {
      return false;
    }
    return true;
  });
}

bool ZRWorld::LoadWorld(const char* name) {
  // Set before any check, so a failed load leaves the new name behind; callers keep a copy to
  // restore.
  CopyText(WorldName, name);
  const std::string path = WorldPath(name);
  if (path.empty()) return false;
  RestoreWorkingDirectory();
  std::unique_ptr<FILE, FileCloser> stream(platform::OpenFile(path, "rb"));
  if (!stream) return false;
  TavrelBinaryReader file(stream.get(), path);
  WorldFileFlag = 1;
  ZRWorldFileLevels read;
  read.Levels = Levels;  // the file's levels go in front of those already loaded
  ReadWorldFileLevels(file, &read);
  // An exception while reading skips this line, so the member Levels keeps its old head.
  Levels = read.Levels;
  WorldFileFlag = read.Flag;
  return true;
}
