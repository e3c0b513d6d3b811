// The silent sound device: plays nothing, keeps time on the platform clock.
#include <algorithm>
#include <deque>
#include <map>

#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/sound_timing.h"

namespace platform {
namespace {

// Keeps the books of a sound device without producing sound: sample data is reduced to its format,
// rate and size, and playing is worked out from clock readings. Nothing runs in the background; a
// voice or stream that has reached its end is marked stopped only when a later call looks at it.
// Voices leave their timing to TimedVoice, while streams compare the time since PlayStream with
// the summed lengths of their buffers. Buffers are shared by handle, and InUse guards them against
// change or deletion while they are playing or queued.
uint32_t Now() { return GetClock().Milliseconds(); }

class SilentSoundDevice final : public SoundDevice {
 public:
  BufferId CreateBuffer() override {
    BufferId id = static_cast<BufferId>(++next_id_);
    buffers_[id] = Buffer{};
    return id;
  }

  bool SetBufferData(BufferId id, SampleFormat format, int rate, const void*, size_t bytes) override {
    Buffer* b = FindBuffer(id);
    if (!b || rate < kMinFrequency || rate > kMaxFrequency || InUse(id)) return false;
    b->format = format;
    b->rate = rate;
    // A trailing partial frame is dropped: 1003 bytes of Stereo16 count as 1000.
    b->bytes = static_cast<uint32_t>(bytes - bytes % BytesPerFrame(format));
    b->has_data = true;
    return true;
  }

  void DeleteBuffer(BufferId id) override {
    // A stopped voice does not hold its buffer back. Once the buffer is gone, such a voice keeps
    // the size it last had.
    if (!InUse(id)) buffers_.erase(id);
  }

  VoiceId CreateVoice(BufferId id) override {
    Buffer* b = FindBuffer(id);
    if (!b || !b->has_data) return VoiceId::None;
    VoiceId v = static_cast<VoiceId>(++next_id_);
    Voice& voice = voices_[v];
    voice.buffer = id;
    voice.timed.SetBuffer(b->bytes, BytesPerFrame(b->format));
    voice.timed.SetFrequency(Now(), b->rate);
    return v;
  }

  void DeleteVoice(VoiceId v) override { voices_.erase(v); }

  void PlayVoice(VoiceId v, bool loop) override {
    Voice* voice = FindVoice(v);
    if (!voice) return;
    // The size is read again only while stopped, since InUse bars new data during play. The
    // frequency is left alone, so a new rate in the buffer does not reach existing voices.
    if (Buffer* b = FindBuffer(voice->buffer); b && !voice->timed.IsPlaying(Now())) {
      voice->timed.SetBuffer(b->bytes, BytesPerFrame(b->format));  // the data may have changed
    }
    voice->timed.Play(Now(), loop);
  }
  void StopVoice(VoiceId v) override {
    if (Voice* voice = FindVoice(v)) voice->timed.Stop(Now());
  }
  bool IsVoicePlaying(VoiceId v) override {
    Voice* voice = FindVoice(v);
    // Asking also changes the voice: one past its end is stopped and put back to position 0.
    return voice && voice->timed.IsPlaying(Now());
  }
  void SetVoicePosition(VoiceId v, uint32_t offset) override {
    if (Voice* voice = FindVoice(v)) voice->timed.SetPosition(Now(), offset);
  }
  void SetVoiceVolume(VoiceId, int32_t) override {}
  void SetVoicePan(VoiceId, int32_t) override {}
  void SetVoiceFrequency(VoiceId v, int32_t frequency) override {
    if (Voice* voice = FindVoice(v)) {
      voice->timed.SetFrequency(Now(), std::clamp(frequency, kMinFrequency, kMaxFrequency));
    }
  }
  uint32_t VoiceSize(VoiceId v) override {
    Voice* voice = FindVoice(v);
    return voice ? voice->timed.size() : 0;
  }

  StreamId CreateStream(float) override {
    StreamId s = static_cast<StreamId>(++next_id_);
    streams_[s] = Stream{};
    return s;
  }
  void DeleteStream(StreamId s) override { streams_.erase(s); }

  void QueueStreamBuffer(StreamId s, BufferId id) override {
    Stream* stream = FindStream(s);
    Buffer* b = FindBuffer(id);
    if (!stream || !b || !b->has_data) return;
    // Must come before the push. If a 1 s queue gets another 1 s buffer at 1.5 s, the stream has
    // already run dry and has to stop; with the buffer added first, the total of 2 s would make it
    // seem to be playing still.
    Settle(*stream);
    stream->queue.push_back(id);
  }

  int StreamProcessedCount(StreamId s) override {
    Stream* stream = FindStream(s);
    return stream ? Processed(*stream) : 0;
  }

  BufferId UnqueueStreamBuffer(StreamId s) override {
    Stream* stream = FindStream(s);
    if (!stream || Processed(*stream) == 0) return BufferId::None;
    BufferId id = stream->queue.front();
    stream->queue.pop_front();
    // Keeps the total unchanged while playing: with two 1 s buffers, removing the first moves
    // 1000000 us from the queue into consumed_us. A stopped stream needs no such count, as
    // PlayStream resets it.
    if (stream->state == State::Playing) stream->consumed_us += DurationUs(id);
    return id;
  }

  void PlayStream(StreamId s) override {
    if (Stream* stream = FindStream(s)) {
      stream->state = State::Playing;
      stream->start = Now();
      stream->consumed_us = 0;
      // An empty queue has a total of 0, so the stream stops again at once.
      Settle(*stream);
    }
  }
  void StopStream(StreamId s) override {
    if (Stream* stream = FindStream(s)) {
      // A stream that was never played stays Initial, so its queued buffers do not become
      // processed.
      if (stream->state == State::Playing) stream->state = State::Stopped;
    }
  }
  bool IsStreamPlaying(StreamId s) override {
    Stream* stream = FindStream(s);
    if (!stream) return false;
    Settle(*stream);
    return stream->state == State::Playing;
  }

 private:
  struct Buffer {
    SampleFormat format = SampleFormat::Mono16;
    int rate = 0;
    uint32_t bytes = 0;
    bool has_data = false;
  };
  struct Voice {
    BufferId buffer = BufferId::None;
    TimedVoice timed;
  };
  enum class State { Initial, Playing, Stopped };
  struct Stream {
    std::deque<BufferId> queue;
    State state = State::Initial;
    uint32_t start = 0;        // the millisecond the queue started playing
    uint64_t consumed_us = 0;  // length of the buffers unqueued since then
  };

  Buffer* FindBuffer(BufferId id) { return FindRecord(buffers_, id); }
  Voice* FindVoice(VoiceId id) { return FindRecord(voices_, id); }
  Stream* FindStream(StreamId id) { return FindRecord(streams_, id); }

  // A stopped voice does not count as a user, but a queued buffer does, even when its stream is
  // stopped.
  bool InUse(BufferId id) {
    for (auto& [vid, voice] : voices_) {
      if (voice.buffer == id && voice.timed.IsPlaying(Now())) return true;
    }
    for (auto& [sid, stream] : streams_) {
      if (std::find(stream.queue.begin(), stream.queue.end(), id) != stream.queue.end()) return true;
    }
    return false;
  }

  uint64_t DurationUs(BufferId id) {
    Buffer* b = FindBuffer(id);
    if (!b || b->rate <= 0) return 0;
    uint64_t frames = b->bytes / BytesPerFrame(b->format);
    // Multiplying first keeps the fraction of a second: 11025 frames at 22050 Hz give 500000 us.
    return frames * 1000000 / static_cast<uint64_t>(b->rate);
  }

  uint64_t ElapsedUs(const Stream& stream) {
    // The 32-bit difference survives one wrap of the clock: from 4294967290 to 10 is 16 ms.
    return static_cast<uint64_t>(static_cast<uint32_t>(Now() - stream.start)) * 1000;
  }

  // A playing stream whose queue has played through stops, as an output that ran dry does.
  void Settle(Stream& stream) {
    if (stream.state != State::Playing) return;
    uint64_t total = stream.consumed_us;
    for (BufferId id : stream.queue) total += DurationUs(id);
    if (ElapsedUs(stream) >= total) stream.state = State::Stopped;
  }

  int Processed(Stream& stream) {
    Settle(stream);
    if (stream.state == State::Initial) return 0;
    if (stream.state == State::Stopped) return static_cast<int>(stream.queue.size());
    uint64_t elapsed = ElapsedUs(stream);
    uint64_t end = stream.consumed_us;
    int n = 0;
    for (BufferId id : stream.queue) {
      end += DurationUs(id);
      // A buffer counts as used up at the very millisecond it ends. Two 1 s buffers give 0 at 999
      // ms and 1 at 1000 ms.
      if (elapsed < end) break;
      ++n;
    }
    return n;
  }

  // One counter serves buffers, voices and streams; it is raised before use, so the first handle
  // is 1 and not None.
  uint32_t next_id_ = 0;
  std::map<BufferId, Buffer> buffers_;
  std::map<VoiceId, Voice> voices_;
  std::map<StreamId, Stream> streams_;
};

}  // namespace

std::unique_ptr<SoundDevice> CreateSilentSoundDevice() { return std::make_unique<SilentSoundDevice>(); }

}  // namespace platform
