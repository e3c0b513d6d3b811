// The zones of the world files' names.
#include "app/ZRZoneNames.h"

#include <cstring>
#include <initializer_list>

#include "app/ZRProfile.h"

namespace {

using Reset = ZRZoneGroup::MapReset;

// Zone numbers run on from group to group and index a profile's ZoneComplete; 12 is skipped here
// because kLC1 holds it, and 25 belongs to kLF.
constexpr ZRZoneGroup kGroups[] = {
    {"adv_L0", {"adv_L0Z1", "adv_L0Z2", "adv_L0Z3"}, {0, 1, 2}, 3, Reset::AllThree},
    {"adv_L1", {"adv_L1Z1", "adv_L1Z2", "adv_L1Z3"}, {3, 4, 5}, 3, Reset::TwoOfThree},
    {"adv_L2", {"adv_L2Z1", "adv_L2Z2", "adv_L2Z3"}, {6, 7, 8}, 3, Reset::TwoOfThree},
    {"adv_L3", {"adv_L3Z1", "adv_L3Z2", "adv_L3Z3"}, {9, 10, 11}, 3, Reset::TwoOfThree},
    {"adv_L4", {"adv_L4Z1", "adv_L4Z2", "adv_L4Z3"}, {13, 14, 15}, 3, Reset::TwoOfThree},
    {"adv_L5", {"adv_L5Z1", "adv_L5Z2", "adv_L5Z3"}, {16, 17, 18}, 3, Reset::TwoOfThree},
    {"adv_L6", {"adv_L6Z1", "adv_L6Z2", "adv_L6Z3"}, {19, 20, 21}, 3, Reset::TwoOfThree},
    {"adv_L7", {"adv_L7Z1", "adv_L7Z2", "adv_L7Z3"}, {22, 23, 24}, 3, Reset::TwoOfThree},
};
// Single-zone groups fill the spare slots with nullptr and -1; a ZoneCount of 1 keeps loops from
// reaching them.
constexpr ZRZoneGroup kLC1 = {"adv_LC1", {"adv_LC1", nullptr, nullptr}, {12, -1, -1}, 1, Reset::Always};
constexpr ZRZoneGroup kLF = {"adv_LF", {"adv_LF", nullptr, nullptr}, {25, -1, -1}, 1, Reset::Always};

bool Holds(const char* name, const char* text) { return std::strstr(name, text) != nullptr; }

}  // namespace

// The count is compared for equality, so a TwoOfThree group answers true at 2 but not again at 3.
// Replaying a finished zone gives false unless the rule is Always.
bool ZRZoneGroup::MapResets(bool newly, int32_t complete) const {
  switch (Reset) {
    case Reset::AllThree:
      return newly && complete == 3;
    case Reset::TwoOfThree:
      return newly && complete == 2;
    case Reset::Always:
      return true;
  }
  return false;
}

// Matches by substring: "adv_L1Z2" finds group "adv_L1", then its second zone, and returns 4.
// Whenever the result is -1, *group is null; group itself may be null.
int32_t FindPlayedZone(const char* world_name, const ZRZoneGroup** group) {
  if (group) *group = nullptr;
  if (!world_name) return -1;
  for (const ZRZoneGroup& g : kGroups) {
    if (!Holds(world_name, g.Text)) continue;
    for (int32_t i = 0; i < g.ZoneCount; ++i) {
      if (!Holds(world_name, g.Zones[i])) continue;
      if (group) *group = &g;
      return g.Numbers[i];
    }
    return -1;  // the group decides even without a zone of its own
  }
  for (const ZRZoneGroup* g : {&kLC1, &kLF}) {
    if (!Holds(world_name, g->Text)) continue;
    if (group) *group = g;
    return g->Numbers[0];
  }
  return -1;
}

// Yields 0 to ZoneCount, the scale MapResets compares against.
int32_t CountGroupComplete(const ZRZoneGroup& group, const ZRProfile& profile) {
  int32_t n = 0;
  for (int32_t i = 0; i < group.ZoneCount; ++i) n += profile.ZoneComplete[group.Numbers[i]] ? 1 : 0;
  return n;
}
