// Settings files read key by key.
#include "app/ZRSettingsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/files.h"

ZRSettingsFile::ZRSettingsFile(const char* file_name) : name_(file_name), path_(std::string(".\\") + file_name) {}

const char* ZRSettingsFile::Text(const char* section, const char* key, const char* default_text) {
  // The path is relative, so it finds the right file only while the working folder is the expected
  // one; hence the restore before each lookup.
  RestoreWorkingDirectory();
  platform::GetProfileString(section, key, default_text, value_, sizeof value_, path_);
  return value_;
}

void ZRSettingsFile::Text(const char* section, const char* key, const char* default_text, char* out, size_t size) {
  // The lookup goes through the shared value buffer, so this call also overwrites text returned
  // earlier by the pointer form.
  CopyText(out, size, Text(section, key, default_text));
}

int32_t ZRSettingsFile::Int(const char* section, const char* key, const char* default_text) {
  // A default that is not numeric, such as "Default", converts to 0.
  return SettingsTextToInt(Text(section, key, default_text));
}

float ZRSettingsFile::Float(const char* section, const char* key, const char* default_text) {
  return SettingsTextToFloat(Text(section, key, default_text));
}

int32_t SettingsTextToInt(const char* text) {
  long long v = std::strtoll(text, nullptr, 10);
  // The wider parse lets large values be clamped rather than wrapped: "3000000000" becomes
  // 2147483647.
  return static_cast<int32_t>(
      std::clamp<long long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

float SettingsTextToFloat(const char* text) {
  // Only decimal text is a number here (strtod would also take "inf", "nan" and hex).
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+' || *p == '-') ++p;
  // A point needs a digit after it: ".5" passes, "." gives 0. The pointer only inspects the text;
  // strtod parses from the start and handles the sign itself.
  if (!((*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9'))) return 0.0f;
  if (*p == '0' && (p[1] == 'x' || p[1] == 'X')) return 0.0f;
  float v = static_cast<float>(std::strtod(text, nullptr));
  return std::isfinite(v) ? v : 0.0f;
}

bool StaysInFolder(std::string_view name) {
  if (!name.empty() && (name[0] == '\\' || name[0] == '/' || name.find(':') != std::string_view::npos)) return false;
  size_t start = 0;
  // Using <= lets an empty name or a trailing separator yield one last empty component.
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    // Whole components are compared, so "a/../b" is refused but "a..b" is accepted.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}
