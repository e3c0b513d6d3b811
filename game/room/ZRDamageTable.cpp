// The published damage table and damage switch.
#include "room/ZRDamageTable.h"

namespace {
const ZRDamageTable kNoDamage{};
const ZRDamageTable* g_table = nullptr;
int32_t g_damage_on = 0;
}  // namespace

const ZRDamageTable& GetDamageTable() { return g_table ? *g_table : kNoDamage; }
// Only the pointer is kept, so the table must outlive its use here. Setting null brings back the
// all-zero kNoDamage.
void SetDamageTable(const ZRDamageTable* table) { g_table = table; }

int32_t GetDamageOn() { return g_damage_on; }
void SetDamageOn(int32_t on) { g_damage_on = on; }
