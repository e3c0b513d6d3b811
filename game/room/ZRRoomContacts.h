// What the object collisions and the wall contacts share: the grids that prune the pass, pad
// vibration, the contact sparks, freeing the avatar from a grabber, and the bounce sounds
// played at a random pitch and panned toward the player.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "room/ZRPlayingSound.h"

class TavrelInput;
class ZRAvatar;
class ZRObject;
class ZRRoom;
class ZRWall;
struct ZRSoundEntry;

namespace zr_contacts {

// The collision pass tests each object only against the objects and walls that its grids
// answer (ZRBroadPhase), in list order. Switched off, it tests every pair and every wall, as
// the plain pass does; both give the same results bit for bit (the tests compare them). On
// unless switched off.
void UseContactGrids(bool on);
bool ContactGridsInUse();
// Files the room's walls on the pass's wall grid; the pass does it before its first object.
void FileWallsForContacts(ZRWall* walls);

// Template numbers the contact rules name.
inline constexpr int32_t kPlayerTemplate = 0;
inline constexpr int32_t kGuyTemplate = 7;

// The player's avatar: an object of the player's template that is the avatar; null otherwise.
ZRAvatar* AsPlayer(ZRObject* object);

// Pad `pad`'s motors at `left` and `right` (0 to 65535) for the seconds given; the room's input
// stops each when its time runs out. Without an input only the times are set.
void VibratePad(ZRRoom& room, TavrelInput* input, int32_t pad, int32_t left, int32_t right, float right_seconds,
                float left_seconds);
// The usual heavy bump: (65000, 30000) for 0.22 s and 0.15 s on pad 0.
void BumpPad(ZRRoom& room, TavrelInput* input);

// A burst of bounce sparks as fast as the impact at a point, and a pickup's sparks; nothing
// when the particle pool is busy.
void ImpactSpark(float impact, const Vec3& at);
void PickupSpark(const Vec3& at);

// The grabber holding the avatar is shattered once; when it is broken by that, the avatar is
// free.
void FreeFromGrabber(ZRAvatar& avatar);

// A random entry of a sound category: rand() modulo its count; an empty category draws no
// number and answers null.
const ZRSoundEntry* DrawEntry(int32_t category);
// The entry played at a random pitch (spread 0.05) at `volume` when it is playable; answers the
// copy that plays, or none.
ZRPlayingSound PlayPitched(const ZRSoundEntry* entry, int32_t volume);
// Pans a playing copy by -x of the direction from `from` to the player, within -0.95..0.95.
void PanToward(const ZRPlayingSound& sound, const Vec3& from, const Vec3& player);

}  // namespace zr_contacts
