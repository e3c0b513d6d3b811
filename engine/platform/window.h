// The window and its messages, the cursor and the error box.
//
// The program has one main window. Its messages come out of a queue the way the game's
// window procedure expects them (size changes, activation, close, the cursor message);
// the quit message ends the loop. Keyboard, mouse and pad events do not come through here:
// the window's message pump hands them to the input layer (platform/input.h).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Opaque handles. Non-null when valid.
struct NativeWindow;
using WindowHandle = NativeWindow*;
struct NativeInstance;
using InstanceHandle = NativeInstance*;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

enum class MessageType {
  Quit,       // ends the message loop; code in `wparam`
  Size,       // `wparam`: kSizeRestored, kSizeMinimized or kSizeMaximized; client size in `x`, `y`
  Activate,   // `wparam`: 0 deactivated, 1 activated
  Close,      // the user asked to close the window
  SetCursor,  // the cursor moved over the window
  SysCommand, // `wparam`: kScreenSave or kMonitorPower, the system asks to blank the screen
};

constexpr uint32_t kSizeRestored = 0;
constexpr uint32_t kSizeMinimized = 1;
constexpr uint32_t kSizeMaximized = 2;
constexpr uint32_t kScreenSave = 0xF140;
constexpr uint32_t kMonitorPower = 0xF170;

struct WindowMessage {
  MessageType type = MessageType::Quit;
  WindowHandle window = nullptr;
  uint32_t wparam = 0;
  int x = 0, y = 0;
};

enum class WindowStyle {
  Overlapped,  // a normal framed, resizable window
  Popup,       // no frame: full screen
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The process's instance handle (never null once the system started).
  virtual InstanceHandle Instance() = 0;
  // Registers the window class name; false when the window system cannot start.
  virtual bool RegisterClass(const char* class_name) = 0;
  // The desktop's client rectangle (left and top 0).
  virtual Rect DesktopRect() = 0;
  // Creates a window of a registered class; null on failure. The window system owns it.
  virtual WindowHandle CreateWindow(const char* class_name, const char* title, int x, int y,
                                    int width, int height) = 0;
  virtual void DestroyWindow(WindowHandle window) = 0;
  virtual void ShowWindow(WindowHandle window) = 0;
  // Style and placement, in screen pixels.
  virtual void SetWindowStyle(WindowHandle window, WindowStyle style) = 0;
  virtual void SetWindowPosition(WindowHandle window, int x, int y, int width, int height) = 0;
  virtual Rect WindowRect(WindowHandle window) = 0;  // screen coordinates
  virtual Rect ClientRect(WindowHandle window) = 0;  // left and top 0

  // Removes the oldest waiting message; false when none waits. Pumps the machine's events.
  virtual bool PeekMessage(WindowMessage* message) = 0;
  // Queues a Quit message.
  virtual void PostQuitMessage(int code) = 0;

  // The cursor's display counter, as on Windows: shown while the counter is 0 or more.
  // Answers the new counter.
  virtual int ShowCursor(bool show) = 0;
  virtual void SetCursorPos(int x, int y) = 0;  // screen coordinates
  virtual bool GetCursorPos(int* x, int* y) = 0;

  // A modal warning box; falls back to standard error when there is no display.
  virtual void MessageBox(WindowHandle window, const char* text, const char* title) = 0;
};

// The window system the program uses: SDL2's unless a test set another. Not owned.
WindowSystem& GetWindowSystem();
void SetWindowSystem(WindowSystem* system);

// The main window's message procedure (the game's). Code that takes messages from the queue
// outside the main loop (the loading screen's pump) hands them on with DispatchMessage.
using WindowProcedure = int64_t (*)(const WindowMessage& message);
void SetWindowProcedure(WindowProcedure procedure);
// Hands a message to the window procedure; answers 0 when none is set.
int64_t DispatchMessage(const WindowMessage& message);

}  // namespace platform
