// The machine's input as the engine sees it: keyboard, mouse, one game controller and up to
// four pads.
//
// The keyboard and the mouse hand over queues of plain events (a key going down or up, a mouse
// button, movement, the wheel), oldest first; the engine builds its per-poll key states from
// them. A device buffers events only while it is acquired, so nothing that happened while the
// window was in the background arrives later. The game controller is read as one state record
// per poll. The pads are read and vibrated by number (0 to 3).
//
// The SDL backend fills the queues from the window's message pump; the fake
// (platform/fake/fake_input.h) lets a test push events for a given poll.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/window.h"

namespace platform {

// Key codes are the classic PC keyboard scan codes: 1 escape, 2..11 the digits "1".."9" and "0",
// 16..25 the top letter row (Q 16 .. P 25), 30..38 the middle row (A 30 .. L 38), 44..50 the
// bottom row (Z 44 .. M 50), 28 return, 42 and 54 the shift keys, 57 space, 59..68 F1..F10,
// 87 F11, 88 F12. Keys that the keyboard sends with the extended prefix have 0x80 added:
// 156 keypad enter, 157 right control, 183 print screen (SysRq), 184 right alt, 199 home,
// 200 up, 203 left, 205 right, 208 down, 210 insert, 211 delete.
constexpr int kKeyCodeCount = 256;
// The letter keys "A".."Z", in alphabetical order.
inline constexpr uint8_t kLetterKeyCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons, 5..7 further buttons.
constexpr int kMouseButtonCount = 8;
// One notch of the mouse wheel.
constexpr int32_t kWheelNotch = 120;

enum class InputEventType : uint8_t {
  Key,          // `code` 0..255, `down`
  MouseButton,  // `code` 0..7, `down`
  MouseMove,    // `dx` right positive, `dy` down positive, in mouse counts
  MouseWheel,   // `wheel`: kWheelNotch per notch, turned away from the user positive
};

struct InputEvent {
  InputEventType type = InputEventType::Key;
  int32_t code = 0;
  bool down = false;
  int32_t dx = 0, dy = 0;
  int32_t wheel = 0;
};

enum class ReadResult {
  Ok,           // the waiting events were handed over (possibly none)
  Overflow,     // as Ok, but more events came than the buffer holds: older ones were lost
  NotAcquired,  // the device is not acquired (never, or it was lost); nothing was read
  Failed,       // the device cannot be read now; nothing was read
};

// A keyboard or a mouse: a queue of events.
class EventDevice {
 public:
  virtual ~EventDevice() = default;
  // Starts buffering events. False when the device cannot be had now.
  virtual bool Acquire() = 0;
  // Stops buffering and drops whatever waits. Releasing an unacquired device does nothing.
  virtual void Unacquire() = 0;
  // Moves up to `max` waiting events, oldest first, into `events`; `*count` gets how many.
  virtual ReadResult Read(InputEvent* events, int max, int* count) = 0;
};

// State of the game controller. Axes lie in the range asked for at opening, with the dead
// zone applied: the centre of the range at rest.
constexpr uint32_t kPovCentred = 0xFFFFFFFFu;
struct ControllerState {
  int32_t x = 0, y = 0, z = 0;            // x right, y down positive
  int32_t rot_x = 0, rot_y = 0, rot_z = 0;
  int32_t sliders[2] = {};
  uint32_t pov[4] = {};                   // hundredths of a degree clockwise from up, or kPovCentred
  uint8_t buttons[128] = {};              // 0x80 while down
};

struct ControllerSetup {
  int32_t axis_min = -1000;
  int32_t axis_max = 1000;
  int32_t dead_zone = 2000;  // in hundredths of a percent of an axis' travel from its centre
};

class ControllerDevice {
 public:
  virtual ~ControllerDevice() = default;
  virtual bool Acquire() = 0;
  virtual void Unacquire() = 0;
  // Reads the controller's state now. NotAcquired when it is not acquired or was lost (for
  // example unplugged); `state` is then left as it was.
  virtual ReadResult Read(ControllerState* state) = 0;
};

// Pads.
constexpr int kPadCount = 4;
constexpr uint32_t kPadOk = 0;
constexpr uint32_t kPadNotConnected = 1167;
// Bits of PadState::buttons.
constexpr uint16_t kPadDpadUp = 0x0001;
constexpr uint16_t kPadDpadDown = 0x0002;
constexpr uint16_t kPadDpadLeft = 0x0004;
constexpr uint16_t kPadDpadRight = 0x0008;
constexpr uint16_t kPadStart = 0x0010;
constexpr uint16_t kPadBack = 0x0020;
constexpr uint16_t kPadLeftStick = 0x0040;   // the left stick pressed in
constexpr uint16_t kPadRightStick = 0x0080;
constexpr uint16_t kPadLeftShoulder = 0x0100;
constexpr uint16_t kPadRightShoulder = 0x0200;
constexpr uint16_t kPadA = 0x1000;
constexpr uint16_t kPadB = 0x2000;
constexpr uint16_t kPadX = 0x4000;
constexpr uint16_t kPadY = 0x8000;

struct PadState {
  uint32_t packet = 0;        // changes whenever the pad's state changes
  uint16_t buttons = 0;       // kPad* bits
  uint8_t left_trigger = 0;   // 0 released .. 255 fully pulled
  uint8_t right_trigger = 0;
  int16_t left_x = 0, left_y = 0;    // thumbsticks, -32768..32767, right and up positive
  int16_t right_x = 0, right_y = 0;
};

// Motor speeds, 0 (off) to 65535. The left motor is the heavy, low-frequency one.
struct PadVibration {
  uint16_t left_motor = 0;
  uint16_t right_motor = 0;
};

class InputSystem {
 public:
  virtual ~InputSystem() = default;

  // Starts keyboard and mouse input for the program's main window. False when the machine
  // offers none (the window system is not running). Each successful Start is matched by Stop,
  // after the devices it opened are deleted.
  virtual bool Start(WindowHandle window) = 0;
  virtual void Stop() = 0;
  // Opens the keyboard or the mouse with room for `buffer_size` events between two reads;
  // null when there is none. The caller owns the device. Not acquired yet.
  virtual std::unique_ptr<EventDevice> OpenKeyboard(int buffer_size) = 0;
  virtual std::unique_ptr<EventDevice> OpenMouse(int buffer_size) = 0;
  // The first attached game controller that can be opened; null when there is none.
  virtual std::unique_ptr<ControllerDevice> OpenController(const ControllerSetup& setup) = 0;

  // Starts the pad service; false when the machine has none. Pads plugged in later take the
  // lowest free number. Each successful OpenPads is matched by ClosePads.
  virtual bool OpenPads() = 0;
  virtual void ClosePads() = 0;
  // kPadOk when pad `pad` is connected; kPadNotConnected when it is not, when the number is
  // outside 0..3 or when the pad service is not open.
  virtual uint32_t PadCapabilities(int pad) = 0;
  // Reads the pad's state now (kPadOk), or answers kPadNotConnected and leaves `state` as it was.
  virtual uint32_t GetPadState(int pad, PadState* state) = 0;
  // Sets both motors; they run at that speed until set again. kPadOk or kPadNotConnected.
  virtual uint32_t SetPadVibration(int pad, const PadVibration& vibration) = 0;
};

// The input system the program uses: SDL2's unless a test set another. Not owned.
InputSystem& GetInputSystem();
// Replaces the input system; null restores the machine's.
void SetInputSystem(InputSystem* system);

}  // namespace platform
