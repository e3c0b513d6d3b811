// A texture file that a device object cannot do without, checked when it is named rather than
// found missing when the device comes.
#pragma once

#include <string>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "platform/files.h"

// Throws TavrelError 5 "Missing texture file <name>" when the file is not there (after the
// working folder has been restored).
inline void RequireTextureFile(const char* name) {
  RestoreWorkingDirectory();
  if (platform::FileExists(name)) return;
  std::string message = std::string("Missing texture file ") + name;
  throw TavrelError(TavrelError::kFailed, message.c_str());
}
