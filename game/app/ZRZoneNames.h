// The zones as the play update recognises them in the name of the world file that was played:
// eight groups of three ("adv_L0Z1" .. "adv_L7Z3") and the two single zones "adv_LC1" and
// "adv_LF", with their profile zone numbers and the moments at which completing one resets the
// world map's view (when further zones open on it).
#pragma once

#include <cstdint>

struct ZRProfile;

struct ZRZoneGroup {
  enum class MapReset { AllThree, TwoOfThree, Always };

  const char* Text;        // "adv_L0"; for a single zone its whole name
  const char* Zones[3];    // the zone texts; a single zone has one
  int32_t Numbers[3];      // their profile zone numbers
  int32_t ZoneCount;       // 3, or 1 for a single zone
  MapReset Reset;

  // Whether completing a zone of the group resets the map: `newly` when its flag was clear,
  // `complete` the group's flags set afterwards.
  bool MapResets(bool newly, int32_t complete) const;
};

// The profile zone number of the zone a world file name holds (case-sensitive substring tests):
// the first of the groups L0 to L7 whose text the name holds decides, by the first of its zone
// texts that the name holds; without such a group, "adv_LC1" gives 12, else "adv_LF" 25. -1
// (and no group) when the name holds no zone. `group` may be null.
int32_t FindPlayedZone(const char* world_name, const ZRZoneGroup** group);
// How many of the group's zones the profile has completed.
int32_t CountGroupComplete(const ZRZoneGroup& group, const ZRProfile& profile);
