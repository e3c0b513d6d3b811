// Wall definitions and the published table.
#include "room/ZRWallDef.h"

namespace {

// Lends out entries of a table it does not own; a null table or a count below 1 makes every lookup
// null.
ZRWallDef* g_defs = nullptr;
int32_t g_count = 0;

}  // namespace

void SetWallDefTable(ZRWallDef* defs, int32_t count) {
  g_defs = defs;
  g_count = defs && count > 0 ? count : 0;
}

int32_t GetWallDefCount() { return g_count; }

ZRWallDef* GetWallDef(int32_t index) {
  if (index < 0 || index >= g_count) return nullptr;
  return &g_defs[index];
}
