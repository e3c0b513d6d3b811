// Animation timing on a track.
#include "mesh/TavrelAnimationSample.h"

#include <cmath>

#include "math/Convert.h"
#include "mesh/TavrelMayaAnimation.h"

namespace {
constexpr float kFrameTolerance = 1e-3f;
}  // namespace

TavrelAnimationSample SampleAnimation(const TavrelMayaAnimation& animation, float t0, float* played) {
  float start = t0 * static_cast<float>(animation.StartFrame);
  float length = t0 * static_cast<float>(animation.EndFrame) - start;
  float span = std::fabs(length);
  float t = *played;
  if (!(span > 0.0f) || !std::isfinite(span)) {
    t = 0.0f;
    if (!animation.Repeat) *played = 0.0f;
  } else if (animation.Repeat) {
    t = std::fmod(t, span);
    if (t < 0.0f) t += span;  // played backwards past the start: wrap from the end
    if (!(t >= 0.0f)) t = 0.0f;
  } else {
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > span) t = span;
    *played = t;
  }
  TavrelAnimationSample s;
  s.Time = length < 0.0f ? start - t : start + t;
  if (t0 > 0.0f || t0 < 0.0f) {
    s.FrameValue = s.Time / t0;
    // A sample on a frame's key reports that frame even when the division lands a hair
    // below it (15 x t0 / t0 can come out as 14.9999).
    float nearest = std::round(s.FrameValue);
    s.Frame = FloatToInt(std::fabs(s.FrameValue - nearest) < kFrameTolerance ? nearest : s.FrameValue);
  } else {
    s.FrameValue = static_cast<float>(animation.StartFrame);
    s.Frame = animation.StartFrame;
  }
  return s;
}
