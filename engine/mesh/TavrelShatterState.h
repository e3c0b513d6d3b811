// How a broken object's pieces fly: the drawing seeds the random generator with Seed, so
// every frame draws the same pose, turns nodes named "Shatter_..." by a spin and moves nodes
// named "ShatterBone_..." by a drift, each drawn per axis between its minimum and maximum
// rate, times Time; those nodes fade out over Duration.
#pragma once

#include <cstdint>

struct TavrelShatterState {
  int32_t Seed = 0;
  float MinDrift[3] = {0.0f, 0.0f, 0.0f};  // units per second
  float MaxDrift[3] = {0.0f, 0.0f, 0.0f};
  float MinSpin[3] = {0.0f, 0.0f, 0.0f};   // radians per second
  float MaxSpin[3] = {0.0f, 0.0f, 0.0f};
  float Time = 0.0f;      // seconds since the break
  float Duration = 0.0f;  // seconds the pieces take to fade out
};
