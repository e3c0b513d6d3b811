// A fresh temporary folder that a test works in: it becomes the current folder for the
// test's life and is removed afterwards.
#pragma once

#include <string>
#include <string_view>

namespace zrtest {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file (creating its folders) below the folder; `name` uses '/'.
  void Write(std::string_view name, std::string_view contents) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace zrtest
