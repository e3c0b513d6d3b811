// A movable barrier that the barrier commands raise and lower through its animations ("Up",
// "Down"; the switches' lamps "L_On", "L_Off", "R_On", "R_Off"). Action state 1 is up, 2 down:
// a lowered barrier takes no part in the collisions. It follows its path, moves and spins;
// it uses the object's contact rules and drawing.
#pragma once

#include <cstdint>

#include "room/ZRObject.h"

class ZRBarrier : public ZRObject {
 public:
  // Version from which the barrier's record holds its path name (later than the plain
  // object record's); the path offset follows from 1021 as in the plain record.
  static constexpr int32_t kPathNameVersion = 1016;
  static constexpr int32_t kUp = 1;
  static constexpr int32_t kDown = 2;
  // The barrier's speed limit.
  static constexpr float kMaxSpeed = 50.0f;

  // Templates that start lowered: the four coloured barriers (119 to 122) and a few others.
  static bool StartsDown(int32_t template_index);

  // Kind 11, shown, up (action state 1).
  ZRBarrier();
  ~ZRBarrier() override;

  // Name, TemplateIndex, StartPosition, FadeState; StartRotation from 1001; PathName from
  // 1016; PathOffset from 1021. After reading, the barrier is initialised with its template,
  // start position and the stored start rotation.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // Takes the template (its mesh, first match ignoring case, and animations; radius, mass,
  // fixed flag and health) and the start pose, turning the frame by the rotation; the
  // templates of StartsDown start lowered, the others keep their action state.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The timer, the speed limit of 50, the path, the motion, the spin about all three axes and
  // the animation. No fades.
  void Update(float dt) override;
};
