// Small helpers the makers share: a settings value as the game reads it, and a substring test.
#pragma once

#include <string>

#include "platform/files.h"

namespace zrdata {

// The value of a key of a settings file below the working folder (at most 199 characters).
inline std::string Setting(const char* file, const char* section, const char* key, const char* fallback = "") {
  char value[200];
  platform::GetProfileString(section, key, fallback, value, sizeof value, file);
  return value;
}

inline bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace zrdata
