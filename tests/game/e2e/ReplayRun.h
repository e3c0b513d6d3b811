// Running the replay tool on a copy of the built data folder, for the end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace zrtest {

struct ReplayResult {
  int status = -1;                 // the tool's exit status; -1 when it did not end normally
  std::vector<std::string> lines;  // what it printed, line by line
  std::string errors;              // what it wrote to standard error
  // The printed lines that start with `prefix` (for example "digest " or "mode ").
  std::vector<std::string> With(const std::string& prefix) const;
};

// A script's line as its words: the step, the verb and the rest.
struct ReplayLine {
  int step = 0;
  std::string verb, argument;
};
// The action lines of a script file, in step order (file order within a step).
std::vector<ReplayLine> ReadReplayLines(const std::string& path);

// Copies the built data folder (without options, profiles and logs) into `folder`.
void CopyDataFolder(const std::string& folder);
// Runs zrreplay in `folder` on the script text with the extra arguments.
ReplayResult RunReplay(const std::string& folder, const std::string& script,
                       const std::string& arguments = "");

}  // namespace zrtest
