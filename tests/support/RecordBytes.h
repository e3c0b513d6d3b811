// Hand-made bytes of binary records for the file tests, records written to and read from
// memory, and the check that a damaged file is reported as the readers report it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "framework/TavrelBinaryFile.h"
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

// The name the memory files of WriteBytes and ReadBytes carry in error messages.
constexpr const char* kMemoryName = "memory.zrr";

// What `write` writes, as bytes.
inline std::string WriteBytes(const std::function<void(TavrelBinaryWriter&)>& write) {
  char* data = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&data, &size);
  {
    TavrelBinaryWriter file(stream, kMemoryName);
    write(file);
    file.Close();
  }
  std::fclose(stream);
  std::string bytes(data, size);
  std::free(data);
  return bytes;
}

// Runs `read` over the bytes; answers the number of bytes it left unread.
inline size_t ReadBytes(const std::string& bytes, const std::function<void(TavrelBinaryReader&)>& read) {
  std::unique_ptr<FILE, int (*)(FILE*)> stream(std::tmpfile(), &std::fclose);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream.get());
  std::rewind(stream.get());
  TavrelBinaryReader file(stream.get(), kMemoryName);
  read(file);
  return static_cast<size_t>(file.BytesLeft());
}

// Expects `read` over the bytes to fail with a file error naming the memory file.
inline void ExpectReadError(const std::string& bytes, const std::function<void(TavrelBinaryReader&)>& read) {
  ExpectFileError(kMemoryName, [&] { ReadBytes(bytes, read); });
}

// Little-endian records laid out by hand.
class Bytes {
 public:
  Bytes& I32(int32_t v) {
    s_ += Le32(v);
    return *this;
  }
  Bytes& F32(float f) {
    s_ += LeFloat(f);
    return *this;
  }
  Bytes& F3(float x, float y, float z) { return F32(x).F32(y).F32(z); }
  Bytes& Text(const char* text, size_t size) {
    s_ += Field(text, size);
    return *this;
  }
  Bytes& Raw(const std::string& bytes) {
    s_ += bytes;
    return *this;
  }
  // A section: (0, element) for each, then 1.
  Bytes& Section(std::initializer_list<std::string> elements) {
    for (const std::string& e : elements) I32(0).Raw(e);
    return I32(1);
  }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

}  // namespace zrtest
