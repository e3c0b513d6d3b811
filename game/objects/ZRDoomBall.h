// A glowing ball that a launcher breeds and throws at the avatar; it animates by swapping
// between four meshes. What it does on contact is the collision and avatar code.
#pragma once

#include <cstdint>

#include "room/ZRObject.h"

class ZRDoomBall : public ZRObject {
 public:
  // Versions that add fields to the record (PathOffset follows from 1021 as in the plain
  // object record).
  static constexpr int32_t kFixedVersion = 1015;     // the body's fixed flag
  static constexpr int32_t kPathNameVersion = 1020;  // PathName
  static constexpr int32_t kFrameCount = 4;
  // The fastest a ball moves (units per second).
  static constexpr float kMaxSpeed = 50.0f;
  // Seconds of one cycle of the four frames.
  static constexpr float kFrameCycle = 0.1f;

  // The meshes of the frames, "DB0.tvm" to "DB3.tvm".
  static const char* const kFrameMeshes[kFrameCount];

  // Kind 20, shown, action state 3.
  ZRDoomBall();
  ~ZRDoomBall() override;

  // Name, TemplateIndex, StartPosition, FadeState; StartRotation from 1001; the fixed flag
  // from 1015; PathName from 1020; PathOffset from 1021. After reading, the ball is
  // initialised unrotated.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // Takes the template and the start pose without the object's Init: green (ColorBits 2), the
  // last of each frame mesh in the list (ignoring case), no Mesh, the animation of the first
  // frame, the body's values and the template's health.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The frame cycle on the Timer, the fade, the speed held to 50, the path, the motion and the
  // spin, the attached light and the animation.
  void Update(float dt) override;
  // The current frame, unlit and without room lights, while alive, not hidden and in view.
  // A frame that is not loaded is not drawn.
  void Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) override;

  TavrelMesh* Frames[kFrameCount] = {};  // "DB0.tvm" to "DB3.tvm"; not owned
  int32_t FrameIndex = 0;                // which frame is drawn
};
