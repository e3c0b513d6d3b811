// The engine error.
#include "framework/TavrelError.h"

#include <cstring>

#include "framework/TextCopy.h"

// Holds the message in an array inside the error, so copying an error while it is thrown allocates
// nothing and the caller's text need not outlive the constructor.
TavrelError::TavrelError(int32_t code, const char* message) : Code(code), Message{}, Detail(0) {
  CopyText(Message, message);
}

TavrelError::TavrelError(const TavrelError& other) : Code(other.Code), Message{}, Detail(other.Detail) {
  std::memcpy(Message, other.Message, sizeof Message);
}

TavrelError& TavrelError::operator=(const TavrelError& other) {
  Code = other.Code;
  Detail = other.Detail;
  std::memcpy(Message, other.Message, sizeof Message);
  return *this;
}

TavrelError::~TavrelError() = default;

// The texts are literals that stay valid after the error is destroyed, and each brings its own
// line end.
const char* TavrelError::GetCodeText() const {
  switch (Code) {
    case kGeneric: return "Generic error\n";
    case kInvalidArgument: return "Invalid argument\n";
    case kOutOfMemory: return "Out of memory\n";
    case kRefCount: return "Reference count is not zero\n";
    case kFailed: return "Function Failed\n";
    default: return "Unknown error\n";
  }
}
