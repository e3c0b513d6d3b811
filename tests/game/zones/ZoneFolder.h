// A data folder for playing one zone with the replay tool: links to every file of the built
// data folder, a small window (full screen at 320 x 240, which headless is just the window's
// size, and no glow, so that every frame draws quickly), and a player in profile slot 1 who has
// done every zone but this one, so that it is open on the world map.
//
// A zone's script starts from the start menu: "0 command ResumeProfile|1" takes that player to
// the world map, "2 command 3D Menu LMB|<zone>" picks the zone there; then the gravity key
// ("LMB") and the anti-gravity key ("RMB") play it.
#pragma once

#include <string>

namespace zoneplay {

constexpr const char* kZoneNames[26] = {"L0Z1", "L0Z2", "L0Z3", "L1Z1", "L1Z2", "L1Z3", "L2Z1", "L2Z2", "L2Z3",
                                        "L3Z1", "L3Z2", "L3Z3", "LC1",  "L4Z1", "L4Z2", "L4Z3", "L5Z1", "L5Z2",
                                        "L5Z3", "L6Z1", "L6Z2", "L6Z3", "L7Z1", "L7Z2", "L7Z3", "LF"};

// The profile's number of a zone's name; -1 for another name.
int ZoneNumber(const std::string& zone);

// Makes the folder (a new temporary one) for `zone` at `difficulty` (1 Easy to 4 Insane) from
// the built data folder `data`. False, with the reason in `error`, when it cannot.
bool PrepareZoneFolder(const std::string& data, const std::string& zone, int difficulty, std::string* folder,
                       std::string* error);

// The difficulty a script names in its first line ("... at difficulty N ..."); Normal (2)
// when it names none.
int ScriptDifficulty(const std::string& script);

}  // namespace zoneplay
