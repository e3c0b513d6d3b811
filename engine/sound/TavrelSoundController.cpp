// The sound singleton.
#include "sound/TavrelSoundController.h"

#include <cmath>
#include <cstring>

#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "math/Convert.h"
#include "platform/random.h"

namespace {

// A volume of 0..255 scaled by the slot's own volume, as a level (1 full).
float Level(int32_t volume, const TavrelSound& sound) {
  // Both volumes count as fractions of 255 and multiply: 51 on a slot of volume 255 gives 0.2, and
  // 51 on a slot of volume 51 gives 0.04.
  return static_cast<float>(volume) / 255.0f * static_cast<float>(sound.Volume) / 255.0f;
}

}  // namespace

TavrelSoundController::TavrelSoundController() = default;

TavrelSoundController::~TavrelSoundController() {
  // The slots hold a plain pointer to the device and delete their handles through it, so they are
  // released while it is still open. Init keeps the same order when it is called again.
  ReleaseAll();
  Sounds.reset();
  Device.reset();
}

void TavrelSoundController::Init(platform::WindowHandle, int32_t slot_count) {
  ReleaseAll();
  Sounds.reset();
  Device = platform::OpenSoundDevice();
  Silent = 0;
  if (!Device) {
    WriteGlobalLog("No audio device: sound runs silent\n");
    Device = platform::CreateSilentSoundDevice();
    Silent = 1;
  }
  // A negative count becomes an empty table, in which LoadSound finds no slot and answers -1.
  Capacity = slot_count > 0 ? slot_count : 0;
  Count = 0;
  Sounds = std::make_unique<TavrelSound[]>(static_cast<size_t>(Capacity));
}

int32_t TavrelSoundController::VolumeToAttenuation(float v) {
  // Written as a negated comparison so that a NaN also comes out silent.
  if (!(v > 0.0f)) return platform::kSilent;
  if (v >= 1.0f) return platform::kFullVolume;
  // A level of 0.5 gives -602 and 0.1 gives -2000. The smallest level above zero that two volumes
  // of 0 to 255 can make, 1/65025, gives about -9626, still above the silent value.
  return FloatToInt(-2000.0 * std::log10(1.0 / static_cast<double>(v)));
}

int32_t TavrelSoundController::PanToBalance(float x) {
  if (x == 0.0f) return 0;
  if (x >= 1.0f) return platform::kPanRight;
  if (x <= -1.0f) return platform::kPanLeft;
  // The cube keeps the sign and flattens the middle: 0.5 gives 1250 and -0.5 gives -1250, an
  // eighth of the full pan.
  return FloatToInt(x * x * x * 10000.0f);
}

TavrelSound* TavrelSoundController::GetSound(int32_t slot) {
  // Measured against Count, not Capacity, so slots never handed out stay out of reach. A freed
  // slot below Count is still returned, which is why the play operations also test for an empty
  // name.
  if (slot < 0 || slot >= Count || !Sounds) return nullptr;
  return &Sounds[slot];
}

TavrelSound* TavrelSoundController::Copy(int32_t slot, int32_t copy) {
  TavrelSound* s = GetSound(slot);
  // A failed play answers -1, and callers may pass that straight on as the copy. For a stream any
  // other number passes, since it has a single output.
  if (!s || copy == -1) return nullptr;
  if (!s->Stream && (copy < 0 || copy >= TavrelSound::kCopies)) return nullptr;
  return s;
}

int32_t TavrelSoundController::LoadSound(const char* file, int32_t loop, int32_t stream, int32_t volume) {
  if (!file || file[0] == '\0') return -1;
  // The size includes the terminating zero, so the longest name accepted has 99 characters.
  if (std::strlen(file) >= sizeof(Sounds[0].Name)) {
    LogSoundError("Sound file name too long", file);
    return -1;
  }
  for (int32_t i = 0; i < Count; ++i) {
    // On a match the other arguments are ignored and the slot keeps its settings. A slot whose
    // load failed keeps its name and matches too, so the file is tried again only after FreeSound
    // or ReleaseAll.
    if (std::strcmp(Sounds[i].Name, file) == 0) return i;
  }
  int32_t slot = -1;
  for (int32_t i = 0; i < Count; ++i) {
    if (Sounds[i].Name[0] == '\0') {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    if (Count >= Capacity) {
      LogSoundError("No free sound slot for", file);
      return -1;
    }
    slot = Count++;
  }
  TavrelSound& s = Sounds[slot];
  // Comes before the fields are filled in, because it clears the name and flags along with the old
  // sound.
  s.Reset();
  CopyText(s.Name, file);
  s.Loop = loop;
  s.Stream = stream;
  s.Volume = volume;
  s.Load(Device.get());
  // Answered even if the load failed; the slot then stays taken but silent.
  return slot;
}

int32_t TavrelSoundController::FreeSound(int32_t slot) {
  if (TavrelSound* s = GetSound(slot)) s->Reset();
  return 0;
}

int32_t TavrelSoundController::PlaySound(int32_t slot) {
  TavrelSound* s = GetSound(slot);
  if (!s || s->Name[0] == '\0') return -1;
  return s->Play(VolumeToAttenuation(static_cast<float>(s->Volume) / 255.0f), 0);
}

int32_t TavrelSoundController::PlaySoundAtVolume(int32_t slot, int32_t volume) {
  TavrelSound* s = GetSound(slot);
  if (!s || s->Name[0] == '\0') return -1;
  return s->Play(VolumeToAttenuation(Level(volume, *s)), 0);
}

int32_t TavrelSoundController::PlaySoundRandomPitch(int32_t slot, int32_t volume, float spread) {
  TavrelSound* s = GetSound(slot);
  if (!s || s->Name[0] == '\0') return -1;
  // Play uses neither argument for a stream, so the zeros have no effect.
  if (s->Stream) return s->Play(0, 0);
  // From the file's own rate, so that the pitch does not drift from play to play.
  float factor = 1.0f - spread + static_cast<float>(platform::Rand()) * spread * 0.00006103702f;
  int32_t frequency = 0;
  if (s->Info.rate > 0) {
    // At a rate of 44100 and a spread of 0.1 the result lies between 39690 and 48510. Without a
    // known rate the frequency stays 0, which Play takes as no change.
    frequency = FloatToInt(factor * static_cast<float>(s->Info.rate));
    if (frequency < platform::kMinFrequency) frequency = platform::kMinFrequency;
  }
  return s->Play(VolumeToAttenuation(Level(volume, *s)), frequency);
}

int32_t TavrelSoundController::StopSound(int32_t slot, int32_t copy) {
  TavrelSound* s = Copy(slot, copy);
  if (!s || !s->HasData()) return 0;
  if (s->Stream) {
    s->Stop();
  } else {
    Device->StopVoice(s->Buffers[copy]);
  }
  return 1;
}

int32_t TavrelSoundController::SetSoundVolume(int32_t slot, int32_t copy, int32_t volume) {
  TavrelSound* s = Copy(slot, copy);
  // Volume, position, size and pan belong to single voices, which a stream does not have, so these
  // operations answer 0 for one.
  if (!s || s->Stream || !s->HasData()) return 0;
  Device->SetVoiceVolume(s->Buffers[copy], VolumeToAttenuation(Level(volume, *s)));
  return 1;
}

int32_t TavrelSoundController::IsSoundPlaying(int32_t slot, int32_t copy) {
  TavrelSound* s = Copy(slot, copy);
  if (!s || !s->HasData()) return 0;
  if (s->Stream) return s->IsStreamPlaying();
  return Device->IsVoicePlaying(s->Buffers[copy]) ? 1 : 0;
}

int32_t TavrelSoundController::SetSoundPosition(int32_t slot, int32_t copy, int32_t byte_offset) {
  TavrelSound* s = Copy(slot, copy);
  // A negative offset is refused because the cast below would turn -1 into 4294967295.
  if (!s || s->Stream || !s->HasData() || byte_offset < 0) return 0;
  Device->SetVoicePosition(s->Buffers[copy], static_cast<uint32_t>(byte_offset));
  return 1;
}

int32_t TavrelSoundController::GetSoundBufferSize(int32_t slot, int32_t copy) {
  TavrelSound* s = Copy(slot, copy);
  if (!s || s->Stream || !s->HasData()) return 0;
  return static_cast<int32_t>(Device->VoiceSize(s->Buffers[copy]));
}

int32_t TavrelSoundController::SetSoundPan(int32_t slot, int32_t copy, float x) {
  TavrelSound* s = Copy(slot, copy);
  if (!s || s->Stream || !s->HasData()) return 0;
  Device->SetVoicePan(s->Buffers[copy], PanToBalance(x));
  return 1;
}

void TavrelSoundController::ReleaseAll() {
  // The names stay behind in the slots, but a Count of 0 puts them out of reach and LoadSound
  // resets a slot before using it again. Before the first Init, Count is 0 and the missing table
  // is not touched.
  for (int32_t i = 0; i < Count; ++i) Sounds[i].Release();
  Count = 0;
}
