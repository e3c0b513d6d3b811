// Keeping time for a voice that nobody hears: where it would be and whether it would still be
// playing, from the millisecond it started and its frequency (platform layer only). The silent
// device times every voice this way, the OpenAL device the voices it has no output for.
#pragma once

#include <cstdint>
#include <map>

namespace platform {

// The record kept under `id`, or null: how both devices look up their buffers, voices and
// streams by handle.
template <class Id, class Record>
Record* FindRecord(std::map<Id, Record>& records, Id id) {
  auto it = records.find(id);
  return it == records.end() ? nullptr : &it->second;
}

class TimedVoice {
 public:
  // The buffer: its size and bytes per frame.
  void SetBuffer(uint32_t size, uint32_t frame_bytes) {
    size_ = size;
    frame_bytes_ = frame_bytes ? frame_bytes : 1;
    if (position_ >= size_) position_ = 0;
  }
  uint32_t size() const { return size_; }
  uint32_t frame_bytes() const { return frame_bytes_; }
  uint32_t frequency() const { return frequency_; }
  bool loop() const { return loop_; }

  // The position in bytes at `now` (milliseconds of the platform clock).
  uint32_t Position(uint32_t now) const {
    if (!playing_ || size_ == 0) return position_;
    uint64_t bytes = Played(now);
    if (loop_) return static_cast<uint32_t>((position_ + bytes) % size_);
    uint64_t p = position_ + bytes;
    return p >= size_ ? size_ : static_cast<uint32_t>(p);
  }

  // Whether it plays at `now`; a voice that has reached its end stops there.
  bool IsPlaying(uint32_t now) {
    if (!playing_) return false;
    if (size_ == 0 || (!loop_ && position_ + Played(now) >= size_)) {
      playing_ = false;
      position_ = 0;
    }
    return playing_;
  }

  void Play(uint32_t now, bool loop) {
    if (IsPlaying(now)) Rebase(now);
    playing_ = size_ > 0;
    loop_ = loop;
    start_ = now;
  }

  void Stop(uint32_t now) {
    if (IsPlaying(now)) position_ = Position(now);
    playing_ = false;
  }

  // Ignores offsets at or past the end; rounds down to a whole frame.
  void SetPosition(uint32_t now, uint32_t offset) {
    if (offset >= size_) return;
    position_ = offset - offset % frame_bytes_;
    start_ = now;
  }

  void SetFrequency(uint32_t now, uint32_t frequency) {
    if (IsPlaying(now)) Rebase(now);
    frequency_ = frequency;
  }

 private:
  // Bytes played since the start, in whole frames. Unsigned differences survive the clock's
  // wrap.
  uint64_t Played(uint32_t now) const {
    uint64_t ms = static_cast<uint32_t>(now - start_);
    return ms * frequency_ / 1000 * frame_bytes_;
  }
  void Rebase(uint32_t now) {
    position_ = Position(now);
    if (position_ >= size_) position_ = 0;
    start_ = now;
  }

  uint32_t size_ = 0;
  uint32_t frame_bytes_ = 2;
  uint32_t frequency_ = 0;
  uint32_t position_ = 0;  // while stopped: the position; while playing: where it started
  uint32_t start_ = 0;     // the millisecond at which it (re)started from position_
  bool playing_ = false;
  bool loop_ = false;
};

}  // namespace platform
