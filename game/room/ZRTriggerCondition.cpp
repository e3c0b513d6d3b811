// Conditions of room triggers.
#include "room/ZRTriggerCondition.h"

#include "room/ZRTriggerElement.h"
#include "room/ZRTriggerKinds.h"

namespace element = zr_trigger_element;

void ZRTriggerCondition::SetType(int32_t kind) { element::SetType(*this, kind, ZRFindConditionKind(kind)); }

void ZRTriggerCondition::Write(TavrelBinaryWriter& file, int32_t version) {
  element::Write<TavrelTriggerCondition>(*this, file, version);
}

void ZRTriggerCondition::Read(TavrelBinaryReader& file, int32_t version) {
  element::Read<TavrelTriggerCondition>(*this, file, version);
}

void ZRTriggerCondition::SetTypeByLabel(const char* label) {
  if (const ZRTriggerKind* kind = ZRFindConditionKindByLabel(label)) SetType(kind->Code);
}

const TavrelTriggerParam& ZRTriggerCondition::Param(int32_t index) const { return element::Param(*this, index); }
