// The world map's names and what the player's progress makes of them: the places (items of the
// 3D menu "AdventureMenu") that each group of zones lights, the zones (sub-items) with their
// covers and win tabs, and the rule by which each group opens.
#pragma once

#include <cstdint>

class Tavrel3DMenu;
struct ZRProfile;

// The profile zone number of the first zone code ("L0Z1" .. "L7Z3", then "LC1", then "LF")
// that a world-map name contains (case-sensitive), or -1 when it holds none.
int32_t FindMapZone(const char* name);

// The map state of a profile, recomputed whole: the places of every open group at full fade
// and its covers fading with the focus, the zones showing their completed look; the places of
// a closed group dimmed to 0.15 (not pickable) with their covers held; a win tab for every
// completed zone of the groups L0 to L7. Names the menu does not hold are skipped.
void ApplyMapState(Tavrel3DMenu& map, const ZRProfile& profile);

