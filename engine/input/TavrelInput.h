// Keyboard, mouse, the game controller and the four pads, read once per game step into key
// states that the rest of the game queries; and the key names that the options store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/input.h"
#include "platform/window.h"

class TavrelInput {
 public:
  // The state of a key or mouse button after a poll.
  enum KeyState : uint8_t {
    KeyHeld = 1,      // down, and already down before this poll
    KeyUp = 2,        // up (the initial state)
    KeyPressed = 3,   // went down during this poll
    KeyReleased = 4,  // went up during this poll
  };

  static constexpr int kKeyCount = platform::kKeyCodeCount;
  static constexpr int kMouseButtonCount = platform::kMouseButtonCount;
  static constexpr int kPadCount = platform::kPadCount;
  static constexpr int kBufferSize = 60;  // events a device keeps between two polls
  static constexpr uint32_t kPadNotConnected = platform::kPadNotConnected;

  struct Pad {
    platform::PadState Previous;
    platform::PadState Current;
    uint32_t Result = 0;              // of the last read: 0 read, else kPadNotConnected
    platform::PadVibration Vibration; // what SendVibration sends
  };

  TavrelInput();
  virtual ~TavrelInput();
  TavrelInput(const TavrelInput&) = delete;
  TavrelInput& operator=(const TavrelInput&) = delete;

  // Opens the keyboard and the mouse, finds the pads, acquires, then opens the first game
  // controller. 1 when every step succeeded; 0 at the first failure (what was opened stays).
  int32_t Init(platform::InstanceHandle instance, platform::WindowHandle window);
  // Whether pads are available; starts the pad service on the first call only.
  int32_t LoadXInput();
  // Reads every device once; a failed read ends the poll (the later devices keep their state).
  void Poll();
  // Acquires keyboard, mouse and controller in that order; 0 as soon as one fails, else 1.
  int32_t Acquire();
  // Unacquires the three devices and clears the key state; 1.
  int32_t Unacquire();
  // Every key and button up, no movement.
  void ClearState();

  int32_t IsKeyDown(int32_t code) const;     // code 0..255 held or pressed
  int32_t IsKeyPressed(int32_t code) const;  // code 0..255 pressed during this poll
  int32_t AnyKeyPressed() const;
  int32_t IsMouseButtonDown(int32_t button) const;     // button 0..7
  int32_t IsMouseButtonPressed(int32_t button) const;
  int32_t AnyMouseButtonPressed() const;
  // The wheel turn of the last poll times WheelScale, truncated.
  int32_t GetWheel() const;
  // The character typed during this poll, or 0.
  char GetTypedChar() const;
  // Writes the name of a key or mouse button pressed during this poll into `out` (bounded and
  // terminated); writes nothing when none was.
  void GetPressedKeyName(char* out, size_t size) const;
  template <size_t N>
  void GetPressedKeyName(char (&out)[N]) const {
    GetPressedKeyName(out, N);
  }
  // The key code of a key name ("A", "SPACE"), or -1. Names are exact and upper-case.
  static int32_t KeyCodeFromName(const char* name);
  // "LMB" 0, "RMB" 1, "MB3" 2 .. "MB6" 5; -1 for any other text.
  static int32_t MouseButtonFromName(const char* name);
  // IsKeyPressed of the named key; 0 for a name that is not a key name.
  int32_t IsNamedKeyPressed(const char* name) const;

  // Pads, by number 0..3. kPadNotConnected when pads are unavailable or the number is bad.
  uint32_t GetPadCapabilities(int32_t pad) const;
  // Sends the pad's Vibration record to its motors.
  uint32_t SendVibration(int32_t pad) const;

  platform::InputSystem* DirectInput = nullptr;  // the input system; null until Init started it
  std::unique_ptr<platform::EventDevice> Keyboard;     // null when absent
  std::unique_ptr<platform::EventDevice> Mouse;
  std::unique_ptr<platform::ControllerDevice> Joystick;
  int32_t MouseDX = 0, MouseDY = 0, MouseWheel = 0;   // summed over the last poll's events
  uint8_t MouseButtons[kMouseButtonCount];
  uint8_t Keys[kKeyCount];
  platform::ControllerState JoystickState;            // zeroed before every read
  float WheelScale = 1.0f;
  Pad Pads[kPadCount];
  int32_t PadPresent[kPadCount] = {};                 // set by Init
  uint8_t XInputLoaded = 0;                           // pads are available
  uint8_t XInputTried = 0;                            // LoadXInput ran

 private:
  platform::InputSystem* pad_system_ = nullptr;  // the system the pads were opened on
};
