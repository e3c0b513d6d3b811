// The sound singleton: a table of sound slots addressed by index, each a TavrelSound, on the
// machine's audio output (or, without one, a silent device that keeps the same time).
//
// A slot index of -1 stands for no sound: the play operations answer -1 and the others do
// nothing and answer 0. Indices outside the loaded slots and copy numbers outside 0..19 are
// taken the same way. Volumes are 0 to 255, scaled by the slot's own volume.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/sound.h"
#include "platform/window.h"
#include "sound/TavrelSound.h"

class TavrelSoundController {
 public:
  TavrelSoundController();
  TavrelSoundController(const TavrelSoundController&) = delete;
  TavrelSoundController& operator=(const TavrelSoundController&) = delete;
  // Releases every slot, then closes the device.
  virtual ~TavrelSoundController();

  // Opens the default audio output (the window is not needed for it) and makes `slot_count`
  // free slots. Without an output it writes "No audio device: sound runs silent\n" to the
  // global log and runs on the silent device.
  void Init(platform::WindowHandle window, int32_t slot_count);

  // The slot of `file`: the slot that already holds exactly this name (unchanged), else the
  // first free slot, else a new one. Answers -1, writing the reason to the global log, when
  // the name is empty or too long for a slot or every slot is in use.
  int32_t LoadSound(const char* file, int32_t loop, int32_t stream, int32_t volume);
  // Releases the slot and makes it free for reuse; answers 0.
  int32_t FreeSound(int32_t slot);
  // Start the sound; answer the copy that plays (1 for a stream).
  int32_t PlaySound(int32_t slot);
  int32_t PlaySoundAtVolume(int32_t slot, int32_t volume);
  // At a frequency of the file's rate times a random factor in [1 - spread, 1 + spread].
  int32_t PlaySoundRandomPitch(int32_t slot, int32_t volume, float spread);
  // The operations on one copy answer 1 when they acted on it.
  int32_t StopSound(int32_t slot, int32_t copy);
  int32_t SetSoundVolume(int32_t slot, int32_t copy, int32_t volume);
  int32_t IsSoundPlaying(int32_t slot, int32_t copy);
  int32_t SetSoundPosition(int32_t slot, int32_t copy, int32_t byte_offset);
  int32_t GetSoundBufferSize(int32_t slot, int32_t copy);
  int32_t SetSoundPan(int32_t slot, int32_t copy, float x);
  // Releases every slot; the table is empty afterwards.
  void ReleaseAll();

  // The loaded slot, or null for -1 and other indices outside the loaded slots.
  TavrelSound* GetSound(int32_t slot);

  // A level v (1 full) in hundredths of a decibel: 0 and below silent (-10000), 1 and above 0,
  // otherwise 2000 x log10(v) cut toward zero.
  static int32_t VolumeToAttenuation(float v);
  // A pan x (-1 left, 1 right) as x cubed times 10000, cut toward zero and limited to
  // -10000..10000.
  static int32_t PanToBalance(float x);

  std::unique_ptr<platform::SoundDevice> Device;
  int32_t Silent = 0;    // 1: no audio output, the silent device plays
  int32_t Capacity = 0;  // number of slots
  int32_t Count = 0;     // slots in use: every slot below it has been loaded at least once
  std::unique_ptr<TavrelSound[]> Sounds;

 private:
  // The slot's sound when it is loaded and the copy is 0..19 (any copy but -1 for a stream).
  TavrelSound* Copy(int32_t slot, int32_t copy);
};
