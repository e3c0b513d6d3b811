// The keyboard and mouse event buffer.
#include "platform/input_buffer.h"

namespace platform {

// Queues input events between two reads: Push works at the back, Read takes from the front, and
// SetAcquired(false) empties the queue along with its overflow mark.
void InputEventBuffer::SetAcquired(bool acquired) {
  acquired_ = acquired;
  if (!acquired) {
    events_.clear();
    overflow_ = false;
  }
}

void InputEventBuffer::Push(const InputEvent& event) {
  if (!acquired_) return;
  // Waiting moves of dx 3 and 4 become one of 7; a click between them keeps them apart, preserving
  // order.
  if (!events_.empty() && events_.back().type == event.type &&
      (event.type == InputEventType::MouseMove || event.type == InputEventType::MouseWheel)) {
    InputEvent& last = events_.back();
    last.dx += event.dx;
    last.dy += event.dy;
    last.wheel += event.wheel;
    return;
  }
  if (static_cast<int>(events_.size()) >= capacity_) {
    events_.pop_front();
    overflow_ = true;
  }
  events_.push_back(event);
}

ReadResult InputEventBuffer::Read(InputEvent* events, int max, int* count) {
  *count = 0;
  if (!acquired_) return ReadResult::NotAcquired;
  while (*count < max && !events_.empty()) {
    events[(*count)++] = events_.front();
    events_.pop_front();
  }
  // Overflow comes with valid events and is reported once.
  bool overflow = overflow_;
  overflow_ = false;
  return overflow ? ReadResult::Overflow : ReadResult::Ok;
}

}  // namespace platform
