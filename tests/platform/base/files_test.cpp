// Game paths, folder listings and settings files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/files.h"
#include "support/TempFolder.h"

namespace {

using platform::GetProfileString;
using zrtest::TempFolder;

TEST(Files, GamePathsResolveWithBackslashesAndAnyCase) {
  // The relative paths in these tests are looked up in this folder, so `dir` has to live until the
  // last check.
  TempFolder dir;
  dir.Write("Worlds/adv_Zone1.zrw", "w");
  dir.Write("Shader Code/Mesh/MayaMesh.vsh", "s");
  EXPECT_EQ(platform::ResolvePath("worlds\\ADV_zone1.ZRW"), "Worlds/adv_Zone1.zrw");
  EXPECT_EQ(platform::ResolvePath("SHADER CODE\\mesh\\mayamesh.vsh"), "Shader Code/Mesh/MayaMesh.vsh");
  EXPECT_TRUE(platform::FileExists("Worlds\\ADV_ZONE1.zrw"));
  // Missing components stay as written, so new files are created under the names given.
  EXPECT_EQ(platform::ResolvePath("worlds\\New.zrw"), "Worlds/New.zrw");
  // "Missing" does not exist, yet the ".." after it cancels it in the text of the path; the file
  // system itself would refuse to step through it. The "." drops out and the rest is matched in
  // any letter case.
  EXPECT_EQ(platform::ResolvePath("Missing\\..\\.\\worlds\\adv_zone1.zrw"), "Worlds/adv_Zone1.zrw");
  // Opening for writing matches the existing folder "Worlds" but creates the file under the
  // letters given, "new.zrw".
  FILE* f = platform::OpenFile("WORLDS\\new.zrw", "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(dir.Exists("Worlds/new.zrw"));
}

// Both files must exist side by side, so this needs a file system that tells letter cases apart.
// "a.TXT" equals neither name, and 'A' (65) comes before 'a' (97).
TEST(Files, ExactCaseWinsOverOtherCases) {
  TempFolder dir;
  dir.Write("a.txt", "lower");
  dir.Write("A.txt", "upper");
  EXPECT_EQ(platform::ResolvePath("A.txt"), "A.txt");
  EXPECT_EQ(platform::ResolvePath("a.txt"), "a.txt");
  // No exact match: the first in byte order, whatever the folder's own order.
  EXPECT_EQ(platform::ResolvePath("a.TXT"), "A.txt");
}

TEST(Files, FolderListingsMatchWildcardsAndSortIgnoringCase) {
  TempFolder dir;
  for (const char* n : {"b.ogg", "A.ogg", "c.OGG", "notes.txt", "a2.ogg"}) dir.Write(std::string("Sounds/") + n, "");
  // The folder part is matched in any letter case too, and the names come back without it. "A.ogg"
  // precedes "a2.ogg" because '.' (46) sorts before '2' (50).
  EXPECT_EQ(platform::ListFolder("sounds\\*.ogg"),
            (std::vector<std::string>{"A.ogg", "a2.ogg", "b.ogg", "c.OGG"}));
  EXPECT_EQ(platform::ListFolder("Sounds\\*.*").size(), 5u);
  // The "?" stands for exactly one character, which leaves out "a2.ogg".
  EXPECT_EQ(platform::ListFolder("Sounds\\?.ogg"), (std::vector<std::string>{"A.ogg", "b.ogg", "c.OGG"}));
  EXPECT_TRUE(platform::ListFolder("Missing\\*.*").empty());
}

TEST(Files, WildcardMatching) {
  // A "*" may match nothing, as in "adv_.zrw", but the pattern has to cover the whole name: "*a*b"
  // takes "xaxxb" and fails on "xaxxbc" for the trailing c. "?" needs a character, so it fails on
  // an empty name.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "anything", true},   {"adv_*.zrw", "ADV_Zone.ZRW", true}, {"adv_*.zrw", "adv_.zrw", true},
      {"adv_*.zrw", "adv.zrw", false}, {"*a*b", "xaxxb", true},          {"*a*b", "xaxxbc", false},
      {"?", "", false},          {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
  }
}

TEST(Files, ProfileStringsFollowTheWindowsRules) {
  TempFolder dir;
  // Line ends are mixed on purpose: with "\r\n" the carriage return must go along with the
  // trailing blanks, or "12.5" would not compare equal.
  dir.Write("ZR.tvi",
            "; comment\n"
            "[GAME_INFO]\r\n"
            "Gravity =  12.5  \r\n"
            "Name=\"Quoted Text\"\n"
            "Long=abcdefghij\n"
            "Empty=\n"
            "[menu_info]\n"
            "MenuSystem=42\n");
  char buf[200];
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    // The size includes the closing zero, so 5 leaves room for four characters: "abcdefghij"
    // becomes "abcd".
    unsigned size;
    const char* want;
  } cases[] = {
      {"GAME_INFO", "Gravity", "Default", 200, "12.5"},     // blanks trimmed
      {"game_info", "GRAVITY", "Default", 200, "12.5"},     // case-insensitive
      {"GAME_INFO", "Name", "Default", 200, "Quoted Text"},  // quotes removed
      {"GAME_INFO", "Long", "Default", 5, "abcd"},          // cut to the buffer
      {"GAME_INFO", "Empty", "Default", 200, ""},           // present but empty
      {"GAME_INFO", "Missing", "Default  ", 200, "Default"},  // default, trailing blanks trimmed
      {"MENU_INFO", "MenuSystem", "0", 200, "42"},
      {"NO_SECTION", "MenuSystem", "0", 200, "0"},
  };
  for (const auto& c : cases) {
    // The file name is matched in any letter case as well: "zr.TVI" reads ZR.tvi.
    unsigned n = GetProfileString(c.section, c.key, c.def, buf, c.size, "zr.TVI");
    EXPECT_STREQ(buf, c.want) << c.section << "/" << c.key;
    // The result counts the characters stored without the closing zero, so the cut value gives 4
    // and the empty one 0.
    EXPECT_EQ(n, std::strlen(c.want));
  }
  // A file that is not there acts like a missing key: the default is copied, and 7 is its length.
  EXPECT_EQ(GetProfileString("GAME_INFO", "Gravity", "Default", buf, sizeof buf, "Missing.tvi"), 7u);
  EXPECT_STREQ(buf, "Default");
}

TEST(Files, ProfileStringsSeeAFileThatChanged) {
  TempFolder dir;
  char buf[50];
  dir.Write("Options.tvi", "[A]\nKey=1\n");
  GetProfileString("A", "Key", "", buf, sizeof buf, "Options.tvi");
  EXPECT_STREQ(buf, "1");
  // The new text is one byte longer, so the change shows in the file's size even if both writes
  // get the same time.
  dir.Write("Options.tvi", "[A]\nKey=22\n");
  GetProfileString("A", "Key", "", buf, sizeof buf, "Options.tvi");
  EXPECT_STREQ(buf, "22");
}

TEST(Files, ProfileStringsSeeARewriteThatKeepsTheSizeAndTheTimes) {
  TempFolder dir;
  char buf[50];
  dir.Write("ZR.tvi", "[A]\nKey=1\n");
  struct stat before;
  ASSERT_EQ(::stat("ZR.tvi", &before), 0);
  GetProfileString("A", "Key", "", buf, sizeof buf, "ZR.tvi");
  EXPECT_STREQ(buf, "1");
  // Rewritten in place within one tick of the file system's clock: same size, same mtime.
  dir.Write("ZR.tvi", "[A]\nKey=2\n");
  // utimensat takes the access time first, then the modification time. With both put back and the
  // size equal, a cached copy checked by size and modification time alone would still answer "1".
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, "ZR.tvi", times, 0), 0);
  GetProfileString("A", "Key", "", buf, sizeof buf, "ZR.tvi");
  EXPECT_STREQ(buf, "2");
  // Gone: the default, and no stale copy comes back.
  ASSERT_TRUE(platform::DeleteFile("ZR.tvi"));
  GetProfileString("A", "Key", "none", buf, sizeof buf, "ZR.tvi");
  EXPECT_STREQ(buf, "none");
}

TEST(Files, AWholeFileSaveReplacesTheFileOrLeavesTheOldOneWhole) {
  TempFolder dir;
  // Builds the callback that SaveFileWhole runs on the open file; its result tells whether the
  // writing succeeded. It keeps only the pointer, which is enough for string literals.
  auto text = [](const char* t) {
    return [t](FILE* f) { return std::fputs(t, f) >= 0; };
  };
  EXPECT_FALSE(platform::SaveFileWhole("Saves\\a.txt", text("x")));  // no such folder
  dir.Write("Saves/A.txt", "old contents");
  EXPECT_TRUE(platform::SaveFileWhole("saves\\a.TXT", text("new")));
  EXPECT_EQ(dir.Read("Saves/A.txt"), "new");  // the name on disk keeps its letter case
  // A writer that fails halfway (a full disk): the old file stays whole, no temporary is left.
  EXPECT_FALSE(platform::SaveFileWhole("Saves\\A.txt", [](FILE* f) {
    // These two characters must never reach A.txt, although they were written before the failure
    // was reported.
    std::fputs("ha", f);
    return false;
  }));
  EXPECT_EQ(dir.Read("Saves/A.txt"), "new");
  // The pattern would also list a leftover "A.txt.tmp", so a single name shows that the failed
  // save cleaned up.
  EXPECT_EQ(platform::ListFolder("Saves\\*.*"), (std::vector<std::string>{"A.txt"}));
  // The temporary cannot be made: nothing changes.
  ASSERT_TRUE(platform::CreateFolder("Saves\\A.txt.tmp"));
  // A folder now holds the name of the temporary, so no file can be opened there and the save has
  // to fail before it touches A.txt.
  EXPECT_FALSE(platform::SaveFileWhole("Saves\\A.txt", text("newer")));
  EXPECT_EQ(dir.Read("Saves/A.txt"), "new");
}

TEST(Files, TheWorkingFolderIsRestoredWhateverItsLength) {
  TempFolder dir;
  std::string deep = "a-folder-name-that-is-long-enough-to-matter";
  std::string path;
  // Each level adds 43 characters and a slash, so six of them make 264, and the full path is
  // longer still.
  for (int i = 0; i < 6; ++i) path += deep + "/";
  dir.Write(path + "file.txt", "x");
  ASSERT_EQ(::chdir((dir.path() + "/" + path).c_str()), 0);
  platform::SaveWorkingFolder();
  EXPECT_GT(platform::SavedWorkingFolder().size(), 200u);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_TRUE(platform::RestoreWorkingFolder());
  // file.txt lies only in the deepest folder, so finding it by its bare name proves that the
  // working folder really moved back.
  EXPECT_TRUE(platform::FileExists("FILE.TXT"));
}

}  // namespace
