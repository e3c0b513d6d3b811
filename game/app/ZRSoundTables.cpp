// The published template and wall-definition sound tables.
#include "app/ZRSoundTables.h"

namespace {
ZRSoundTable g_template_sounds;
ZRSoundTable g_wall_def_sounds;

void Publish(ZRSoundTable* table, ZRSoundEntry** arrays, int32_t count) {
  table->Arrays = arrays;
  // Null arrays or a negative count give a Count of 0, so every index then fails the range test in
  // Get.
  table->Count = arrays && count > 0 ? count : 0;
}
}  // namespace

ZRSoundEntry* ZRSoundTable::Get(int32_t slot, int32_t index) const {
  // The order matters: Arrays and the slot range are checked before Arrays[slot] is read.
  if (!Arrays || slot < 0 || slot >= kSlotCount || index < 0 || index >= Count || !Arrays[slot]) return nullptr;
  return &Arrays[slot][index];
}

const ZRSoundTable& GetTemplateSounds() { return g_template_sounds; }
// Only the pointer is stored; the previous table is replaced without being freed.
void SetTemplateSounds(ZRSoundEntry** arrays, int32_t count) { Publish(&g_template_sounds, arrays, count); }
const ZRSoundTable& GetWallDefSounds() { return g_wall_def_sounds; }
void SetWallDefSounds(ZRSoundEntry** arrays, int32_t count) { Publish(&g_wall_def_sounds, arrays, count); }
