// A trigger reaction: a kind code with a list of typed parameters, linked into its trigger's
// list of reactions. The game derives its reaction kinds from this class.
#pragma once

#include "triggers/TavrelTriggerElement.h"

class TavrelTriggerReaction : public TavrelTriggerElement {
 public:
  TavrelTriggerReaction() = default;

  TavrelTriggerReaction* Next = nullptr;  // list link, not owned
};
