// Temporary working folders for tests.
#include "support/TempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace zrtest {

// The current folder belongs to the whole process, so nested TempFolders must end in reverse order
// for each to restore the right one.
TempFolder::TempFolder() {
  previous_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "zi2-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in `pattern` itself.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Moves out before deleting the folder. The error codes keep a failed clean-up from throwing out
  // of the destructor.
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

void TempFolder::Write(std::string_view name, std::string_view contents) const {
  fs::path p = fs::path(path_) / std::string(name);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// A missing file reads as an empty string; Exists tells the two apart.
std::string TempFolder::Read(std::string_view name) const {
  std::ifstream in(fs::path(path_) / std::string(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempFolder::Exists(std::string_view name) const { return fs::exists(fs::path(path_) / std::string(name)); }

}  // namespace zrtest
