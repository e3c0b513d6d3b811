// The cases of UpdateTemplateBehaviour, grouped by concern in the files beside this one, and
// what they share: the step of one object with the avatar's direction and distance worked out
// once, and small helpers for animations, beams and sounds.
#pragma once

#include <cstdint>

#include "math/Vector.h"

class TavrelCommandLine;
class TavrelInput;
class ZRAvatar;
class ZRObject;
class ZRRoom;
struct ZRObjectTemplate;

// One object's behaviour step. `toward` is the unit vector from the object to the avatar (zero
// when they are at one place), `distance` and `distance_sq` how far the avatar is.
struct TemplateStep {
  ZRRoom& room;
  ZRObject& object;
  ZRAvatar& avatar;
  TavrelInput* input;
  TavrelCommandLine* queue;
  float dt;
  Vec3 toward;
  float distance;
  float distance_sq;
};

// ---- attractors, saws and hazards (ZRHazardBehaviours.cpp) ----
void UpdateSaw(TemplateStep& s);             // 2, 74
void UpdateAttractor(TemplateStep& s);       // 4, 151
void UpdateVortex(TemplateStep& s);          // 1200
void UpdateTrippedBomb(TemplateStep& s);     // 21
void UpdateSettlingMine(TemplateStep& s);    // 95
void UpdateFlamer(TemplateStep& s);          // 23
void UpdatePylon(TemplateStep& s);           // 34

// ---- launchers and nests (ZRLauncherBehaviours.cpp) ----
void UpdateLauncher(TemplateStep& s);        // 5, 77
void UpdateNest(TemplateStep& s);            // 6, 78
// Where a doom ball's loop starts: `draw` (0 to 32767) of the way into a sound of `size`
// bytes, on a whole frame of `frame_bytes` and below the end.
int32_t LoopStartOffset(int32_t draw, int32_t size, int32_t frame_bytes);

// ---- stations and portals (ZRStationBehaviours.cpp) ----
void UpdateChargeStation(TemplateStep& s);   // 11, 59, 60, 83
void UpdateHealthStation(TemplateStep& s);   // 12
void UpdatePortal(TemplateStep& s);          // 27

// ---- creatures (ZRCreatureBehaviours.cpp) ----
void UpdateBreakableCreature(TemplateStep& s);  // 36, 39
void UpdateGunner(TemplateStep& s);             // 45
void UpdateGrabber(TemplateStep& s);            // 48
void UpdateSticky(TemplateStep& s);             // 117

// ---- shared pieces (ZRTemplateBehaviours.cpp) ----
// The object's template, or the one that stands for numbers outside the table.
const ZRObjectTemplate& TemplateOf(const ZRObject& o);
// x / mass, nothing for a body without mass.
Vec3 PerMass(const Vec3& x, float mass);
// The object's animation: `stop` stopped (when given), then `play` played from its start.
void SwitchAnimation(ZRObject& o, const char* stop, const char* play);
// The avatar held at the object: still, at its position.
void HoldAvatar(ZRAvatar& avatar, const ZRObject& at);
