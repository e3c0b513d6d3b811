// Binary files read and written field by field, little-endian, whatever the machine.
//
// A short read is an error: every Read* throws TavrelError code 5 with a message naming the
// file, so a truncated or corrupt file never yields half-built data. Counts read from a file
// can be checked against the bytes left before anything is allocated for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class TavrelBinaryReader {
 public:
  // Opens a game path (resolved by the platform's file layer); throws code 5 when it cannot.
  explicit TavrelBinaryReader(std::string_view file_name);
  // Reads from a stream the caller opened and keeps; `name` is used in error messages.
  TavrelBinaryReader(FILE* stream, std::string_view name);
  ~TavrelBinaryReader();
  TavrelBinaryReader(const TavrelBinaryReader&) = delete;
  TavrelBinaryReader& operator=(const TavrelBinaryReader&) = delete;

  int32_t ReadInt32();
  int16_t ReadInt16();
  uint8_t ReadByte();
  float ReadFloat();
  void ReadFloats(float* out, size_t count);
  void ReadBytes(void* out, size_t size);
  // A fixed-width text field read whole; the copy is always terminated (the last byte of
  // `out` is forced to 0 when the field holds no terminator).
  void ReadText(char* out, size_t field_size);
  template <size_t N>
  void ReadText(char (&out)[N]) {
    ReadText(out, N);
  }

  // Whether the next read would find the end of the file (nothing consumed).
  bool AtEnd();
  // Bytes between the read position and the end of the file.
  uint64_t BytesLeft();
  // Throws code 5 "<what> in <file>" unless count * element_size bytes are left and count is
  // within 0..max_count.
  void CheckCount(int64_t count, size_t element_size, int64_t max_count, const char* what);

  // Throws code 5 with "<what>: <file name>" cut to the message field.
  [[noreturn]] void Fail(const char* what) const;

  const std::string& Name() const { return name_; }

 private:
  FILE* stream_ = nullptr;
  bool owned_ = false;
  std::string name_;
};

class TavrelBinaryWriter {
 public:
  // Opens (truncating) a game path for writing; throws code 5 when it cannot.
  explicit TavrelBinaryWriter(std::string_view file_name);
  TavrelBinaryWriter(FILE* stream, std::string_view name);
  // Closes an owned file. Call Close() to learn whether everything reached the disk.
  ~TavrelBinaryWriter();
  TavrelBinaryWriter(const TavrelBinaryWriter&) = delete;
  TavrelBinaryWriter& operator=(const TavrelBinaryWriter&) = delete;

  void WriteInt32(int32_t v);
  void WriteInt16(int16_t v);
  void WriteByte(uint8_t v);
  void WriteFloat(float v);
  void WriteFloats(const float* v, size_t count);
  void WriteBytes(const void* data, size_t size);
  // A fixed-width text field written whole (terminator and what follows it included).
  void WriteText(const char* field, size_t field_size) { WriteBytes(field, field_size); }
  template <size_t N>
  void WriteText(const char (&field)[N]) {
    WriteBytes(field, N);
  }

  // Flushes and closes an owned file; throws code 5 when a write failed.
  void Close();
  const std::string& Name() const { return name_; }

 private:
  FILE* stream_ = nullptr;
  bool owned_ = false;
  bool failed_ = false;
  std::string name_;
};
