// Typed trigger parameters and their binary form.
#include "triggers/TavrelTriggerParam.h"

#include <cstring>
#include <memory>

#include "framework/TavrelBinaryFile.h"
#include "framework/TextCopy.h"

namespace {

bool IsValueType(int32_t type) {
  return type == TavrelTriggerParam::kInt || type == TavrelTriggerParam::kFloat ||
         type == TavrelTriggerParam::kBool;
}

}  // namespace

TavrelTriggerParam::~TavrelTriggerParam() {
  delete[] Value;
  delete[] ListName;
  delete[] Extra;
}

void TavrelTriggerParam::SetUp(int32_t type, const char* list_name) {
  // The new buffers are built completely before the old ones are deleted. An allocation that
  // throws leaves the record unchanged, and list_name may even point into this record's own
  // ListName.
  std::unique_ptr<char[]> value, list;
  if (IsValueType(type)) {
    value.reset(new char[kValueSize]());
  } else if (type == kName) {
    value.reset(new char[kNameSize]());
    list.reset(new char[kListNameSize]());
    CopyText(list.get(), kListNameSize, list_name);
  }
  delete[] Value;
  delete[] ListName;
  delete[] Extra;
  Type = type;
  Value = value.release();
  ListName = list.release();
  Extra = nullptr;
}

bool TavrelTriggerParam::HasValue() const { return IsValueType(Type) && Value != nullptr; }

bool TavrelTriggerParam::HasName() const { return Type == kName && Value != nullptr && ListName != nullptr; }

int32_t TavrelTriggerParam::GetInt() const {
  int32_t v = 0;
  // The bytes are copied because a char buffer need not be aligned for an int. Nothing is
  // converted: on a kFloat parameter holding 1.0f this gives 1065353216, the float's bit pattern.
  if (HasValue()) std::memcpy(&v, Value, sizeof v);
  return v;
}

float TavrelTriggerParam::GetFloat() const {
  float v = 0.0f;
  if (HasValue()) std::memcpy(&v, Value, sizeof v);
  return v;
}

void TavrelTriggerParam::SetInt(int32_t v) {
  if (HasValue()) std::memcpy(Value, &v, sizeof v);
}

void TavrelTriggerParam::SetFloat(float v) {
  // This stores the float's bits whichever of the three value types the record has, so the caller
  // has to match the setter to Type.
  if (HasValue()) std::memcpy(Value, &v, sizeof v);
}

const char* TavrelTriggerParam::GetName() const { return HasName() ? Value : ""; }

const char* TavrelTriggerParam::GetListName() const { return HasName() ? ListName : ""; }

void TavrelTriggerParam::SetName(const char* name) {
  if (HasName()) CopyText(Value, kNameSize, name);
}

void TavrelTriggerParam::WriteArray(TavrelBinaryWriter& file, int32_t count,
                                    const TavrelTriggerParam* params) {
  if (params == nullptr || count < 0) count = 0;
  file.WriteInt32(count);
  // Sized for the longest field, so one block can stand in for a missing buffer of 4, 20 or 50
  // bytes. The fixed lengths let the reader find the next parameter.
  static const char kZeros[kNameSize] = {};
  for (int32_t i = 0; i < count; ++i) {
    const TavrelTriggerParam& p = params[i];
    // With its type word, a value parameter takes 8 bytes and a name parameter 4 + 50 + 20 = 74;
    // any other type is just these 4.
    file.WriteInt32(p.Type);
    if (IsValueType(p.Type)) {
      file.WriteBytes(p.Value ? p.Value : kZeros, kValueSize);
    } else if (p.Type == kName) {
      file.WriteBytes(p.Value ? p.Value : kZeros, kNameSize);
      file.WriteBytes(p.ListName ? p.ListName : kZeros, kListNameSize);
    }
  }
}

TavrelTriggerParam* TavrelTriggerParam::ReadArray(TavrelBinaryReader& file, int32_t* count) {
  int32_t n = file.ReadInt32();
  // Every parameter holds at least its type word.
  file.CheckCount(n, 4, kMaxParams, "Bad parameter count");
  // If a later read throws, this frees the array, and each record's destructor frees its buffers.
  std::unique_ptr<TavrelTriggerParam[]> params;
  if (n > 0) params.reset(new TavrelTriggerParam[n]);
  for (int32_t i = 0; i < n; ++i) {
    TavrelTriggerParam& p = params[i];
    int32_t type = file.ReadInt32();
    // SetUp has to come before the reads below, as it allocates the buffers they fill.
    p.SetUp(type);
    if (IsValueType(type)) {
      file.ReadBytes(p.Value, kValueSize);
    } else if (type == kName) {
      file.ReadText(p.Value, kNameSize);
      file.ReadText(p.ListName, kListNameSize);
    }
  }
  *count = n;
  return params.release();
}
