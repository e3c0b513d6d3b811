// A vortex that opens and closes on trigger actions; while open it pulls the avatar and the
// guys towards it. Its pull strength is the object's PullStrength: 0 closed, 1 open. Stored as
// the plain object record.
#pragma once

#include <cstdint>

#include "room/ZRObject.h"

enum ZRPortalState : int32_t {
  kPortalClosing = 1,
  kPortalOpening = 2,
  kPortalClosed = 3,
  kPortalOpen = 4,
};

class ZRPortal : public ZRObject {
 public:
  // Kind 5, closed.
  ZRPortal();
  ~ZRPortal() override;

  int32_t PortalState = kPortalClosed;
};
