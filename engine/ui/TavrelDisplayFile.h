// Reader of the engine's user-interface text files (display files, the 3D menu file): a "/"
// starts a comment line, a "#" introduces a keyword, values follow as whitespace-separated
// words and numbers (so line breaks between them do not matter), and an underscore in a text
// value stands for a space.
//
// Reads never fail: a value that is not there (the end of the file, or a word where a number
// belongs) reads as 0 or as the empty text, and a word longer than its field is cut to it (the
// whole word is still consumed, so the values behind it stay in step).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

class TavrelDisplayFile {
 public:
  static constexpr size_t kKeywordSize = 64;
  // Characters a comment skips after its "/" (to the end of the line, at most this many).
  static constexpr int kCommentLength = 199;

  TavrelDisplayFile() = default;
  ~TavrelDisplayFile();
  TavrelDisplayFile(const TavrelDisplayFile&) = delete;
  TavrelDisplayFile& operator=(const TavrelDisplayFile&) = delete;

  // Opens a game path for reading (after restoring the working folder); false when it cannot.
  bool Open(const char* game_path);
  // Reads from text in memory (kept by the caller until the reader is done).
  bool OpenText(std::string_view text);
  void Close();

  // Skips comments and every character that is not a "#", then reads the keyword behind the
  // "#" into `out` (cut to the field). False at the end of the file.
  bool NextKeyword(char* out, size_t size);
  template <size_t N>
  bool NextKeyword(char (&out)[N]) {
    return NextKeyword(out, N);
  }

  // Formatted reads; each first skips whitespace.
  // "%d": an optionally signed decimal number (saturating at the int32 range); 0 when none.
  int32_t ReadInt();
  // "%f": an optionally signed decimal number with fraction and exponent; 0 when none or when
  // it does not fit a finite float.
  float ReadFloat();
  // "%s": the next whitespace-delimited word, cut to `size` - 1 characters and terminated.
  void ReadWord(char* out, size_t size);
  template <size_t N>
  void ReadWord(char (&out)[N]) {
    ReadWord(out, N);
  }
  // " %c": the next character that is not whitespace; 0 at the end of the file.
  char ReadChar();

  // Turns underscores into spaces over the first `count` characters of a text.
  static void Deunderscore(char* text, size_t count);

 private:
  int Get();
  void Unget(int c);
  int SkipSpace();

  FILE* stream_ = nullptr;
};
