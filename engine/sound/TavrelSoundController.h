// The sound singleton. (Until sound is built this only takes its slot count.)
#pragma once

#include <cstdint>

#include "platform/window.h"

class TavrelSoundController {
 public:
  TavrelSoundController();
  virtual ~TavrelSoundController();

  void Init(platform::WindowHandle window, int32_t slot_count);

  int32_t Capacity = 0;
  int32_t Count = 0;
};
