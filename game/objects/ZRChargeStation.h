// The charge station: a ring of four animated prongs that catches the avatar, charges it with
// its colour and throws it out again. ColorBits holds its colour index 1 to 4, given by the
// template. Its catch, charge and release are its templates' behaviour (11, 59, 60, 83); the
// class moves it, fades it, draws it and reports where its prongs are, which the behaviour
// draws its arcs between. It uses the object's contact rules and editor panel.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "mesh/TavrelLocator.h"
#include "room/ZRObject.h"

class ZRChargeStation : public ZRObject {
 public:
  static constexpr int32_t kProngCount = 4;
  static constexpr int32_t kJointsPerProng = 3;
  static constexpr int32_t kJointCount = kProngCount * kJointsPerProng;
  static constexpr int32_t kLocatorCount = kProngCount + kJointCount;
  // Where the joints sit until the first drawing places them: far outside any room.
  static constexpr float kUnplaced = -99999.0f;
  // The station's speed limit.
  static constexpr float kMaxSpeed = 50.0f;
  // The action state of a station that is ready to catch the avatar.
  static constexpr int32_t kReady = 4;

  // The colour index a template forces (11 -> 1, 59 -> 3, 60 -> 2, 83 -> 4); `current` for
  // any other template.
  static int32_t ColorForTemplate(int32_t template_index, int32_t current);

  // Kind 2, hidden, ready (action state 4), every joint unplaced, the locators empty.
  ZRChargeStation();
  ~ZRChargeStation() override;

  // Name, TemplateIndex, StartPosition, FadeState, ColorBits, and from 1001 StartRotation.
  // After reading, the station is initialised at its start position, unturned (the room's
  // start turns it by the stored rotation, which is kept and written back), and takes its
  // template's colour.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // Takes the template (its mesh, first match ignoring case, and animations; radius, mass,
  // fixed flag and health) and the start pose without turning the frame; forces the colour;
  // puts the prong ends 5 units out on the diagonals and 4 towards the camera until the first
  // drawing places them.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The fade (a station that has faded in is ready), the motion at most 50 units a second and
  // the animation. No path.
  void Update(float dt) override;
  // Lit by up to four shown room lights, unless dead, hidden or out of view; the prongs'
  // bones are reported through the locators and copied into ProngEnds and ProngJoints.
  void Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) override;
  // At the start position, unlit, translucent (alpha 0.33) while hidden; only a dead station
  // is not drawn. The prongs are not reported.
  void RenderInEditor(TavrelTransform* camera, const TavrelPlane2* frustum) override;

  Vec3 ProngEnds[kProngCount];     // world positions of "Bone_CS_Prong1_End" ... "4_End"
  Vec3 ProngJoints[kJointCount];   // "Bone_CS_Prong%d_%d", prong-major
  // The drawing's bone queries: the four ends, then the twelve joints prong by prong.
  TavrelLocator Locators[kLocatorCount];

 private:
  // Draws the mesh at `at` in draw mode 0 with the object's alpha and animation, unless it has
  // no mesh or is out of view.
  void DrawAt(TavrelTransform* camera, const TavrelPlane2* frustum, const Vec3& at, ZRLight** lights,
              bool report_prongs);
};
