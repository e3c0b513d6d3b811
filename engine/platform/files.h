// Files, folders and settings as the game names them.
//
// The game writes data paths the Windows way: relative to the working folder, with
// backslashes and any letter case ("Worlds\adv_Zone1.zrw", "SHADER CODE\Mesh\MayaMesh.vsh").
// Every function here takes such a "game path" and resolves it under the current folder:
// '\' and '/' both separate components, and each component that exists is matched
// case-insensitively (an exact match wins). Absolute paths are taken as they stand.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The working folder. Save remembers the process's current folder; Restore makes it current
// again (answers whether that worked). Paths of any length.
void SaveWorkingFolder();
bool RestoreWorkingFolder();
const std::string& SavedWorkingFolder();

// The host path for a game path. Components that do not exist are kept as written.
std::string ResolvePath(std::string_view game_path);

// fopen of a resolved game path; null when it cannot be opened. Owned by the caller.
FILE* OpenFile(std::string_view game_path, const char* mode);

bool FileExists(std::string_view game_path);
bool FolderExists(std::string_view game_path);
// Creates a folder (and its parents); answers whether it exists afterwards.
bool CreateFolder(std::string_view game_path);
bool DeleteFile(std::string_view game_path);

// Saves a file whole, so that a crash or a full disk mid-save keeps the previous file: `write`
// fills a temporary file beside it (the same folder, the name with ".tmp" added), which is then
// flushed to the disk and renamed over the file. When `write` answers false, or writing,
// flushing or the rename fails, the temporary is removed and the old file, if there is one,
// stays as it was. The folder must exist. Answers whether the new file is in place.
bool SaveFileWhole(std::string_view game_path, const std::function<bool(FILE*)>& write);

// The whole file as bytes; answers false when it cannot be read.
bool ReadWholeFile(std::string_view game_path, std::vector<uint8_t>* bytes);

// Names (without folder) of the files and folders that match a wildcard pattern such as
// "Sounds\*.ogg" or "Worlds\adv_*.zrw" ('*' any run, '?' one character, letter case ignored),
// sorted by name ignoring case. "." and ".." are left out.
std::vector<std::string> ListFolder(std::string_view pattern);

// Reads a settings value with the rules of Windows profile strings:
// - section and key are found ignoring letter case; the first match counts;
// - surrounding blanks of the value are trimmed, and one pair of matching quotes removed;
// - a missing file, section or key gives the default (trailing blanks trimmed);
// - the result is cut to size - 1 characters and always terminated.
// Answers the number of characters written, without the terminator.
unsigned GetProfileString(const char* section, const char* key, const char* default_value,
                          char* out, unsigned size, std::string_view file);

// Case-insensitive comparisons of plain ASCII text.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform
