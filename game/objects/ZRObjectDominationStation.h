// The domination station: behaves, draws and is stored as a plain object; its contacts and its
// step are the object's own.
#pragma once

#include "room/ZRObject.h"

class ZRObjectDominationStation : public ZRObject {
 public:
  // Kind 6.
  ZRObjectDominationStation();
  ~ZRObjectDominationStation() override;
};
