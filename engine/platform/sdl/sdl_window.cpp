// The window system on SDL2.
#include "platform/sdl/sdl_window.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "platform/window.h"

namespace platform {

namespace {
// The windows this system made: a handle of another window system (a test's fake) is none.
std::set<NativeWindow*>& LiveWindows() {
  static auto* live = new std::set<NativeWindow*>;  // outlives the window system's destructor
  return *live;
}
}  // namespace

// Looks the pointer up before following it, so a destroyed window or another system's handle is
// compared but not read.
SDL_Window* SdlWindowOf(NativeWindow* window) {
  return window && LiveWindows().count(window) ? window->sdl : nullptr;
}

namespace sdl {

bool IsHeadless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // No driver at all means SDL's video has not started, which counts as headless too.
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace sdl

namespace {

// Only the address of its single object is used, as a non-null instance handle.
struct NativeInstanceToken {};

// Owns the windows and a queue of messages. RegisterClass has to come first because it starts SDL;
// until then windows cannot be made and most other calls do nothing. PeekMessage drives everything
// after that, input included.
class SdlWindowSystem final : public WindowSystem {
 public:
  ~SdlWindowSystem() override {
    // Windows leave the live set before they are destroyed, and all of them go before the video
    // subsystem they depend on.
    for (auto& w : windows_) {
      LiveWindows().erase(w.get());
      if (w->sdl) SDL_DestroyWindow(w->sdl);
    }
    windows_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  InstanceHandle Instance() override {
    static NativeInstanceToken token;
    return reinterpret_cast<InstanceHandle>(&token);
  }

  bool RegisterClass(const char* class_name) override {
    // SDL starts with the first class registered; later calls only add their name. After a failure
    // the next call tries again.
    if (!started_) {
#if defined(__SANITIZE_ADDRESS__)
      // Under AddressSanitizer llvmpipe's code generator deadlocks in the sanitizer's unwinder
      // (JIT frames are registered while the unwinder's lock is held); Mesa's other software
      // renderer generates no code.
      SDL_setenv("GALLIUM_DRIVER", "softpipe", 0);
#endif
      // The class name is what desktops group the window by.
      SDL_setenv("SDL_VIDEO_X11_WMCLASS", class_name, 0);
      // These settings are read as video starts, so they come before SDL_InitSubSystem. The final
      // 0 keeps a value already set in the environment.
      SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", class_name, 0);
      SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // No display: carry on without a screen.
        std::fprintf(stderr, "No display (%s): running offscreen\n", SDL_GetError());
        // The second attempt asks for the driver that needs no display; only if that fails too
        // does registration fail.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
          std::fprintf(stderr, "Window system failed: %s\n", SDL_GetError());
          return false;
        }
      }
      started_ = true;
    }
    classes_.push_back(class_name);
    return true;
  }

  Rect DesktopRect() override {
    Rect r;
    SDL_DisplayMode mode;
    // Measures the first display. Before SDL has started, or when the query fails, the rectangle
    // keeps its default values.
    if (started_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      r.right = mode.w;
      r.bottom = mode.h;
    }
    return r;
  }

  WindowHandle CreateWindow(const char* class_name, const char* title, int x, int y, int width,
                            int height) override {
    bool known = false;
    // Compares the text of the names, not the pointers, so any equal string will do.
    for (const auto& c : classes_) known = known || c == class_name;
    if (!started_ || !known) return nullptr;
    // The graphics device renders into this window with OpenGL; the pixel format is fixed
    // when the window is made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window is created hidden and appears only with ShowWindow.
    SDL_Window* sdl = SDL_CreateWindow(title, x, y, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!sdl) {
      std::fprintf(stderr, "Window creation failed: %s\n", SDL_GetError());
      return nullptr;
    }
    auto window = std::make_unique<NativeWindow>();
    window->sdl = sdl;
    // The handle is the NativeWindow's own address. It stays the same when the pointer moves into
    // windows_ and when that vector grows.
    LiveWindows().insert(window.get());
    windows_.push_back(std::move(window));
    return windows_.back().get();
  }

  void DestroyWindow(WindowHandle window) override {
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
      if (it->get() == window) {
        // The handle stops being valid here; SdlWindowOf then returns null for it. A handle not
        // found in windows_ is ignored.
        LiveWindows().erase(window);
        SDL_DestroyWindow((*it)->sdl);
        windows_.erase(it);
        return;
      }
    }
  }

  void ShowWindow(WindowHandle window) override {
    if (SDL_Window* w = SdlWindowOf(window)) SDL_ShowWindow(w);
  }

  void SetWindowStyle(WindowHandle window, WindowStyle style) override {
    SDL_Window* w = SdlWindowOf(window);
    if (!w) return;
    // A popup loses both its border and resizing by the user; any other style gets both back.
    bool popup = style == WindowStyle::Popup;
    SDL_SetWindowBordered(w, popup ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowResizable(w, popup ? SDL_FALSE : SDL_TRUE);
  }

  void SetWindowPosition(WindowHandle window, int x, int y, int width, int height) override {
    SDL_Window* w = SdlWindowOf(window);
    if (!w) return;
    SDL_SetWindowSize(w, width, height);
    SDL_SetWindowPosition(w, x, y);
  }

  Rect WindowRect(WindowHandle window) override {
    Rect r;
    if (SDL_Window* w = SdlWindowOf(window)) {
      int x, y, width, height;
      SDL_GetWindowPosition(w, &x, &y);
      SDL_GetWindowSize(w, &width, &height);
      // Right and bottom lie just past the window: at 100, 50 with size 640 x 480 the result is
      // 100, 50, 740, 530.
      r = {x, y, x + width, y + height};
    }
    return r;
  }

  // The same size as WindowRect but with the origin at 0, 0, since SDL's window size leaves out
  // the border.
  Rect ClientRect(WindowHandle window) override {
    Rect r;
    if (SDL_Window* w = SdlWindowOf(window)) {
      int width, height;
      SDL_GetWindowSize(w, &width, &height);
      r.right = width;
      r.bottom = height;
    }
    return r;
  }

  bool PeekMessage(WindowMessage* message) override {
    // SDL is polled only once the queue has run dry, so waiting messages come out first. This is
    // also the only call that pumps, so keyboard and mouse buffers stop filling if it is not made
    // regularly.
    if (queue_.empty() && started_) Pump();
    if (queue_.empty()) return false;
    *message = queue_.front();
    queue_.pop_front();
    return true;
  }

  void PostQuitMessage(int code) override {
    WindowMessage m;
    m.type = MessageType::Quit;
    m.wparam = static_cast<uint32_t>(code);
    // Goes to the back of the queue, so messages posted earlier are still delivered before the
    // quit.
    queue_.push_back(m);
  }

  int ShowCursor(bool show) override {
    // Calls are counted and the cursor shows while the count is 0 or more. Two hides from 0 give
    // -2, so it takes two shows to bring it back.
    cursor_counter_ += show ? 1 : -1;
    if (started_) SDL_ShowCursor(cursor_counter_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursor_counter_;
  }

  // Coordinates are those of the desktop, not of the window.
  void SetCursorPos(int x, int y) override {
    if (started_) SDL_WarpMouseGlobal(x, y);
  }

  bool GetCursorPos(int* x, int* y) override {
    if (!started_) return false;
    SDL_GetGlobalMouseState(x, y);
    return true;
  }

  void MessageBox(WindowHandle window, const char* text, const char* title) override {
    // Without a screen nobody could close the box, so the text goes to stderr, as it also does
    // when SDL cannot show one.
    if (started_ && !sdl::IsHeadless() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title, text, SdlWindowOf(window)) == 0) {
      return;
    }
    std::fprintf(stderr, "%s: %s\n", title, text);
  }

 private:
  // An id that matches no window falls back to the first window, or to null when there are none,
  // so callers must allow for null.
  WindowHandle HandleOf(Uint32 window_id) {
    SDL_Window* w = SDL_GetWindowFromID(window_id);
    for (auto& h : windows_) {
      if (h->sdl == w) return h.get();
    }
    return windows_.empty() ? nullptr : windows_.front().get();
  }

  void Push(MessageType type, WindowHandle window, uint32_t wparam, int x = 0, int y = 0) {
    WindowMessage m;
    m.type = type;
    m.window = window;
    m.wparam = wparam;
    m.x = x;
    m.y = y;
    queue_.push_back(m);
  }

  // Empties SDL's queue in one go: window events become messages in order, the rest goes to the
  // input handler. One call may queue many messages or none.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          // The session or a signal asks the program to end: as a click on the close box.
          Push(MessageType::Close, windows_.empty() ? nullptr : windows_.front().get(), 0);
          break;
        case SDL_WINDOWEVENT: {
          WindowHandle w = HandleOf(e.window.windowID);
          switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: Push(MessageType::Close, w, 0); break;
            // The value tells the two focus changes apart: 1 for gained, 0 for lost.
            case SDL_WINDOWEVENT_FOCUS_GAINED: Push(MessageType::Activate, w, 1); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Push(MessageType::Activate, w, 0); break;
            case SDL_WINDOWEVENT_MINIMIZED: Push(MessageType::Size, w, kSizeMinimized); break;
            case SDL_WINDOWEVENT_MAXIMIZED: Push(MessageType::Size, w, kSizeMaximized); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
              // SDL sends this event for maximised windows too, so the flag is checked to avoid
              // reporting them as restored. Only this case carries the new width and height.
              Uint32 flags = w && w->sdl ? SDL_GetWindowFlags(w->sdl) : 0;
              Push(MessageType::Size, w, (flags & SDL_WINDOW_MAXIMIZED) ? kSizeMaximized : kSizeRestored,
                   e.window.data1, e.window.data2);
              break;
            }
            case SDL_WINDOWEVENT_ENTER: Push(MessageType::SetCursor, w, 0); break;
            default: break;
          }
          break;
        }
        default:
          // Receives every other kind of event, not just input, so the handler has to ignore what
          // it does not know.
          sdl::HandleInputEvent(e);
          break;
      }
    }
  }

  bool started_ = false;
  std::vector<std::string> classes_;
  // Holds pointers rather than objects because callers keep the addresses as handles.
  std::vector<std::unique_ptr<NativeWindow>> windows_;
  std::deque<WindowMessage> queue_;
  int cursor_counter_ = 0;
};

WindowSystem* g_window_system = nullptr;

}  // namespace

WindowSystem& GetWindowSystem() {
  // Checked first, so the SDL system is not even constructed while another one is in use.
  if (g_window_system) return *g_window_system;
  static SdlWindowSystem system;
  return system;
}

// The system is not owned; null switches back to SDL.
void SetWindowSystem(WindowSystem* system) { g_window_system = system; }

}  // namespace platform
