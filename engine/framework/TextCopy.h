// Copying text into the fixed-width fields of the engine's records: always bounded, always
// terminated.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// Copies as much of `text` as fits into `size - 1` characters and terminates. A null text
// copies as the empty text. Answers the number of characters copied.
inline size_t CopyText(char* out, size_t size, const char* text) {
  if (out == nullptr || size == 0) return 0;
  size_t n = 0;
  if (text != nullptr) {
    while (n + 1 < size && text[n] != '\0') ++n;
    std::memcpy(out, text, n);
  }
  out[n] = '\0';
  return n;
}

inline size_t CopyText(char* out, size_t size, std::string_view text) {
  if (out == nullptr || size == 0) return 0;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return n;
}

template <size_t N>
inline size_t CopyText(char (&out)[N], const char* text) {
  return CopyText(out, N, text);
}

template <size_t N>
inline size_t CopyText(char (&out)[N], std::string_view text) {
  return CopyText(out, N, text);
}
