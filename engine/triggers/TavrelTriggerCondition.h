// A trigger condition: a kind code with a list of typed parameters, linked into its trigger's
// list of conditions. The game derives its condition kinds from this class.
#pragma once

#include "triggers/TavrelTriggerElement.h"

class TavrelTriggerCondition : public TavrelTriggerElement {
 public:
  TavrelTriggerCondition() = default;

  TavrelTriggerCondition* Next = nullptr;  // list link, not owned
};
