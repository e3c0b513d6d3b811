// A named position query of a mesh draw: the drawing writes the world position of the first
// node (in drawing order) whose name contains Name. A name no node contains leaves Position
// as it was.
#pragma once

#include <cstddef>

struct TavrelLocator {
  char Name[52] = {};
  float Position[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(offsetof(TavrelLocator, Position) == 52, "the position follows the 52-byte name");
