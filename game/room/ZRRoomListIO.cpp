// File helpers of the room, level and world file readers and writers.
#include "room/ZRRoomListIO.h"

#include <string>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "platform/files.h"

namespace zr_room_io {

std::string DataPath(const char* folder, const char* name, const char* extension) {
  // A null name counts as empty, leaving folder, backslash and extension; the other two must not
  // be null.
  const std::string base = name != nullptr ? name : "";
  std::string path = std::string(folder) + '\\' + base;
  // The match is case-sensitive and anywhere in the name: with ".x", "a.x.old" stays as it is and
  // "a.X" becomes "a.X.x".
  if (base.find(extension) == std::string::npos) path += extension;
  return path;
}

void FailWrite(const std::string& path) {
  throw TavrelError(TavrelError::kFailed, ("Failed to write: " + path).c_str());
}

void RestoreFolder() { RestoreWorkingDirectory(); }

// The caller must close the stream; WriteFile and ReadFile do so through FileHandle.
FILE* Open(const std::string& path, const char* mode) { return platform::OpenFile(path, mode); }

}  // namespace zr_room_io
