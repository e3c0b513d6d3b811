// Little-endian field-by-field binary files.
#include "framework/TavrelBinaryFile.h"

#include <cstring>
#include <string>

#include "framework/TavrelError.h"
#include "platform/files.h"

namespace {

// Turns fixed-size little-endian fields into native values and back, using a C stream that is
// either opened here or lent by the caller. Typed reads pass through ReadBytes and FromLittle,
// where a short read throws at once. Typed writes pass through ToLittle and WriteBytes, which only
// remembers a failure until Close reports it. The destructors close just the streams opened here
// and report nothing, so a writer's outcome is known only through Close.
[[noreturn]] void Throw(const char* what, const std::string& name) {
  std::string text = std::string(what) + ": " + name;
  throw TavrelError(TavrelError::kFailed, text.c_str());
}

// The unsigned integer of T's size.
template <typename T>
using Bits = std::conditional_t<sizeof(T) == 1, uint8_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>>;

template <typename T>
T FromLittle(const uint8_t* b) {
  // Spelt out per size: a loop over the bytes is not always unrolled, and this runs for every
  // float of every mesh vertex.
  Bits<T> u;
  if constexpr (sizeof(T) == 1) {
    u = b[0];
  } else if constexpr (sizeof(T) == 2) {
    // The low byte comes first: bytes 34 12 (hex) give 0x34 | 0x1200 = 0x1234.
    u = static_cast<uint16_t>(b[0] | b[1] << 8);
  } else {
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more
    // shifted by 24 would not fit a signed int.
    u = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
        static_cast<uint32_t>(b[3]) << 24;
  }
  // Copies the bit pattern instead of converting the number: 0x3F800000 becomes the float 1.0,
  // where a cast would give 1065353216.
  T out;
  std::memcpy(&out, &u, sizeof out);
  return out;
}

template <typename T>
void ToLittle(T value, uint8_t* b) {
  using U = Bits<T>;
  U u;
  std::memcpy(&u, &value, sizeof u);
  // Shifting the value, not walking its memory, keeps the file order independent of the machine:
  // 0x1234 gives 0x34 at i = 0 and 0x12 at i = 1.
  for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
}

}  // namespace

TavrelBinaryReader::TavrelBinaryReader(std::string_view file_name) : owned_(true), name_(file_name) {
  stream_ = platform::OpenFile(file_name, "rb");
  if (!stream_) Throw("Failed to open", name_);
}

TavrelBinaryReader::TavrelBinaryReader(FILE* stream, std::string_view name) : stream_(stream), name_(name) {
  if (!stream_) Throw("Failed to open", name_);
}

TavrelBinaryReader::~TavrelBinaryReader() {
  // A lent stream stays open, since its caller closes it.
  if (owned_ && stream_) std::fclose(stream_);
}

void TavrelBinaryReader::Fail(const char* what) const { Throw(what, name_); }

void TavrelBinaryReader::ReadBytes(void* out, size_t size) {
  if (size == 0) return;
  if (std::fread(out, 1, size, stream_) != size) Fail("Unexpected end of file");
}

int32_t TavrelBinaryReader::ReadInt32() {
  uint8_t b[4];
  ReadBytes(b, 4);
  return FromLittle<int32_t>(b);
}

int16_t TavrelBinaryReader::ReadInt16() {
  uint8_t b[2];
  ReadBytes(b, 2);
  return FromLittle<int16_t>(b);
}

uint8_t TavrelBinaryReader::ReadByte() {
  uint8_t b;
  ReadBytes(&b, 1);
  return b;
}

float TavrelBinaryReader::ReadFloat() {
  uint8_t b[4];
  ReadBytes(b, 4);
  return FromLittle<float>(b);
}

void TavrelBinaryReader::ReadFloats(float* out, size_t count) {
  // The whole run in one read (mesh vertices are long runs), then each float is made from
  // its own four bytes in place.
  ReadBytes(out, count * sizeof(float));
  for (size_t i = 0; i < count; ++i) {
    uint8_t b[4];
    std::memcpy(b, out + i, 4);
    out[i] = FromLittle<float>(b);
  }
}

void TavrelBinaryReader::ReadText(char* out, size_t field_size) {
  if (field_size == 0) return;
  ReadBytes(out, field_size);
  // Overwrites the last byte even when the field was full, so a 4-byte field holding ABCD reads
  // back as ABC.
  out[field_size - 1] = '\0';
}

bool TavrelBinaryReader::AtEnd() {
  int c = std::fgetc(stream_);
  if (c == EOF) return true;
  // Puts the probed byte back, so the next read still starts with it.
  std::ungetc(c, stream_);
  return false;
}

uint64_t TavrelBinaryReader::BytesLeft() {
  long here = std::ftell(stream_);
  // A stream whose position or end cannot be found counts as having nothing left, so CheckCount
  // then refuses a non-zero count of sized elements.
  if (here < 0 || std::fseek(stream_, 0, SEEK_END) != 0) return 0;
  long end = std::ftell(stream_);
  // Returns to the saved position, as the caller goes on reading from there.
  std::fseek(stream_, here, SEEK_SET);
  return end > here ? static_cast<uint64_t>(end - here) : 0;
}

void TavrelBinaryReader::CheckCount(int64_t count, size_t element_size, int64_t max_count, const char* what) {
  if (count < 0 || count > max_count) Fail(what);
  // Dividing the bytes left avoids the overflow that count * element_size could have. With 10
  // bytes left and 4-byte elements, 10 / 4 = 2, so a count of 3 fails. The range test above has
  // already ruled out negative counts, which the cast would turn into huge ones.
  if (element_size > 0 && static_cast<uint64_t>(count) > BytesLeft() / element_size) Fail(what);
}

TavrelBinaryWriter::TavrelBinaryWriter(std::string_view file_name) : owned_(true), name_(file_name) {
  stream_ = platform::OpenFile(file_name, "wb");
  if (!stream_) Throw("Failed to create", name_);
}

TavrelBinaryWriter::TavrelBinaryWriter(FILE* stream, std::string_view name) : stream_(stream), name_(name) {
  if (!stream_) Throw("Failed to create", name_);
}

TavrelBinaryWriter::~TavrelBinaryWriter() {
  if (owned_ && stream_) std::fclose(stream_);
}

void TavrelBinaryWriter::WriteBytes(const void* data, size_t size) {
  if (size == 0 || !stream_) return;
  // Remembers the failure instead of throwing, and later successful writes do not clear it.
  if (std::fwrite(data, 1, size, stream_) != size) failed_ = true;
}

void TavrelBinaryWriter::WriteInt32(int32_t v) {
  uint8_t b[4];
  ToLittle(v, b);
  WriteBytes(b, 4);
}

void TavrelBinaryWriter::WriteInt16(int16_t v) {
  uint8_t b[2];
  ToLittle(v, b);
  WriteBytes(b, 2);
}

void TavrelBinaryWriter::WriteByte(uint8_t v) { WriteBytes(&v, 1); }

void TavrelBinaryWriter::WriteFloat(float v) {
  uint8_t b[4];
  ToLittle(v, b);
  WriteBytes(b, 4);
}

void TavrelBinaryWriter::WriteFloats(const float* v, size_t count) {
  for (size_t i = 0; i < count; ++i) WriteFloat(v[i]);
}

void TavrelBinaryWriter::Close() {
  if (!stream_) return;
  bool ok = std::fflush(stream_) == 0 && !failed_ && !std::ferror(stream_);
  // fclose stands before the && ok so that the file is closed even when an earlier write failed.
  if (owned_) ok = (std::fclose(stream_) == 0) && ok;
  // Cleared before the throw, so the destructor does not close the stream a second time; later
  // Close and WriteBytes calls do nothing.
  stream_ = nullptr;
  if (!ok) Throw("Failed to write", name_);
}
