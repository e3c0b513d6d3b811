// Animation timing on a track.
#include "mesh/TavrelAnimationSample.h"

#include <cmath>

#include "math/Convert.h"
#include "mesh/TavrelMayaAnimation.h"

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
    // Time / t0, taken from the start frame so that the start itself is exact; truncated,
    // so a value a hair below a whole frame is still the frame before it and the frame never
    // leaves a repeating range at its top.
    float frames = t / t0;
    s.FrameValue = static_cast<float>(animation.StartFrame) + (length < 0.0f ? -frames : frames);
    s.Frame = FloatToInt(s.FrameValue);
  } else {
    s.FrameValue = static_cast<float>(animation.StartFrame);
    s.Frame = animation.StartFrame;
  }
  return s;
}
