// The per-template and per-wall-definition sound tables, published by the loader for the room:
// five arrays (the settings keys Sound1 to Sound5), each with one entry per template or per
// wall definition. The arrays belong to the resources object.
#pragma once

#include <cstdint>

#include "app/ZRSoundEntry.h"

struct ZRSoundTable {
  static constexpr int32_t kSlotCount = 5;
  ZRSoundEntry** Arrays = nullptr;  // kSlotCount arrays of Count entries; null before loading
  int32_t Count = 0;
  // Entry `index` of array `slot`, or null when either lies outside the table.
  ZRSoundEntry* Get(int32_t slot, int32_t index) const;
};

const ZRSoundTable& GetTemplateSounds();
void SetTemplateSounds(ZRSoundEntry** arrays, int32_t count);
const ZRSoundTable& GetWallDefSounds();
void SetWallDefSounds(ZRSoundEntry** arrays, int32_t count);
