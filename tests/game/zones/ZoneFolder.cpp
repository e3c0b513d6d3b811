// The folder a zone is played in.
#include "ZoneFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ZRProfile.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"

namespace zoneplay {

namespace fs = std::filesystem;

// Returns the index that PrepareZoneFolder uses for ZoneComplete, so kZoneNames must keep the
// profile's order and hold at least kZoneCount names. The match is exact, letter case included.
int ZoneNumber(const std::string& zone) {
  for (int i = 0; i < ZRProfile::kZoneCount; ++i)
    if (zone == kZoneNames[i]) return i;
  return -1;
}

// Only the first line counts. The 14 is the length of "at difficulty ", so "... at difficulty 3
// ..." is read from the 3. The number is not range-checked, and text that is no number gives 0.
int ScriptDifficulty(const std::string& script) {
  const std::string first = script.substr(0, script.find('\n'));
  const size_t at = first.find("at difficulty ");
  return at == std::string::npos ? 2 : std::atoi(first.c_str() + at + 14);
}

// `folder` is set once the temporary folder exists, so a later failure still leaves it on disk for
// the caller to remove.
bool PrepareZoneFolder(const std::string& data, const std::string& zone, int difficulty, std::string* folder,
                       std::string* error) {
  const int number = ZoneNumber(zone);
  if (number < 0) {
    *error = "no zone " + zone;
    return false;
  }
  char pattern[] = "/tmp/zrzoneXXXXXX";
  if (!mkdtemp(pattern)) {
    *error = "no temporary folder";
    return false;
  }
  *folder = pattern;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(data, ec)) {
    const std::string name = e.path().filename().string();
    // Options.tvi and Profiles are made afresh below; linking them would send those writes into
    // the shared data folder.
    if (name == "Options.tvi" || name == "Profiles" || name == "Data" || name == "GlobalLog.txt" ||
        name == "tavrel_log.txt")
      continue;
    // A relative target would be looked up from the new folder, not from the current one.
    fs::create_symlink(fs::absolute(e.path()), fs::path(*folder) / name, ec);
    if (ec) break;
  }
  if (!ec) fs::create_directory(fs::path(*folder) / "Profiles", ec);
  if (ec) {
    *error = "cannot make " + *folder + ": " + ec.message();
    return false;
  }
  // The options the scanner reads first; the rest keep the game's defaults.
  std::ofstream(fs::path(*folder) / "Options.tvi") << "Width=320\nHeight=240\nRefresh=60\nWindowed=0\nGlow=0\n";
  try {
    for (int slot = 0; slot < 4; ++slot) {
      ZRProfile p;
      p.Init(slot);
      // The chosen zone is cleared after CompleteAllZones, which would otherwise mark it done
      // again.
      if (slot == 0) {
        p.InUse = 1;
        p.Difficulty = difficulty;
        p.CompleteAllZones();
        p.ZoneComplete[number] = 0;
      }
      const std::string path = (fs::path(*folder) / "Profiles" / ("Profile" + std::to_string(slot) + ".tvp")).string();
      FILE* f = std::fopen(path.c_str(), "wb");
      if (!f) {
        *error = "cannot write " + path;
        return false;
      }
      {
        TavrelBinaryWriter file(f, path);
        p.Write(file);
      }
      std::fclose(f);
    }
  } catch (const TavrelError& e) {
    *error = e.GetMessage();
    return false;
  }
  return true;
}

}  // namespace zoneplay
