// The sound device on OpenAL: sample buffers, voices on a pool of sources, and streams.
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

ALenum AlFormat(SampleFormat format) {
  return format == SampleFormat::Mono16 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// Hundredths of a decibel to a linear gain.
float Gain(int32_t volume) {
  if (volume <= kSilent) return 0.0f;
  if (volume >= kFullVolume) return 1.0f;
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// The mixer pans a mono source by its direction. This table, measured on its stereo output,
// gives how far (in decibels) the far side falls below the near side at a direction (radians
// off straight ahead); a pan is turned into the direction that gives its attenuation.
constexpr double kPanAngle[] = {0.0, 0.1309, 0.2618, 0.3927, 0.5236, 0.6, 1.0, 1.5708};
constexpr double kPanDecibels[] = {0.0, 2.87, 5.86, 9.07, 12.66, 15.1, 41.9, 100.0};

double PanDirection(int32_t pan) {
  double db = std::min(100.0, std::abs(pan) / 100.0);
  double angle = kPanAngle[7];
  for (int i = 1; i < 8; ++i) {
    if (db <= kPanDecibels[i]) {
      double t = (db - kPanDecibels[i - 1]) / (kPanDecibels[i] - kPanDecibels[i - 1]);
      angle = kPanAngle[i - 1] + t * (kPanAngle[i] - kPanAngle[i - 1]);
      break;
    }
  }
  return pan < 0 ? -angle : angle;
}

class AlDevice final : public LoopbackDevice {
 public:
  AlDevice(ALCdevice* device, ALCcontext* context, int voice_sources, LPALCRENDERSAMPLESSOFT render)
      : device_(device), context_(context), max_sources_(std::max(0, voice_sources)), render_(render) {}

  ~AlDevice() override {
    Use();
    for (auto& [id, stream] : streams_) {
      alSourceStop(stream.source);
      alSourcei(stream.source, AL_BUFFER, 0);
      alDeleteSources(1, &stream.source);
    }
    for (Source& s : sources_) {
      alSourceStop(s.name);
      alSourcei(s.name, AL_BUFFER, 0);
      alDeleteSources(1, &s.name);
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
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
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return BufferId::None;
    BufferId id = static_cast<BufferId>(++next_id_);
    buffers_[id].name = name;
    return id;
  }

  bool SetBufferData(BufferId id, SampleFormat format, int rate, const void* pcm, size_t bytes) override {
    Buffer* b = FindBuffer(id);
    if (!b || rate < kMinFrequency || rate > kMaxFrequency || InUse(id)) return false;
    Use();
    bytes -= bytes % BytesPerFrame(format);
    if (bytes > 0x7fffffff) return false;
    if (bytes > 0) {
      alGetError();
      alBufferData(b->name, AlFormat(format), pcm, static_cast<ALsizei>(bytes), rate);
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
    alDeleteBuffers(1, &b->name);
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
        alSourcei(sources_[voice->source].name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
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
    alSourcei(s.name, AL_BUFFER, static_cast<ALint>(b->name));
    alSourcei(s.name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Apply(*voice);
    alSourcei(s.name, AL_BYTE_OFFSET, static_cast<ALint>(voice->timed.Position(now)));
    alSourcePlay(s.name);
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
      alSourcei(sources_[voice->source].name, AL_BYTE_OFFSET, static_cast<ALint>(offset));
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
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return StreamId::None;
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    StreamId id = static_cast<StreamId>(++next_id_);
    streams_[id].source = source;
    return id;
  }

  void DeleteStream(StreamId id) override {
    Stream* s = FindStream(id);
    if (!s) return;
    Use();
    alSourceStop(s->source);
    alSourcei(s->source, AL_BUFFER, 0);  // unqueues everything
    alDeleteSources(1, &s->source);
    streams_.erase(id);
  }

  void QueueStreamBuffer(StreamId id, BufferId buffer) override {
    Stream* s = FindStream(id);
    Buffer* b = FindBuffer(buffer);
    if (!s || !b || !b->has_data || b->bytes == 0) return;
    Use();
    alGetError();
    alSourceQueueBuffers(s->source, 1, &b->name);
    if (alGetError() == AL_NO_ERROR) s->queue.push_back(buffer);
  }

  int StreamProcessedCount(StreamId id) override {
    Stream* s = FindStream(id);
    if (!s) return 0;
    Use();
    ALint processed = 0;
    alGetSourcei(s->source, AL_BUFFERS_PROCESSED, &processed);
    return std::min<int>(processed, static_cast<int>(s->queue.size()));
  }

  BufferId UnqueueStreamBuffer(StreamId id) override {
    Stream* s = FindStream(id);
    if (!s || StreamProcessedCount(id) == 0) return BufferId::None;
    Use();
    ALuint name = 0;
    alGetError();
    alSourceUnqueueBuffers(s->source, 1, &name);
    if (alGetError() != AL_NO_ERROR) return BufferId::None;
    BufferId front = s->queue.front();
    s->queue.pop_front();
    return front;
  }

  void PlayStream(StreamId id) override {
    if (Stream* s = FindStream(id)) {
      Use();
      alSourcePlay(s->source);
    }
  }

  void StopStream(StreamId id) override {
    if (Stream* s = FindStream(id)) {
      Use();
      alSourceStop(s->source);
    }
  }

  bool IsStreamPlaying(StreamId id) override {
    Stream* s = FindStream(id);
    if (!s) return false;
    Use();
    ALint state = 0;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

 private:
  struct Buffer {
    ALuint name = 0;
    SampleFormat format = SampleFormat::Mono16;
    int rate = 0;
    uint32_t bytes = 0;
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
    ALuint name = 0;
    VoiceId owner = VoiceId::None;
  };
  struct Stream {
    ALuint source = 0;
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
    alGetSourcei(sources_[index].name, AL_SOURCE_STATE, &state);
    return state;
  }

  // Gives the voice's source back to the pool, keeping where it was (0 when it had finished).
  void Detach(Voice& voice, bool finished) {
    Source& s = sources_[voice.source];
    ALint offset = 0;
    if (!finished) alGetSourcei(s.name, AL_BYTE_OFFSET, &offset);
    alSourceStop(s.name);
    alSourcei(s.name, AL_BUFFER, 0);
    s.owner = VoiceId::None;
    voice.source = -1;
    voice.timed.Stop(Now());
    voice.timed.SetPosition(Now(), finished ? 0u : static_cast<uint32_t>(std::max(offset, 0)));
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
      alGetError();
      ALuint name = 0;
      alGenSources(1, &name);
      if (alGetError() == AL_NO_ERROR) {
        alSourcef(name, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
        sources_.push_back(Source{name, VoiceId::None});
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

  // Volume, pan and frequency onto the voice's source.
  void Apply(Voice& voice) {
    if (voice.source < 0) return;
    Buffer* b = FindBuffer(voice.buffer);
    if (!b || b->rate <= 0) return;
    Use();
    ALuint name = sources_[voice.source].name;
    alSourcef(name, AL_GAIN, Gain(voice.volume));
    alSourcef(name, AL_PITCH, static_cast<float>(voice.timed.frequency()) / static_cast<float>(b->rate));
    double angle = PanDirection(voice.pan);
    alSource3f(name, AL_POSITION, static_cast<float>(std::sin(angle)), 0.0f,
               static_cast<float>(-std::cos(angle)));
  }

  ALCdevice* device_;
  ALCcontext* context_;
  int max_sources_;
  LPALCRENDERSAMPLESSOFT render_;
  uint32_t next_id_ = 0;
  uint64_t play_serial_ = 0;
  std::map<BufferId, Buffer> buffers_;
  std::map<VoiceId, Voice> voices_;
  std::map<StreamId, Stream> streams_;
  std::vector<Source> sources_;
};

}  // namespace

std::unique_ptr<SoundDevice> OpenDefaultDevice(int voice_sources) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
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
