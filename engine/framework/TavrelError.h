// The engine's one exception type: an error code and a short message, thrown by value.
#pragma once

#include <cstdint>

class TavrelError {
 public:
  // Codes: 1 generic (the user's abort of loading), 2 invalid argument, 3 out of memory,
  // 4 reference count not zero, 5 function failed (device, platform and file failures).
  enum : int32_t { kGeneric = 1, kInvalidArgument = 2, kOutOfMemory = 3, kRefCount = 4, kFailed = 5 };

  // The message is cut to 99 characters.
  TavrelError(int32_t code, const char* message);
  TavrelError(const TavrelError& other);
  TavrelError& operator=(const TavrelError& other);
  virtual ~TavrelError();

  // "Generic error\n" and so on; "Unknown error\n" for any other code.
  const char* GetCodeText() const;
  const char* GetMessage() const { return Message; }

  int32_t Code;
  char Message[100];
  // Carried with the error and logged by the game after the message; nothing sets it, so it
  // stays 0.
  int32_t Detail;
};
