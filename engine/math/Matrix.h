// 4x4 float matrices in the row-vector convention: a point is a row vector multiplied on the
// left (p' = p * M), so transforms chain left to right and the translation is the fourth row.
// Rotations are left-handed: a positive angle about Y turns +Z toward +X, about X turns +Y
// toward +Z, about Z turns +X toward +Y.
#pragma once

#include "math/Vector.h"

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  float& operator()(int row, int col) { return m[row][col]; }
  float operator()(int row, int col) const { return m[row][col]; }
  bool operator==(const Mat4& o) const;
};

Mat4 MatrixIdentity();
// a * b: first a, then b.
Mat4 MatrixMultiply(const Mat4& a, const Mat4& b);
inline Mat4 operator*(const Mat4& a, const Mat4& b) { return MatrixMultiply(a, b); }
Mat4 MatrixTranspose(const Mat4& a);
// The inverse; false (and the identity) when the matrix is singular.
bool MatrixInverse(const Mat4& a, Mat4* out, float* determinant = nullptr);

Mat4 MatrixTranslation(float x, float y, float z);
Mat4 MatrixScaling(float x, float y, float z);
// Angles in radians.
Mat4 MatrixRotationX(float angle);
Mat4 MatrixRotationY(float angle);
Mat4 MatrixRotationZ(float angle);
// About an axis through the origin (normalised here; a zero axis gives the identity).
Mat4 MatrixRotationAxis(const Vec3& axis, float angle);
// Roll about Z first, then pitch about X, then yaw about Y (RotationZ * RotationX * RotationY).
Mat4 MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
// The rotation of the quaternion (x, y, z, w), taken as it is (not normalised here).
Mat4 MatrixRotationQuaternion(const Vec4& q);

// Left-handed perspective: vertical field of view in radians, depth mapped to 0..1.
Mat4 MatrixPerspectiveFovLH(float fov_y, float aspect, float z_near, float z_far);
// Left-handed view from `eye` looking at `at`.
Mat4 MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
// Left-handed orthographic projections, depth mapped to 0..1.
Mat4 MatrixOrthoLH(float width, float height, float z_near, float z_far);
Mat4 MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float z_near, float z_far);

// (v, 1) * M, divided by the resulting w (w of 0 leaves it undivided).
Vec3 TransformCoord(const Vec3& v, const Mat4& m);
// (v, 0) * M: directions, no translation.
Vec3 TransformNormal(const Vec3& v, const Mat4& m);
// (v, 1) * M with its w.
Vec4 Transform(const Vec3& v, const Mat4& m);
Vec4 Transform(const Vec4& v, const Mat4& m);
