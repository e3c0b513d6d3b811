// The doom-ball launcher: breeds doom balls and throws them at the avatar. Its cycle (load,
// show, open, fire, reload) is its templates' behaviour (templates 5 and 77); it draws as a
// plain object.
#pragma once

#include <cstdint>

#include "room/ZRObject.h"

class ZRDoomBall;

class ZRDoomBL : public ZRObject {
 public:
  // Version from which the body's fixed flag is stored.
  static constexpr int32_t kFixedVersion = 1015;
  // The fastest a launcher moves (units per second).
  static constexpr float kMaxSpeed = 50.0f;
  // The action state a launcher that has faded in goes to: fire.
  static constexpr int32_t kFireState = 4;

  // Kind 10, no ball loaded, shown, action state 3.
  ZRDoomBL();
  ~ZRDoomBL() override;

  // Name, TemplateIndex, StartPosition, FadeState; StartRotation from 1001; the fixed flag
  // from 1015. After reading, the launcher is initialised unrotated.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // Takes the template and the start pose without the object's Init: the template's mesh
  // (first match, ignoring case) and its animation, the body's values and the health.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // Fading in: the alpha only, and once faded in the fire state. Hidden: nothing. Otherwise
  // the speed held to 50, the motion, the spin and the animation.
  void Update(float dt) override;

  ZRDoomBall* LoadedBall = nullptr;  // the ball it carries; on the room's list, not owned
};
