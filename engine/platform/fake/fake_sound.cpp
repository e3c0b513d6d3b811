// The fake sound device.
#include "platform/fake/fake_sound.h"

#include <algorithm>
#include <memory>

#include "platform/sound_timing.h"

namespace platform {
namespace {

// Stands in for a sound device by keeping the state that calls would change and logging successful
// changes as text. Nothing advances by itself: voices and streams move on only when a test calls
// FinishVoice or ProcessStream, or when they are stopped. Voices and stream queues refer to
// buffers by id and look them up again when needed. ScopedFakeSound installs an opener that hands
// out forwarding views onto its one device, so state outlives each view, and the scope must
// outlive them all.
template <typename T>
std::string Id(T id) {
  return std::to_string(static_cast<uint32_t>(id));
}

// What OpenSoundDevice hands out under ScopedFakeSound: every call goes to the scope's device.
class FakeSoundView final : public SoundDevice {
 public:
  explicit FakeSoundView(ScopedFakeSound* scope) : scope_(scope), d_(&scope->device) {}
  // Closing a view only counts on the scope; the device's buffers, voices and streams stay for the
  // test to inspect.
  ~FakeSoundView() override { ++scope_->closes; }

  BufferId CreateBuffer() override { return d_->CreateBuffer(); }
  bool SetBufferData(BufferId b, SampleFormat f, int rate, const void* pcm, size_t bytes) override {
    return d_->SetBufferData(b, f, rate, pcm, bytes);
  }
  void DeleteBuffer(BufferId b) override { d_->DeleteBuffer(b); }
  VoiceId CreateVoice(BufferId b) override { return d_->CreateVoice(b); }
  void DeleteVoice(VoiceId v) override { d_->DeleteVoice(v); }
  void PlayVoice(VoiceId v, bool loop) override { d_->PlayVoice(v, loop); }
  void StopVoice(VoiceId v) override { d_->StopVoice(v); }
  bool IsVoicePlaying(VoiceId v) override { return d_->IsVoicePlaying(v); }
  void SetVoicePosition(VoiceId v, uint32_t offset) override { d_->SetVoicePosition(v, offset); }
  void SetVoiceVolume(VoiceId v, int32_t volume) override { d_->SetVoiceVolume(v, volume); }
  void SetVoicePan(VoiceId v, int32_t pan) override { d_->SetVoicePan(v, pan); }
  void SetVoiceFrequency(VoiceId v, int32_t f) override { d_->SetVoiceFrequency(v, f); }
  uint32_t VoiceSize(VoiceId v) override { return d_->VoiceSize(v); }
  StreamId CreateStream(float gain) override { return d_->CreateStream(gain); }
  void DeleteStream(StreamId s) override { d_->DeleteStream(s); }
  void QueueStreamBuffer(StreamId s, BufferId b) override { d_->QueueStreamBuffer(s, b); }
  int StreamProcessedCount(StreamId s) override { return d_->StreamProcessedCount(s); }
  BufferId UnqueueStreamBuffer(StreamId s) override { return d_->UnqueueStreamBuffer(s); }
  void PlayStream(StreamId s) override { d_->PlayStream(s); }
  void StopStream(StreamId s) override { d_->StopStream(s); }
  bool IsStreamPlaying(StreamId s) override { return d_->IsStreamPlaying(s); }

 private:
  ScopedFakeSound* scope_;
  FakeSoundDevice* d_;
};

}  // namespace

FakeSoundDevice::Voice* FakeSoundDevice::FindVoice(VoiceId id) { return FindRecord(voices, id); }
FakeSoundDevice::Stream* FakeSoundDevice::FindStream(StreamId id) { return FindRecord(streams, id); }
FakeSoundDevice::Buffer* FakeSoundDevice::FindBuffer(BufferId id) { return FindRecord(buffers, id); }

BufferId FakeSoundDevice::CreateBuffer() {
  if (fail_create) return BufferId::None;
  // Buffers, voices and streams draw from the same counter, so a number in the call log points to
  // one object whatever its kind.
  BufferId id = static_cast<BufferId>(++next_id_);
  buffers[id] = Buffer{};
  calls.push_back("CreateBuffer " + Id(id));
  return id;
}

bool FakeSoundDevice::SetBufferData(BufferId id, SampleFormat format, int rate, const void* pcm,
                                    size_t bytes) {
  Buffer* b = FindBuffer(id);
  if (!b || rate < kMinFrequency || rate > kMaxFrequency) return false;
  // A buffer is refused while any stream queue holds it, even if it is already processed; it has
  // to be unqueued first.
  for (auto& [sid, s] : streams) {
    if (std::find(s.queue.begin(), s.queue.end(), id) != s.queue.end()) return false;
  }
  // Drops a trailing partial frame: with 4-byte frames, 10 bytes become 8. The log shows the
  // trimmed size.
  bytes -= bytes % BytesPerFrame(format);
  b->format = format;
  b->rate = rate;
  const uint8_t* p = static_cast<const uint8_t*>(pcm);
  // The samples are copied, so the caller may free its memory after the call.
  b->data.assign(p, p + bytes);
  b->has_data = true;
  calls.push_back("SetBufferData " + Id(id) + " " + std::to_string(bytes));
  return true;
}

void FakeSoundDevice::DeleteBuffer(BufferId id) {
  // Only a deletion that removed something is logged. Voices on the buffer remain, but their size
  // then reads as 0 and position changes are ignored.
  if (buffers.erase(id)) calls.push_back("DeleteBuffer " + Id(id));
}

VoiceId FakeSoundDevice::CreateVoice(BufferId id) {
  Buffer* b = FindBuffer(id);
  // A buffer must have been given data first; an id alone is not enough.
  if (fail_create || !b || !b->has_data) return VoiceId::None;
  VoiceId v = static_cast<VoiceId>(++next_id_);
  Voice& voice = voices[v];
  voice.buffer = id;
  // A new voice starts at its buffer's own rate until SetVoiceFrequency changes it.
  voice.frequency = b->rate;
  calls.push_back("CreateVoice " + Id(v));
  return v;
}

void FakeSoundDevice::DeleteVoice(VoiceId v) {
  if (voices.erase(v)) calls.push_back("DeleteVoice " + Id(v));
}

void FakeSoundDevice::PlayVoice(VoiceId v, bool loop) {
  if (Voice* voice = FindVoice(v)) {
    // The position is left as it is, so a voice stopped midway keeps its offset when played again.
    voice->playing = true;
    voice->loop = loop;
    ++voice->plays;
    calls.push_back("PlayVoice " + Id(v) + (loop ? " loop" : " once"));
  }
}

void FakeSoundDevice::StopVoice(VoiceId v) {
  if (Voice* voice = FindVoice(v)) {
    voice->playing = false;
    calls.push_back("StopVoice " + Id(v));
  }
}

bool FakeSoundDevice::IsVoicePlaying(VoiceId v) {
  Voice* voice = FindVoice(v);
  return voice && voice->playing;
}

void FakeSoundDevice::SetVoicePosition(VoiceId v, uint32_t offset) {
  if (Voice* voice = FindVoice(v)) {
    Buffer* b = FindBuffer(voice->buffer);
    // An offset at or past the end is ignored and not logged, so the old position stands.
    if (!b || offset >= b->data.size()) return;
    // Rounds down to a frame start: with 4-byte frames, offset 7 becomes 4.
    voice->position = offset - offset % BytesPerFrame(b->format);
    calls.push_back("SetVoicePosition " + Id(v) + " " + std::to_string(voice->position));
  }
}

void FakeSoundDevice::SetVoiceVolume(VoiceId v, int32_t volume) {
  if (Voice* voice = FindVoice(v)) {
    // The stored value is clamped, while the log keeps the value the caller asked for; pan and
    // frequency work the same way.
    voice->volume = std::clamp(volume, kSilent, kFullVolume);
    calls.push_back("SetVoiceVolume " + Id(v) + " " + std::to_string(volume));
  }
}

void FakeSoundDevice::SetVoicePan(VoiceId v, int32_t pan) {
  if (Voice* voice = FindVoice(v)) {
    voice->pan = std::clamp(pan, kPanLeft, kPanRight);
    calls.push_back("SetVoicePan " + Id(v) + " " + std::to_string(pan));
  }
}

void FakeSoundDevice::SetVoiceFrequency(VoiceId v, int32_t frequency) {
  if (Voice* voice = FindVoice(v)) {
    voice->frequency = std::clamp(frequency, kMinFrequency, kMaxFrequency);
    calls.push_back("SetVoiceFrequency " + Id(v) + " " + std::to_string(frequency));
  }
}

uint32_t FakeSoundDevice::VoiceSize(VoiceId v) {
  Voice* voice = FindVoice(v);
  Buffer* b = voice ? FindBuffer(voice->buffer) : nullptr;
  return b ? static_cast<uint32_t>(b->data.size()) : 0;
}

StreamId FakeSoundDevice::CreateStream(float gain) {
  if (fail_create) return StreamId::None;
  StreamId s = static_cast<StreamId>(++next_id_);
  streams[s].gain = gain;
  calls.push_back("CreateStream " + Id(s));
  return s;
}

void FakeSoundDevice::DeleteStream(StreamId s) {
  if (streams.erase(s)) calls.push_back("DeleteStream " + Id(s));
}

void FakeSoundDevice::QueueStreamBuffer(StreamId s, BufferId id) {
  Stream* stream = FindStream(s);
  Buffer* b = FindBuffer(id);
  // Unknown ids and buffers without data are skipped silently, leaving no log entry.
  if (!stream || !b || !b->has_data) return;
  // Queueing never starts a stream: one that has run dry stays stopped until PlayStream.
  stream->queue.push_back(id);
  calls.push_back("QueueStreamBuffer " + Id(s) + " " + Id(id));
}

int FakeSoundDevice::StreamProcessedCount(StreamId s) {
  Stream* stream = FindStream(s);
  return stream ? stream->processed : 0;
}

BufferId FakeSoundDevice::UnqueueStreamBuffer(StreamId s) {
  Stream* stream = FindStream(s);
  // The processed count covers the front of the queue and never exceeds its length, so a non-zero
  // count means there is a buffer to pop.
  if (!stream || stream->processed == 0) return BufferId::None;
  BufferId id = stream->queue.front();
  stream->queue.pop_front();
  --stream->processed;
  calls.push_back("UnqueueStreamBuffer " + Id(s) + " -> " + Id(id));
  return id;
}

void FakeSoundDevice::PlayStream(StreamId s) {
  if (Stream* stream = FindStream(s)) {
    // Everything still queued becomes unplayed again, including buffers that were processed but
    // not yet unqueued.
    stream->processed = 0;
    // Playing an empty stream still counts as a play but leaves it stopped.
    stream->playing = !stream->queue.empty();
    ++stream->plays;
    calls.push_back("PlayStream " + Id(s));
  }
}

void FakeSoundDevice::StopStream(StreamId s) {
  if (Stream* stream = FindStream(s)) {
    // Stopping a stream that has been played marks its whole queue processed, so the caller can
    // take every buffer back. Before the first play, the queue stays pending.
    if (stream->playing || stream->plays > 0) stream->processed = static_cast<int>(stream->queue.size());
    stream->playing = false;
    calls.push_back("StopStream " + Id(s));
  }
}

bool FakeSoundDevice::IsStreamPlaying(StreamId s) {
  Stream* stream = FindStream(s);
  return stream && stream->playing;
}

void FakeSoundDevice::FinishVoice(VoiceId v) {
  if (Voice* voice = FindVoice(v)) {
    voice->playing = false;
    // Unlike StopVoice, reaching the end rewinds the voice.
    voice->position = 0;
  }
}

void FakeSoundDevice::ProcessStream(StreamId s, int count) {
  Stream* stream = FindStream(s);
  if (!stream || count <= 0) return;
  int queued = static_cast<int>(stream->queue.size());
  // Capped at the queue length: with 4 queued and 1 processed, a count of 5 gives 4 and the stream
  // stops, while a count of 2 gives 3 and it plays on.
  stream->processed = std::min(queued, stream->processed + count);
  if (stream->processed == queued) stream->playing = false;
}

ScopedFakeSound::ScopedFakeSound() {
  SetSoundDeviceOpener([this]() -> std::unique_ptr<SoundDevice> {
    // Counted before the failure check, so failed attempts to open are included.
    ++opens;
    if (fail_open) return nullptr;
    return std::make_unique<FakeSoundView>(this);
  });
}

// The opener captured a pointer to this scope, so it must be removed before the scope goes away.
ScopedFakeSound::~ScopedFakeSound() { SetSoundDeviceOpener(nullptr); }

}  // namespace platform
