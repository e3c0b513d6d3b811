// The environment of a program a test starts.
#include "support/ChildEnvironment.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace zrtest {

namespace {

// An entry without '=' is its own name: find gives npos and substr then takes the whole string.
std::string Name(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// Maps each name to its whole NAME=VALUE entry. `extra` goes in last, so it beats the sanitizer
// settings, and the later of two entries with the same name wins.
std::map<std::string, std::string> Overrides(const std::vector<std::string>& extra) {
  std::map<std::string, std::string> out;
#if defined(__SANITIZE_ADDRESS__)
  out["GALLIUM_DRIVER"] = "GALLIUM_DRIVER=llvmpipe";
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS"}) {
    const char* value = std::getenv(name);
    if (!value) continue;
    std::string options = value;
    const std::string slow = "fast_unwind_on_malloc=0";
    // Ends because the replacement no longer contains the searched text:
    // "fast_unwind_on_malloc=0:a=1" becomes "fast_unwind_on_malloc=1:a=1" and the next find fails.
    for (size_t at; (at = options.find(slow)) != std::string::npos;)
      options.replace(at, slow.size(), "fast_unwind_on_malloc=1");
    out[name] = std::string(name) + "=" + options;
  }
#endif
  for (const std::string& entry : extra) out[Name(entry)] = entry;
  return out;
}

// Within single quotes the shell treats only the quote itself as special, so each one closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::map<std::string, std::string> overrides = Overrides(extra);
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Inherited entries that have an override are left out here, so the child never sees two
    // values for an overridden name.
    if (!overrides.count(Name(entry))) out.push_back(entry);
  }
  for (const auto& [name, entry] : overrides) out.push_back(entry);
  return out;
}

std::string ChildEnvironmentPrefix(const std::vector<std::string>& extra) {
  std::string out;
  for (const auto& [name, entry] : Overrides(extra)) {
    const char* now = std::getenv(name.c_str());
    if (now && name + "=" + now == entry) continue;
    out += Quoted(entry) + " ";
  }
  // Each entry is followed by a space, so a command can be appended directly.
  return out.empty() ? out : "env " + out;
}

int SpawnChild(const std::string& file, const std::vector<std::string>& arguments,
               const std::vector<std::string>& extra) {
  // envp and argv hold bare pointers into `env` and `args`, so both vectors must stay alive and
  // unchanged until the spawn. Each pointer list ends with a null.
  std::vector<std::string> env = ChildEnvironment(extra);
  std::vector<char*> envp, argv;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = arguments;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // Looks `file` up in PATH when it has no slash. The caller gets the process id and has to wait
  // for the child.
  if (posix_spawnp(&pid, file.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

}  // namespace zrtest
