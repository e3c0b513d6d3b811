// One typed parameter of a trigger condition or reaction, and the binary form of a parameter
// array as conditions and reactions store it.
#pragma once

#include <cstdint>

class TavrelBinaryReader;
class TavrelBinaryWriter;

struct TavrelTriggerParam {
  // Type codes. Any other code is kept as read but carries no value.
  enum : int32_t { kNone = -1, kInt = 0, kFloat = 1, kBool = 2, kName = 10 };
  static constexpr int32_t kValueSize = 4;      // types 0, 1, 2
  static constexpr int32_t kNameSize = 50;      // type 10: the chosen name
  static constexpr int32_t kListNameSize = 20;  // type 10: the list it is chosen from
  // The most parameters a record may hold; a larger count in a file is an error.
  static constexpr int32_t kMaxParams = 1000;

  TavrelTriggerParam() = default;
  TavrelTriggerParam(const TavrelTriggerParam&) = delete;
  TavrelTriggerParam& operator=(const TavrelTriggerParam&) = delete;
  // Deletes Value, ListName and Extra.
  ~TavrelTriggerParam();

  // Sets Type and replaces the buffers with zeroed ones of the sizes the type calls for:
  // a 4-byte value for 0, 1, 2; a 50-byte name and a 20-byte list name (set to `list_name`,
  // cut to fit) for 10; none for any other type. Extra is freed.
  void SetUp(int32_t type, const char* list_name = nullptr);

  // Typed access that never reaches past a buffer: the getters answer 0 (or "") and the
  // setters do nothing when the record has no buffer of that kind.
  bool HasValue() const;   // types 0, 1, 2 with their buffer
  bool HasName() const;    // type 10 with its buffers
  int32_t GetInt() const;  // the 4-byte value as an int (types 0 and 2)
  float GetFloat() const;  // the 4-byte value as a float (type 1)
  bool GetBool() const { return GetInt() != 0; }
  void SetInt(int32_t v);
  void SetFloat(float v);
  void SetBool(bool v) { SetInt(v ? 1 : 0); }
  const char* GetName() const;      // the chosen name
  const char* GetListName() const;  // "Walls", "Objects" ...
  void SetName(const char* name);   // cut to 49 characters

  // The parameter part of a condition or reaction record: ParamCount (int32), then per
  // parameter its type (int32) followed by 4 value bytes (types 0, 1, 2) or the 50-byte name
  // and 20-byte list name (type 10). A missing buffer is written as zero bytes; a null array
  // is written as a count of 0.
  static void WriteArray(TavrelBinaryWriter& file, int32_t count, const TavrelTriggerParam* params);
  // Reads what WriteArray writes into a new array (null when the count is 0). A short file or
  // a count that is negative, above kMaxParams or more than the file can hold throws
  // TavrelError code 5 naming the file; nothing is left allocated then.
  static TavrelTriggerParam* ReadArray(TavrelBinaryReader& file, int32_t* count);

  int32_t Type = kNone;
  char* Value = nullptr;     // owned: 4 bytes (types 0, 1, 2) or a 50-byte name (type 10)
  char* ListName = nullptr;  // owned: 20 bytes (type 10), else null
  char* Extra = nullptr;     // owned; null in every record the engine builds
};
