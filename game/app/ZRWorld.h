// The world and front-end controller. (Until the game modes are built this handles the
// commands that end the program.)
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"

struct TavrelCommand;
class TavrelCommandLine;
class TavrelInput;

class ZRWorld : public TavrelDevObj {
 public:
  ZRWorld();
  ~ZRWorld() override;

  void LoadSettings(TavrelInput* input);
  void Update(TavrelInput* input, TavrelCommandLine* queue, float time, float step);
  void Draw();
  void LeaveMode();
  void HandleCommand(TavrelCommand* command, TavrelCommandLine* queue);

  // Steps the world has been updated, and the step time it was last given.
  uint32_t UpdateCount = 0;
  float LastStep = 0.0f;
};
