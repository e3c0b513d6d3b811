// The frame of everything placed in a room, a menu or a camera: axes, position, scale,
// velocity, and a timed push.
//
// Angles passed in are degrees; matrices come out in the row-vector convention (translation
// in the fourth row), left-handed with Y up. The rotation operations leave the axes
// orthonormal; SetUp and Lerp may leave them slightly off. An axis that cannot be built
// (LookAt straight up or down, AimUp straight along Z, a zero direction) comes out as the zero
// vector, never as NaN.
#pragma once

#include <cstdint>

#include "math/Matrix.h"
#include "math/Vector.h"

namespace platform {
class GraphicsDevice;
}

class TavrelTransform {
 public:
  TavrelTransform() = default;
  virtual ~TavrelTransform();

  // Every member to its constructed value, except the timed push.
  void Reset();
  // 1: free rotation about the own axes; 2: yaw about the world Y axis and a pitch held
  // within +-89 degrees.
  void SetRotationMode(int32_t mode);
  // Position += Look * z + Up * y + Right * x.
  void MoveLocal(float x, float y, float z);
  void SetPosition(float x, float y, float z);
  void SetPositionZ(float z);
  // Orientation from scratch. Mode 1: a about Right, b about Up, c about Look, applied as b,
  // then a, then c. Mode 2: pitch a (clamped), then yaw b about world Y; c is ignored.
  void SetRotation(float a, float b, float c);
  void SetRotationAngles(const Vec3& angles);
  // The same increments about the current axes (mode 2: the pitch stays within +-89).
  void Rotate(float a, float b, float c);
  void RotateAngles(const Vec3& angles);
  void SetScale(float x, float y, float z);
  void SetVelocity(float x, float y, float z);
  // Axes, Position, Velocity, RotationMode and Pitch; not Scale, TimeStep or the push.
  void CopyFrom(const TavrelTransform& other);
  // Position += Velocity * TimeStep, plus the decaying push while one runs.
  void Integrate();
  // Frame at `from` looking at `target`, its right axis level.
  void LookAt(const Vec3& from, const Vec3& target);
  void LookAtFromHere(const Vec3& target);
  // Frame at `from` whose up axis points at `target`, its right axis in the XY plane.
  void AimUp(const Vec3& from, const Vec3& target);
  // Scaling(Scale) * the matrix of rows (Right, 0), (Up, 0), (Look, 0), (Position, 1).
  void GetWorldMatrix(Mat4* out) const;
  // The view from this frame: columns 0 to 2 hold Right, Up and Look, the fourth row the
  // negated position projected on each axis.
  void GetViewMatrix(Mat4* out) const;
  // Sets the device's view transform to GetViewMatrix.
  void ApplyView(platform::GraphicsDevice* device) const;
  // When Velocity is longer than `maximum`, shortens it to that length.
  void ClampSpeed(float maximum);
  // this = first + (second - first) * t for Position, the axes, Pitch and Velocity; no
  // renormalisation. `first` or `second` may be this transform.
  void Lerp(const TavrelTransform& first, const TavrelTransform& second, float t);
  // Up = the normalised vector, Right = normalised (Up x Look); Look is kept.
  void SetUp(const Vec3& up);
  void GetLook(Vec3* out) const;
  void GetRight(Vec3* out) const;

  Vec3 Up{0.0f, 1.0f, 0.0f};
  Vec3 Right{1.0f, 0.0f, 0.0f};
  Vec3 Look{0.0f, 0.0f, 1.0f};
  Vec3 Position{};
  Vec3 Scale{1.0f, 1.0f, 1.0f};  // along Right, Up and Look
  int32_t RotationMode = 1;
  float Pitch = 0.0f;       // degrees, accumulated in mode 2
  Vec3 Velocity{};          // units per second
  float TimeStep = 1.0f;    // seconds; owners store their step here before Integrate
  float PushDuration = 0.0f;
  float PushRemaining = 0.0f;
  Vec3 PushVector{};        // units per second at the start of the push

 private:
  void Orthonormalize();
  void TurnAboutOwnAxes(float a, float b, float c);
  void PitchAndYaw(float pitch, float yaw);
};
