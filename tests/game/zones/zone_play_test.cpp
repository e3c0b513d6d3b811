// Every zone of the sample data folder played from its start to its end by its replay script
// (scripts/<zone>.txt) in the replay tool: from the start menu to the world map with a player
// who has done every other zone, the zone picked there, played with the gravity and
// anti-gravity keys to the trigger that ends it, back on the map, and the zone complete with its
// time in the profile that the game saves at its shutdown. The zones play eight at a time,
// each in its own folder at a small window size.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ZoneFolder.h"
#include "app/ZRProfile.h"
#include "framework/TavrelBinaryFile.h"
#include "support/ChildEnvironment.h"

namespace {

namespace fs = std::filesystem;

const std::string kScripts = std::string(ZR_SOURCE_DIR) + "/tests/game/zones/scripts";
const std::string kData = std::string(ZR_BINARY_DIR) + "/data";
const std::string kReplay = std::string(ZR_BINARY_DIR) + "/tools/zrreplay/zrreplay";
constexpr int kJobs = 8;

#if defined(__SANITIZE_ADDRESS__)
// With the sanitizers the game steps many times slower, so the sanitizer build plays one short
// zone with saws and a chaser in it; the normal build plays them all.
constexpr bool kOneZoneOnly = true;
#else
constexpr bool kOneZoneOnly = false;
#endif
constexpr const char* kSanitizerZone = "L1Z2";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A zone's run: its folder and the replay tool running there, its trace going to a file.
struct ZoneReplay {
  std::string zone, folder, error;
  pid_t pid = -1;
  int status = -1;
  int tries = 0;
};

void StartRun(ZoneReplay& run) {
  const std::string script = ReadFile(kScripts + "/" + run.zone + ".txt");
  if (!zoneplay::PrepareZoneFolder(kData, run.zone, zoneplay::ScriptDifficulty(script), &run.folder, &run.error))
    return;
  std::ofstream(run.folder + "/zone.zrs", std::ios::binary) << script;
  // Eight at a time: one drawing thread each.
  const std::vector<std::string> environment = zrtest::ChildEnvironment({"LP_NUM_THREADS=1"});
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  run.pid = fork();
  if (run.pid == 0) {
    if (chdir(run.folder.c_str()) != 0 || !std::freopen("trace.txt", "w", stdout) ||
        !std::freopen("errors.txt", "w", stderr))
      _exit(127);
    char* argv[] = {const_cast<char*>(kReplay.c_str()), const_cast<char*>("zone.zrs"),
                    const_cast<char*>("--trace"), nullptr};
    execve(kReplay.c_str(), argv, envp.data());
    _exit(127);
  }
}

// The lines of the trace that start with `prefix`.
std::vector<std::string> TraceLines(const ZoneReplay& run, const std::string& prefix) {
  std::istringstream lines(ReadFile(run.folder + "/trace.txt"));
  std::vector<std::string> out;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

TEST(ZonePlay, EveryZoneIsPlayedToItsEndByItsScript) {
  ASSERT_TRUE(fs::exists(kReplay)) << kReplay;
  std::vector<ZoneReplay> runs;
  for (const char* zone : zoneplay::kZoneNames) {
    if (kOneZoneOnly && std::strcmp(zone, kSanitizerZone) != 0) continue;
    const std::string path = kScripts + "/" + zone + ".txt";
    EXPECT_TRUE(fs::exists(path)) << path;
    if (fs::exists(path)) {
      ZoneReplay r;
      r.zone = zone;
      runs.push_back(r);
    }
  }

  // A run that the tool does not survive (a signal) is played once more in a new folder: the
  // software OpenGL driver has been seen to fault now and then inside a frame's present on a
  // loaded machine, and a fault of the game's own replays the same way and fails again. The
  // first folder is kept, with a core file where the machine writes them.
  std::vector<size_t> queue;
  for (size_t i = 0; i < runs.size(); ++i) queue.push_back(i);
  size_t next = 0, running = 0;
  while (next < queue.size() || running > 0) {
    while (next < queue.size() && running < kJobs) {
      ZoneReplay& r = runs[queue[next++]];
      StartRun(r);
      running += r.pid > 0;
    }
    int status = 0;
    const pid_t done = wait(&status);
    if (done <= 0) break;
    for (size_t i = 0; i < runs.size(); ++i) {
      ZoneReplay& r = runs[i];
      if (r.pid != done) continue;
      --running;
      r.pid = -1;
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      if (WIFSIGNALED(status) && ++r.tries < 2) {
        std::printf("%-5s the replay tool died of signal %d in %s: played again\n", r.zone.c_str(),
                    WTERMSIG(status), r.folder.c_str());
        queue.push_back(i);
      }
    }
  }

  for (const ZoneReplay& run : runs) {
    SCOPED_TRACE(run.zone + " in " + run.folder);
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.status, 0) << ReadFile(run.folder + "/errors.txt") << ReadFile(run.folder + "/tavrel_log.txt");
    // The zone's end, then the world map.
    int end_step = -1, map_step = -1;
    for (const std::string& line : TraceLines(run, "command "))
      if (line.find(" EndAdventureZone|") != std::string::npos && end_step < 0) end_step = std::atoi(line.c_str() + 8);
    for (const std::string& line : TraceLines(run, "mode "))
      if (line.size() > 4 && line.substr(line.size() - 4) == " 300" && end_step >= 0 &&
          std::atoi(line.c_str() + 5) > end_step)
        map_step = std::atoi(line.c_str() + 5);
    EXPECT_GE(end_step, 0) << "the zone did not end";
    EXPECT_GT(map_step, end_step) << "the world map did not come back";
    // The profile the game saved at its shutdown.
    ZRProfile p;
    const std::string profile = run.folder + "/Profiles/Profile0.tvp";
    FILE* f = std::fopen(profile.c_str(), "rb");
    ASSERT_NE(f, nullptr) << profile;
    {
      TavrelBinaryReader file(f, profile);
      p.Read(file);
    }
    std::fclose(f);
    const int zone = zoneplay::ZoneNumber(run.zone);
    EXPECT_EQ(p.ZoneComplete[zone], 1);
    EXPECT_GT(p.LastTime[zone], 0.0f);
    EXPECT_EQ(p.CountCompletedZones(), 26);
    std::printf("%-5s ends in step %6d, %5.1f s of play\n", run.zone.c_str(), end_step, p.LastTime[zone]);
    if (!HasFailure()) fs::remove_all(run.folder);
  }
}

}  // namespace
