// The sound device on OpenAL: sample buffers, voices on a pool of sources, and streams.
//
// Levels are heard as the game means them: a sound in the middle plays at its full level on
// both sides, and pan turns the far side down by its hundredths of a decibel while the near side
// stays at full level, for mono and stereo sounds alike. OpenAL's own panning of a mono source
// by its direction cannot do that (in the middle both sides are some 4.5 dB down, and stereo
// sources are not panned at all), so every sound plays as two channels sent straight to the
// matching outputs, each on its own source with its own gain: every buffer is kept twice in
// OpenAL, once as its left channel and once as its right (a mono buffer gives both), each as a
// stereo buffer whose other channel is silent. The two sources of a voice or a stream start,
// stop and seek together.
#include "platform/al/al_sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "platform/clock.h"
#include "platform/sound_timing.h"

namespace platform::al {
namespace {

uint32_t Now() { return GetClock().Milliseconds(); }

// Hundredths of a decibel to a linear gain.
float Gain(int32_t volume) {
  if (volume <= kSilent) return 0.0f;
  if (volume >= kFullVolume) return 1.0f;
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// The gains of the left and the right channel at a volume and a pan (both in hundredths of a
// decibel): the far side falls by the pan, the near side keeps the volume.
float LeftGain(int32_t volume, int32_t pan) { return Gain(volume - std::max(pan, 0)); }
float RightGain(int32_t volume, int32_t pan) { return Gain(volume + std::min(pan, 0)); }

// Sources extra to the voices' pairs: the streams' pairs and whatever else the library uses.
constexpr int kStreamSources = 64;

// One side of interleaved 16-bit PCM as stereo frames with the other side silent: side 0 the
// left channel (or the only one of mono), side 1 the right.
std::vector<int16_t> OneSide(SampleFormat format, const void* pcm, size_t bytes, int side) {
  size_t frames = bytes / BytesPerFrame(format);
  std::vector<int16_t> out(frames * 2, 0);
  const auto* in = static_cast<const uint8_t*>(pcm);
  int channels = format == SampleFormat::Mono16 ? 1 : 2;
  int from = channels == 1 ? 0 : side;
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* sample = in + (i * channels + from) * 2;
    out[i * 2 + side] = static_cast<int16_t>(static_cast<uint16_t>(sample[0] | (sample[1] << 8)));
  }
  return out;
}

// A new source that plays its buffer's channels straight to the outputs, at the listener.
bool MakeSource(ALuint* name) {
  alGetError();
  alGenSources(1, name);
  if (alGetError() != AL_NO_ERROR) return false;
  alSource3f(*name, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSource3f(*name, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alSource3f(*name, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
  alSourcef(*name, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(*name, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(*name, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  return true;
}

// Both sources of a pair, or neither.
bool MakeSourcePair(ALuint names[2]) {
  if (!MakeSource(&names[0])) return false;
  if (MakeSource(&names[1])) return true;
  alDeleteSources(1, &names[0]);
  return false;
}

void DeleteSourcePair(ALuint names[2]) {
  alSourceStopv(2, names);
  alSourcei(names[0], AL_BUFFER, 0);
  alSourcei(names[1], AL_BUFFER, 0);
  alDeleteSources(2, names);
}

class AlDevice final : public LoopbackDevice {
 public:
  AlDevice(ALCdevice* device, ALCcontext* context, int voice_sources, LPALCRENDERSAMPLESSOFT render)
      : device_(device), context_(context), max_sources_(std::max(0, voice_sources)), render_(render) {
    Use();
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
      defer_ = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
      process_ = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
  }

  ~AlDevice() override {
    Use();
    for (auto& [id, stream] : streams_) DeleteSourcePair(stream.sources);
    for (Source& s : sources_) DeleteSourcePair(s.names);
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(2, buffer.names);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void Render(int16_t* out, int frames) override {
    if (!render_ || frames <= 0) return;
    Use();
    render_(device_, out, frames);
  }

  // ---- buffers ----

  BufferId CreateBuffer() override {
    Use();
    alGetError();
    ALuint names[2] = {0, 0};
    alGenBuffers(2, names);
    if (alGetError() != AL_NO_ERROR) return BufferId::None;
    BufferId id = static_cast<BufferId>(++next_id_);
    buffers_[id].names[0] = names[0];
    buffers_[id].names[1] = names[1];
    return id;
  }

  bool SetBufferData(BufferId id, SampleFormat format, int rate, const void* pcm, size_t bytes) override {
    Buffer* b = FindBuffer(id);
    if (!b || rate < kMinFrequency || rate > kMaxFrequency || InUse(id)) return false;
    Use();
    bytes -= bytes % BytesPerFrame(format);
    // Each side is kept as stereo frames: for mono, twice the bytes given.
    if (bytes > 0x3fffffff) return false;
    if (bytes > 0) {
      alGetError();
      for (int side = 0; side < 2; ++side) {
        std::vector<int16_t> frames = OneSide(format, pcm, bytes, side);
        alBufferData(b->names[side], AL_FORMAT_STEREO16, frames.data(),
                     static_cast<ALsizei>(frames.size() * sizeof(int16_t)), rate);
      }
      if (alGetError() != AL_NO_ERROR) return false;
    }
    b->format = format;
    b->rate = rate;
    b->bytes = static_cast<uint32_t>(bytes);
    b->has_data = true;
    return true;
  }

  void DeleteBuffer(BufferId id) override {
    Buffer* b = FindBuffer(id);
    if (!b || InUse(id)) return;
    Use();
    alDeleteBuffers(2, b->names);
    buffers_.erase(id);
  }

  // ---- voices ----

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

  void DeleteVoice(VoiceId v) override {
    if (!FindVoice(v)) return;
    StopVoice(v);
    voices_.erase(v);
  }

  void PlayVoice(VoiceId v, bool loop) override {
    Voice* voice = FindVoice(v);
    if (!voice) return;
    Use();
    voice->loop = loop;
    if (voice->source >= 0) {
      if (SourceState(voice->source) == AL_PLAYING) {
        for (ALuint name : sources_[voice->source].names) alSourcei(name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        return;
      }
      Detach(*voice, true);
    }
    uint32_t now = Now();
    if (voice->timed.IsPlaying(now)) {
      voice->timed.Play(now, loop);  // plays on unheard
      return;
    }
    Buffer* b = FindBuffer(voice->buffer);
    if (!b || b->bytes == 0) return;
    voice->timed.SetBuffer(b->bytes, BytesPerFrame(b->format));
    voice->started = ++play_serial_;
    int index = AcquireSource();
    if (index < 0) {
      voice->timed.Play(now, loop);
      return;
    }
    Source& s = sources_[index];
    s.owner = v;
    voice->source = index;
    ALint frame = static_cast<ALint>(voice->timed.Position(now) / voice->timed.frame_bytes());
    for (int side = 0; side < 2; ++side) {
      alSourcei(s.names[side], AL_BUFFER, static_cast<ALint>(b->names[side]));
      alSourcei(s.names[side], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
      alSourcei(s.names[side], AL_SAMPLE_OFFSET, frame);
    }
    Apply(*voice);
    alSourcePlayv(2, s.names);
  }

  void StopVoice(VoiceId v) override {
    Voice* voice = FindVoice(v);
    if (!voice) return;
    Use();
    if (voice->source >= 0) {
      Detach(*voice, SourceState(voice->source) != AL_PLAYING);
    } else {
      voice->timed.Stop(Now());
    }
  }

  bool IsVoicePlaying(VoiceId v) override {
    Voice* voice = FindVoice(v);
    if (!voice) return false;
    Use();
    if (voice->source >= 0) {
      if (SourceState(voice->source) == AL_PLAYING) return true;
      Detach(*voice, true);
      return false;
    }
    return voice->timed.IsPlaying(Now());
  }

  void SetVoicePosition(VoiceId v, uint32_t offset) override {
    Voice* voice = FindVoice(v);
    if (!voice || offset >= voice->timed.size()) return;
    offset -= offset % voice->timed.frame_bytes();
    Use();
    if (voice->source >= 0 && SourceState(voice->source) != AL_PLAYING) Detach(*voice, true);
    if (voice->source >= 0) {
      // Both sides stop, move and start again together, so they stay in step.
      ALuint* names = sources_[voice->source].names;
      ALint frame = static_cast<ALint>(offset / voice->timed.frame_bytes());
      alSourcePausev(2, names);
      for (int side = 0; side < 2; ++side) alSourcei(names[side], AL_SAMPLE_OFFSET, frame);
      alSourcePlayv(2, names);
    } else {
      voice->timed.SetPosition(Now(), offset);
    }
  }

  void SetVoiceVolume(VoiceId v, int32_t volume) override {
    if (Voice* voice = FindVoice(v)) {
      voice->volume = std::clamp(volume, kSilent, kFullVolume);
      Apply(*voice);
    }
  }

  void SetVoicePan(VoiceId v, int32_t pan) override {
    if (Voice* voice = FindVoice(v)) {
      voice->pan = std::clamp(pan, kPanLeft, kPanRight);
      Apply(*voice);
    }
  }

  void SetVoiceFrequency(VoiceId v, int32_t frequency) override {
    if (Voice* voice = FindVoice(v)) {
      voice->timed.SetFrequency(Now(), std::clamp(frequency, kMinFrequency, kMaxFrequency));
      Apply(*voice);
    }
  }

  uint32_t VoiceSize(VoiceId v) override {
    Voice* voice = FindVoice(v);
    return voice ? voice->timed.size() : 0;
  }

  // ---- streams ----

  StreamId CreateStream(float gain) override {
    Use();
    ALuint names[2] = {0, 0};
    if (!MakeSourcePair(names)) return StreamId::None;
    for (ALuint name : names) alSourcef(name, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    StreamId id = static_cast<StreamId>(++next_id_);
    streams_[id].sources[0] = names[0];
    streams_[id].sources[1] = names[1];
    return id;
  }

  void DeleteStream(StreamId id) override {
    Stream* s = FindStream(id);
    if (!s) return;
    Use();
    DeleteSourcePair(s->sources);  // unqueues everything
    streams_.erase(id);
  }

  void QueueStreamBuffer(StreamId id, BufferId buffer) override {
    Stream* s = FindStream(id);
    Buffer* b = FindBuffer(buffer);
    if (!s || !b || !b->has_data || b->bytes == 0) return;
    Use();
    alGetError();
    // Both sides hold the same format and rate, so they are taken or refused together.
    alSourceQueueBuffers(s->sources[0], 1, &b->names[0]);
    alSourceQueueBuffers(s->sources[1], 1, &b->names[1]);
    if (alGetError() == AL_NO_ERROR) s->queue.push_back(buffer);
  }

  int StreamProcessedCount(StreamId id) override {
    Stream* s = FindStream(id);
    if (!s) return 0;
    Use();
    ALint processed[2] = {0, 0};
    for (int side = 0; side < 2; ++side) alGetSourcei(s->sources[side], AL_BUFFERS_PROCESSED, &processed[side]);
    return std::min<int>(std::min(processed[0], processed[1]), static_cast<int>(s->queue.size()));
  }

  BufferId UnqueueStreamBuffer(StreamId id) override {
    Stream* s = FindStream(id);
    if (!s || StreamProcessedCount(id) == 0) return BufferId::None;
    Use();
    ALuint names[2] = {0, 0};
    alGetError();
    alSourceUnqueueBuffers(s->sources[0], 1, &names[0]);
    alSourceUnqueueBuffers(s->sources[1], 1, &names[1]);
    if (alGetError() != AL_NO_ERROR) return BufferId::None;
    BufferId front = s->queue.front();
    s->queue.pop_front();
    return front;
  }

  void PlayStream(StreamId id) override {
    if (Stream* s = FindStream(id)) {
      Use();
      alSourcePlayv(2, s->sources);
    }
  }

  void StopStream(StreamId id) override {
    if (Stream* s = FindStream(id)) {
      Use();
      alSourceStopv(2, s->sources);
    }
  }

  bool IsStreamPlaying(StreamId id) override {
    Stream* s = FindStream(id);
    if (!s) return false;
    Use();
    ALint state = 0;
    alGetSourcei(s->sources[0], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

 private:
  struct Buffer {
    ALuint names[2] = {0, 0};  // the left side and the right side, each as stereo frames
    SampleFormat format = SampleFormat::Mono16;
    int rate = 0;
    uint32_t bytes = 0;  // of the data as given
    bool has_data = false;
  };
  struct Voice {
    BufferId buffer = BufferId::None;
    int32_t volume = kFullVolume;
    int32_t pan = 0;
    bool loop = false;
    int source = -1;       // index into sources_ while it plays heard
    uint64_t started = 0;  // play order, to find the oldest
    TimedVoice timed;      // position, frequency, and the time of a voice played unheard
  };
  struct Source {
    ALuint names[2] = {0, 0};  // the left side's source and the right side's
    VoiceId owner = VoiceId::None;
  };
  struct Stream {
    ALuint sources[2] = {0, 0};
    std::deque<BufferId> queue;
  };
  // OpenAL calls go to the current context; more than one device may be open.
  void Use() {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  Buffer* FindBuffer(BufferId id) { return FindRecord(buffers_, id); }
  Voice* FindVoice(VoiceId id) { return FindRecord(voices_, id); }
  Stream* FindStream(StreamId id) { return FindRecord(streams_, id); }

  // Whether a source holds the buffer (OpenAL then refuses to change or free it). Sources of
  // voices that have finished are given back first.
  bool InUse(BufferId id) {
    Use();
    for (auto& [vid, voice] : voices_) {
      if (voice.buffer != id || voice.source < 0) continue;
      if (SourceState(voice.source) == AL_PLAYING) return true;
      Detach(voice, true);
    }
    for (auto& [sid, stream] : streams_) {
      if (std::find(stream.queue.begin(), stream.queue.end(), id) != stream.queue.end()) return true;
    }
    return false;
  }

  ALint SourceState(int index) {
    ALint state = 0;
    alGetSourcei(sources_[index].names[0], AL_SOURCE_STATE, &state);
    return state;
  }

  // Gives the voice's sources back to the pool, keeping where it was (0 when it had finished).
  void Detach(Voice& voice, bool finished) {
    Source& s = sources_[voice.source];
    ALint frame = 0;
    if (!finished) alGetSourcei(s.names[0], AL_SAMPLE_OFFSET, &frame);
    alSourceStopv(2, s.names);
    for (ALuint name : s.names) alSourcei(name, AL_BUFFER, 0);
    s.owner = VoiceId::None;
    voice.source = -1;
    voice.timed.Stop(Now());
    uint32_t offset = finished ? 0u : static_cast<uint32_t>(std::max(frame, 0)) * voice.timed.frame_bytes();
    voice.timed.SetPosition(Now(), offset);
  }

  int AcquireSource() {
    for (size_t i = 0; i < sources_.size(); ++i) {
      if (sources_[i].owner == VoiceId::None) return static_cast<int>(i);
    }
    for (size_t i = 0; i < sources_.size(); ++i) {
      if (SourceState(static_cast<int>(i)) != AL_PLAYING) {
        Detach(voices_[sources_[i].owner], true);
        return static_cast<int>(i);
      }
    }
    if (static_cast<int>(sources_.size()) < max_sources_) {
      Source s;
      if (MakeSourcePair(s.names)) {
        sources_.push_back(s);
        return static_cast<int>(sources_.size() - 1);
      }
      max_sources_ = static_cast<int>(sources_.size());  // the library has no more
    }
    // Every source plays: take the one of the oldest voice that plays once; it plays on unheard.
    int oldest = -1;
    for (size_t i = 0; i < sources_.size(); ++i) {
      Voice& owner = voices_[sources_[i].owner];
      if (!owner.loop && (oldest < 0 || owner.started < voices_[sources_[oldest].owner].started)) {
        oldest = static_cast<int>(i);
      }
    }
    if (oldest < 0) return -1;
    Voice& owner = voices_[sources_[oldest].owner];
    Detach(owner, false);
    owner.timed.Play(Now(), false);
    return oldest;
  }

  // Volume, pan and frequency onto the voice's two sources, taking effect together.
  void Apply(Voice& voice) {
    if (voice.source < 0) return;
    Buffer* b = FindBuffer(voice.buffer);
    if (!b || b->rate <= 0) return;
    Use();
    const ALuint* names = sources_[voice.source].names;
    float pitch = static_cast<float>(voice.timed.frequency()) / static_cast<float>(b->rate);
    if (defer_) defer_();
    alSourcef(names[0], AL_GAIN, LeftGain(voice.volume, voice.pan));
    alSourcef(names[1], AL_GAIN, RightGain(voice.volume, voice.pan));
    for (int side = 0; side < 2; ++side) alSourcef(names[side], AL_PITCH, pitch);
    if (process_) process_();
  }

  ALCdevice* device_;
  ALCcontext* context_;
  int max_sources_;
  LPALCRENDERSAMPLESSOFT render_;
  LPALDEFERUPDATESSOFT defer_ = nullptr;
  LPALPROCESSUPDATESSOFT process_ = nullptr;
  uint32_t next_id_ = 0;
  uint64_t play_serial_ = 0;
  std::map<BufferId, Buffer> buffers_;
  std::map<VoiceId, Voice> voices_;
  std::map<StreamId, Stream> streams_;
  std::vector<Source> sources_;
};

// Sources to ask the library for: a pair per voice heard at once, and the streams'.
ALCint SourcesFor(int voice_sources) { return 2 * std::clamp(voice_sources, 0, 4096) + kStreamSources; }

}  // namespace

std::unique_ptr<SoundDevice> OpenDefaultDevice(int voice_sources) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  const ALCint attributes[] = {ALC_MONO_SOURCES, SourcesFor(voice_sources), 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::make_unique<AlDevice>(device, context, voice_sources, nullptr);
}

std::unique_ptr<LoopbackDevice> OpenLoopbackDevice(int rate, int voice_sources) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  const ALCint attributes[] = {ALC_FREQUENCY,
                               rate,
                               ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               ALC_MONO_SOURCES,
                               SourcesFor(voice_sources),
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::make_unique<AlDevice>(device, context, voice_sources, render);
}

}  // namespace platform::al
