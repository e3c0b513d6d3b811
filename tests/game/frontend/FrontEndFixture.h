// What the front-end tests share: published resources with the game's own world map
// (data/3DMenu.tvd, read without meshes) and a small front display with
// the menus the front end and the world map name, a world controller, a fake window of 800 x 600
// client pixels at (100, 50) with its device, fake input and a command queue.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "math/Matrix.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_window.h"
#include "support/TempFolder.h"
#include "support/ToolTipPicture.h"
#include "ui/Tavrel3DMenuSet.h"

namespace zrtest {

inline std::string ReadSourceFile(const char* name) {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The menus of the front display that the front end and the world map look at.
inline const char* const kFrontDisplay = R"(
#MenuExCount 6
#MenuEx 0
WorldMenuEx -1 0 0 0
#EndMenu
#MenuEx 1
GetKeyMenuEx -1 0 0 0
#EndMenu
#MenuEx 2
StartMenu_ReleaseEx -1 0 0 0
#EndMenu
#MenuEx 3
NewProfilesEx -1 4 0 0
#Item 0 Button Profile1 -1 10 10 100 40 0 -1 -1 255 255 255 -1 One 0
#Item 1 Button Profile2 -1 10 60 100 40 0 -1 -1 255 255 255 -1 Two 0
#Item 2 Button Profile3 -1 10 110 100 40 0 -1 -1 255 255 255 -1 Three 0
#Item 3 Button Profile4 -1 10 160 100 40 0 -1 -1 255 255 255 -1 Four 0
#EndMenu
#MenuEx 4
OverwriteMenu -1 0 0 0
#EndMenu
#MenuEx 5
ZoneCompleteMenu -1 0 0 0
#EndMenu
)";

inline std::vector<std::string> Drain(TavrelCommandLine& queue) {
  std::vector<std::string> out;
  for (TavrelCommand* c = queue.Head; c; c = c->Next) out.push_back(std::string(c->Name) + " " + c->Argument);
  queue.Clear();
  return out;
}

class FrontEndTest : public ::testing::Test {
 protected:
  static constexpr int kWindowX = 100, kWindowY = 50;
  static constexpr int kClientWidth = 800, kClientHeight = 600;

  FrontEndTest() {
    SaveWorkingDirectory();
    window = windows.system.CreateWindow("ZRTest", "test", kWindowX, kWindowY, kClientWidth, kClientHeight);
    platform::PresentParameters p;
    p.window = window;
    platform::GraphicsDevice* d = nullptr;
    EXPECT_EQ(graphics.CreateDevice(0, platform::VertexProcessing::Hardware, p, &d), platform::DeviceResult::Ok);
    device = graphics.last_device;
    EXPECT_EQ(input.Init(nullptr, nullptr), 1);
    SetZRGameResources(&res);
    SetGameResources(&res);
    Tavrel3DMenuSet::LastCursorX = 0.0f;
    Tavrel3DMenuSet::LastCursorY = 0.0f;
    PointAt(0, 0);

    static const std::string map_text = ReadSourceFile("3DMenu.tvd");
    EXPECT_EQ(res.AdventureMenuSet.LoadText(map_text.c_str(), nullptr, "3DMenu.tvd"), 1);
    res.AdventureMenuSet.InitDev(device);
    res.AdventureMenuSet.SelectMenu("AdventureMenu");
    map = res.AdventureMenuSet.FindMenu("AdventureMenu");
    res.FrontEndDisplay.LoadText(kFrontDisplay, nullptr, 1, 1);
    GiveToolTipPicture(res.FrontEndDisplay);
    res.FrontEndDisplay.InitDev(device);
    res.ArialFont.SetFont("Arial", 16, 0);
    res.ArialFont.InitDev(device);
    world.InitDev(device);
  }
  ~FrontEndTest() override {
    res.ArialFont.ReleaseDev();
    res.FrontEndDisplay.ReleaseDev();
    res.AdventureMenuSet.ReleaseDev();
    SetZRGameResources(nullptr);
    delete device;
    ResetEngineGlobals();
  }

  // The world map entered as the game enters it, from the start menu, on the current profile.
  void EnterWorldMap() {
    res.GameMode = ZRWorld::kModeFrontEnd;
    world.GoToMode();
    world.SetMode(ZRWorld::kModeWorldMap);
  }
  void PointAt(float x, float y) {
    windows.system.cursor_x = kWindowX + static_cast<int>(x + 0.5f);
    windows.system.cursor_y = kWindowY + static_cast<int>(y + 0.5f);
  }
  // The cursor over the point (x, y, 0) of the map as its camera shows it.
  void PointAtMap(float x, float y) {
    Mat4 view;
    map->Camera.GetViewMatrix(&view);
    const Mat4 projection = MatrixPerspectiveFovLH(Tavrel3DMenuSet::kFieldOfView,
                                                   static_cast<float>(kClientWidth) / kClientHeight, 1.0f, 10000.0f);
    const Vec3 ndc = TransformCoord(Vec3(x, y, 0.0f), view * projection);
    PointAt((ndc.x + 1.0f) * 0.5f * kClientWidth, (1.0f - ndc.y) * 0.5f * kClientHeight);
  }
  // One 10 ms step of the world as the game runs it.
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      input.Poll();
      clock += 0.01f;
      world.Update(&input, &queue, clock, 0.01f);
    }
  }
  void Click(int button = 0) {
    inputs.system.Button(button, true);
    Step();
    inputs.system.Button(button, false);
    Step();
  }
  void PressKey(int code) {
    inputs.system.Key(code, true);
    Step();
    inputs.system.Key(code, false);
    Step();
  }
  ZRProfile& Profile() { return res.Profiles[res.CurrentProfile]; }
  void Complete(std::initializer_list<int32_t> zones) {
    for (int32_t z : zones) Profile().ZoneComplete[z] = 1;
  }

  TempFolder folder;  // the working folder (the tool-tip box's picture is written here)
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeInputSystem inputs;
  platform::FakeGraphicsSystem graphics;
  platform::WindowHandle window = nullptr;
  platform::FakeGraphicsDevice* device = nullptr;
  TavrelInput input;
  TavrelCommandLine queue;
  ZRGameResources res;
  ZRWorld world;
  Tavrel3DMenu* map = nullptr;
  float clock = 0.0f;
};

}  // namespace zrtest
