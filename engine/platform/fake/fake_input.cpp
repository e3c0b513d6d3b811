// The scripted input system.
#include "platform/fake/fake_input.h"

#include <algorithm>

namespace platform {

// Plays scripted input back through the device interfaces a caller opens. Keyboard and mouse
// events enter through Push, either straight into the open device's buffer or onto a per-device
// schedule that ReadEvents drains by read number; the controller and the pads copy out state the
// test has set. Device objects hold a plain pointer to the system and keep their open and acquired
// flags in its records, so the system must outlive them.
class FakeInputSystem::FakeEventDevice final : public EventDevice {
 public:
  FakeEventDevice(FakeInputSystem* system, Device device, int buffer_size)
      : system_(system), device_(device), buffer_(buffer_size) {
    // The system borrows a pointer to this device's own buffer so that Push with kNow can reach
    // it; the destructor clears it before the buffer is gone.
    system_->buffers_[device_] = &buffer_;
    system_->devices[device_].open = true;
  }
  ~FakeEventDevice() override {
    system_->buffers_[device_] = nullptr;
    system_->devices[device_].open = false;
    system_->devices[device_].acquired = false;
  }
  bool Acquire() override {
    DeviceRecord& r = system_->devices[device_];
    // Counted before the failure check, so refused attempts show up in the record too.
    ++r.acquires;
    if (r.fail_acquire) return false;
    r.acquired = true;
    buffer_.SetAcquired(true);
    return true;
  }
  void Unacquire() override {
    system_->devices[device_].acquired = false;
    buffer_.SetAcquired(false);
  }
  ReadResult Read(InputEvent* events, int max, int* count) override {
    return system_->ReadEvents(device_, buffer_, events, max, count);
  }

 private:
  FakeInputSystem* system_;
  Device device_;
  InputEventBuffer buffer_;
};

class FakeInputSystem::FakeController final : public ControllerDevice {
 public:
  explicit FakeController(FakeInputSystem* system) : system_(system) {
    system_->devices[kController].open = true;
  }
  ~FakeController() override {
    system_->devices[kController].open = false;
    system_->devices[kController].acquired = false;
  }
  bool Acquire() override {
    DeviceRecord& r = system_->devices[kController];
    ++r.acquires;
    if (r.fail_acquire) return false;
    r.acquired = true;
    return true;
  }
  void Unacquire() override { system_->devices[kController].acquired = false; }
  ReadResult Read(ControllerState* state) override {
    DeviceRecord& r = system_->devices[kController];
    ++r.reads;
    // A scripted result is used up by one read. NotAcquired and Failed end the read here; any
    // other value falls through to the normal path below.
    if (r.has_next_result) {
      r.has_next_result = false;
      if (r.next_result == ReadResult::NotAcquired) r.acquired = false;
      if (r.next_result == ReadResult::NotAcquired || r.next_result == ReadResult::Failed) return r.next_result;
    }
    // The caller's state is left untouched unless the read answers Ok.
    if (!r.acquired) return ReadResult::NotAcquired;
    *state = system_->controller_state;
    return ReadResult::Ok;
  }

 private:
  FakeInputSystem* system_;
};

FakeInputSystem::FakeInputSystem() = default;
FakeInputSystem::~FakeInputSystem() = default;

void FakeInputSystem::Push(Device device, const InputEvent& event, int poll) {
  // The schedule and buffer arrays have two slots, so the controller must not get past this check.
  if (device != kKeyboard && device != kMouse) return;
  if (poll == kNow) {
    // With no open device the event is dropped, not kept for a later opening.
    if (buffers_[device]) buffers_[device]->Push(event);
    return;
  }
  // The schedule and the read count belong to the system, so events can be scheduled before the
  // device is opened and survive closing it.
  scheduled_[device].push_back({poll, event});
}

void FakeInputSystem::Key(int code, bool down, int poll) {
  InputEvent e;
  e.type = InputEventType::Key;
  e.code = code;
  e.down = down;
  Push(kKeyboard, e, poll);
}

void FakeInputSystem::Button(int button, bool down, int poll) {
  InputEvent e;
  e.type = InputEventType::MouseButton;
  e.code = button;
  e.down = down;
  Push(kMouse, e, poll);
}

void FakeInputSystem::Move(int dx, int dy, int poll) {
  InputEvent e;
  e.type = InputEventType::MouseMove;
  e.dx = dx;
  e.dy = dy;
  Push(kMouse, e, poll);
}

void FakeInputSystem::Wheel(int delta, int poll) {
  InputEvent e;
  e.type = InputEventType::MouseWheel;
  e.wheel = delta;
  Push(kMouse, e, poll);
}

void FakeInputSystem::FailNextRead(Device device, ReadResult result) {
  devices[device].has_next_result = true;
  devices[device].next_result = result;
}

ReadResult FakeInputSystem::ReadEvents(Device device, InputEventBuffer& buffer, InputEvent* events, int max,
                                       int* count) {
  DeviceRecord& r = devices[device];
  // The number of this read, counted from 0: an event scheduled for poll 2 arrives with the third
  // read.
  int poll = r.reads++;
  auto& due = scheduled_[device];
  for (const Scheduled& s : due) {
    // Events whose poll has already passed are delivered too: one pushed for poll 1 after three
    // reads arrives at read 3. Due events enter in the order they were pushed, not sorted by poll.
    if (s.poll <= poll) buffer.Push(s.event);
  }
  std::erase_if(due, [poll](const Scheduled& s) { return s.poll <= poll; });
  *count = 0;
  // Checked after the due events have left the schedule, so a scripted failure does not postpone
  // them.
  if (r.has_next_result) {
    r.has_next_result = false;
    if (r.next_result == ReadResult::NotAcquired) {
      r.acquired = false;
      buffer.SetAcquired(false);
      return ReadResult::NotAcquired;
    }
    if (r.next_result == ReadResult::Failed) return ReadResult::Failed;
    if (r.next_result == ReadResult::Overflow) {
      // The events are still handed over and only the answer changes, except that a buffer
      // answering NotAcquired keeps that answer.
      ReadResult result = buffer.Read(events, max, count);
      return result == ReadResult::NotAcquired ? result : ReadResult::Overflow;
    }
  }
  return buffer.Read(events, max, count);
}

bool FakeInputSystem::Start(WindowHandle) {
  if (fail_start) return false;
  ++starts;
  return true;
}

void FakeInputSystem::Stop() { ++stops; }

std::unique_ptr<EventDevice> FakeInputSystem::OpenKeyboard(int size) {
  if (!devices[kKeyboard].present) return nullptr;
  buffer_size[kKeyboard] = size;
  return std::make_unique<FakeEventDevice>(this, kKeyboard, size);
}

std::unique_ptr<EventDevice> FakeInputSystem::OpenMouse(int size) {
  if (!devices[kMouse].present) return nullptr;
  buffer_size[kMouse] = size;
  return std::make_unique<FakeEventDevice>(this, kMouse, size);
}

std::unique_ptr<ControllerDevice> FakeInputSystem::OpenController(const ControllerSetup& setup) {
  if (!devices[kController].present) return nullptr;
  controller_setup = setup;
  return std::make_unique<FakeController>(this);
}

bool FakeInputSystem::OpenPads() {
  if (!pads_available) return false;
  ++pad_opens;
  return true;
}

void FakeInputSystem::ClosePads() { ++pad_closes; }

uint32_t FakeInputSystem::PadCapabilities(int pad) {
  // Pads count as open while opens outnumber closes: two opens and one close leave them usable.
  // The range checks come before the array lookup, which a bad index must not reach.
  bool ok = pad_opens > pad_closes && pad >= 0 && pad < kPadCount && pad_connected[pad];
  return ok ? kPadOk : kPadNotConnected;
}

uint32_t FakeInputSystem::GetPadState(int pad, PadState* state) {
  // A refused read is not counted and leaves the caller's state alone.
  if (PadCapabilities(pad) != kPadOk) return kPadNotConnected;
  ++pad_reads[pad];
  *state = pad_state[pad];
  return kPadOk;
}

uint32_t FakeInputSystem::SetPadVibration(int pad, const PadVibration& v) {
  if (PadCapabilities(pad) != kPadOk) return kPadNotConnected;
  vibration[pad] = v;
  ++vibration_sends[pad];
  return kPadOk;
}

}  // namespace platform
