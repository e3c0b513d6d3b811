// Sound output and Ogg Vorbis files.
//
// Two halves. The file half decodes Ogg Vorbis into 16-bit signed little-endian PCM (and, for
// the tools and tests that make sound files, encodes it). The output half is a sound device
// that holds sample buffers and plays them two ways:
// - voices: one copy of a buffer each, with its own play position, volume, pan and frequency,
//   so one effect can overlap itself (the engine keeps 20 voices per effect);
// - streams: one output that plays the buffers queued on it in turn, refilled by the caller
//   as they are used up (songs).
// Volumes are hundredths of a decibel (kSilent..kFullVolume); pan is the attenuation of the far
// side in hundredths of a decibel, signed: negative attenuates the right side (sound to the
// left), positive the left side. Frequencies are sample frames per second.
//
// Devices: the machine's (OpenAL), a silent one used when there is no audio output, and the
// fake of the tests (platform/fake/fake_sound.h). Handles are small numbers; None (0) is no
// object, and every call ignores handles it does not know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// ---- Ogg Vorbis files ----

struct VorbisInfo {
  int channels = 0;  // 1 mono, 2 stereo; other counts are possible in a file
  int rate = 0;      // sample frames per second
};

// A decoder over an open C stream.
class VorbisFile {
 public:
  // Opens the Ogg Vorbis data that starts at the file's current position. The file stays the
  // caller's: the decoder never closes it, and it must stay open while the decoder lives.
  // Null when the data is not Ogg Vorbis (or the file is null).
  static std::unique_ptr<VorbisFile> Open(FILE* file);
  virtual ~VorbisFile() = default;

  virtual VorbisInfo Info() const = 0;
  // Decodes up to `bytes` bytes of interleaved 16-bit signed little-endian samples into `out`.
  // Answers the bytes written: 0 at the end of the data, negative on damaged data.
  virtual long Read(void* out, int bytes) = 0;
  // Back to the first sample (a raw seek to 0); false when the file cannot seek.
  virtual bool Rewind() = 0;
};

// Encodes interleaved 16-bit PCM (`frames` frames of `channels` samples) as Ogg Vorbis at a
// variable-bit-rate quality from -0.1 to 1.0. The same input always gives the same bytes.
// False when the encoder refuses the format.
bool EncodeVorbis(const int16_t* pcm, size_t frames, int channels, int rate, float quality,
                  std::vector<uint8_t>* out);

// ---- Sound devices ----

enum class SampleFormat { Mono16, Stereo16 };  // 16-bit signed little-endian, interleaved
inline int BytesPerFrame(SampleFormat format) { return format == SampleFormat::Mono16 ? 2 : 4; }

enum class BufferId : uint32_t { None = 0 };
enum class VoiceId : uint32_t { None = 0 };
enum class StreamId : uint32_t { None = 0 };

constexpr int32_t kSilent = -10000;   // volume: nothing heard
constexpr int32_t kFullVolume = 0;    // volume: as recorded
constexpr int32_t kPanLeft = -10000;  // right side silent
constexpr int32_t kPanRight = 10000;  // left side silent
constexpr int32_t kMinFrequency = 100;
constexpr int32_t kMaxFrequency = 200000;

class SoundDevice {
 public:
  // Frees every buffer, voice and stream still alive.
  virtual ~SoundDevice() = default;

  // ---- sample buffers ----
  // A new empty buffer; None when the device has no room for one.
  virtual BufferId CreateBuffer() = 0;
  // Replaces the buffer's data with a copy of `bytes` bytes (whole frames) at `rate`. False,
  // changing nothing, for an unknown buffer, a rate outside kMinFrequency..kMaxFrequency, or a
  // buffer that is queued on a stream or played by a voice just now.
  virtual bool SetBufferData(BufferId buffer, SampleFormat format, int rate, const void* pcm,
                             size_t bytes) = 0;
  // Frees the buffer. Delete its voices and unqueue it from streams first.
  virtual void DeleteBuffer(BufferId buffer) = 0;

  // ---- voices ----
  // A voice of a buffer that has data: stopped at position 0, full volume, pan 0, at the
  // buffer's own rate, not looping. None for a buffer without data or when out of room.
  virtual VoiceId CreateVoice(BufferId buffer) = 0;
  virtual void DeleteVoice(VoiceId voice) = 0;
  // Plays from the current position, once or looping; on a playing voice only the loop flag
  // changes. A voice plays whether or not the machine has an output free for it: voices beyond
  // the outputs play out their length unheard.
  virtual void PlayVoice(VoiceId voice, bool loop) = 0;
  // Stops; the position stays where it was.
  virtual void StopVoice(VoiceId voice) = 0;
  // Playing until it reaches the end (never, looping) or is stopped.
  virtual bool IsVoicePlaying(VoiceId voice) = 0;
  // The play position in bytes, rounded down to a whole frame; offsets at or past the end are
  // ignored. Takes effect at once on a playing voice.
  virtual void SetVoicePosition(VoiceId voice, uint32_t byte_offset) = 0;
  // kSilent..kFullVolume; values beyond are clamped.
  virtual void SetVoiceVolume(VoiceId voice, int32_t volume) = 0;
  // kPanLeft..kPanRight; values beyond are clamped. The near side keeps the voice's volume,
  // the far side falls by the pan; a stereo buffer is panned the same way, each channel on its
  // own side.
  virtual void SetVoicePan(VoiceId voice, int32_t pan) = 0;
  // Playback rate; clamped to kMinFrequency..kMaxFrequency. Kept until set again.
  virtual void SetVoiceFrequency(VoiceId voice, int32_t frequency) = 0;
  // The size of the voice's buffer in bytes.
  virtual uint32_t VoiceSize(VoiceId voice) = 0;

  // ---- streams ----
  // A stream at the listener (no distance, no direction), each channel played on its own side
  // (a mono stream on both at full level), at a linear gain of 0..1. None when out of room.
  virtual StreamId CreateStream(float gain) = 0;
  // Stops it, unqueues everything and frees it (not its buffers).
  virtual void DeleteStream(StreamId stream) = 0;
  // Appends a buffer with data to the queue. A playing stream goes on into it; a stream that
  // ran out of data or was stopped stays stopped until played again.
  virtual void QueueStreamBuffer(StreamId stream, BufferId buffer) = 0;
  // How many buffers at the head of the queue are used up: those played through while
  // playing, every queued one once stopped (after running out or StopStream), none before the
  // first play.
  virtual int StreamProcessedCount(StreamId stream) = 0;
  // Removes the oldest used-up buffer and answers it; None when no buffer is used up.
  virtual BufferId UnqueueStreamBuffer(StreamId stream) = 0;
  // Plays the queue from its first buffer (also when already playing).
  virtual void PlayStream(StreamId stream) = 0;
  virtual void StopStream(StreamId stream) = 0;
  virtual bool IsStreamPlaying(StreamId stream) = 0;
};

// The machine's default audio output; null when there is none (the caller then runs silent).
// A test may replace what this opens with SetSoundDeviceOpener.
std::unique_ptr<SoundDevice> OpenSoundDevice();
// Replaces the opener; an empty function restores the machine's.
void SetSoundDeviceOpener(std::function<std::unique_ptr<SoundDevice>()> opener);

// A device that plays nothing but keeps time as if it did: a voice or stream plays out its
// length at its frequency on the platform clock (platform/clock.h), counted from the
// millisecond at which it was started. The game's steps run on the same clock, so a run (or a
// replay) that sees the same clock readings sees the same sounds start and end, and a test
// moves sounds on with the fake clock.
std::unique_ptr<SoundDevice> CreateSilentSoundDevice();

}  // namespace platform
