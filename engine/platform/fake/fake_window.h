// A window system a test drives: it posts messages, fails on request and remembers what the
// program asked of it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform {

class FakeWindowSystem final : public WindowSystem {
 public:
  struct Window {
    std::string class_name;
    std::string title;
    Rect rect;
    WindowStyle style = WindowStyle::Overlapped;
    bool shown = false;
  };
  struct Box {
    std::string text;
    std::string title;
  };

  FakeWindowSystem();
  ~FakeWindowSystem() override;

  InstanceHandle Instance() override;
  bool RegisterClass(const char* class_name) override;
  Rect DesktopRect() override { return desktop; }
  WindowHandle CreateWindow(const char* class_name, const char* title, int x, int y, int width,
                            int height) override;
  void DestroyWindow(WindowHandle window) override;
  void ShowWindow(WindowHandle window) override;
  void SetWindowStyle(WindowHandle window, WindowStyle style) override;
  void SetWindowPosition(WindowHandle window, int x, int y, int width, int height) override;
  Rect WindowRect(WindowHandle window) override;
  Rect ClientRect(WindowHandle window) override;
  bool PeekMessage(WindowMessage* message) override;
  void PostQuitMessage(int code) override;
  int ShowCursor(bool show) override;
  void SetCursorPos(int x, int y) override;
  bool GetCursorPos(int* x, int* y) override;
  void MessageBox(WindowHandle window, const char* text, const char* title) override;

  // Queues a message as if the machine had sent it.
  void Post(MessageType type, uint32_t wparam = 0);
  // The window record behind a handle (null for an unknown handle).
  Window* Find(WindowHandle window);
  WindowHandle FirstWindow() const;

  // Called when PeekMessage finds no message waiting; what it posts is taken at once.
  std::function<void()> on_empty;

  Rect desktop{0, 0, 1920, 1080};
  bool fail_register = false;
  bool fail_create = false;
  std::vector<std::string> classes;
  std::deque<WindowMessage> messages;
  int quit_posts = 0;
  int cursor_counter = 0;
  int cursor_x = 0, cursor_y = 0;
  std::vector<Box> boxes;

 private:
  std::vector<std::unique_ptr<Window>> windows_;
};

// Installs a fake window system for the life of a scope.
class ScopedFakeWindowSystem {
 public:
  ScopedFakeWindowSystem() { SetWindowSystem(&system); }
  ~ScopedFakeWindowSystem() { SetWindowSystem(nullptr); }
  ScopedFakeWindowSystem(const ScopedFakeWindowSystem&) = delete;
  ScopedFakeWindowSystem& operator=(const ScopedFakeWindowSystem&) = delete;
  FakeWindowSystem system;
};

}  // namespace platform
