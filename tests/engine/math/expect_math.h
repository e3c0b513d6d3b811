// Comparisons of vectors and matrices for the math tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "math/Matrix.h"
#include "math/Vector.h"

// Component-wise float comparisons for gtest, used as EXPECT_TRUE(VecNear(a, b)) so that a failure
// prints the offending values. The tolerance is absolute and inclusive, and a NaN component fails
// because comparing it with anything is false.
inline ::testing::AssertionResult VecNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Stops at the first element out of tolerance. The test is a negated <= rather than a >, so a NaN
// element is reported instead of slipping through.
inline ::testing::AssertionResult MatNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!(std::fabs(actual.m[r][c] - expected.m[r][c]) <= tolerance))
        return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") is " << actual.m[r][c]
                                             << ", expected " << expected.m[r][c];
  return ::testing::AssertionSuccess();
}

inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A matrix from its rows.
inline Mat4 Rows(std::initializer_list<std::initializer_list<float>> rows) {
  Mat4 m;
  // Neither index is checked against the matrix size, so callers pass at most four rows of four
  // values.
  int r = 0;
  for (auto& row : rows) {
    int c = 0;
    for (float v : row) m.m[r][c++] = v;
    ++r;
  }
  return m;
}
