// The text logs.
#include "framework/TavrelLog.h"

#include <string>

#include "platform/clock.h"
#include "platform/files.h"

TavrelLog::~TavrelLog() { Close(); }

bool TavrelLog::Open(const char* file_name) {
  Close();
  Stream = platform::OpenFile(file_name ? file_name : "", "w");
  return Stream != nullptr;
}

void TavrelLog::WriteHeader() {
  if (!Stream) return;
  // The date text is "Www Mmm dd hh:mm:ss yyyy\n": its first 19 characters end with the
  // seconds, and from the 21st on it holds the year and its own line end, so a blank line
  // follows the header.
  std::string date = platform::DateText(platform::GetClock().LocalTime());
  std::fprintf(Stream, "Log file created on %.19s %s\n", date.c_str(), date.c_str() + 20);
}

void TavrelLog::Write(const char* text) {
  if (!Stream || !text) return;
  std::fputs(text, Stream);
}

void TavrelLog::Close() {
  if (Stream) {
    std::fclose(Stream);
    Stream = nullptr;
  }
}
