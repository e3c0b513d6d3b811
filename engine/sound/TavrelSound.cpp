// One sound slot: loading, playing and streaming.
#include "sound/TavrelSound.h"

#include <cstring>
#include <string>
#include <vector>

#include "framework/TavrelGlobals.h"
#include "platform/files.h"

// Plays an Ogg Vorbis file in one of two ways, picked by Stream. A buffered slot decodes the file
// whole into Samples and Play starts its voices in turn; a streamed slot keeps File and Decoder
// open and passes two buffers between FillBuffer and the device's queue. Name, Stream and Volume
// have to be set before Load. While a stream plays, UpdateStream must be called again and again,
// since it alone refills buffers that have been used up. A load that fails is logged and undone by
// Release.
void LogSoundError(const char* what, const char* name) {
  std::string line = std::string("Error: ") + what + ": " + name + "\n";
  WriteGlobalLog(line.c_str());
}

namespace {

// Opens the file and its decoder, or logs why not. On success the caller owns both.
bool OpenVorbis(const char* name, FILE** file, std::unique_ptr<platform::VorbisFile>* decoder) {
  *file = platform::OpenFile(name, "rb");
  if (!*file) {
    LogSoundError("Sound file not found", name);
    return false;
  }
  *decoder = platform::VorbisFile::Open(*file);
  const char* fault = nullptr;
  if (!*decoder) {
    fault = "Not an Ogg Vorbis file";
  } else if ((*decoder)->Info().channels != 1 && (*decoder)->Info().channels != 2) {
    fault = "Sound file is neither mono nor stereo";
  }
  // The decoder reads from the file, so it is dropped before the file is closed. Both outputs end
  // up null, which leaves the caller nothing to free.
  if (fault) {
    LogSoundError(fault, name);
    decoder->reset();
    std::fclose(*file);
    *file = nullptr;
    return false;
  }
  return true;
}

platform::SampleFormat FormatOf(const platform::VorbisInfo& info) {
  // OpenVorbis lets through one or two channels only, so whatever is not mono is stereo here.
  return info.channels == 1 ? platform::SampleFormat::Mono16 : platform::SampleFormat::Stereo16;
}

}  // namespace

TavrelSound::TavrelSound() {
  Name[0] = '\0';
  for (auto& b : Buffers) b = platform::VoiceId::None;
  Samples = platform::BufferId::None;
  for (auto& b : ALBuffers) b = platform::BufferId::None;
}

TavrelSound::~TavrelSound() { Release(); }

void TavrelSound::Reset() {
  Release();
  Name[0] = '\0';
  Loop = 0;
  Stream = 0;
  NextCopy = 0;
  Info = platform::VorbisInfo{};
  ALFormat = platform::SampleFormat::Mono16;
  Volume = 255;
}

// Also cleans up after a load that stopped halfway, which is why each handle is tested on its own.
// The handles and Device are cleared at the end, so a second call does nothing.
void TavrelSound::Release() {
  if (Device) {
    if (ALSource != platform::StreamId::None) {
      // The queue is emptied before the stream and its buffers are deleted. In the same way the
      // voices below go before Samples, the buffer they play.
      TakeBackStream();
      Device->DeleteStream(ALSource);
    }
    for (auto b : ALBuffers) {
      if (b != platform::BufferId::None) Device->DeleteBuffer(b);
    }
    for (auto v : Buffers) {
      if (v != platform::VoiceId::None) Device->DeleteVoice(v);
    }
    if (Samples != platform::BufferId::None) Device->DeleteBuffer(Samples);
  }
  ALSource = platform::StreamId::None;
  for (auto& b : ALBuffers) b = platform::BufferId::None;
  for (auto& v : Buffers) v = platform::VoiceId::None;
  Samples = platform::BufferId::None;
  Decoder.reset();
  if (File) {
    std::fclose(File);
    File = nullptr;
  }
  Device = nullptr;
}

void TavrelSound::Load(platform::SoundDevice* device) {
  RestoreWorkingDirectory();
  // The loaders overwrite the handles without freeing old ones, so the slot must be in its
  // released state here; LoadSound sees to that by calling Reset first.
  if (Name[0] == '\0' || !device) return;
  bool loaded = Stream ? LoadStream(device) : LoadBuffered(device);
  if (!loaded) Release();
}

bool TavrelSound::LoadStream(platform::SoundDevice* device) {
  if (!OpenVorbis(Name, &File, &Decoder)) return false;
  // Set before anything is created, because Release frees device objects only through Device; a
  // failure further down then still gives back what was made.
  Device = device;
  Info = Decoder->Info();
  ALFormat = FormatOf(Info);
  ALBuffers[0] = device->CreateBuffer();
  ALBuffers[1] = device->CreateBuffer();
  // The slot's volume becomes a linear level: 255 gives 1.0 and 51 gives 0.2. Play does not change
  // it for a stream.
  ALSource = device->CreateStream(static_cast<float>(Volume) * (1.0f / 255.0f));
  if (ALBuffers[0] == platform::BufferId::None || ALBuffers[1] == platform::BufferId::None ||
      ALSource == platform::StreamId::None) {
    LogSoundError("No sound output for", Name);
    return false;
  }
  return true;
}

bool TavrelSound::LoadBuffered(platform::SoundDevice* device) {
  FILE* file = nullptr;
  std::unique_ptr<platform::VorbisFile> decoder;
  if (!OpenVorbis(Name, &file, &decoder)) return false;
  Info = decoder->Info();
  std::vector<uint8_t> pcm;
  const int kChunk = 4096;
  for (;;) {
    // Grows the vector by a full chunk, then trims it to what was decoded: if the first read
    // yields 1000 bytes, the size goes 0, 4096, 1000, and the next read writes from 1000 on. Zero
    // or a negative result ends the loop and keeps the bytes so far.
    size_t at = pcm.size();
    pcm.resize(at + kChunk);
    long n = decoder->Read(pcm.data() + at, kChunk);
    if (n <= 0) {
      pcm.resize(at);
      break;
    }
    pcm.resize(at + static_cast<size_t>(n));
  }
  decoder.reset();
  std::fclose(file);

  Device = device;
  Samples = device->CreateBuffer();
  if (Samples == platform::BufferId::None ||
      !device->SetBufferData(Samples, FormatOf(Info), Info.rate, pcm.data(), pcm.size())) {
    LogSoundError("No sound buffer for", Name);
    return false;
  }
  for (auto& v : Buffers) {
    v = device->CreateVoice(Samples);
    if (v == platform::VoiceId::None) {
      LogSoundError("No sound buffer for", Name);
      return false;
    }
    device->SetVoiceVolume(v, platform::kFullVolume);
  }
  return true;
}

bool TavrelSound::HasData() const {
  // A failed load sets these handles back to None through Release, so a true answer also means
  // that Device is set and, for a buffered slot, that every voice exists.
  return Stream ? ALSource != platform::StreamId::None : Samples != platform::BufferId::None;
}

int32_t TavrelSound::Play(int32_t volume, int32_t frequency) {
  if (Stream) {
    if (!HasData()) return 1;
    // Take back whatever is still queued (a stream played again) before refilling.
    TakeBackStream();
    // Decoding starts over at the beginning of the file, whatever point the last play reached.
    Decoder->Rewind();
    for (auto b : ALBuffers) {
      // A buffer that received nothing is not queued: a sound of 10000 decoded bytes fits in the
      // first one, and the second stays out.
      if (FillBuffer(b)) Device->QueueStreamBuffer(ALSource, b);
    }
    Device->PlayStream(ALSource);
    return 1;
  }
  // The turn passes from 19 back to 0, so the twenty-first play restarts the voice of the first,
  // even if that still sounds. The turn advances in a silent slot too, which answers a copy number
  // without playing.
  int32_t c = NextCopy;
  NextCopy = c + 1 < kCopies ? c + 1 : 0;
  platform::VoiceId v = Buffers[c];
  if (v != platform::VoiceId::None) {
    if (frequency > 0) Device->SetVoiceFrequency(v, frequency);
    Device->SetVoiceVolume(v, volume);
    Device->SetVoicePosition(v, 0);
    Device->PlayVoice(v, Loop != 0);
  }
  return c;
}

void TavrelSound::Stop() {
  if (!HasData()) return;
  if (Stream) {
    Device->StopStream(ALSource);
    return;
  }
  for (auto v : Buffers) Device->StopVoice(v);
}

// Needs a device and a created stream; Release and Play check for them before the call. The loop
// ends when the device answers None for an empty queue.
void TavrelSound::TakeBackStream() {
  Device->StopStream(ALSource);
  while (Device->UnqueueStreamBuffer(ALSource) != platform::BufferId::None) {
  }
}

int32_t TavrelSound::FillBuffer(platform::BufferId buffer) {
  uint8_t area[kStreamBufferBytes];
  int total = 0;
  // One read may deliver less than was asked for, so reading goes on until the area is full or the
  // decoder has no more. The last piece of a file may be shorter, and only its real length is
  // handed over.
  while (total < kStreamBufferBytes) {
    long n = Decoder->Read(area + total, kStreamBufferBytes - total);
    if (n <= 0) break;
    total += static_cast<int>(n);
  }
  if (total == 0) return 0;
  Device->SetBufferData(buffer, ALFormat, Info.rate, area, static_cast<size_t>(total));
  return 1;
}

int32_t TavrelSound::UpdateStream() {
  if (!Stream || !HasData()) return 0;
  int processed = Device->StreamProcessedCount(ALSource);
  // Starts at 1 so that a call that finds no used-up buffer does not report the end of the file.
  int32_t result = 1;
  for (int i = 0; i < processed; ++i) {
    platform::BufferId b = Device->UnqueueStreamBuffer(ALSource);
    if (b == platform::BufferId::None) break;
    result = FillBuffer(b);
    Device->QueueStreamBuffer(ALSource, b);
  }
  return result;
}

int32_t TavrelSound::IsStreamPlaying() {
  return Stream && HasData() && Device->IsStreamPlaying(ALSource) ? 1 : 0;
}
