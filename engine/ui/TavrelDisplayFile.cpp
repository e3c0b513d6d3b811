// Reader of the engine's user-interface text files.
#include "ui/TavrelDisplayFile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/TavrelGlobals.h"
#include "platform/files.h"

namespace {

// Turns the bytes of a stream, from disk or from memory, into keywords, words and numbers, one
// character at a time. A caller opens a source, then alternates NextKeyword with the value readers
// in the order a record lists its fields. The word and number readers skip leading whitespace,
// stop at the first character they cannot use and push it back, so the next read starts there.
// With no stream open, reads behave as at the end of a file.
bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

TavrelDisplayFile::~TavrelDisplayFile() { Close(); }

bool TavrelDisplayFile::Open(const char* game_path) {
  Close();
  if (game_path == nullptr) return false;
  RestoreWorkingDirectory();
  stream_ = platform::OpenFile(game_path, "rb");
  return stream_ != nullptr;
}

bool TavrelDisplayFile::OpenText(std::string_view text) {
  Close();
  // An empty text reads as a file that is at its end at once.
  static char empty[1] = {0};
  // The stream is opened for reading only, so casting away const never leads to a write into the
  // caller's text.
  void* data = text.empty() ? static_cast<void*>(empty) : const_cast<char*>(text.data());
  // fmemopen need not accept a size of zero, hence the one placeholder byte for an empty text.
  stream_ = fmemopen(data, text.empty() ? 1 : text.size(), "rb");
  if (stream_ && text.empty()) std::fgetc(stream_);  // past the one placeholder byte
  return stream_ != nullptr;
}

void TavrelDisplayFile::Close() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
}

int TavrelDisplayFile::Get() { return stream_ ? std::fgetc(stream_) : EOF; }

void TavrelDisplayFile::Unget(int c) {
  if (stream_ && c != EOF) std::ungetc(c, stream_);
}

int TavrelDisplayFile::SkipSpace() {
  int c = Get();
  while (IsSpace(c)) c = Get();
  return c;
}

bool TavrelDisplayFile::NextKeyword(char* out, size_t size) {
  if (out && size) out[0] = '\0';
  for (;;) {
    int c = Get();
    if (c == EOF) return false;
    if (c == '/') {
      // A comment: the rest of the line, at most kCommentLength characters.
      for (int n = 0; n < kCommentLength; ++n) {
        int d = Get();
        if (d == EOF || d == '\n') break;
      }
      continue;
    }
    if (c == '#') {
      // ReadWord skips whitespace first, so "# Name" and "#Name" give the same keyword.
      ReadWord(out, size);
      return true;
    }
  }
}

void TavrelDisplayFile::ReadWord(char* out, size_t size) {
  size_t n = 0;
  int c = SkipSpace();
  while (c != EOF && !IsSpace(c)) {
    // The n + 1 keeps room for the terminator: with size 4, "button" is stored as "but" while all
    // six letters are consumed.
    if (out && n + 1 < size) out[n++] = static_cast<char>(c);
    c = Get();
  }
  Unget(c);
  if (out && size) out[n] = '\0';
}

char TavrelDisplayFile::ReadChar() {
  int c = SkipSpace();
  return c == EOF ? '\0' : static_cast<char>(c);
}

int32_t TavrelDisplayFile::ReadInt() {
  int c = SkipSpace();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = Get();
  }
  int64_t value = 0;
  while (IsDigit(c)) {
    // Digits stop accumulating once the value passes the int32 maximum, so the 64-bit value cannot
    // overflow however long the number is. "99999999999" stops at 9999999999 and is clamped below
    // to 2147483647.
    if (value <= std::numeric_limits<int32_t>::max()) value = value * 10 + (c - '0');
    c = Get();
  }
  Unget(c);
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

float TavrelDisplayFile::ReadFloat() {
  char text[80];
  size_t n = 0;
  auto keep = [&](int ch) {
    if (n + 1 < sizeof text) text[n++] = static_cast<char>(ch);
  };
  int c = SkipSpace();
  if (c == '+' || c == '-') {
    keep(c);
    c = Get();
  }
  while (IsDigit(c)) {
    keep(c);
    c = Get();
  }
  if (c == '.') {
    keep(c);
    c = Get();
    while (IsDigit(c)) {
      keep(c);
      c = Get();
    }
  }
  if (c == 'e' || c == 'E') {
    keep(c);
    c = Get();
    if (c == '+' || c == '-') {
      keep(c);
      c = Get();
    }
    while (IsDigit(c)) {
      keep(c);
      c = Get();
    }
  }
  Unget(c);
  text[n] = '\0';
  float value = std::strtof(text, nullptr);
  // strtof gives infinity for a number such as 1e99, which becomes 0 here.
  return std::isfinite(value) ? value : 0.0f;
}

void TavrelDisplayFile::Deunderscore(char* text, size_t count) {
  if (!text) return;
  for (size_t i = 0; i < count && text[i] != '\0'; ++i) {
    if (text[i] == '_') text[i] = ' ';
  }
}
