// The domination station: behaves, draws and is stored as a plain object.
#pragma once

#include "room/ZRObject.h"

class ZRObjectDominationStation : public ZRObject {
 public:
  // Kind 6.
  ZRObjectDominationStation();
  ~ZRObjectDominationStation() override;
};
