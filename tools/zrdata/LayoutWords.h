// The words of one line of a zone layout (data/Zones/*.zone): blanks part them, "quoted names"
// keep their blanks, and '#' starts a comment. zrdata reads the layouts with it, and the zone
// planner reads them the same way.
#pragma once

#include <string>
#include <vector>

namespace zrdata {

// False when a quoted name is not closed (the words before it are in `words`).
inline bool SplitLayoutLine(const std::string& line, std::vector<std::string>* words) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
    } else if (line[i] == '#') {
      break;
    } else if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return false;
      words->push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t\r#", i);
      if (end == std::string::npos) end = line.size();
      words->push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

}  // namespace zrdata
