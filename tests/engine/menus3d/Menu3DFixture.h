// What the 3D menu tests share: a fake window of 800 x 600 client pixels at (100, 50) with the
// cursor over it, a fake device for that window, fake input read through the engine's input
// object, a command queue, a mesh list of empty meshes, and a 3D menu set read from text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "math/Matrix.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_window.h"
#include "support/ScopedMeshList.h"
#include "ui/Tavrel3DMenuSet.h"

namespace zrtest {

// A map of one interactive menu "Map" (the second of two) whose camera rests at (0, -100, -300)
// looking at the origin and moves all the way there on every update. North and South can be
// picked; Path cannot; Gone's mesh is not in the list. North holds two zones and a cover.
inline const char* const kMapText = R"(
/ a test map
#ScreenSizeW 120
#MenuCount 2
#Menu 1
Map 5 0 2 Marker.TVM 2.5
#InteractiveInfo 300 0 -100 0 0 1
#Light 0 1 2 -3 0.5 2
#Light 1 -4 5 -6 1 3
#Light 2 9 9 9 9 9
#Item 0 Standard North place.tvm 0 50 10 60 The_North_Place 3
  #SubItem 0 N1 zone.tvm done.tvm hover.tvm -10 2 -10 0 4 Zone_One
  #SubItem 1 N2 zone.tvm NULL NULL 10 2 10 0 4 Zone_Two
  #SubItem 2 NCover cover.tvm NULL NULL 0 0 0 0 -1 Cover
#EndSubItems
#Item 1 Standard Path PATH.TVM 0 0 -1 60 Path 0
#Item 2 Standard South place.tvm 0 -50 10 60 South 0
#Item 4 Standard Gone gone.tvm 50 0 10 60 Gone 0
#EndMenu
#Menu 0
Other 0 0 0 NULL 1
#EndMenu
)";

inline std::vector<std::string> Drain(TavrelCommandLine& queue) {
  std::vector<std::string> out;
  for (TavrelCommand* c = queue.Head; c; c = c->Next) out.push_back(std::string(c->Name) + " " + c->Argument);
  queue.Clear();
  return out;
}

class Menu3DTest : public ::testing::Test {
 protected:
  static constexpr int kWindowX = 100, kWindowY = 50;
  static constexpr int kClientWidth = 800, kClientHeight = 600;
  static constexpr int kSpace = 57;

  Menu3DTest() {
    window = windows.system.CreateWindow("ZRTest", "test", kWindowX, kWindowY, kClientWidth, kClientHeight);
    platform::PresentParameters p;
    p.window = window;
    platform::GraphicsDevice* d = nullptr;
    EXPECT_EQ(graphics.CreateDevice(0, platform::VertexProcessing::Hardware, p, &d), platform::DeviceResult::Ok);
    device = graphics.last_device;
    EXPECT_EQ(input.Init(nullptr, nullptr), 1);
    SetGameResources(&settings);
    Tavrel3DMenuSet::LastCursorX = 0.0f;
    Tavrel3DMenuSet::LastCursorY = 0.0f;
    PointAt(0, 0);
  }
  ~Menu3DTest() override {
    set.ReleaseDev();
    delete device;
    ResetEngineGlobals();
  }

  // Reads the set, gives it the device and makes "Map" current and interactive.
  void Load(const char* text = kMapText) {
    ASSERT_EQ(set.LoadText(text, meshes.head()), 1);
    set.InitDev(device);
    set.SelectMenu("Map");
    map = set.FindMenu("Map");
    ASSERT_NE(map, nullptr);
    map->Idle = 0;
  }
  void PointAt(float x, float y) {
    windows.system.cursor_x = kWindowX + static_cast<int>(x + 0.5f);
    windows.system.cursor_y = kWindowY + static_cast<int>(y + 0.5f);
  }
  // The client pixel where the camera of `menu` sees the point (x, y, 0).
  void Project(const Tavrel3DMenu& menu, float x, float y, float* cx, float* cy) const {
    Mat4 view;
    menu.Camera.GetViewMatrix(&view);
    const Mat4 projection = MatrixPerspectiveFovLH(Tavrel3DMenuSet::kFieldOfView,
                                                   static_cast<float>(kClientWidth) / kClientHeight, 1.0f, 10000.0f);
    const Vec3 ndc = TransformCoord(Vec3(x, y, 0.0f), view * projection);
    *cx = (ndc.x + 1.0f) * 0.5f * kClientWidth;
    *cy = (1.0f - ndc.y) * 0.5f * kClientHeight;
  }
  void PointAtPlane(float x, float y) {
    float cx, cy;
    Project(*map, x, y, &cx, &cy);
    PointAt(cx, cy);
  }
  // One step: poll, then the set's update by `seconds`.
  void Step(float seconds = 0.01f) {
    input.Poll();
    clock += seconds;
    set.Update(&input, &queue, clock, seconds);
  }
  // The left button down for one step and up in the next.
  void Click() {
    inputs.system.Button(0, true);
    Step();
    inputs.system.Button(0, false);
    Step();
  }
  void PressKey(int code) {
    inputs.system.Key(code, true);
    Step();
    inputs.system.Key(code, false);
    Step();
  }
  Tavrel3DMenuItem* Item(const char* name) const { return map->FindItem(name); }
  Tavrel3DMenuSubItem* Sub(const char* name) const { return map->FindSubItem(name); }

  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeInputSystem inputs;
  platform::FakeGraphicsSystem graphics;
  platform::WindowHandle window = nullptr;
  platform::FakeGraphicsDevice* device = nullptr;
  TavrelGameResources settings;
  TavrelInput input;
  TavrelCommandLine queue;
  ScopedMeshList meshes{"place.tvm", "path.tvm", "zone.tvm", "done.tvm", "hover.tvm", "cover.tvm", "marker.tvm"};
  Tavrel3DMenuSet set;
  Tavrel3DMenu* map = nullptr;
  float clock = 0.0f;
};

}  // namespace zrtest
