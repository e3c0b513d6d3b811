// What trigger conditions and reactions share: setting a kind with its parameter template,
// positional parameter access, and their record (the engine's record followed by the name and
// the label). Used by ZRTriggerCondition and ZRTriggerReaction only.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "framework/TavrelBinaryFile.h"
#include "framework/TextCopy.h"
#include "room/ZRTriggerKinds.h"
#include "triggers/TavrelTriggerParam.h"

namespace zr_trigger_element {

// Sets the element to `code`: the kind, and for a code of `kind`'s row its label and a fresh
// parameter list built from its template (names empty, values zero). A row without parameters
// drops the old list unless it keeps it; a code in no row (`kind` null) sets the kind only.
template <class Element>
void SetType(Element& e, int32_t code, const ZRTriggerKind* kind) {
  e.Kind = code;
  if (kind == nullptr) return;
  CopyText(e.Label, kind->Label);
  if (kind->ParamCount > 0) {
    TavrelTriggerParam* params = e.NewParams(kind->ParamCount);
    for (int32_t i = 0; i < kind->ParamCount; ++i) params[i].SetUp(kind->Params[i].Type, kind->Params[i].ListName);
  } else if (!kind->KeepsParams) {
    e.NewParams(0);
  }
}

// The parameter at `index`, or a parameter without type or buffers when there is none.
template <class Element>
const TavrelTriggerParam& Param(const Element& e, int32_t index) {
  static const TavrelTriggerParam kMissing;
  if (e.Params == nullptr || index < 0 || index >= e.ParamCount) return kMissing;
  return e.Params[index];
}

// The chosen name of the parameter at `index` when it is a name parameter; null when the
// element has no such parameter or it is of another type.
template <class Element>
const char* NameAt(const Element& e, int32_t index) {
  const TavrelTriggerParam& p = Param(e, index);
  return p.HasName() ? p.GetName() : nullptr;
}

// The 4-byte value of the parameter at `index` when it is of type `type` (int, float or
// bool); nothing when the element has no such parameter or it is of another type.
template <class Element>
std::optional<int32_t> IntAt(const Element& e, int32_t index, int32_t type) {
  const TavrelTriggerParam& p = Param(e, index);
  if (p.Type != type || !p.HasValue()) return std::nullopt;
  return p.GetInt();
}
template <class Element>
std::optional<float> FloatAt(const Element& e, int32_t index) {
  const TavrelTriggerParam& p = Param(e, index);
  if (p.Type != TavrelTriggerParam::kFloat || !p.HasValue()) return std::nullopt;
  return p.GetFloat();
}

template <class Element>
std::optional<bool> BoolAt(const Element& e, int32_t index) {
  std::optional<int32_t> v = IntAt(e, index, TavrelTriggerParam::kBool);
  if (!v) return std::nullopt;
  return *v != 0;
}

template <class Base, class Element>
void Write(Element& e, TavrelBinaryWriter& file, int32_t version) {
  e.Base::Write(file, version);
  file.WriteText(e.Name);
  file.WriteText(e.Label);
}

// Reads everything aside first: a failed read throws and leaves the element as it was.
template <class Base, class Element>
void Read(Element& e, TavrelBinaryReader& file, int32_t version) {
  Base record;
  record.Base::Read(file, version);
  char name[sizeof e.Name];
  char label[sizeof e.Label];
  file.ReadText(name);
  file.ReadText(label);
  e.Kind = record.Kind;
  std::swap(e.ParamCount, record.ParamCount);
  std::swap(e.Params, record.Params);  // the old parameters go with `record`
  std::memcpy(e.Name, name, sizeof name);
  std::memcpy(e.Label, label, sizeof label);
}

}  // namespace zr_trigger_element
