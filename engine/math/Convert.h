// Float to integer conversions with a defined result for every input (C++ leaves NaN,
// infinities and out-of-range values undefined).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncates toward zero; NaN gives 0, values beyond the int32 range give its ends.
inline int32_t FloatToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// As FloatToInt, into 0..4294967295.
inline uint32_t FloatToUnsigned(double value) {
  if (std::isnan(value) || value <= 0.0) return 0;
  if (value >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(value);
}
