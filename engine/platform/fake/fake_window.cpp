// The scripted window system.
#include "platform/fake/fake_window.h"

namespace platform {
namespace {
// Keeps windows, messages and cursor state as plain records in memory. A window handle is the
// address of its record, and calls that read or change a window search the list for that address,
// so an unknown handle changes nothing. Post and PostQuitMessage append to one queue, which
// PeekMessage drains from the front.
struct FakeInstanceToken {};
}

FakeWindowSystem::FakeWindowSystem() = default;
FakeWindowSystem::~FakeWindowSystem() = default;

InstanceHandle FakeWindowSystem::Instance() {
  // Static, so every call answers the same non-null address; the token has no content.
  static FakeInstanceToken token;
  return reinterpret_cast<InstanceHandle>(&token);
}

bool FakeWindowSystem::RegisterClass(const char* class_name) {
  if (fail_register) return false;
  classes.push_back(class_name);
  return true;
}

WindowHandle FakeWindowSystem::CreateWindow(const char* class_name, const char* title, int x,
                                            int y, int width, int height) {
  if (fail_create) return nullptr;
  auto w = std::make_unique<Window>();
  w->class_name = class_name;
  w->title = title;
  w->rect = {x, y, x + width, y + height};
  // The list owns each record through a pointer, so handles stay valid when the vector grows or
  // other windows are erased.
  windows_.push_back(std::move(w));
  return reinterpret_cast<WindowHandle>(windows_.back().get());
}

void FakeWindowSystem::DestroyWindow(WindowHandle window) {
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (reinterpret_cast<WindowHandle>(it->get()) == window) {
      windows_.erase(it);
      // Erasing invalidates the iterator, so the loop must end here.
      return;
    }
  }
}

FakeWindowSystem::Window* FakeWindowSystem::Find(WindowHandle window) {
  for (auto& w : windows_) {
    // Compares addresses without dereferencing the handle, so a null or stale one is harmless
    // here.
    if (reinterpret_cast<WindowHandle>(w.get()) == window) return w.get();
  }
  return nullptr;
}

WindowHandle FakeWindowSystem::FirstWindow() const {
  return windows_.empty() ? nullptr : reinterpret_cast<WindowHandle>(windows_.front().get());
}

void FakeWindowSystem::ShowWindow(WindowHandle window) {
  if (Window* w = Find(window)) w->shown = true;
}

void FakeWindowSystem::SetWindowStyle(WindowHandle window, WindowStyle style) {
  if (Window* w = Find(window)) w->style = style;
}

void FakeWindowSystem::SetWindowPosition(WindowHandle window, int x, int y, int width, int height) {
  if (Window* w = Find(window)) w->rect = {x, y, x + width, y + height};
}

Rect FakeWindowSystem::WindowRect(WindowHandle window) {
  Window* w = Find(window);
  return w ? w->rect : Rect{};
}

Rect FakeWindowSystem::ClientRect(WindowHandle window) {
  Window* w = Find(window);
  // No border or title bar is modelled: a window at (10, 20) sized 640 by 480 answers {0, 0, 640,
  // 480}.
  return w ? Rect{0, 0, w->rect.Width(), w->rect.Height()} : Rect{};
}

bool FakeWindowSystem::PeekMessage(WindowMessage* message) {
  if (messages.empty() && on_empty) on_empty();
  // Checked again because the callback may have posted nothing.
  if (messages.empty()) return false;
  *message = messages.front();
  messages.pop_front();
  return true;
}

void FakeWindowSystem::PostQuitMessage(int code) {
  ++quit_posts;
  WindowMessage m;
  m.type = MessageType::Quit;
  m.wparam = static_cast<uint32_t>(code);
  // Goes behind messages already waiting, so those are delivered before the quit.
  messages.push_back(m);
}

void FakeWindowSystem::Post(MessageType type, uint32_t wparam) {
  WindowMessage m;
  m.type = type;
  m.window = FirstWindow();
  m.wparam = wparam;
  messages.push_back(m);
}

int FakeWindowSystem::ShowCursor(bool show) {
  // Answers the count after the change: from 0, hiding twice gives -2, and one show then gives -1.
  cursor_counter += show ? 1 : -1;
  return cursor_counter;
}

void FakeWindowSystem::SetCursorPos(int x, int y) {
  cursor_x = x;
  cursor_y = y;
}

bool FakeWindowSystem::GetCursorPos(int* x, int* y) {
  *x = cursor_x;
  *y = cursor_y;
  return true;
}

void FakeWindowSystem::MessageBox(WindowHandle, const char* text, const char* title) {
  boxes.push_back({text, title});
}

}  // namespace platform
