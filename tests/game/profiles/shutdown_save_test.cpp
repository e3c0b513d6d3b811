// Shutdown saves the options and the profiles; a save that fails is logged and the rest of the
// shutdown still runs.
#include <gtest/gtest.h>

#include <string>

#include "app/ZRGame.h"
#include "framework/TavrelGlobals.h"
#include "framework/TavrelLog.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_window.h"
#include "platform/files.h"
#include "support/StartUpFiles.h"
#include "support/TempFolder.h"

namespace {

TEST(ZRGameShutdown, AFailedOptionsSaveIsLoggedAndTheProfilesAreStillSaved) {
  zrtest::TempFolder dir;
  platform::ScopedFakeClock clock;
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem graphics;
  zrtest::WriteStartUpFiles(dir);
  dir.Write("Options.tvi", "Width=640\nHeight=480\n");
  platform::WindowHandle window = windows.system.CreateWindow("TavrelDev", "ZI2", 0, 0, 640, 480);
  {
    ZRGame game;
    ASSERT_TRUE(game.Init(windows.system.Instance(), window));
    EXPECT_EQ(game.Resources.Width, 640);
    ASSERT_TRUE(platform::CreateFolder("Options.tvi.tmp"));  // the options cannot be saved
    game.Resources.Profiles[1].InUse = 1;
    EXPECT_TRUE(game.Shutdown());
    EXPECT_EQ(game.Resources.Meshes, nullptr);
    EXPECT_EQ(game.Resources.ObjectTemplates, nullptr);
  }
  EXPECT_EQ(dir.Read("Options.tvi"), "Width=640\nHeight=480\n");
  GetGlobalLog()->Close();  // the program closes it at exit
  EXPECT_NE(dir.Read("GlobalLog.txt").find("Failed to save Options.tvi\n"), std::string::npos);
  std::string profile = dir.Read("Profiles/Profile1.tvp");
  ASSERT_EQ(profile.size(), 426u);
  EXPECT_EQ(profile[302], 1);  // InUse
  ResetEngineGlobals();
  SetZRGameResources(nullptr);
}

}  // namespace
