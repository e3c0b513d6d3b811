// The options file "Options.tvi" and the four profile files "Profiles\Profile%d.tvp". Both are
// saved whole through a temporary file beside them, so a failed save keeps the old file.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/ZRGameResources.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/files.h"

namespace {

constexpr char kOptionsFile[] = "Options.tvi";
constexpr char kProfilesFolder[] = "Profiles";
constexpr int kProfileSlots = 4;

std::string ProfilePath(int slot) {
  char path[32];
  std::snprintf(path, sizeof path, "Profiles\\Profile%d.tvp", slot);
  return path;
}

// Reads the options text the way formatted reads ("Width=%d\n", "GravityKey=%s\n") read it:
// the key and '=' must follow at once, a number or a word follows (leading blanks skipped),
// and the blanks after it are skipped. A read that does not match answers false.
class OptionsScanner {
 public:
  explicit OptionsScanner(const std::vector<uint8_t>& text) : text_(text) {}

  bool Int(const char* key, int32_t* out) {
    if (!Key(key)) return false;
    SkipBlanks();
    size_t start = pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    size_t digits = pos_;
    while (pos_ < text_.size() && std::isdigit(text_[pos_])) ++pos_;
    if (pos_ == digits) return false;
    std::string number(text_.begin() + static_cast<long>(start), text_.begin() + static_cast<long>(pos_));
    long long v = std::strtoll(number.c_str(), nullptr, 10);
    if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
    *out = static_cast<int32_t>(v);
    SkipBlanks();
    return true;
  }

  // A word into a key-name field; a longer word is cut to the field.
  template <size_t N>
  bool Word(const char* key, char (&out)[N]) {
    if (!Key(key)) return false;
    SkipBlanks();
    size_t start = pos_;
    while (pos_ < text_.size() && !std::isspace(text_[pos_])) ++pos_;
    if (pos_ == start) return false;
    CopyText(out, std::string_view(reinterpret_cast<const char*>(text_.data()) + start, pos_ - start));
    SkipBlanks();
    return true;
  }

 private:
  bool Key(const char* key) {
    for (const char* k = key; *k; ++k, ++pos_) {
      if (pos_ >= text_.size() || text_[pos_] != static_cast<uint8_t>(*k)) return false;
    }
    if (pos_ >= text_.size() || text_[pos_] != '=') return false;
    ++pos_;
    return true;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(text_[pos_])) ++pos_;
  }
  const std::vector<uint8_t>& text_;
  size_t pos_ = 0;
};

void LogFailedSave(const std::string& file) {
  std::string line = "Failed to save " + file + "\n";
  WriteGlobalLog(line.c_str());
}

}  // namespace

void ZRGameResources::LoadOptions() {
  RestoreWorkingDirectory();
  std::vector<uint8_t> text;
  if (!platform::ReadWholeFile(kOptionsFile, &text)) return;
  OptionsScanner in(text);
  // The first line that does not match ends the reading; the later options keep their values.
  in.Int("Width", &Width) && in.Int("Height", &Height) && in.Int("Refresh", &Refresh) &&
      in.Int("Windowed", &Windowed) && in.Int("Glow", &Glow) && in.Int("Damage", &Damage) &&
      in.Int("Sound", &Sound) && in.Int("Scream", &Scream) && in.Int("Music", &Music) &&
      in.Int("OneSwitch", &OneSwitch) && in.Word("GravityKey", GravityKey) &&
      in.Word("AntiGravityKey", AntiGravityKey) && in.Word("ExitKey", ExitKey) && in.Word("SelectKey", SelectKey);
}

void ZRGameResources::SaveOptions() {
  RestoreWorkingDirectory();
  char text[512];
  std::snprintf(text, sizeof text,
                "Width=%d\nHeight=%d\nRefresh=%d\nWindowed=%d\nGlow=%d\nDamage=%d\nSound=%d\nScream=%d\nMusic=%d\n"
                "OneSwitch=%d\nGravityKey=%s\nAntiGravityKey=%s\nExitKey=%s\nSelectKey=%s\n",
                Width, Height, Refresh, Windowed, Glow, Damage, Sound, Scream, Music, OneSwitch, GravityKey,
                AntiGravityKey, ExitKey, SelectKey);
  bool saved = platform::SaveFileWhole(kOptionsFile, [&](FILE* f) { return std::fputs(text, f) >= 0; });
  if (!saved) LogFailedSave(kOptionsFile);
}

void ZRGameResources::LoadProfiles() {
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    RestoreWorkingDirectory();
    std::string path = ProfilePath(slot);
    FILE* f = platform::OpenFile(path, "rb");
    if (!f) continue;  // no file: the slot keeps what it holds
    // Read into a copy: a damaged file changes nothing of its slot.
    ZRProfile read = Profiles[slot];
    try {
      TavrelBinaryReader file(f, path);
      read.Read(file);
      Profiles[slot] = read;
    } catch (const TavrelError& error) {
      std::string line = std::string(error.GetMessage()) + "\n";
      WriteGlobalLog(line.c_str());
    }
    std::fclose(f);
  }
}

void ZRGameResources::SaveProfiles() {
  RestoreWorkingDirectory();
  if (!platform::FolderExists(kProfilesFolder)) platform::CreateFolder(kProfilesFolder);
  for (int slot = 0; slot < kProfileSlots; ++slot) {
    std::string path = ProfilePath(slot);
    bool saved = platform::SaveFileWhole(path, [&](FILE* f) {
      try {
        TavrelBinaryWriter file(f, path);
        Profiles[slot].Write(file);
        file.Close();
        return true;
      } catch (const TavrelError&) {
        return false;
      }
    });
    if (!saved) LogFailedSave(path);
  }
}
