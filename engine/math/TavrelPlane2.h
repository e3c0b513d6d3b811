// A plane A*x + B*y + C*z + D = 0. The view frustum is six of them with their normals
// pointing out of the view volume, so a positive distance means "outside".
#pragma once

class TavrelPlane2 {
 public:
  TavrelPlane2() = default;
  TavrelPlane2(float a, float b, float c, float d) : A(a), B(b), C(c), D(d) {}
  virtual ~TavrelPlane2();

  // The signed distance A*x + B*y + C*z + D (a true distance when (A, B, C) has length 1).
  float Distance(float x, float y, float z) const { return A * x + B * y + C * z + D; }

  float A = 0.0f;
  float B = 0.0f;
  float C = 0.0f;
  float D = 0.0f;
};
