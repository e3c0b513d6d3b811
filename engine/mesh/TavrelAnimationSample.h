// Where a playing animation is on one keyframe track.
//
// A track's first key time t0 is the length of one frame: the animation's range runs from
// t0 x StartFrame for t0 x (EndFrame - StartFrame) seconds, backwards when EndFrame is below
// StartFrame. A repeating animation wraps its played time into the range; any other holds at
// the range's end and its played time stops growing there.
#pragma once

#include <cstdint>

struct TavrelMayaAnimation;

struct TavrelAnimationSample {
  float Time = 0.0f;       // the time at which to evaluate the track
  float FrameValue = 0.0f; // Time / t0
  int32_t Frame = 0;       // FrameValue truncated toward zero
};

// `played` is the set's time of the animation; without Repeat it is clamped into the range
// and written back. A range of length 0 (start frame equal to end frame, or a first key at
// time 0) samples its start and stays at the start frame.
TavrelAnimationSample SampleAnimation(const TavrelMayaAnimation& animation, float t0, float* played);
