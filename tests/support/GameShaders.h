// The game's own shader files ("data/Shader Code" and its folders) copied into a test's
// folder, which becomes the saved working folder, so code that compiles shaders finds them.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "support/TempFolder.h"

namespace zrtest {

inline void UseGameShaderFiles(const TempFolder& dir) {
  namespace fs = std::filesystem;
  fs::path from = fs::path(ZR_SOURCE_DIR) / "data" / "Shader Code";
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    dir.Write("Shader Code/" + fs::relative(entry.path(), from).generic_string(), text.str());
  }
  platform::SaveWorkingFolder();
}

}  // namespace zrtest
