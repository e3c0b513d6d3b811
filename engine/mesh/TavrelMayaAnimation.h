// A named animation of a mesh, as its ".ini" companion lists it.
#pragma once

#include <cstdint>

struct TavrelMayaAnimation {
  char Name[25] = {};
  char MayaNode[100] = {};  // the node that the animation drives
  float Speed = 1.0f;       // playback rate
  int32_t StartFrame = 0;
  int32_t EndFrame = 0;
  int32_t Repeat = 0;            // nonzero: loops
  int32_t PlayAtStart = 0;       // nonzero: runs as soon as an animation set is bound
  int32_t RunSubAnimations = 0;  // nonzero: the node's children follow the same animation
};
