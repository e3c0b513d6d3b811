// One settings file read key by key, the way every loader of the game reads them: the working
// folder restored first, the file ".\<name>" below it, each value into a 200-character buffer
// with a default text, numbers converted as the C library's atoi and atof convert them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ZRSettingsFile {
 public:
  explicit ZRSettingsFile(const char* file_name);

  // The value (at most 199 characters); it stays valid until the next read of this object.
  const char* Text(const char* section, const char* key, const char* default_text);
  // The value cut to `size` - 1 characters and terminated.
  void Text(const char* section, const char* key, const char* default_text, char* out, size_t size);
  template <size_t N>
  void Text(const char* section, const char* key, const char* default_text, char (&out)[N]) {
    Text(section, key, default_text, out, N);
  }
  int32_t Int(const char* section, const char* key, const char* default_text);
  float Float(const char* section, const char* key, const char* default_text);

  const std::string& Name() const { return name_; }

 private:
  std::string name_;  // as the loaders name it, for messages
  std::string path_;
  char value_[200] = {};
};

// atoi: leading blanks, a sign and digits; anything else reads as 0. Values beyond int32 are
// held at its ends.
int32_t SettingsTextToInt(const char* text);
// atof, as the game's settings have always been read: a decimal number, anything else 0. Text
// that would give an infinity or NaN ("inf", "nan", "1e999") also reads as 0.
float SettingsTextToFloat(const char* text);

// Whether a file name taken from a settings file stays inside the folder it is put under:
// no ".." component and no drive or root of its own.
bool StaysInFolder(std::string_view relative_name);
