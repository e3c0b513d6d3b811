// The room simulation's sound rules.
#include "room/ZRRoomSounds.h"

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelGlobals.h"
#include "platform/random.h"
#include "sound/TavrelSoundController.h"

// Looks up sound entries with bounds checks and plays them through the sound controller. Lookups
// answer null for anything outside their tables, and the play functions take that null as silence,
// so callers can chain them unchecked. Every start goes through PlaySoundEntry, which records the
// copy and sound in a ZRPlayingSound; that record is what later stops the sound, and what keeps a
// loop from starting twice.
static_assert(kSoundAmbientFreaky + 1 == ZRGameResources::kSoundCategoryCount, "one code per category");

namespace {

// The table holds one array per slot, and a slot's array may itself be null; count bounds the
// index within each array.
const ZRSoundEntry* SlotEntry(ZRSoundEntry** table, int32_t count, int32_t slot, int32_t index) {
  if (!table || slot < 0 || slot >= ZRGameResources::kSoundKeyCount || index < 0 || index >= count) return nullptr;
  return table[slot] ? &table[slot][index] : nullptr;
}

}  // namespace

const ZRSoundEntry* ListedSound(int32_t n) {
  const ZRGameResources* res = GetZRGameResources();
  if (!res || !res->Sounds || n < 0 || n >= res->SoundCount) return nullptr;
  return &res->Sounds[n];
}

const ZRSoundEntry* TemplateSound(int32_t slot, int32_t template_index) {
  const ZRGameResources* res = GetZRGameResources();
  return res ? SlotEntry(res->TemplateSounds, res->ObjectTemplateCount, slot, template_index) : nullptr;
}

const ZRSoundEntry* WallDefSound(int32_t slot, int32_t def_index) {
  const ZRGameResources* res = GetZRGameResources();
  return res ? SlotEntry(res->WallDefSounds, res->WallDefCount, slot, def_index) : nullptr;
}

bool IsPlayable(const ZRSoundEntry* entry) {
  const ZRGameResources* res = GetZRGameResources();
  return entry && res && entry->Active == 1 && res->Sound != 0;
}

bool PlaySoundEntry(const ZRSoundEntry* entry, int32_t volume, ZRPlayingSound* into) {
  TavrelSoundController* controller = GetSoundController();
  if (!controller || !IsPlayable(entry)) return false;
  int32_t copy = controller->PlaySoundAtVolume(entry->Sound, volume);
  // Overwrites whatever the record held without stopping it.
  if (into) *into = ZRPlayingSound{copy, entry->Sound};
  return true;
}

const ZRSoundEntry* RandomSoundEntry(int32_t category) {
  const ZRGameResources* res = GetZRGameResources();
  if (!res || category < 0 || category >= ZRGameResources::kSoundCategoryCount) return nullptr;
  const int32_t count = res->SoundCategoryCounts[category];
  // Checked before the draw, as a count of 0 would divide by zero in the modulo. With 5 entries, a
  // draw of 17 picks entry 2.
  if (count <= 0 || !res->SoundCategories[category]) return nullptr;
  return &res->SoundCategories[category][platform::Rand() % count];
}

bool PlayRandomSound(int32_t category, int32_t volume, ZRPlayingSound* into) {
  // The pick comes before the playable test: an inactive entry gives silence, not a second draw.
  const ZRSoundEntry* entry = RandomSoundEntry(category);
  return entry && PlaySoundEntry(entry, volume, into);
}

bool PlayListedSound(int32_t n, int32_t volume, ZRPlayingSound* into) {
  return PlaySoundEntry(ListedSound(n), volume, into);
}

bool StartLoopSound(const ZRSoundEntry* entry, int32_t volume, ZRPlayingSound* target) {
  // A Copy of -1 marks the record as free. The target must not be null, unlike the optional record
  // of the other play functions.
  if (target->Copy != -1) return false;
  return PlaySoundEntry(entry, volume, target);
}

// The record is reset even without a controller, so StartLoopSound can use it again.
void StopPlayingSound(ZRPlayingSound* sound) {
  if (TavrelSoundController* controller = GetSoundController()) controller->StopSound(sound->Sound, sound->Copy);
  *sound = ZRPlayingSound();
}
