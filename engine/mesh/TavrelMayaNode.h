// The node tree of a mesh: each node with an optional transform (static values and keyframe
// tracks) and an optional shape made of parts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mesh/TavrelMayaPart.h"

// Track channel ids; other ids are kept and drive nothing.
enum TavrelMayaTrackId : int32_t {
  kTrackRotateX = 1,
  kTrackRotateY = 2,
  kTrackRotateZ = 3,
  kTrackTranslateX = 4,
  kTrackTranslateY = 5,
  kTrackTranslateZ = 6,
  kTrackScaleX = 7,
  kTrackScaleY = 8,
  kTrackScaleZ = 9,
};

// One keyframe track: key times in seconds (sorted) and their values.
struct TavrelMayaTrack {
  int32_t Id = 0;
  std::vector<float> Times;
  std::vector<float> Values;

  int32_t KeyCount() const { return static_cast<int32_t>(Times.size()); }
  // The value at time x: linear between the two keys around it, the first value before the
  // first key, the last after the last; 0 without keys.
  float Evaluate(float x) const;
};

struct TavrelMayaTransform {
  float Matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // row-major; bounds only
  float Rotation[3] = {0.0f, 0.0f, 0.0f};      // Euler angles in radians (tracks 1-3)
  float OrientationA[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // kept, not drawn
  float Scale[3] = {1.0f, 1.0f, 1.0f};         // tracks 7-9
  float Translation[3] = {0.0f, 0.0f, 0.0f};   // tracks 4-6
  float AxisRotation[3] = {0.0f, 0.0f, 0.0f};  // kept, not drawn
  float OrientationB[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // quaternion (x, y, z, w) after the Euler turn
  std::vector<TavrelMayaTrack> Tracks;
};

struct TavrelMayaShape {
  std::vector<TavrelMayaPart> Parts;
};

struct TavrelMayaNode {
  char Name[200] = {};
  std::unique_ptr<TavrelMayaTransform> Transform;  // null: the node adds no transform
  std::unique_ptr<TavrelMayaShape> Shape;          // null: nothing to draw here
  float Center[3] = {0.0f, 0.0f, 0.0f};            // average of the node's placed vertices
  std::vector<TavrelMayaNode> Children;

  int32_t ChildCount() const { return static_cast<int32_t>(Children.size()); }
};
