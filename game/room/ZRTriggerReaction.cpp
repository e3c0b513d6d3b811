// Reactions of room triggers.
#include "room/ZRTriggerReaction.h"

#include "room/ZRTriggerElement.h"
#include "room/ZRTriggerKinds.h"

namespace element = zr_trigger_element;

// Ties the shared element templates to the reaction table and the engine's reaction class.
// Parameters are read by position, so a caller has to know the template of the kind it handles.
void ZRTriggerReaction::SetType(int32_t kind) { element::SetType(*this, kind, ZRFindReactionKind(kind)); }

void ZRTriggerReaction::Write(TavrelBinaryWriter& file, int32_t version) {
  element::Write<TavrelTriggerReaction>(*this, file, version);
}

void ZRTriggerReaction::Read(TavrelBinaryReader& file, int32_t version) {
  // A failed read throws before the reaction is touched; on success the old parameters are swapped
  // out and go with the temporary record.
  element::Read<TavrelTriggerReaction>(*this, file, version);
}

void ZRTriggerReaction::SetTypeByLabel(const char* label) {
  if (const ZRTriggerKind* kind = ZRFindReactionKindByLabel(label)) SetType(kind->Code);
}

const TavrelTriggerParam& ZRTriggerReaction::Param(int32_t index) const { return element::Param(*this, index); }

const char* ZRTriggerReaction::NameParam(int32_t index) const { return element::NameAt(*this, index); }

std::optional<int32_t> ZRTriggerReaction::IntParam(int32_t index) const {
  return element::IntAt(*this, index, TavrelTriggerParam::kInt);
}

// Yields a value only for a float parameter: for Fade Object, index 1 does and index 0, a name,
// gives nothing.
std::optional<float> ZRTriggerReaction::FloatParam(int32_t index) const { return element::FloatAt(*this, index); }

// The value is held as an integer, and a nonzero one counts as true.
std::optional<bool> ZRTriggerReaction::BoolParam(int32_t index) const { return element::BoolAt(*this, index); }
