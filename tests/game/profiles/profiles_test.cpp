// The profile record and its file layout, the four profile slots, the options file, and saves
// that fail part way.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "app/ZRGameResources.h"
#include "app/ZRProfile.h"
#include "framework/TavrelGlobals.h"
#include "framework/TavrelLog.h"
#include "framework/TextCopy.h"
#include "platform/files.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"

namespace {

using zrtest::Le32;
using zrtest::LeFloat;

class ProfileFilesTest : public ::testing::Test {
 protected:
  ProfileFilesTest() {
    SaveWorkingDirectory();
    GetGlobalLog()->Open("GlobalLog.txt");
  }
  ~ProfileFilesTest() override { GetGlobalLog()->Close(); }
  std::string GlobalLog() {
    std::fflush(GetGlobalLog()->Stream);
    return dir.Read("GlobalLog.txt");
  }
  zrtest::TempFolder dir;
};

int32_t IntAt(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

float FloatAt(const std::string& bytes, size_t offset) {
  int32_t bits = IntAt(bytes, offset);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// A record of `version` with every field after the version told apart by its value: Number 7,
// Name "Ann", zone z complete when z is odd, record time z + 0.5, the nine words 101..109, InUse
// 1, Playtime 3600, last time z + 0.25, the last three words 1, 1, 1. Only the fields the
// version holds are written.
std::string RecordOfVersion(int32_t version) {
  std::string b = Le32(version);
  if (version <= 1000) return b;
  b += Le32(7) + zrtest::Field("Ann", 50);
  for (int z = 0; z < 26; ++z) b += Le32(z % 2);
  for (int z = 0; z < 26; ++z) b += LeFloat(z + 0.5f);
  for (int w = 0; w < 9; ++w) b += w == 3 ? LeFloat(104.0f) : Le32(101 + w);
  if (version > 1001) b += Le32(1);
  if (version > 1002) b += LeFloat(3600.0f);
  if (version > 1003)
    for (int z = 0; z < 26; ++z) b += LeFloat(z + 0.25f);
  if (version >= 1005) b += Le32(1) + Le32(1) + Le32(1);
  return b;
}

TEST_F(ProfileFilesTest, AFreshSlotIsSavedAsTheDefault426ByteRecord) {
  ZRGameResources r;
  r.Profiles[2].Init(2);
  r.SaveProfiles();  // the Profiles folder does not exist yet: it is made
  std::string b = dir.Read("Profiles/Profile2.tvp");
  ASSERT_EQ(b.size(), ZRProfile::kFileSize);
  EXPECT_EQ(IntAt(b, 0), 1005);
  EXPECT_EQ(IntAt(b, 4), 2);
  // The whole name field: the text, then zeros (never what the memory held before).
  EXPECT_EQ(b.substr(8, 50), std::string("Default Profile") + std::string(35, '\0'));
  for (int z = 0; z < 26; ++z) {
    EXPECT_EQ(IntAt(b, 58 + 4 * z), 0);
    EXPECT_EQ(FloatAt(b, 162 + 4 * z), 0.0f);
    EXPECT_EQ(FloatAt(b, 310 + 4 * z), 0.0f);
  }
  // Reserved1 .. Difficulty, then InUse and Playtime.
  const int32_t words[9] = {1, 0, 0, 0, 0, 0, 0, 1, 2};
  for (int w = 0; w < 9; ++w) EXPECT_EQ(IntAt(b, 266 + 4 * w), words[w]) << w;
  EXPECT_EQ(IntAt(b, 302), 0);
  EXPECT_EQ(FloatAt(b, 306), 0.0f);
  for (int w = 0; w < 3; ++w) EXPECT_EQ(IntAt(b, 414 + 4 * w), 0);
  // The other slots have number 0, as the constructor made them.
  EXPECT_EQ(IntAt(dir.Read("Profiles/Profile0.tvp"), 4), 0);
  EXPECT_EQ(r.Profiles[3].Difficulty, 2);
  EXPECT_STREQ(r.Profiles[3].Name, "Default Profile");
}

TEST_F(ProfileFilesTest, EachVersionRestoresTheFieldsItHolds) {
  struct Case {
    int32_t version;
    bool in_use, playtime, last_times, last_words;
  } cases[] = {
      {1000, false, false, false, false},
      {1002, true, false, false, false},
      {1004, true, true, true, false},
      {1005, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    dir.Write("Profiles/Profile1.tvp", RecordOfVersion(c.version));
    ZRGameResources r;
    r.LoadProfiles();
    const ZRProfile& p = r.Profiles[1];
    bool body = c.version > 1000;
    EXPECT_EQ(p.Number, body ? 7 : 0);
    EXPECT_STREQ(p.Name, body ? "Ann" : "Default Profile");
    EXPECT_EQ(p.ZoneComplete[25], body ? 1 : 0);
    EXPECT_EQ(p.RecordTime[3], body ? 3.5f : 0.0f);
    EXPECT_EQ(p.Energy, body ? 104.0f : 0.0f);
    EXPECT_EQ(p.Difficulty, body ? 109 : 2);
    EXPECT_EQ(p.InUse, c.in_use ? 1 : 0);
    EXPECT_EQ(p.Playtime, c.playtime ? 3600.0f : 0.0f);
    EXPECT_EQ(p.LastTime[25], c.last_times ? 25.25f : 0.0f);
    EXPECT_EQ(p.DeadlyArmorReward, c.last_words ? 1 : 0);
    EXPECT_EQ(r.Profiles[0].Number, 0);  // no file: the slot keeps its defaults
  }
}

TEST_F(ProfileFilesTest, AnOlderFileIsSavedBackAsVersion1005) {
  dir.Write("Profiles/Profile0.tvp", RecordOfVersion(1002));
  ZRGameResources r;
  r.LoadProfiles();
  r.SaveProfiles();
  std::string b = dir.Read("Profiles/Profile0.tvp");
  ASSERT_EQ(b.size(), 426u);
  EXPECT_EQ(IntAt(b, 0), 1005);
  EXPECT_EQ(b.substr(4, 302 - 4), RecordOfVersion(1002).substr(4, 302 - 4));
  EXPECT_EQ(IntAt(b, 302), 1);           // InUse kept
  EXPECT_EQ(FloatAt(b, 306), 0.0f);      // Playtime was not in the file
}

TEST_F(ProfileFilesTest, ADamagedFileSpoilsOnlyItsOwnSlot) {
  std::string whole = RecordOfVersion(1005);
  dir.Write("Profiles/Profile0.tvp", whole.substr(0, 200));  // cut inside the record times
  std::string unterminated = whole;
  std::memset(&unterminated[8], 'N', 50);  // a Name with no terminator
  dir.Write("Profiles/Profile3.tvp", unterminated);
  ZRGameResources r;
  r.LoadProfiles();
  EXPECT_EQ(r.Profiles[0].Number, 0);
  EXPECT_STREQ(r.Profiles[0].Name, "Default Profile");
  EXPECT_EQ(r.Profiles[0].ZoneComplete[1], 0);
  EXPECT_EQ(std::string(r.Profiles[3].Name), std::string(49, 'N'));
  EXPECT_EQ(r.Profiles[3].Number, 7);
  EXPECT_NE(GlobalLog().find("Profile0.tvp"), std::string::npos) << GlobalLog();
}

TEST_F(ProfileFilesTest, ASaveThatCannotFinishKeepsTheOldFiles) {
  dir.Write("Profiles/Profile1.tvp", RecordOfVersion(1005));
  dir.Write("Options.tvi", "Width=640\n");
  // Something in the way of the temporary files: the saves fail before any rename.
  ASSERT_TRUE(platform::CreateFolder("Profiles\\Profile1.tvp.tmp"));
  ASSERT_TRUE(platform::CreateFolder("Options.tvi.tmp"));
  ZRGameResources r;
  r.SaveProfiles();
  r.SaveOptions();
  EXPECT_EQ(dir.Read("Profiles/Profile1.tvp"), RecordOfVersion(1005));
  EXPECT_EQ(dir.Read("Options.tvi"), "Width=640\n");
  EXPECT_EQ(dir.Read("Profiles/Profile2.tvp").size(), 426u);  // the other slots are saved
  std::string log = GlobalLog();
  EXPECT_NE(log.find("Failed to save Profiles\\Profile1.tvp\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Failed to save Options.tvi\n"), std::string::npos) << log;
}

TEST(ZRProfile, ANewProfileSavesNoStrayBytes) {
  // Made in memory that held something else: what follows the name's text is still zeros.
  alignas(ZRProfile) unsigned char memory[sizeof(ZRProfile)];
  std::memset(memory, 0xAB, sizeof memory);
  ZRProfile* p = new (memory) ZRProfile;
  std::string b = zrtest::WriteBytes([&](TavrelBinaryWriter& f) { p->Write(f); });
  ASSERT_EQ(b.size(), ZRProfile::kFileSize);
  EXPECT_EQ(b.substr(8, 50), std::string("Default Profile") + std::string(35, '\0'));
}

TEST(ZRProfile, ZoneShortcuts) {
  struct Case {
    int32_t level;
    int first;
  } cases[] = {{0, 0}, {1, 3}, {2, 6}, {3, 9}, {4, 13}, {5, 16}, {6, 19}, {7, 22}, {8, 0}, {-1, 0}};
  for (const Case& c : cases) {
    ZRProfile p;
    p.CompleteLevelZones(c.level);
    for (int z = 0; z < ZRProfile::kZoneCount; ++z)
      EXPECT_EQ(p.ZoneComplete[z], z >= c.first && z < c.first + 3 ? 1 : 0) << c.level << " zone " << z;
    EXPECT_EQ(p.CountCompletedZones(), 3);
  }
  ZRProfile p;
  p.CompleteAllZones();
  EXPECT_EQ(p.CountCompletedZones(), 26);
  EXPECT_EQ(p.ZoneComplete[ZRProfile::kLC1], 1);
  EXPECT_EQ(p.ZoneComplete[ZRProfile::kLF], 1);
  p.ClearAllZones();
  EXPECT_EQ(p.CountCompletedZones(), 0);
}

class OptionsFileTest : public ProfileFilesTest {};

TEST_F(OptionsFileTest, SavedAsTheFourteenLinesAndReadBack) {
  ZRGameResources r;
  r.Width = 1024;
  r.Height = 768;
  r.Refresh = 60;
  r.Windowed = 0;
  r.Glow = 0;
  r.Damage = 0;
  r.OneSwitch = 1;
  CopyText(r.GravityKey, "SPACE");
  r.SaveOptions();
  const char expected[] =
      "Width=1024\nHeight=768\nRefresh=60\nWindowed=0\nGlow=0\nDamage=0\nSound=1\nScream=1\nMusic=1\n"
      "OneSwitch=1\nGravityKey=SPACE\nAntiGravityKey=RMB\nExitKey=ESCAPE\nSelectKey=SPACE\n";
  EXPECT_EQ(dir.Read("Options.tvi"), expected);
  ZRGameResources back;
  back.LoadOptions();
  EXPECT_EQ(back.Width, 1024);
  EXPECT_EQ(back.Windowed, 0);
  EXPECT_EQ(back.Damage, 0);
  EXPECT_EQ(back.OneSwitch, 1);
  EXPECT_STREQ(back.GravityKey, "SPACE");
  EXPECT_STREQ(back.SelectKey, "SPACE");
}

TEST_F(OptionsFileTest, TheFirstLineThatDoesNotMatchEndsTheReading) {
  struct Case {
    const char* text;
    int32_t width, glow, damage, sound;
    const char* gravity_key;
  } cases[] = {
      // Only the display mode: everything else keeps its value.
      {"Width=800\nHeight=600\nRefresh=75\nWindowed=1\n", 800, 1, 1, 1, "LMB"},
      // A bad sixth line: the first five are read, the rest are kept.
      {"Width=800\nHeight=600\nRefresh=75\nWindowed=1\nGlow=0\nDamage=off\nSound=0\n", 800, 0, 1, 1, "LMB"},
      // Lines out of order stop at the first.
      {"Height=600\nWidth=800\n", 0, 1, 1, 1, "LMB"},
      // Blanks after a value and a Windows line end are skipped.
      {"Width= 800 \r\nHeight=600\r\nRefresh=0\r\nWindowed=1\r\nGlow=0\r\nDamage=0\r\nSound=0\r\nScream=0\r\n"
       "Music=0\r\nOneSwitch=0\r\nGravityKey=A\r\n",
       800, 0, 0, 0, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.Write("Options.tvi", c.text);
    ZRGameResources r;
    r.LoadOptions();
    EXPECT_EQ(r.Width, c.width);
    EXPECT_EQ(r.Glow, c.glow);
    EXPECT_EQ(r.Damage, c.damage);
    EXPECT_EQ(r.Sound, c.sound);
    EXPECT_STREQ(r.GravityKey, c.gravity_key);
  }
}

TEST_F(OptionsFileTest, AKeyNameLongerThanItsFieldIsCutAndTheRestStillRead) {
  std::string text = "Width=1\nHeight=2\nRefresh=3\nWindowed=1\nGlow=1\nDamage=1\nSound=1\nScream=1\nMusic=1\n"
                     "OneSwitch=0\nGravityKey=" + std::string(80, 'K') + "\nAntiGravityKey=X\n";
  dir.Write("Options.tvi", text);
  ZRGameResources r;
  r.LoadOptions();
  EXPECT_EQ(std::string(r.GravityKey), std::string(49, 'K'));
  EXPECT_STREQ(r.AntiGravityKey, "X");
  // No file: every value stays.
  ASSERT_TRUE(platform::DeleteFile("Options.tvi"));
  ZRGameResources fresh;
  fresh.LoadOptions();
  EXPECT_EQ(fresh.Width, 0);
  EXPECT_STREQ(fresh.GravityKey, "LMB");
}

}  // namespace
