// An input system a test drives: it pushes keyboard and mouse events for a given poll, sets
// the controller's and the pads' states, fails on request and remembers what it was asked.
#pragma once

#include <vector>

#include "platform/input.h"
#include "platform/input_buffer.h"

namespace platform {

class FakeInputSystem final : public InputSystem {
 public:
  // Events pushed with this poll number happen now: the device keeps them when it is
  // acquired, as on the machine, and hands them over at its next read.
  static constexpr int kNow = -1;

  enum Device { kKeyboard, kMouse, kController, kDeviceCount };
  struct DeviceRecord {
    bool present = true;        // false: opening it answers null
    bool open = false;
    bool acquired = false;
    bool fail_acquire = false;  // Acquire answers false
    int reads = 0;              // reads so far; the next read is number `reads`
    int acquires = 0;           // Acquire calls
    // Answered once by the next read instead of its own result (Overflow still hands over
    // the events; NotAcquired also unacquires the device, as when the window loses it).
    bool has_next_result = false;
    ReadResult next_result = ReadResult::Ok;
  };

  FakeInputSystem();
  ~FakeInputSystem() override;

  // Keyboard and mouse events, now or for a later poll: `poll` counts the device's reads from
  // 0, and the event happens just before that read (kept only if the device is acquired then).
  void Key(int code, bool down, int poll = kNow);
  void Button(int button, bool down, int poll = kNow);
  void Move(int dx, int dy, int poll = kNow);
  void Wheel(int delta, int poll = kNow);
  void Push(Device device, const InputEvent& event, int poll = kNow);
  // The next read of `device` answers `result`.
  void FailNextRead(Device device, ReadResult result);

  bool Start(WindowHandle window) override;
  void Stop() override;
  std::unique_ptr<EventDevice> OpenKeyboard(int buffer_size) override;
  std::unique_ptr<EventDevice> OpenMouse(int buffer_size) override;
  std::unique_ptr<ControllerDevice> OpenController(const ControllerSetup& setup) override;
  bool OpenPads() override;
  void ClosePads() override;
  uint32_t PadCapabilities(int pad) override;
  uint32_t GetPadState(int pad, PadState* state) override;
  uint32_t SetPadVibration(int pad, const PadVibration& vibration) override;

  // Set by the test.
  bool fail_start = false;
  bool pads_available = true;
  bool pad_connected[kPadCount] = {};
  PadState pad_state[kPadCount];
  ControllerState controller_state;  // what the controller reads when read successfully

  // Seen by the test.
  DeviceRecord devices[kDeviceCount];
  int starts = 0, stops = 0;
  int pad_opens = 0, pad_closes = 0;
  int pad_reads[kPadCount] = {};
  PadVibration vibration[kPadCount];  // the motors' speeds now
  int vibration_sends[kPadCount] = {};
  ControllerSetup controller_setup;   // as asked at opening
  int buffer_size[2] = {};            // keyboard and mouse, as asked at opening

 private:
  class FakeEventDevice;
  class FakeController;
  struct Scheduled {
    int poll;
    InputEvent event;
  };
  // Moves the events due at this read into the buffer, then reads it.
  ReadResult ReadEvents(Device device, InputEventBuffer& buffer, InputEvent* events, int max, int* count);

  std::vector<Scheduled> scheduled_[2];
  InputEventBuffer* buffers_[2] = {};
};

// Installs a fake input system for the life of a scope.
class ScopedFakeInputSystem {
 public:
  ScopedFakeInputSystem() { SetInputSystem(&system); }
  ~ScopedFakeInputSystem() { SetInputSystem(nullptr); }
  ScopedFakeInputSystem(const ScopedFakeInputSystem&) = delete;
  ScopedFakeInputSystem& operator=(const ScopedFakeInputSystem&) = delete;
  FakeInputSystem system;
};

}  // namespace platform
