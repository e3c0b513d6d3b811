// One sound slot: an Ogg Vorbis file, either decoded whole into a buffer that plays as 20
// overlapping copies, or streamed through one output fed by two queued 16 KB buffers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/sound.h"

// Writes "Error: <what>: <name>" as a line of the global log (the sound code's one way to
// report a file it cannot use).
void LogSoundError(const char* what, const char* name);

class TavrelSound {
 public:
  static constexpr int32_t kCopies = 20;
  static constexpr int32_t kStreamBufferBytes = 16384;

  TavrelSound();
  TavrelSound(const TavrelSound&) = delete;
  TavrelSound& operator=(const TavrelSound&) = delete;

  // The virtual operations, in this order.
  // Frees the buffers, copies and stream and closes the stream's file; the name and flags stay.
  virtual void Release();
  // Loads `Name` (relative to the saved working folder) on the device, as a stream when
  // `Stream` is set. A file that is missing, not Ogg Vorbis, or neither mono nor stereo is
  // written to the global log and leaves the slot silent: it plays nothing.
  virtual void Load(platform::SoundDevice* device);
  virtual ~TavrelSound();

  // Back to the values of a new slot (free: empty name); releases first.
  void Reset();

  // Starts the sound. Buffered: the next copy in turn, rewound, at `volume` (hundredths of a
  // decibel) and, when `frequency` is above 0, at that frequency (kept for later plays), once or
  // looping by `Loop`; answers the copy, 0 to 19. Stream: from the start of the file; answers 1.
  int32_t Play(int32_t volume, int32_t frequency);
  // Stops the stream, or every copy.
  void Stop();
  // Refills the buffers the stream has used up and queues them again. Answers 0 for a buffered
  // slot or when the last refill found the end of the file, else 1.
  int32_t UpdateStream();
  // Whether the stream's output plays.
  int32_t IsStreamPlaying();
  // Whether the slot has sound to play (it loaded on a device).
  bool HasData() const;

  char Name[100];                                          // game path; empty: a free slot
  platform::VoiceId Buffers[kCopies];                      // the copies of a buffered sound
  platform::BufferId Samples;                              // the decoded sound the copies play
  int32_t Loop = 0;                                        // copies play looping
  int32_t Stream = 0;                                      // 1: streamed
  int32_t NextCopy = 0;                                    // the copy the next play uses
  FILE* File = nullptr;                                    // the open file of a stream
  std::unique_ptr<platform::VorbisFile> Decoder;           // the stream's decoder
  platform::VorbisInfo Info;                               // channels and rate of the file
  platform::BufferId ALBuffers[2];                         // the stream's two buffers
  platform::StreamId ALSource = platform::StreamId::None;  // the stream's output
  platform::SampleFormat ALFormat = platform::SampleFormat::Mono16;
  int32_t Volume = 255;                     // the slot's own volume, 0 to 255
  platform::SoundDevice* Device = nullptr;  // not owned; set by Load

 private:
  bool LoadStream(platform::SoundDevice* device);
  bool LoadBuffered(platform::SoundDevice* device);
  // Stops the stream and takes back every buffer queued on it.
  void TakeBackStream();
  // Decodes up to 16 KB into the buffer; 0 when nothing was left to read.
  int32_t FillBuffer(platform::BufferId buffer);
};
