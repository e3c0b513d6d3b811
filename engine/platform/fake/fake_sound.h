// A sound device a test drives: it keeps what it was given, records the calls that change
// anything, and lets the test end voices and use up stream buffers.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace platform {

class FakeSoundDevice final : public SoundDevice {
 public:
  struct Buffer {
    SampleFormat format = SampleFormat::Mono16;
    int rate = 0;
    std::vector<uint8_t> data;
    bool has_data = false;
  };
  struct Voice {
    BufferId buffer = BufferId::None;
    int32_t volume = kFullVolume;
    int32_t pan = 0;
    int32_t frequency = 0;
    uint32_t position = 0;
    bool loop = false;
    bool playing = false;
    int plays = 0;  // PlayVoice calls
  };
  struct Stream {
    float gain = 1.0f;
    std::deque<BufferId> queue;
    int processed = 0;
    bool playing = false;
    int plays = 0;  // PlayStream calls
  };

  BufferId CreateBuffer() override;
  bool SetBufferData(BufferId buffer, SampleFormat format, int rate, const void* pcm, size_t bytes) override;
  void DeleteBuffer(BufferId buffer) override;
  VoiceId CreateVoice(BufferId buffer) override;
  void DeleteVoice(VoiceId voice) override;
  void PlayVoice(VoiceId voice, bool loop) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) override;
  void SetVoicePosition(VoiceId voice, uint32_t byte_offset) override;
  void SetVoiceVolume(VoiceId voice, int32_t volume) override;
  void SetVoicePan(VoiceId voice, int32_t pan) override;
  void SetVoiceFrequency(VoiceId voice, int32_t frequency) override;
  uint32_t VoiceSize(VoiceId voice) override;
  StreamId CreateStream(float gain) override;
  void DeleteStream(StreamId stream) override;
  void QueueStreamBuffer(StreamId stream, BufferId buffer) override;
  int StreamProcessedCount(StreamId stream) override;
  BufferId UnqueueStreamBuffer(StreamId stream) override;
  void PlayStream(StreamId stream) override;
  void StopStream(StreamId stream) override;
  bool IsStreamPlaying(StreamId stream) override;

  // The voice reaches its end.
  void FinishVoice(VoiceId voice);
  // `count` more buffers at the head of the queue play through; a stream whose whole queue has
  // played stops.
  void ProcessStream(StreamId stream, int count);

  Voice* FindVoice(VoiceId voice);
  Stream* FindStream(StreamId stream);
  Buffer* FindBuffer(BufferId buffer);

  std::map<BufferId, Buffer> buffers;
  std::map<VoiceId, Voice> voices;
  std::map<StreamId, Stream> streams;
  // "PlayVoice 7 loop", "SetVoiceVolume 7 -598", "UnqueueStreamBuffer 3 -> 1" and so on.
  std::vector<std::string> calls;
  // Creating buffers, voices and streams answers None while set.
  bool fail_create = false;

 private:
  uint32_t next_id_ = 0;
};

// Makes OpenSoundDevice hand out views of one fake device for the life of a scope, so what the
// device was asked survives its owner. With `fail_open` set no device opens.
class ScopedFakeSound {
 public:
  ScopedFakeSound();
  ~ScopedFakeSound();
  ScopedFakeSound(const ScopedFakeSound&) = delete;
  ScopedFakeSound& operator=(const ScopedFakeSound&) = delete;

  FakeSoundDevice device;
  bool fail_open = false;
  int opens = 0;
  int closes = 0;
};

}  // namespace platform
