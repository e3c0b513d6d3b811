// Hue conversions.
#include "mesh/TavrelHue.h"

#include <algorithm>
#include <cmath>

#include "math/Convert.h"

void RgbToHsv(float r, float g, float b, float* h, float* s, float* v) {
  float max = std::max(r, std::max(g, b));
  float min = std::min(r, std::min(g, b));
  *v = max;
  float delta = max - min;
  if (max == 0.0f || !(delta > 0.0f)) {
    // Black, or a grey: no hue to speak of (and nothing to divide by).
    *s = 0.0f;
    *h = -1.0f;
    return;
  }
  *s = delta / max;
  float hue;
  if (r == max) {
    hue = (g - b) / delta;
  } else if (g == max) {
    hue = 2.0f + (b - r) / delta;
  } else {
    hue = 4.0f + (r - g) / delta;
  }
  hue *= 60.0f;
  if (hue < 0.0f) hue += 360.0f;
  if (hue >= 360.0f) hue -= 360.0f;
  *h = hue;
}

void HsvToRgb(float h, float s, float v, float* r, float* g, float* b) {
  h = std::fmod(h, 360.0f);
  if (h < 0.0f) h += 360.0f;
  if (h >= 360.0f) h = 0.0f;  // -tiny + 360 rounds to 360 in float
  if (s == 0.0f) {
    *r = *g = *b = v;
    return;
  }
  float scaled = h / 60.0f;
  // Just below 360 the quotient can round up to 6: that is still the last sector.
  int sector = std::clamp(FloatToInt(std::floor(scaled)), 0, 5);
  float f = std::clamp(scaled - static_cast<float>(sector), 0.0f, 1.0f);
  float p = v * (1.0f - s);
  float q = v * (1.0f - s * f);
  float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: *r = v; *g = t; *b = p; break;
    case 1: *r = q; *g = v; *b = p; break;
    case 2: *r = p; *g = v; *b = t; break;
    case 3: *r = p; *g = q; *b = v; break;
    case 4: *r = t; *g = p; *b = v; break;
    default: *r = v; *g = p; *b = q; break;
  }
}

void ShiftHue(const float in[4], float degrees, float out[4]) {
  float h, s, v;
  RgbToHsv(in[0], in[1], in[2], &h, &s, &v);
  h += degrees;
  float r, g, b;
  HsvToRgb(h, s, v, &r, &g, &b);
  out[0] = r;
  out[1] = g;
  out[2] = b;
  out[3] = 1.0f;
}
