// Matrix operations.
#include "math/Matrix.h"

#include <cmath>

// Builds, combines, inverts and applies 4x4 float matrices, with no state kept between calls. Each
// builder starts from a default Mat4, which is the identity, and writes only the elements that may
// differ, so an element not mentioned holds 0 or 1. Results are composed by MatrixMultiply and
// reach vectors through the Vec4 form of Transform, on which the point and direction variants are
// built.
bool Mat4::operator==(const Mat4& o) const {
  // Exact comparison with no tolerance: rounding differences count as unequal, and a matrix
  // holding a NaN is not even equal to itself.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m[r][c] != o.m[r][c]) return false;
  return true;
}

Mat4 MatrixIdentity() { return Mat4{}; }

Mat4 MatrixMultiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Row i of a times column j of b. Translation by x = 1 followed by scaling by 2 gives
      // m[3][0] = 1 * 2 = 2; in the opposite order it stays 1, because the offset is added after
      // the scaling.
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    }
  }
  return r;
}

Mat4 MatrixTranspose(const Mat4& a) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[j][i];
  return r;
}

bool MatrixInverse(const Mat4& a, Mat4* out, float* determinant) {
  // Views the matrix as 16 floats row by row, so m[r * 4 + c] is element (r, c). The results
  // collect in a separate buffer and `out` is written only after the last read of `a`, so both may
  // be the same matrix.
  const float* m = &a.m[0][0];
  float inv[16];
  // The signed cofactors are stored already transposed: inv[4], at row 1 and column 0, belongs to
  // m[1], at row 0 and column 1. Dividing them by the determinant gives the inverse.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Expansion along the first row, reusing the cofactors in the first column of inv. Scaling by
  // (2, 4, 5) has inv[0] = 4 * 5 = 20 and det = 2 * 20 = 40, so the inverse starts with 20 / 40 =
  // 0.5.
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // Stored before the test, so the caller gets the determinant even when the inversion fails.
  if (determinant) *determinant = det;
  // Only an exact zero, an infinity or a NaN is refused; a nearly singular matrix is still
  // inverted and yields very large elements.
  if (det == 0.0f || !std::isfinite(det)) {
    *out = Mat4{};
    return false;
  }
  float s = 1.0f / det;
  for (int i = 0; i < 16; ++i) (&out->m[0][0])[i] = inv[i] * s;
  return true;
}

Mat4 MatrixTranslation(float x, float y, float z) {
  Mat4 r;
  // The fourth row is multiplied by the vector's w, so it moves points (w = 1) and leaves
  // directions (w = 0) alone.
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Mat4 MatrixScaling(float x, float y, float z) {
  Mat4 r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  return r;
}

Mat4 MatrixRotationX(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  // Row 1 is where the Y axis goes: (0, c, s), which is +Z after a quarter turn.
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

Mat4 MatrixRotationY(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  r.m[0][0] = c;
  // The signs are mirrored compared with X and Z, so that row 2, the image of +Z, becomes (s, 0,
  // c) and swings toward +X.
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

Mat4 MatrixRotationZ(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  Mat4 r;
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

Mat4 MatrixRotationAxis(const Vec3& axis, float angle) {
  Vec3 v = Normalize(axis);
  // With a zero axis the formulas below would leave only c on the diagonal, a scaling by the
  // cosine instead of a rotation.
  if (v == Vec3{}) return Mat4{};
  float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  Mat4 r;
  // For the axis (0, 0, 1) these terms reduce to MatrixRotationZ: m[0][0] = c, m[0][1] = s and
  // m[2][2] = t + c = 1.
  r.m[0][0] = t * v.x * v.x + c;
  r.m[0][1] = t * v.x * v.y + s * v.z;
  r.m[0][2] = t * v.x * v.z - s * v.y;
  r.m[1][0] = t * v.x * v.y - s * v.z;
  r.m[1][1] = t * v.y * v.y + c;
  r.m[1][2] = t * v.y * v.z + s * v.x;
  r.m[2][0] = t * v.x * v.z + s * v.y;
  r.m[2][1] = t * v.y * v.z - s * v.x;
  r.m[2][2] = t * v.z * v.z + c;
  return r;
}

Mat4 MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
  // With row vectors the leftmost factor acts first, so the order of the factors is the order of
  // the turns.
  return MatrixRotationZ(roll) * MatrixRotationX(pitch) * MatrixRotationY(yaw);
}

Mat4 MatrixRotationQuaternion(const Vec4& q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  // A pure rotation results only from a quaternion of length 1. (0, 0, 0.7071, 0.7071) has zz = wz
  // = 0.5, giving m[0][0] = 0 and m[0][1] = 1: X turns to +Y.
  r.m[0][0] = 1.0f - 2.0f * (yy + zz);
  r.m[0][1] = 2.0f * (xy + wz);
  r.m[0][2] = 2.0f * (xz - wy);
  r.m[1][0] = 2.0f * (xy - wz);
  r.m[1][1] = 1.0f - 2.0f * (xx + zz);
  r.m[1][2] = 2.0f * (yz + wx);
  r.m[2][0] = 2.0f * (xz + wy);
  r.m[2][1] = 2.0f * (yz - wx);
  r.m[2][2] = 1.0f - 2.0f * (xx + yy);
  return r;
}

Mat4 MatrixPerspectiveFovLH(float fov_y, float aspect, float z_near, float z_far) {
  // The cotangent of half the angle: a 90 degree field gives ys = 1, and an aspect of 2 then gives
  // xs = 0.5.
  float ys = 1.0f / std::tan(fov_y * 0.5f);
  float xs = ys / aspect;
  Mat4 r;
  r.m[0][0] = xs;
  r.m[1][1] = ys;
  // Together with m[3][2] this maps depth to 0..1 after the division by w. With near 1 and far 101
  // the terms are 1.01 and -1.01: z = 1 gives 0, z = 101 gives 101 / 101 = 1. The two distances
  // must differ.
  r.m[2][2] = z_far / (z_far - z_near);
  // Copies the view-space z into w, which makes the later division shrink distant things.
  r.m[2][3] = 1.0f;
  r.m[3][2] = -z_near * z_far / (z_far - z_near);
  // Clears the identity's 1; otherwise w would be z + 1.
  r.m[3][3] = 0.0f;
  return r;
}

Mat4 MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
  Vec3 z = Normalize(at - eye);
  Vec3 x = Normalize(Cross(up, z));
  // Needs no normalising, since z and x are perpendicular unit vectors.
  Vec3 y = Cross(z, x);
  Mat4 r;
  // The axes go into columns, not rows: the transpose of a rotation is its inverse, which takes
  // world directions into view space.
  r.m[0][0] = x.x; r.m[0][1] = y.x; r.m[0][2] = z.x;
  r.m[1][0] = x.y; r.m[1][1] = y.y; r.m[1][2] = z.y;
  r.m[2][0] = x.z; r.m[2][1] = y.z; r.m[2][2] = z.z;
  // The eye projected on each axis and negated, so that the eye itself lands on the origin.
  r.m[3][0] = -Dot(x, eye);
  r.m[3][1] = -Dot(y, eye);
  r.m[3][2] = -Dot(z, eye);
  return r;
}

Mat4 MatrixOrthoLH(float width, float height, float z_near, float z_far) {
  Mat4 r;
  r.m[0][0] = 2.0f / width;
  r.m[1][1] = 2.0f / height;
  r.m[2][2] = 1.0f / (z_far - z_near);
  // With near 1 and far 5 the scale is 0.25 and the offset -0.25, so z = 1 gives 0 and z = 5 gives
  // 1.
  r.m[3][2] = z_near / (z_near - z_far);
  return r;
}

Mat4 MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float z_near, float z_far) {
  Mat4 r;
  r.m[0][0] = 2.0f / (right - left);
  r.m[1][1] = 2.0f / (top - bottom);
  r.m[2][2] = 1.0f / (z_far - z_near);
  // Left 0 and right 800 give a scale of 0.0025 and an offset of -1, so x = 0 maps to -1 and x =
  // 800 to 1. Passing bottom 600 and top 0 flips Y, putting y = 0 at the upper edge.
  r.m[3][0] = (left + right) / (left - right);
  r.m[3][1] = (top + bottom) / (bottom - top);
  r.m[3][2] = z_near / (z_near - z_far);
  return r;
}

Vec4 Transform(const Vec4& v, const Mat4& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
          v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]};
}

Vec4 Transform(const Vec3& v, const Mat4& m) { return Transform(Vec4{v.x, v.y, v.z, 1.0f}, m); }

Vec3 TransformCoord(const Vec3& v, const Mat4& m) {
  Vec4 r = Transform(v, m);
  // Avoids dividing by zero; for matrices without a projection w is 1 and the division changes
  // nothing.
  if (r.w == 0.0f) return {r.x, r.y, r.z};
  float s = 1.0f / r.w;
  return {r.x * s, r.y * s, r.z * s};
}

Vec3 TransformNormal(const Vec3& v, const Mat4& m) {
  // A w of 0 cancels the fourth row. The result takes on the matrix's scale and is not
  // renormalised.
  Vec4 r = Transform(Vec4{v.x, v.y, v.z, 0.0f}, m);
  return {r.x, r.y, r.z};
}
