// Running the replay tool.
#include "ReplayRun.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ChildEnvironment.h"

namespace zrtest {

namespace fs = std::filesystem;

// The match is on plain text, so the space after a number matters: "digest 1" would also take in
// "digest 12 ...".
std::vector<std::string> ReplayResult::With(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

std::vector<ReplayLine> ReadReplayLines(const std::string& path) {
  std::vector<ReplayLine> out;
  std::ifstream in(path, std::ios::binary);
  for (std::string text; std::getline(in, text);) {
    // Everything from the first '#' is cut off. A blank or comment-only line then has no step to
    // read and is skipped below.
    std::istringstream words(text.substr(0, text.find('#')));
    ReplayLine line;
    if (!(words >> line.step >> line.verb)) continue;
    // The argument keeps its inner spaces: "9 command Go To Room Start|Nowhere" gives step 9, verb
    // "command" and the rest whole.
    std::getline(words >> std::ws, line.argument);
    out.push_back(line);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const ReplayLine& a, const ReplayLine& b) { return a.step < b.step; });
  return out;
}

void CopyDataFolder(const std::string& folder) {
  const fs::path built = fs::path(ZR_BINARY_DIR) / "data";
  for (const auto& e : fs::directory_iterator(built)) {
    const std::string name = e.path().filename().string();
    if (name == "Options.tvi" || name == "Profiles" || name == "GlobalLog.txt" || name == "tavrel_log.txt")
      continue;
    fs::copy(e.path(), fs::path(folder) / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // The folder is made empty, since the built one's profiles were passed over above.
  fs::create_directories(fs::path(folder) / "Profiles");
}

ReplayResult RunReplay(const std::string& folder, const std::string& script, const std::string& arguments) {
  const fs::path script_file = fs::path(folder) / "replay.zrs";
  const fs::path error_file = fs::path(folder) / "replay_errors.txt";
  std::ofstream(script_file, std::ios::binary) << script;
  // The shell gets the paths in quotes but `arguments` bare, so "--trace --steps 13" arrives as
  // three words. Standard error goes to a file of its own to keep it out of the result's lines.
  const std::string command = "cd '" + folder + "' && " + ChildEnvironmentPrefix() + "'" + ZR_BINARY_DIR +
                              "/tools/zrreplay/zrreplay' '" + script_file.string() + "' " + arguments +
                              " 2>'" + error_file.string() + "'";
  ReplayResult result;
  FILE* pipe = popen(command.c_str(), "r");
  // With no pipe, the result keeps its status of -1 and has no lines.
  if (!pipe) return result;
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
  std::ifstream errors(error_file, std::ios::binary);
  std::ostringstream text;
  text << errors.rdbuf();
  result.errors = text.str();
  return result;
}

}  // namespace zrtest
