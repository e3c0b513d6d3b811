// The machine a replay runs on: a clock that moves only when told (one 10 ms step per frame)
// and stands at a fixed calendar date, and the machine's window system with a cursor that the
// script places.
#pragma once

#include "platform/clock.h"
#include "platform/fake/fake_input.h"
#include "platform/window.h"

class ReplayClock final : public platform::Clock {
 public:
  uint32_t Milliseconds() override { return milliseconds; }
  int64_t CalendarSeconds() override;
  platform::CalendarTime LocalTime() override;
  platform::CalendarTime UniversalTime() override { return LocalTime(); }

  uint32_t milliseconds = 0;
};

// Every call goes to the machine's window system but the cursor's: the script's cursor, kept
// in the main window's client pixels and answered in screen pixels from the window's place.
class ReplayWindowSystem final : public platform::WindowSystem {
 public:
  explicit ReplayWindowSystem(platform::WindowSystem& machine) : machine_(machine) {}

  // The window whose client area the cursor is given in.
  void SetMainWindow(platform::WindowHandle window) { window_ = window; }
  void SetClientCursor(int x, int y) {
    x_ = x;
    y_ = y;
  }

  platform::InstanceHandle Instance() override { return machine_.Instance(); }
  bool RegisterClass(const char* class_name) override { return machine_.RegisterClass(class_name); }
  platform::Rect DesktopRect() override { return machine_.DesktopRect(); }
  platform::WindowHandle CreateWindow(const char* class_name, const char* title, int x, int y, int width,
                                      int height) override {
    return machine_.CreateWindow(class_name, title, x, y, width, height);
  }
  void DestroyWindow(platform::WindowHandle window) override { machine_.DestroyWindow(window); }
  void ShowWindow(platform::WindowHandle window) override { machine_.ShowWindow(window); }
  void SetWindowStyle(platform::WindowHandle window, platform::WindowStyle style) override {
    machine_.SetWindowStyle(window, style);
  }
  void SetWindowPosition(platform::WindowHandle window, int x, int y, int width, int height) override {
    machine_.SetWindowPosition(window, x, y, width, height);
  }
  platform::Rect WindowRect(platform::WindowHandle window) override { return machine_.WindowRect(window); }
  platform::Rect ClientRect(platform::WindowHandle window) override { return machine_.ClientRect(window); }
  bool PeekMessage(platform::WindowMessage* message) override { return machine_.PeekMessage(message); }
  void PostQuitMessage(int code) override { machine_.PostQuitMessage(code); }
  int ShowCursor(bool show) override { return machine_.ShowCursor(show); }
  void SetCursorPos(int x, int y) override;
  bool GetCursorPos(int* x, int* y) override;
  void MessageBox(platform::WindowHandle window, const char* text, const char* title) override {
    machine_.MessageBox(window, text, title);
  }

 private:
  platform::WindowSystem& machine_;
  platform::WindowHandle window_ = nullptr;
  int x_ = 0, y_ = 0;
};

// Sets the machine up for a replay: headless on Mesa's software drawing, unpaced, silent, on
// the replay's clock and on scripted input without pads. The window system is the caller's.
void UseReplayMachine(ReplayClock* clock, platform::FakeInputSystem* input);
