// A flame-thrower hazard: it can turn, holds a fire jet, a smoke plume and a flickering
// light, and fires when the avatar comes near or when switched on. The room's start gives it
// the jet, the plume and the light; its template's behaviour (template 23) aims it and
// switches them by Active; it draws as a plain object.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "room/ZRObject.h"

class ZRLight;
class ZRPG_Flamer;
class ZRPG_Smoker;

class ZRFlamer : public ZRObject {
 public:
  // Version from which the record holds Turn (its path fields come at the plain object
  // record's versions).
  static constexpr int32_t kTurnVersion = 1022;
  // An automatic flamer fires at an aim point at most this far away (squared: 30 units).
  static constexpr float kReachSquared = 900.0f;
  // Its light stands this far along its Up axis.
  static constexpr float kLightReach = 15.0f;

  // Kind 100, shown, automatic (125), turning.
  ZRFlamer();
  ~ZRFlamer() override;

  // The object's panel without the colour boxes, with the "CheckTurn" box ("Turn") at y 540.
  void AddEditorControls(TavrelDisplayMenu* menu) override;
  // Name, TemplateIndex, StartPosition, FadeState; StartRotation from 1001; PathName from
  // 1013; PathOffset from 1021; Turn from 1022. After reading, the flamer is initialised with
  // its template and start position; the stored rotation is kept (and written back) and the
  // room's start turns it by it.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // The object's Reset, back to automatic; the jet and the plume are stopped and forgotten
  // (the room's start gives it new ones).
  void Reset() override;
  // Touching a flamer stops it dead; then the object's contact rules.
  void OnCollide(ZRObject* other, TavrelCommandLine* queue) override;
  // Takes the template and the start position (the rotation arguments are ignored, so the
  // start rotation stays as it was): the template's mesh (first match, ignoring case) and its
  // animation, the body's radius, mass and fixed flag, the health.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The fade (which leaves the action state alone), Active, the path and the motion, the turn
  // by the spin about z, the animation, and the light's place and flicker.
  void Update(float dt) override;

  int32_t Turn = 1;    // 1: rotates about z by its spin (editor check box "Turn")
  int32_t Active = 0;  // 1 while it fires; recomputed every step
  Vec3 AimPoint{};     // the point it watches (the avatar's position)
  ZRLight* Light = nullptr;                 // made at room start; on the room's list
  ZRPG_Flamer* FlameGenerator = nullptr;    // attached at room start; the particle manager's
  ZRPG_Smoker* SmokeGenerator = nullptr;    // attached at room start; the particle manager's
};

// The Init that the flamer and the portal share: the template, the start position (the start
// rotation is left as it was), the template's mesh (first match, ignoring case) and its
// animation, the body's radius, mass and fixed flag from the template, and the health.
void InitAtStartPosition(ZRObject& object, int32_t template_index, const Vec3& position);
