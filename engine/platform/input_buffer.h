// The event buffer behind a keyboard or mouse device: what both the SDL backend and the fake
// keep between two reads.
#pragma once

#include <deque>

#include "platform/input.h"

namespace platform {

class InputEventBuffer {
 public:
  explicit InputEventBuffer(int capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  // Events are kept only while acquired; unacquiring drops what waits.
  void SetAcquired(bool acquired);
  bool acquired() const { return acquired_; }

  // Adds an event while acquired. Movement and wheel turns that follow a waiting movement or
  // wheel event are added into it, so a fast mouse does not fill the buffer. When the buffer
  // is full the oldest event is dropped and the next read reports the overflow.
  void Push(const InputEvent& event);

  // The device read: NotAcquired while not acquired, else up to `max` events, oldest first.
  ReadResult Read(InputEvent* events, int max, int* count);

  int waiting() const { return static_cast<int>(events_.size()); }

 private:
  int capacity_;
  bool acquired_ = false;
  bool overflow_ = false;
  std::deque<InputEvent> events_;
};

}  // namespace platform
