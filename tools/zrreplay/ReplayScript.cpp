// Reading a replay script.
#include "ReplayScript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "input/TavrelInput.h"

namespace {

// Keys the game reads by their codes, beyond its key-name table.
struct ExtraKey {
  const char* name;
  int code;
};
constexpr ExtraKey kExtraKeys[] = {
    {"F1", 59},  {"F2", 60},  {"F3", 61},   {"F4", 62},    {"F5", 63},     {"F6", 64},
    {"F7", 65},  {"F8", 66},  {"F9", 67},   {"F10", 68},   {"F11", 87},    {"F12", 88},
    {"UP", 200}, {"DOWN", 208}, {"LEFT", 203}, {"RIGHT", 205}, {"MINUS", 12}, {"EQUALS", 13},
    {"LSHIFT", 42}, {"PERIOD", 52}, {"BACKSPACE", 14},  // for typing into edit boxes
};

// Carriage returns count as blanks, so a script with CRLF line ends reads the same as one with LF.
// Text that is all blanks gives an empty string.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A whole decimal number from 0 to INT_MAX (the mouse's may be negative).
bool ReadInt(const std::string& word, bool allow_negative, int* value) {
  if (word.empty()) return false;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  // The end pointer must reach the terminator, so "12x" fails at the "x". errno catches what
  // overflows a long, and the range tests what fits a long but not an int. On failure `value` is
  // left alone.
  if (*end != '\0' || errno != 0 || v > INT_MAX || v < (allow_negative ? INT_MIN : 0)) return false;
  *value = static_cast<int>(v);
  return true;
}

// The game's key names are tried first, then its mouse buttons, then the extra keys, so an earlier
// table wins. Only a mouse button sets `button`; keys rely on the action arriving with it false.
bool ReadKey(const std::string& name, ReplayAction* action) {
  int code = TavrelInput::KeyCodeFromName(name.c_str());
  if (code >= 0) {
    action->code = code;
    return true;
  }
  code = TavrelInput::MouseButtonFromName(name.c_str());
  if (code >= 0) {
    action->button = true;
    action->code = code;
    return true;
  }
  for (const ExtraKey& k : kExtraKeys) {
    if (name == k.name) {
      action->code = k.code;
      return true;
    }
  }
  return false;
}

// One action line without its comment; false with the reason in `error`.
bool ParseLine(const std::string& line, ReplayAction* action, std::string* error) {
  std::istringstream words(line);
  std::string step, verb;
  words >> step >> verb;
  if (!ReadInt(step, false, &action->step)) {
    *error = "the step '" + step + "' is not a whole number from 0";
    return false;
  }
  std::string rest;
  // The rest is taken as one piece, so file names and command arguments may hold spaces.
  std::getline(words, rest);
  rest = Trim(rest);
  if (verb == "press" || verb == "release") {
    action->verb = verb == "press" ? ReplayAction::kPress : ReplayAction::kRelease;
    if (rest.empty() || rest.find_first_of(" \t") != std::string::npos || !ReadKey(rest, action)) {
      *error = "'" + rest + "' is not a key or mouse button name";
      return false;
    }
    return true;
  }
  if (verb == "mouse") {
    action->verb = ReplayAction::kMouse;
    std::istringstream xy(rest);
    std::string x, y, more;
    xy >> x >> y >> more;
    // A missing number leaves its string empty, which ReadInt refuses; a third word lands in
    // `more`.
    if (!ReadInt(x, true, &action->x) || !ReadInt(y, true, &action->y) || !more.empty()) {
      *error = "mouse takes two whole numbers, X and Y";
      return false;
    }
    return true;
  }
  if (verb == "command") {
    action->verb = ReplayAction::kCommand;
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
      const size_t bar = rest.find('|', from);
      // "A| |B" gives "A", "" and "B": the empty middle part leaves `argument` at "NULL". Without
      // a bar the whole rest is one part, so parts[0] always exists.
      parts.push_back(Trim(rest.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
    if (parts[0].empty() || parts.size() > 3) {
      *error = "command takes NAME|ARGUMENT|ARGUMENT2 with a name";
      return false;
    }
    action->name = parts[0];
    if (parts.size() > 1 && !parts[1].empty()) action->argument = parts[1];
    if (parts.size() > 2) {
      // Set even when the third part is empty: "A|B|" is still posted with AddCommand3, its second
      // argument "NULL".
      action->has_argument2 = true;
      if (!parts[2].empty()) action->argument2 = parts[2];
    }
    return true;
  }
  if (verb == "digest") {
    action->verb = ReplayAction::kDigest;
    if (!rest.empty()) {
      *error = "digest takes nothing more";
      return false;
    }
    return true;
  }
  if (verb == "screenshot") {
    action->verb = ReplayAction::kScreenshot;
    if (rest.empty()) {
      *error = "screenshot needs a file name";
      return false;
    }
    action->name = rest;
    return true;
  }
  *error = verb.empty() ? std::string("a verb is missing") : "unknown verb '" + verb + "'";
  return false;
}

}  // namespace

bool ParseReplayScript(const std::string& text, const std::string& name, std::vector<ReplayAction>* actions,
                       std::string* error) {
  actions->clear();
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t hash = line.find('#');
    // The cut is made at the first "#" anywhere, so no argument or file name can contain one.
    if (hash != std::string::npos) line.erase(hash);
    if (Trim(line).empty()) continue;
    // A fresh action for each line, so the defaults hold for whatever the line leaves out.
    ReplayAction action;
    std::string why;
    if (!ParseLine(line, &action, &why)) {
      *error = name + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    actions->push_back(action);
  }
  // Replay::Run walks the list once, forwards, matching equal steps, so an action out of order
  // would hold up all those after it. Stability keeps a press before a release written below it
  // for the same step.
  std::stable_sort(actions->begin(), actions->end(),
                   [](const ReplayAction& a, const ReplayAction& b) { return a.step < b.step; });
  return true;
}

bool ReadReplayScript(const std::string& path, std::vector<ReplayAction>* actions, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  // An empty file puts the stream in a failed state, but its text is still "", which parses as a
  // script without actions.
  text << in.rdbuf();
  return ParseReplayScript(text.str(), path, actions, error);
}
