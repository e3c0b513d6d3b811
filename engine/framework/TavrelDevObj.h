// Base of every object that owns graphics device resources.
#pragma once

namespace platform {
class GraphicsDevice;
}

class TavrelDevObj {
 public:
  TavrelDevObj() = default;
  virtual ~TavrelDevObj();
  // Stores the device; derived classes call this first, then create their resources.
  virtual void InitDev(platform::GraphicsDevice* device);
  // Forgets the device; derived classes release their resources first.
  virtual void ReleaseDev();

  platform::GraphicsDevice* Device = nullptr;  // not owned
};
