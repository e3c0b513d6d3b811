// The placed frame: rotations in both modes, look and aim, matrices, integration.
#include "math/TavrelTransform.h"

#include "platform/graphics_device.h"

namespace {

// Degrees. Stopping short of 90 keeps Look from reaching the vertical and tipping over in mode 2.
constexpr float kMaxPitch = 89.0f;
constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// A zero axis yields the identity, so a degenerate frame is left unturned.
Mat4 AxisRotation(const Vec3& axis, float degrees) { return MatrixRotationAxis(axis, degrees * kDegToRad); }

}  // namespace

TavrelTransform::~TavrelTransform() = default;

void TavrelTransform::Reset() {
  Up = {0.0f, 1.0f, 0.0f};
  Right = {1.0f, 0.0f, 0.0f};
  Look = {0.0f, 0.0f, 1.0f};
  Position = {};
  Scale = {1.0f, 1.0f, 1.0f};
  RotationMode = 1;
  Pitch = 0.0f;
  Velocity = {};
  TimeStep = 1.0f;
}

// The axes and Pitch stay as they are; the mode takes effect at the next rotation.
void TavrelTransform::SetRotationMode(int32_t mode) { RotationMode = mode; }

// Distances run along the axes without Scale.
void TavrelTransform::MoveLocal(float x, float y, float z) { Position += Look * z + Up * y + Right * x; }

void TavrelTransform::SetPosition(float x, float y, float z) { Position = {x, y, z}; }

void TavrelTransform::SetPositionZ(float z) { Position.z = z; }

void TavrelTransform::Orthonormalize() {
  // Look keeps its direction, Right is rebuilt from Up and Look, and Up is corrected last. The
  // order of the cross products keeps the frame left-handed: Y x Z = X.
  Look = Normalize(Look);
  Right = Normalize(Cross(Up, Look));
  Up = Normalize(Cross(Look, Right));
}

// Mode 1: b about Up, then a about Right, then c about Look, all three axes taken as they
// were before any of them turned.
void TavrelTransform::TurnAboutOwnAxes(float a, float b, float c) {
  // All three matrices are built before any axis changes; building them later would use axes
  // already turned.
  Mat4 m1 = AxisRotation(Right, a);
  Mat4 m2 = AxisRotation(Up, b);
  Mat4 m3 = AxisRotation(Look, c);
  // Each axis skips the turn about itself. With several angles at once the axes may come out not
  // quite perpendicular, which the callers' Orthonormalize puts right.
  Look = TransformCoord(Look, m2);
  Right = TransformCoord(Right, m2);
  Look = TransformCoord(Look, m1);
  Up = TransformCoord(Up, m1);
  Up = TransformCoord(Up, m3);
  Right = TransformCoord(Right, m3);
}

// Mode 2: pitch about the own Right axis, then yaw about the world's vertical.
void TavrelTransform::PitchAndYaw(float pitch, float yaw) {
  // Right is not turned here; the callers' Orthonormalize derives it from the new Up and Look. A
  // positive pitch lowers the view: 30 degrees takes Look from (0, 0, 1) to about (0, -0.5, 0.87).
  Mat4 p = AxisRotation(Right, pitch);
  Look = TransformCoord(Look, p);
  Up = TransformCoord(Up, p);
  Mat4 y = AxisRotation(kWorldUp, yaw);
  Look = TransformCoord(Look, y);
  Up = TransformCoord(Up, y);
}

void TavrelTransform::SetRotation(float a, float b, float c) {
  // Starting from the default axes makes the angles absolute instead of adding to the present
  // orientation.
  Up = {0.0f, 1.0f, 0.0f};
  Right = {1.0f, 0.0f, 0.0f};
  Look = {0.0f, 0.0f, 1.0f};
  if (RotationMode == 1) {
    TurnAboutOwnAxes(a, b, c);
  } else if (RotationMode == 2) {
    // Pitch stores the clamped angle, so later Rotate calls count from what was really applied:
    // 120 becomes 89.
    Pitch = a > kMaxPitch ? kMaxPitch : (a < -kMaxPitch ? -kMaxPitch : a);
    PitchAndYaw(Pitch, b);
  }
  Orthonormalize();
}

void TavrelTransform::SetRotationAngles(const Vec3& angles) { SetRotation(angles.x, angles.y, angles.z); }

void TavrelTransform::Rotate(float a, float b, float c) {
  if (RotationMode == 1) {
    TurnAboutOwnAxes(a, b, c);
  } else if (RotationMode == 2) {
    // Only the part of the increment that keeps Pitch within +-89 is applied.
    float q = Pitch + a;
    // With Pitch at 80 and a = 20, q is 100, which is 11 too far: 9 degrees are applied and Pitch
    // ends at 89. The yaw is applied in full either way.
    float applied = a;
    if (q > kMaxPitch) {
      applied = a - (q - kMaxPitch);
      Pitch = kMaxPitch;
    } else if (q < -kMaxPitch) {
      applied = a - (q + kMaxPitch);
      Pitch = -kMaxPitch;
    } else {
      Pitch = q;
    }
    PitchAndYaw(applied, b);
  }
  Orthonormalize();
}

void TavrelTransform::RotateAngles(const Vec3& angles) { Rotate(angles.x, angles.y, angles.z); }

void TavrelTransform::SetScale(float x, float y, float z) { Scale = {x, y, z}; }

void TavrelTransform::SetVelocity(float x, float y, float z) { Velocity = {x, y, z}; }

void TavrelTransform::CopyFrom(const TavrelTransform& other) {
  Look = other.Look;
  Up = other.Up;
  Right = other.Right;
  Position = other.Position;
  Velocity = other.Velocity;
  RotationMode = other.RotationMode;
  Pitch = other.Pitch;
}

void TavrelTransform::Integrate() {
  Position += Velocity * TimeStep;
  // One step of the push per call, fading linearly over its duration.
  if (PushRemaining > 0.0f) {
    // The weight is taken before the countdown. With a duration of 1 and steps of 0.25 it runs 1,
    // 0.75, 0.5, 0.25, moving the body 0.625 * PushVector in total. A duration of 0 adds no
    // movement, but the remaining time still runs out.
    if (PushDuration > 0.0f) Position += PushVector * (PushRemaining / PushDuration) * TimeStep;
    PushRemaining -= TimeStep;
  }
}

void TavrelTransform::LookAt(const Vec3& from, const Vec3& target) {
  Look = Normalize(target - from);
  Right = Normalize(Vec3{Look.z, 0.0f, -Look.x});  // world up x Look
  // Already of unit length, as Look and Right are perpendicular unit vectors.
  Up = Cross(Look, Right);
  Position = from;
}

// `from` is a reference to Position itself here; LookAt only reads it until its last line, which
// then assigns Position to itself.
void TavrelTransform::LookAtFromHere(const Vec3& target) { LookAt(Position, target); }

void TavrelTransform::AimUp(const Vec3& from, const Vec3& target) {
  Up = Normalize(target - from);
  // Aiming along +Y gives Right = (1, 0, 0) and Look = (0, 0, 1), the default frame. Any aim
  // within the XY plane keeps Look on +Z.
  Right = Normalize(Vec3{Up.y, -Up.x, 0.0f});  // Up x world Z
  Look = Cross(Right, Up);
  Position = from;
}

void TavrelTransform::GetWorldMatrix(Mat4* out) const {
  Mat4 frame;
  // The axes are the rows, so the scaling multiplied on the left stretches each axis by its own
  // factor and leaves the Position row unscaled.
  frame.m[0][0] = Right.x; frame.m[0][1] = Right.y; frame.m[0][2] = Right.z;
  frame.m[1][0] = Up.x; frame.m[1][1] = Up.y; frame.m[1][2] = Up.z;
  frame.m[2][0] = Look.x; frame.m[2][1] = Look.y; frame.m[2][2] = Look.z;
  frame.m[3][0] = Position.x; frame.m[3][1] = Position.y; frame.m[3][2] = Position.z;
  *out = MatrixScaling(Scale.x, Scale.y, Scale.z) * frame;
}

void TavrelTransform::GetViewMatrix(Mat4* out) const {
  Mat4 v;
  // The transposed axes undo the rotation only while they are orthonormal. Scale plays no part.
  // From (0, 0, -5) with default axes m[3][2] is 5, so the world origin appears 5 units ahead.
  v.m[0][0] = Right.x; v.m[0][1] = Up.x; v.m[0][2] = Look.x; v.m[0][3] = 0.0f;
  v.m[1][0] = Right.y; v.m[1][1] = Up.y; v.m[1][2] = Look.y; v.m[1][3] = 0.0f;
  v.m[2][0] = Right.z; v.m[2][1] = Up.z; v.m[2][2] = Look.z; v.m[2][3] = 0.0f;
  v.m[3][0] = -Dot(Position, Right);
  v.m[3][1] = -Dot(Position, Up);
  v.m[3][2] = -Dot(Position, Look);
  v.m[3][3] = 1.0f;
  *out = v;
}

void TavrelTransform::ApplyView(platform::GraphicsDevice* device) const {
  Mat4 view;
  GetViewMatrix(&view);
  device->SetTransform(platform::TransformType::View, view);
}

void TavrelTransform::ClampSpeed(float maximum) {
  // The direction is kept; slower velocities pass unchanged.
  if (Length(Velocity) > maximum) Velocity = Normalize(Velocity) * maximum;
}

void TavrelTransform::Lerp(const TavrelTransform& first, const TavrelTransform& second, float t) {
  // The :: is needed because this method's name hides the free function. Each line reads only the
  // member it writes, which is what lets `first` or `second` be this transform.
  Position = ::Lerp(first.Position, second.Position, t);
  // Blended axes get shorter: halfway between two perpendicular directions the length is about
  // 0.71.
  Look = ::Lerp(first.Look, second.Look, t);
  Up = ::Lerp(first.Up, second.Up, t);
  Right = ::Lerp(first.Right, second.Right, t);
  Pitch = first.Pitch + (second.Pitch - first.Pitch) * t;
  Velocity = ::Lerp(first.Velocity, second.Velocity, t);
}

void TavrelTransform::SetUp(const Vec3& up) {
  Up = Normalize(up);
  // Right is perpendicular to both, but Up and Look keep whatever angle they had between them
  // until a rotation call rebuilds Up. An `up` parallel to Look leaves Right zero.
  Right = Normalize(Cross(Up, Look));
}

void TavrelTransform::GetLook(Vec3* out) const { *out = Look; }

void TavrelTransform::GetRight(Vec3* out) const { *out = Right; }
