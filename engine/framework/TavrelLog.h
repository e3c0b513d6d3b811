// A plain text log: a header line with the date, then text written as it comes.
#pragma once

#include <cstdio>

class TavrelLog {
 public:
  TavrelLog() = default;
  TavrelLog(const TavrelLog&) = delete;
  TavrelLog& operator=(const TavrelLog&) = delete;
  virtual ~TavrelLog();

  // Closes any open file, then opens (truncating) the named game path for writing.
  bool Open(const char* file_name);
  // "Log file created on %.19s %s\n" with the local date text (see WriteHeader in the .cpp).
  void WriteHeader();
  // Writes the text verbatim; never used as a format.
  void Write(const char* text);
  void Close();
  bool IsOpen() const { return Stream != nullptr; }

  FILE* Stream = nullptr;
};
