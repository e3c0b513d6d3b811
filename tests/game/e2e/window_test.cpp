// The game in a real window on a virtual X server (Xvfb), started by the play command and
// driven with xdotool along the road of the replay test: the loading screen, the start menu,
// a new profile and Normal, L0Z1 picked on the world map, the zone in play and at its end
// (which a key brings, below), and the world map back. Each screen is captured from the X server (xwd) and
// checked by its pixels; the pictures are kept as BMP files in the build's "e2e-window"
// folder. Runs only where Xvfb, xdotool and xwd are installed (scripts/setup installs them).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ReplayRun.h"
#include "platform/images.h"
#include "support/ChildEnvironment.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The output of a shell command, or empty.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A window's picture as xwd writes it (a ZPixmap of 32-bit pixels, 24 bits deep), read into
// A8R8G8B8 words; false for anything else.
bool ReadXwd(const std::string& path, platform::Image* image) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto word = [&](size_t i) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  };
  if (bytes.size() < 100) return false;
  const uint32_t header = word(0), format = word(2), width = word(4), height = word(5), byte_order = word(7),
                 bits = word(11), line = word(12), colours = word(19);
  if (format != 2 || bits != 32 || width == 0 || height == 0 || width > 8192 || height > 8192 ||
      line < width * 4)
    return false;
  const size_t start = size_t{header} + size_t{colours} * 12;
  if (bytes.size() < start + size_t{line} * height) return false;
  image->width = width;
  image->height = height;
  image->pixels.assign(size_t{width} * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start + size_t{y} * line + 4 * x;
      const uint32_t v = byte_order == 0 ? uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16
                                         : uint32_t{p[3]} | uint32_t{p[2]} << 8 | uint32_t{p[1]} << 16;
      image->pixels[size_t{y} * width + x] = 0xFF000000u | v;
    }
  }
  return true;
}

struct Rgb {
  int r, g, b;
};
Rgb At(const platform::Image& image, int x, int y) {
  const uint32_t p = image.pixels[size_t(y) * image.width + size_t(x)];
  return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}
bool Blue(Rgb c) { return c.b > 120 && c.b > c.r + 60; }
bool Grey(Rgb c) { return c.r > 100 && c.g > 100 && c.b > 100 && std::abs(c.r - c.b) < 60; }
bool Dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
bool Green(Rgb c) { return c.g > 200 && c.r < 170 && c.b < 190; }
bool Yellow(Rgb c) { return c.r > 200 && c.g > 200 && c.b < 160; }
bool Cyan(Rgb c) { return c.b > 200 && c.g > 140 && c.r < 180; }

// The number of colours in a picture, up to 1000: a blank one has one.
size_t Colours(const platform::Image& image) {
  std::set<uint32_t> seen;
  for (size_t i = 0; i < image.pixels.size() && seen.size() < 1000; ++i) seen.insert(image.pixels[i]);
  return seen.size();
}

// Each screen of the road by the colours where its parts are, in the 921 x 691 client area of
// a 1024 x 768 screen.
bool LoadingScreen(const platform::Image& i) {
  return Blue(At(i, 460, 172)) && Dark(At(i, 100, 165)) && Dark(At(i, 460, 345));
}
bool StartMenu(const platform::Image& i) {
  return Blue(At(i, 300, 60)) && Grey(At(i, 100, 165)) && Grey(At(i, 100, 225));
}
bool WorldMap(const platform::Image& i) {
  // "Main Menu", and the check boxes of Normal and of Player 1 ticked (Easy not).
  return Grey(At(i, 140, 51)) && Green(At(i, 57, 147)) && Green(At(i, 57, 287)) && !Green(At(i, 57, 107));
}
// Where to click the place's open zone: its sphere is the leftmost cyan in the place's middle
// (left of the ring and the place's own sphere; clear of the menu's column and the texts).
bool FindOpenZone(const platform::Image& i, int* x, int* y) {
  for (int cx = 200; cx < 520; ++cx) {
    for (int cy = 150; cy < 520; ++cy) {
      if (!Cyan(At(i, cx, cy))) continue;
      *x = cx + 18;
      *y = cy;
      return true;
    }
  }
  return false;
}
bool ZoneInPlay(const platform::Image& i) { return Cyan(At(i, 460, 345)) && Yellow(At(i, 400, 640)); }
bool ZoneEnd(const platform::Image& i) {
  return Blue(At(i, 270, 300)) && Blue(At(i, 530, 300)) && Yellow(At(i, 400, 640));
}

// A zone played in real time cannot repeat the replay's steps, so the window's L0Z1 is the
// zone's own layout with one trigger more: any key ends it a second later. The world file is
// made by the data tool from that layout and put in the data folder's copy.
bool EndL0Z1OnAKey(const std::string& folder) {
  const fs::path work = fs::path(folder) / "zone_source";
  fs::create_directories(work);
  fs::copy(std::string(ZR_SOURCE_DIR) + "/data", work / "source", fs::copy_options::recursive);
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/data/Zones/L0Z1.zone", std::ios::binary);
  std::ofstream out(work / "source" / "Zones" / "L0Z1.zone", std::ios::binary);
  out << in.rdbuf() << "\ntrigger \"Any Key Ends\"\n  if \"Any Key Pressed\"\n  do \"Wait Seconds\" 1\n"
      << "  do \"End Adventure Zone\"\n";
  out.close();
  const std::string made = (work / "made").string();
  const std::string command = "'" + std::string(ZR_BINARY_DIR) + "/tools/zrdata/zrdata' '" +
                              (work / "source").string() + "' '" + made + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  std::error_code error;
  fs::copy_file(made + "/Worlds/adv_L0Z1.zrw", fs::path(folder) / "Worlds" / "adv_L0Z1.zrw",
                fs::copy_options::overwrite_existing, error);
  fs::remove_all(work);
  return !error;
}

class XServer {
 public:
  // A virtual screen of 1024 x 768 on the first free display; false when it did not start.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The server writes its display's number down the pipe.
    std::vector<std::string> args = {
        "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (spawned != 0 || number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class WindowRoad {
 public:
  WindowRoad(const std::string& display, const std::string& shots) : display_(display), shots_(shots) {}

  std::string Run(const std::string& command) {
    return Output("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
  }
  void Do(const std::string& command) { Run("xdotool " + command); }

  bool FindWindow(int seconds) {
    for (auto end = Clock::now() + std::chrono::seconds(seconds); Clock::now() < end; Sleep(20)) {
      std::istringstream found(Run("xdotool search --name '^ZI2$'"));
      if (found >> window_) return true;
    }
    return false;
  }

  // The window's picture now; false when it could not be taken.
  bool Capture(platform::Image* image) {
    const std::string file = shots_ + "/capture.xwd";
    Run("xwd -silent -id " + window_ + " -out '" + file + "'");
    return ReadXwd(file, image);
  }

  // Captures until `screen` shows (kept as NAME.bmp) or `seconds` have passed.
  bool WaitFor(const char* name, bool (*screen)(const platform::Image&), int seconds) {
    platform::Image image;
    for (auto end = Clock::now() + std::chrono::seconds(seconds); Clock::now() < end; Sleep(10)) {
      if (!Capture(&image) || !screen(image)) continue;
      EXPECT_GT(Colours(image), 200u) << name;
      platform::SaveBmpFile(shots_ + "/" + name + ".bmp", image);
      return true;
    }
    if (!image.pixels.empty()) platform::SaveBmpFile(shots_ + "/" + name + "_not_seen.bmp", image);
    return false;
  }

  // Waits until the place's camera is at rest (its open zone where it was a moment before);
  // false after `seconds`.
  bool FindOpenZoneAtRest(int seconds, int* x, int* y) {
    platform::Image image;
    for (auto end = Clock::now() + std::chrono::seconds(seconds); Clock::now() < end;) {
      int x0 = 0, y0 = 0;
      if (!Capture(&image) || !FindOpenZone(image, &x0, &y0)) continue;
      Sleep(300);
      if (!Capture(&image) || !FindOpenZone(image, x, y)) continue;
      if (std::abs(*x - x0) <= 2 && std::abs(*y - y0) <= 2) {
        platform::SaveBmpFile(shots_ + "/place.bmp", image);
        return true;
      }
    }
    return false;
  }

  void Move(int x, int y) {
    Do("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
  }
  // A click held long enough for a frame of a slow renderer to see it.
  void Click(int x, int y) {
    Move(x, y);
    Sleep(100);
    Do("mousedown 1");
    Sleep(300);
    Do("mouseup 1");
    Sleep(500);
  }

 private:
  std::string display_, shots_, window_;
};

TEST(Window, TheRoadInARealWindowShowsEachScreenAndSavesTheProfile) {
#if defined(__SANITIZE_ADDRESS__)
  // Real time under the sanitizers is too slow to take clicks as a player gives them; the
  // replay tests run the same road in the sanitizer build.
  GTEST_SKIP() << "a real window in real time: not in the sanitizer build";
#endif
  if (!Installed("Xvfb") || !Installed("xdotool") || !Installed("xwd"))
    GTEST_SKIP() << "needs Xvfb, xdotool and xwd";
  XServer x;
  ASSERT_TRUE(x.Start()) << "Xvfb did not start";
  zrtest::TempFolder dir;
  zrtest::CopyDataFolder(dir.path());
  ASSERT_TRUE(EndL0Z1OnAKey(dir.path()));
  const std::string shots = std::string(ZR_BINARY_DIR) + "/e2e-window";
  fs::remove_all(shots);
  fs::create_directories(shots);

  // The play command, on this build and the copy of its data folder, in the X server's screen.
  const std::string play = std::string(ZR_SOURCE_DIR) + "/scripts/play";
  const pid_t game =
      zrtest::SpawnChild(play, {play},
                         {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "ZR_PLAY_BUILT=1",
                          "ZR_BUILD=" + std::string(ZR_BINARY_DIR), "ZR_PLAY_DATA=" + dir.path()});
  ASSERT_GT(game, 0);
  WindowRoad road(x.display(), shots);
  bool ended = false;
  int status = -1;
  auto finish = [&] {
    if (!ended) kill(game, SIGTERM);  // as a closed window
    for (int i = 0; i < 3000 && !ended; ++i, Sleep(10)) {
      int s = 0;
      if (waitpid(game, &s, WNOHANG) == game) {
        ended = true;
        status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
      }
    }
    if (!ended) {
      kill(game, SIGKILL);
      waitpid(game, nullptr, 0);
      ended = true;
    }
  };

  ASSERT_TRUE(road.FindWindow(60)) << "no window";
  EXPECT_TRUE(road.WaitFor("loading", LoadingScreen, 60));
  if (!road.WaitFor("start_menu", StartMenu, 120)) {
    finish();
    FAIL() << "no start menu: " << dir.Read("tavrel_log.txt");
  }
  road.Click(190, 173);  // New Game
  road.Click(190, 173);  // Player 1
  road.Click(190, 229);  // Normal
  EXPECT_TRUE(road.WaitFor("world_map", WorldMap, 30));
  Sleep(1700);          // the camera comes to rest
  road.Click(90, 162);  // the first place
  // L0Z1, the open zone, once the place's camera has come to rest.
  road.Move(700, 400);
  int zone_x = 0, zone_y = 0;
  if (!road.FindOpenZoneAtRest(30, &zone_x, &zone_y)) {
    finish();
    FAIL() << "the place did not come to rest";
  }
  // On a busy machine a click can come while the map is between frames and go unseen: the map
  // is then still there, and the zone is looked for and clicked again.
  bool in_play = false;
  for (int attempt = 0; attempt < 3 && !in_play; ++attempt) {
    if (attempt > 0 && !road.FindOpenZoneAtRest(10, &zone_x, &zone_y)) continue;
    road.Click(zone_x, zone_y);
    in_play = road.WaitFor("zone", ZoneInPlay, 20);
  }
  EXPECT_TRUE(in_play);
  // The stand-in's end (above), by a key held as long as a click.
  road.Do("keydown Return");
  Sleep(300);
  road.Do("keyup Return");
  EXPECT_TRUE(road.WaitFor("zone_end", ZoneEnd, 20));
  EXPECT_TRUE(road.WaitFor("world_map_again", WorldMap, 30));
  finish();
  EXPECT_EQ(status, 0) << dir.Read("tavrel_log.txt");

  // The zone is done in the new player's profile.
  const std::string profile = dir.Read("Profiles/Profile0.tvp");
  ASSERT_EQ(profile.size(), 426u);
  int32_t done = 0, in_use = 0;
  std::memcpy(&done, profile.data() + 58, 4);
  std::memcpy(&in_use, profile.data() + 302, 4);
  EXPECT_EQ(in_use, 1);
  EXPECT_EQ(done, 1);
}

}  // namespace
