// What the display tests share: a fake window of 800 x 600 client pixels at (100, 50) with the
// cursor over it, a fake device for that window, fake input read through the engine's input
// object, a command queue, and a display read from text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TavrelCommandLine.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_window.h"
#include "support/TempFolder.h"
#include "support/ToolTipPicture.h"
#include "ui/TavrelDisplay.h"

namespace zrtest {

// The commands of a queue from its head (the order the game handles them in) as
// "Name Argument", and the queue emptied.
inline std::vector<std::string> Drain(TavrelCommandLine& queue) {
  std::vector<std::string> out;
  for (TavrelCommand* c = queue.Head; c; c = c->Next) out.push_back(std::string(c->Name) + " " + c->Argument);
  queue.Clear();
  return out;
}

// The error a call throws, or code 0 with an empty message.
template <typename F>
TavrelError ErrorOf(F&& f) {
  try {
    f();
  } catch (const TavrelError& e) {
    return e;
  }
  return TavrelError(0, "");
}

class DisplayTest : public ::testing::Test {
 protected:
  static constexpr int kWindowX = 100, kWindowY = 50;
  static constexpr int kClientWidth = 800, kClientHeight = 600;

  DisplayTest() {
    SaveWorkingDirectory();
    window = windows.system.CreateWindow("ZRTest", "test", kWindowX, kWindowY, kClientWidth, kClientHeight);
    platform::PresentParameters p;
    p.window = window;
    platform::GraphicsDevice* d = nullptr;
    EXPECT_EQ(graphics.CreateDevice(0, platform::VertexProcessing::Hardware, p, &d), platform::DeviceResult::Ok);
    device = graphics.last_device;
    EXPECT_EQ(input.Init(nullptr, nullptr), 1);
    SetGameResources(&settings);
    TavrelDisplayMenu::LastMouseX = 0.0f;
    TavrelDisplayMenu::LastMouseY = 0.0f;
    PointAt(0, 0);
  }
  ~DisplayTest() override {
    display.ReleaseDev();
    delete device;
    ResetEngineGlobals();
  }

  // Reads a display from text and gives it the device.
  void Load(const std::string& text) {
    display.LoadText(text.c_str(), nullptr, 1, 1);
    GiveToolTipPicture(display);
    display.InitDev(device);
  }
  // The cursor at a client pixel of the window.
  void PointAt(int x, int y) {
    windows.system.cursor_x = kWindowX + x;
    windows.system.cursor_y = kWindowY + y;
  }
  // The cursor at a point of a menu of width x height units.
  void PointAtMenu(float x, float y, float width, float height) {
    PointAt(static_cast<int>(x / width * kClientWidth + 0.5f),
            static_cast<int>((height - y) / height * kClientHeight + 0.5f));
  }
  // One step: poll the input, update the display by `seconds` at clock `clock`.
  void Step(float seconds = 0.01f) {
    input.Poll();
    clock += seconds;
    display.Update(&input, &queue, clock, seconds);
  }
  // The left button pressed for one step and released in the next.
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

  zrtest::TempFolder picture_folder;  // the working folder, unless a test makes its own
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeInputSystem inputs;
  platform::FakeGraphicsSystem graphics;
  platform::WindowHandle window = nullptr;
  platform::FakeGraphicsDevice* device = nullptr;
  TavrelGameResources settings;
  TavrelInput input;
  TavrelCommandLine queue;
  TavrelDisplay display;
  float clock = 0.0f;
};

}  // namespace zrtest
