// The world map's groups of zones, their places, covers and win tabs, and the opening rules.
#include "app/ZRWorldMap.h"

#include <cstdio>
#include <cstring>

#include "app/ZRProfile.h"
#include "ui/Tavrel3DMenu.h"

namespace {

constexpr float kOpenFade = 1.0f;
constexpr float kClosedFade = 0.15f;

// The zone codes in the order a name is tested against them, with their profile numbers.
struct ZoneCode {
  const char* Code;
  int32_t Zone;
};
constexpr ZoneCode kZoneCodes[] = {
    {"L0Z1", ZRProfile::kL0Z1}, {"L0Z2", ZRProfile::kL0Z2}, {"L0Z3", ZRProfile::kL0Z3}, {"L1Z1", ZRProfile::kL1Z1},
    {"L1Z2", ZRProfile::kL1Z2}, {"L1Z3", ZRProfile::kL1Z3}, {"L2Z1", ZRProfile::kL2Z1}, {"L2Z2", ZRProfile::kL2Z2},
    {"L2Z3", ZRProfile::kL2Z3}, {"L3Z1", ZRProfile::kL3Z1}, {"L3Z2", ZRProfile::kL3Z2}, {"L3Z3", ZRProfile::kL3Z3},
    {"L4Z1", ZRProfile::kL4Z1}, {"L4Z2", ZRProfile::kL4Z2}, {"L4Z3", ZRProfile::kL4Z3}, {"L5Z1", ZRProfile::kL5Z1},
    {"L5Z2", ZRProfile::kL5Z2}, {"L5Z3", ZRProfile::kL5Z3}, {"L6Z1", ZRProfile::kL6Z1}, {"L6Z2", ZRProfile::kL6Z2},
    {"L6Z3", ZRProfile::kL6Z3}, {"L7Z1", ZRProfile::kL7Z1}, {"L7Z2", ZRProfile::kL7Z2}, {"L7Z3", ZRProfile::kL7Z3},
    {"LC1", ZRProfile::kLC1},   {"LF", ZRProfile::kLF},
};

// One group of the map in the order the map state is worked out. A group opens when at least
// `Needed` of the zones `After` (the group before it) are complete.
struct MapGroup {
  const char* Covers[3];
  int32_t Zones[3];  // its zone sub-items by profile number; -1 where it has none
  const char* Places[4];
  int32_t After[3];  // -1 where the rule has fewer zones
  int32_t Needed;
};

constexpr int32_t kNone = -1;

const MapGroup kGroups[] = {
    {{"L01Covers", "L02Covers", "L03Covers"}, {0, 1, 2}, {"LST", "LST_B"}, {kNone, kNone, kNone}, 0},
    {{"L1Z1Covers", "L1Z2Covers", "L1Z3Covers"}, {3, 4, 5}, {"LST_P", "LS1", "LS1_B"}, {0, 1, 2}, 3},
    {{"L2Z1Covers", "L2Z2Covers", "L2Z3Covers"}, {6, 7, 8}, {"LS1_P", "LS1_C", "LS2", "LS2_B"}, {3, 4, 5}, 2},
    {{"L3Z1Covers", "L3Z2Covers", "L3Z3Covers"}, {9, 10, 11}, {"LS2_P", "LS2_C", "LS3", "LS3_B"}, {6, 7, 8}, 2},
    {{"LC1Covers", "LC2Covers", "LC3Covers"}, {kNone, kNone, kNone}, {"LS3_P", "LSC1", "LC1_B"}, {9, 10, 11}, 2},
    {{"L4Z1Covers", "L4Z2Covers", "L4Z3Covers"}, {13, 14, 15}, {"LC1_P", "LS4", "LS4_B"}, {12, kNone, kNone}, 1},
    {{"L5Z1Covers", "L5Z2Covers", "L5Z3Covers"}, {16, 17, 18}, {"LS4_P", "LS4_C", "LS5", "LS5_B"}, {13, 14, 15}, 2},
    {{"L6Z1Covers", "L6Z2Covers", "L6Z3Covers"}, {19, 20, 21}, {"LS5_P", "LS5_C", "LS6", "LS6_B"}, {16, 17, 18}, 2},
    {{"L7Z1Covers", "L7Z2Covers", "L7Z3Covers"}, {22, 23, 24}, {"LS6_P", "LS6_C", "LS7", "LS7_B"}, {19, 20, 21}, 2},
    {{"LF1Covers", "LF2Covers", "LF3Covers"}, {kNone, kNone, kNone}, {"LS7_P", "LSF"}, {22, 23, 24}, 2},
};

// The zone texts of the zone sub-items, by profile number (empty for the single zones, whose
// sub-items the map state does not touch).
const char* ZoneCodeOf(int32_t zone) {
  for (const ZoneCode& z : kZoneCodes)
    if (z.Zone == zone) return z.Code;
  return "";
}

bool Done(const ZRProfile& profile, int32_t zone) {
  return zone >= 0 && zone < ZRProfile::kZoneCount && profile.ZoneComplete[zone] != 0;
}

bool GroupOpen(const MapGroup& group, const ZRProfile& profile) {
  int32_t complete = 0;
  for (int32_t zone : group.After) complete += Done(profile, zone) ? 1 : 0;
  return complete >= group.Needed;
}

void SetCover(Tavrel3DMenu& map, const char* name, int32_t fades) {
  if (Tavrel3DMenuSubItem* cover = map.FindSubItem(name)) cover->FadesWithFocus = fades;
}

}  // namespace

int32_t FindMapZone(const char* name) {
  if (!name) return -1;
  for (const ZoneCode& z : kZoneCodes)
    if (std::strstr(name, z.Code)) return z.Zone;
  return -1;
}

void ApplyMapState(Tavrel3DMenu& map, const ZRProfile& profile) {
  for (const MapGroup& group : kGroups) {
    const bool first = &group == &kGroups[0];
    const bool open = GroupOpen(group, profile);
    for (const char* place : group.Places) {
      if (!place) continue;
      if (Tavrel3DMenuItem* item = map.FindItem(place)) item->Fade = open ? kOpenFade : kClosedFade;
    }
    if (first) {
      // Within the first group each zone is uncovered once the one before it is complete.
      SetCover(map, group.Covers[0], 1);
      SetCover(map, group.Covers[1], Done(profile, group.Zones[0]) ? 1 : 0);
      SetCover(map, group.Covers[2], Done(profile, group.Zones[1]) ? 1 : 0);
    } else {
      for (const char* cover : group.Covers) SetCover(map, cover, open ? 1 : 0);
    }
    if (!open) continue;
    for (int32_t zone : group.Zones) {
      if (zone == kNone) continue;
      if (Tavrel3DMenuSubItem* sub = map.FindSubItem(ZoneCodeOf(zone))) sub->AltState = Done(profile, zone) ? 1 : 0;
    }
  }

  // The win tabs of the 24 zones of the groups L0 to L7.
  for (int32_t level = 0; level < 8; ++level) {
    for (int32_t z = 1; z <= 3; ++z) {
      char name[16];
      std::snprintf(name, sizeof name, "L%dZ%dWinTab", static_cast<int>(level), static_cast<int>(z));
      if (Tavrel3DMenuSubItem* tab = map.FindSubItem(name)) tab->Visible = Done(profile, FindMapZone(name)) ? 1 : 0;
    }
  }
}
