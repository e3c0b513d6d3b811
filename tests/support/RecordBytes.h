// Hand-made bytes of binary records for the file tests, and the check that a damaged file is
// reported as the readers report it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "framework/TavrelError.h"

namespace zrtest {

// The four little-endian bytes of an int32 or a float.
inline std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

inline std::string LeFloat(float f) {
  int32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return Le32(bits);
}

// A fixed-width text field: the text (cut to `size` bytes), then zeros up to `size` bytes.
inline std::string Field(const char* text, size_t size) {
  std::string s(text, std::min(std::strlen(text), size));
  s.resize(size, '\0');
  return s;
}

// Expects `body` to throw TavrelError code 5 whose message names `file`.
inline void ExpectFileError(const char* file, const std::function<void()>& body) {
  try {
    body();
    ADD_FAILURE() << "no error for " << file;
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, 5);
    EXPECT_NE(std::string(e.GetMessage()).find(file), std::string::npos) << e.GetMessage();
  }
}

}  // namespace zrtest
