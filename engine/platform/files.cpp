// Game paths resolved on a case-sensitive file system, folder listings and profile strings.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string g_saved_folder;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// The name in `folder` that matches `name` ignoring case; `name` itself when there is none.
std::string MatchComponent(const std::string& folder, const std::string& name) {
  if (name == "..") return name;
  std::string exact = folder.empty() ? name : folder + "/" + name;
  struct stat st;
  if (::lstat(exact.c_str(), &st) == 0) return name;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return name;
  std::string best;
  for (const auto& entry : it) {
    std::string candidate = entry.path().filename().string();
    if (EqualsIgnoreCase(candidate, name)) {
      // Several names may differ only in case: take the first in byte order, so the
      // choice does not depend on the order the folder lists them.
      if (best.empty() || candidate < best) best = candidate;
    }
  }
  return best.empty() ? name : best;
}

bool IsAbsolute(std::string_view path) { return !path.empty() && (path[0] == '/'); }

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// A parsed settings file: sections in file order, each with its keys in file order, and an
// index of both by their names ignoring case (the first of a name wins, as on Windows).
struct IniFile {
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::map<std::string, size_t> keys;  // lower-case key -> its first entry
  };
  std::vector<Section> sections;
  std::map<std::string, size_t> names;  // lower-case section name -> its first section
};

IniFile ParseIni(const std::vector<uint8_t>& bytes) {
  IniFile ini;
  IniFile::Section* current = nullptr;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = pos;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    std::string line = Trim(std::string_view(reinterpret_cast<const char*>(bytes.data()) + pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      ini.sections.push_back({name, {}, {}});
      current = &ini.sections.back();
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || current == nullptr) continue;
    current->entries.push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
  }
  for (size_t i = 0; i < ini.sections.size(); ++i) {
    IniFile::Section& section = ini.sections[i];
    ini.names.emplace(LowerText(section.name), i);
    for (size_t k = 0; k < section.entries.size(); ++k) section.keys.emplace(LowerText(section.entries[k].key), k);
  }
  return ini;
}

// Settings files are read key by key, hundreds of times at start-up, so each parsed file is
// kept. A kept copy is trusted only while the file's identity (device, inode, size, change and
// modification times) is what it was and the file was not changed so shortly before it was read
// that a later change could leave the same times behind (time stamps are coarse). A file
// changed that recently is compared byte for byte on every read until it is older.
struct CachedIni {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t size = -1;
  int64_t mtime_ns = 0;
  int64_t ctime_ns = 0;
  int64_t read_at_ns = 0;  // the wall clock when the bytes were read
  std::vector<uint8_t> bytes;
  IniFile ini;
};
std::map<std::string, CachedIni> g_ini_cache;

// A change this close before the read may share its time stamps with a later one: a clock
// tick of the kernel's file times, or two seconds on file systems that keep whole seconds.
constexpr int64_t kRacyWindowNs = 50'000'000;
constexpr int64_t kCoarseRacyWindowNs = 2'000'000'000;

int64_t Nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

int64_t WallClockNs() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

const IniFile* LoadIni(const std::string& host_path) {
  struct stat st;
  if (::stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    g_ini_cache.erase(host_path);
    return nullptr;
  }
  auto found = g_ini_cache.find(host_path);
  bool same_identity = found != g_ini_cache.end() && found->second.device == st.st_dev &&
                       found->second.inode == st.st_ino && found->second.size == static_cast<int64_t>(st.st_size) &&
                       found->second.mtime_ns == Nanoseconds(st.st_mtim) &&
                       found->second.ctime_ns == Nanoseconds(st.st_ctim);
  if (same_identity) {
    const CachedIni& c = found->second;
    bool whole_seconds = c.ctime_ns % 1000000000 == 0 && c.mtime_ns % 1000000000 == 0;
    if (c.ctime_ns + (whole_seconds ? kCoarseRacyWindowNs : kRacyWindowNs) < c.read_at_ns) return &c.ini;
  }

  int64_t read_at = WallClockNs();
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(host_path, &bytes)) {
    g_ini_cache.erase(host_path);
    return nullptr;
  }
  CachedIni& cached = g_ini_cache[host_path];
  if (cached.size < 0 || bytes != cached.bytes) {
    cached.ini = ParseIni(bytes);
    cached.bytes = std::move(bytes);
  }
  cached.device = st.st_dev;
  cached.inode = st.st_ino;
  cached.size = static_cast<int64_t>(st.st_size);
  cached.mtime_ns = Nanoseconds(st.st_mtim);
  cached.ctime_ns = Nanoseconds(st.st_ctim);
  cached.read_at_ns = read_at;
  return &cached.ini;
}

unsigned CopyOut(std::string_view text, char* out, unsigned size) {
  if (out == nullptr || size == 0) return 0;
  unsigned n = static_cast<unsigned>(std::min<size_t>(text.size(), size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return n;
}

}  // namespace

void SaveWorkingFolder() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  g_saved_folder = ec ? std::string() : p.string();
}

bool RestoreWorkingFolder() {
  if (g_saved_folder.empty()) return false;
  return ::chdir(g_saved_folder.c_str()) == 0;
}

const std::string& SavedWorkingFolder() { return g_saved_folder; }

std::string ResolvePath(std::string_view game_path) {
  // As on Windows, "." and ".." are taken lexically, whether or not the folders exist.
  std::vector<std::string> lexical;
  for (std::string& part : SplitComponents(game_path)) {
    if (part == ".") continue;
    if (part == ".." && !lexical.empty() && lexical.back() != "..") {
      lexical.pop_back();
      continue;
    }
    lexical.push_back(std::move(part));
  }
  std::string resolved = IsAbsolute(game_path) ? "/" : "";
  for (const std::string& part : lexical) {
    std::string name = MatchComponent(resolved, part);
    if (!resolved.empty() && resolved.back() != '/') resolved.push_back('/');
    resolved += name;
  }
  return resolved;
}

FILE* OpenFile(std::string_view game_path, const char* mode) {
  std::string host = ResolvePath(game_path);
  if (host.empty()) return nullptr;
  return std::fopen(host.c_str(), mode);
}

bool FileExists(std::string_view game_path) {
  struct stat st;
  return ::stat(ResolvePath(game_path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view game_path) {
  struct stat st;
  return ::stat(ResolvePath(game_path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(std::string_view game_path) {
  std::error_code ec;
  fs::path p = ResolvePath(game_path);
  fs::create_directories(p, ec);
  return fs::is_directory(p, ec);
}

bool DeleteFile(std::string_view game_path) {
  return std::remove(ResolvePath(game_path).c_str()) == 0;
}

bool SaveFileWhole(std::string_view game_path, const std::function<bool(FILE*)>& write) {
  std::string target = ResolvePath(game_path);
  if (target.empty()) return false;
  std::string temporary = target + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  bool ok = write(f);
  ok = std::fflush(f) == 0 && !std::ferror(f) && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  std::string folder = fs::path(target).parent_path().string();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadWholeFile(std::string_view game_path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  FILE* f = OpenFile(game_path, "rb");
  if (!f) return false;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

std::vector<std::string> ListFolder(std::string_view pattern) {
  std::vector<std::string> parts = SplitComponents(pattern);
  std::vector<std::string> names;
  if (parts.empty()) return names;
  std::string wildcard = parts.back();
  if (wildcard == "*.*") wildcard = "*";  // as on Windows: also names without a dot
  std::string folder;
  size_t cut = pattern.find_last_of("\\/");
  if (cut != std::string_view::npos) folder = ResolvePath(pattern.substr(0, cut));
  if (cut != std::string_view::npos && folder.empty()) folder = "/";
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return names;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    if (name == "." || name == "..") continue;
    if (WildcardMatch(wildcard, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      char x = Lower(a[i]), y = Lower(b[i]);
      if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  });
  return names;
}

unsigned GetProfileString(const char* section, const char* key, const char* default_value,
                          char* out, unsigned size, std::string_view file) {
  std::string fallback = default_value ? default_value : "";
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.pop_back();
  const IniFile* ini = LoadIni(ResolvePath(file));
  if (ini == nullptr || section == nullptr || key == nullptr) return CopyOut(fallback, out, size);
  // Windows searches only the first section of a name, and takes the first key of a name.
  const auto s = ini->names.find(LowerText(section));
  if (s == ini->names.end()) return CopyOut(fallback, out, size);
  const IniFile::Section& found = ini->sections[s->second];
  const auto e = found.keys.find(LowerText(key));
  if (e == found.keys.end()) return CopyOut(fallback, out, size);
  std::string_view value = found.entries[e->second].value;
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return CopyOut(value, out, size);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Iterative glob with backtracking to the last '*'.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace platform
