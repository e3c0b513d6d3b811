// Fade states shared by room objects, walls, guide wires and lights, and the fade of a plain
// level value (a light's FadeLevel, a guide wire's Alpha).
#pragma once

#include <cstdint>

// A fade runs on its owner's Timer: while fading in the level is 1 - Timer, while fading out
// it is Timer; once Timer drops below 0 the fade ends shown (level 1) or hidden (level 0).
// Whoever starts a fade sets the state and Timer (1.0 for a one-second fade).
enum ZRFadeState : int32_t {
  kFadeShown = 1000,
  kFadeIn = 2000,
  kFadeHidden = 3000,
  kFadeOut = 4000,
};

// One step of the fade of a level value: timer -= dt, then the level follows the state.
// A state that is none of the four leaves the level as it is.
inline void StepLevelFade(int32_t& state, float& timer, float& level, float dt) {
  timer -= dt;
  switch (state) {
    case kFadeIn:
      if (timer >= 0.0f) {
        level = 1.0f - timer;
      } else {
        state = kFadeShown;
        level = 1.0f;
      }
      break;
    case kFadeShown:
      level = 1.0f;
      break;
    case kFadeOut:
      if (timer >= 0.0f) {
        level = timer;
      } else {
        state = kFadeHidden;
        level = 0.0f;
      }
      break;
    case kFadeHidden:
      level = 0.0f;
      break;
    default:
      break;
  }
}
