// Trigger conditions and reactions: their parameters and binary record.
#include "triggers/TavrelTriggerElement.h"

#include "framework/TavrelBinaryFile.h"

TavrelTriggerElement::~TavrelTriggerElement() { delete[] Params; }

void TavrelTriggerElement::SetType(int32_t kind) { Kind = kind; }

void TavrelTriggerElement::Write(TavrelBinaryWriter& file, int32_t /*version*/) {
  file.WriteInt32(Kind);
  TavrelTriggerParam::WriteArray(file, ParamCount, Params);
}

void TavrelTriggerElement::Read(TavrelBinaryReader& file, int32_t /*version*/) {
  int32_t kind = file.ReadInt32();
  int32_t count = 0;
  TavrelTriggerParam* params = TavrelTriggerParam::ReadArray(file, &count);
  // The old array goes only after both reads have succeeded, since either may throw and Params
  // must then still match ParamCount.
  delete[] Params;
  Kind = kind;
  ParamCount = count;
  Params = params;
}

TavrelTriggerParam* TavrelTriggerElement::NewParams(int32_t count) {
  // Allocating before deleting keeps the old array if the allocation throws. Pointers taken from
  // Params earlier are no longer valid after this call.
  TavrelTriggerParam* params = count > 0 ? new TavrelTriggerParam[count] : nullptr;
  delete[] Params;
  Params = params;
  ParamCount = count > 0 ? count : 0;
  return Params;
}
