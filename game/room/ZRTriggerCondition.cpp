// Conditions of room triggers.
#include "room/ZRTriggerCondition.h"

#include "room/ZRTriggerElement.h"
#include "room/ZRTriggerKinds.h"

namespace element = zr_trigger_element;

// Binds the element templates shared with reactions to the condition table and the engine's
// condition class. The kind set here decides which parameter positions hold what, and the typed
// getters check that type on each access.
void ZRTriggerCondition::SetType(int32_t kind) { element::SetType(*this, kind, ZRFindConditionKind(kind)); }

void ZRTriggerCondition::Write(TavrelBinaryWriter& file, int32_t version) {
  // The template argument names the engine's class, whose Write is called non-virtually; a virtual
  // call would come back to this override.
  element::Write<TavrelTriggerCondition>(*this, file, version);
}

void ZRTriggerCondition::Read(TavrelBinaryReader& file, int32_t version) {
  element::Read<TavrelTriggerCondition>(*this, file, version);
}

void ZRTriggerCondition::SetTypeByLabel(const char* label) {
  // An unknown or null label changes nothing, while SetType with an unknown code still stores that
  // code.
  if (const ZRTriggerKind* kind = ZRFindConditionKindByLabel(label)) SetType(kind->Code);
}

const TavrelTriggerParam& ZRTriggerCondition::Param(int32_t index) const { return element::Param(*this, index); }

const char* ZRTriggerCondition::NameParam(int32_t index) const { return element::NameAt(*this, index); }

std::optional<int32_t> ZRTriggerCondition::IntParam(int32_t index) const {
  return element::IntAt(*this, index, TavrelTriggerParam::kInt);
}

std::optional<float> ZRTriggerCondition::FloatParam(int32_t index) const { return element::FloatAt(*this, index); }

std::optional<bool> ZRTriggerCondition::BoolParam(int32_t index) const { return element::BoolAt(*this, index); }
