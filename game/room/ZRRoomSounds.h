// The sound rules the room simulation shares: an entry plays only when it is active and the
// Sound option is on; a category plays a random entry; tables are indexed only inside their
// counts (a number outside a table is silent).
#pragma once

#include <cstdint>

#include "room/ZRPlayingSound.h"

struct ZRSoundEntry;

// Entry `n` of the general list (SOUNDn), or null outside the list.
const ZRSoundEntry* ListedSound(int32_t n);
// Entry `index` of sound slot `slot` (0 to 4, Sound1 to Sound5) of the per-template or
// per-wall-definition tables; null outside either count.
const ZRSoundEntry* TemplateSound(int32_t slot, int32_t template_index);
const ZRSoundEntry* WallDefSound(int32_t slot, int32_t def_index);

// Whether the entry may be heard: it exists, is active and the Sound option is on.
bool IsPlayable(const ZRSoundEntry* entry);
// Plays the entry at `volume` (0 to 255) when it is playable and stores the copy and the
// sound's slot in `into` (when given). Answers whether it played; `into` is left alone when not.
bool PlaySoundEntry(const ZRSoundEntry* entry, int32_t volume, ZRPlayingSound* into);
// A random entry of a category (ZRSoundCategory): entry rand() modulo the category's count.
// An empty category (or a number that is none) draws no random number and answers null.
const ZRSoundEntry* RandomSoundEntry(int32_t category);
// A random entry of a category, played as PlaySoundEntry.
bool PlayRandomSound(int32_t category, int32_t volume, ZRPlayingSound* into);
// SOUNDn, played as PlaySoundEntry.
bool PlayListedSound(int32_t n, int32_t volume, ZRPlayingSound* into);
// Starts a loop of the entry into `target`: only when the entry is playable and `target`
// holds no copy yet (so a second start while it plays does nothing).
bool StartLoopSound(const ZRSoundEntry* entry, int32_t volume, ZRPlayingSound* target);
// Stops the copy (when it plays) and forgets it: both words -1.
void StopPlayingSound(ZRPlayingSound* sound);
