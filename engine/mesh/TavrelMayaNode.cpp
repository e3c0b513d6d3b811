// Mesh nodes and keyframe tracks.
#include "mesh/TavrelMayaNode.h"

#include <algorithm>

float TavrelMayaTrack::Evaluate(float x) const {
  size_t n = std::min(Times.size(), Values.size());
  if (n == 0) return 0.0f;
  if (!(x > Times[0])) return Values[0];  // before the first key (or NaN)
  for (size_t i = 0; i + 1 < n; ++i) {
    if (Times[i] <= x && x <= Times[i + 1]) {
      float span = Times[i + 1] - Times[i];
      if (!(span > 0.0f)) return Values[i + 1];  // two keys at one time
      return Values[i] + (x - Times[i]) / span * (Values[i + 1] - Values[i]);
    }
  }
  return Values[n - 1];
}
