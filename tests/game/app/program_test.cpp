// The real program, run headless: from start to an orderly quit, and a start without data.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/StartUpFiles.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

const char kProgram[] = ZR_BINARY_DIR "/zi2";

pid_t Start() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>(kProgram), nullptr};
  if (posix_spawn(&pid, kProgram, nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

// Waits for the program to end; -1 when it did not end in time.
int WaitForExit(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(Program, RunsHeadlessUntilAskedToQuitAndShutsDownInOrder) {
  zrtest::TempFolder dir;
  dir.Write("ZR.tvi", "[MENU_INFO]\nMenuSystem=0\n");
  zrtest::WriteStartUpFiles(dir);
  // The global log appears once the window is up (its lines come when the stream is closed);
  // let it run frames a while, then ask it to end as the desktop would. A request that comes
  // while it is still loading ends start-up instead (status 1 and the abort in the game log):
  // then it is started again and given longer.
  int status = -1;
  std::string game_log;
  for (int wait_ms : {300, 1000, 3000, 10000, 30000, 60000}) {
    std::remove("GlobalLog.txt");
    std::remove("tavrel_log.txt");
    pid_t pid = Start();
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 2000 && !dir.Exists("GlobalLog.txt"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    kill(pid, SIGTERM);
    status = WaitForExit(pid, 20);
    game_log = dir.Read("tavrel_log.txt");
    if (status != 1) break;
    ASSERT_NE(game_log.find("Generic error\nUser Aborted Loading Early\n"), std::string::npos) << game_log;
  }
  EXPECT_EQ(status, 0);
  std::string global = dir.Read("GlobalLog.txt");
  EXPECT_EQ(global.rfind("Log file created on ", 0), 0u);
  EXPECT_NE(global.find("\n\nVersion: 2.0.09.5.08\nGraphics Initialized\nInput Initialized\nSound Initialized\n"),
            std::string::npos)
      << global;
  EXPECT_EQ(game_log.find("error"), std::string::npos) << game_log;
}

TEST(Program, WithoutItsDataItEndsWithStatusOneAndTheLoggedError) {
  zrtest::TempFolder dir;
  pid_t pid = Start();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForExit(pid, 20), 1);
  // The first file start-up cannot do without is the loading screen's picture.
  std::string log = dir.Read("tavrel_log.txt");
  EXPECT_NE(log.find("Function Failed\nD3DXCreateTextureFromFile failed: Menu\\Menu4.jpg\n0\n"), std::string::npos)
      << log;
}

}  // namespace
