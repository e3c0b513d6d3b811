// What trigger conditions and reactions are: a kind code with a list of typed parameters, and its
// binary record. The engine gives the kinds no meaning; the game derives its condition and
// reaction kinds from TavrelTriggerCondition and TavrelTriggerReaction.
#pragma once

#include <cstdint>

#include "triggers/TavrelTriggerParam.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;

class TavrelTriggerElement {
 public:
  TavrelTriggerElement(const TavrelTriggerElement&) = delete;
  TavrelTriggerElement& operator=(const TavrelTriggerElement&) = delete;

  // Stores the kind code in Kind and does nothing else.
  virtual void SetType(int32_t kind);
  // The record: Kind (int32), ParamCount (int32), then each parameter's type and value bytes
  // (see TavrelTriggerParam::WriteArray). `version` is not used here.
  virtual void Write(TavrelBinaryWriter& file, int32_t version);
  // Reads the record Write produces, replacing the parameter array. A short file or a bad
  // parameter count throws TavrelError code 5 naming the file and leaves the element as it was.
  virtual void Read(TavrelBinaryReader& file, int32_t version);
  // Deletes the parameter array and every buffer its records own (not the list that Next
  // leads to).
  virtual ~TavrelTriggerElement();

  // Replaces the parameter array with `count` fresh records (Type -1, no buffers); a count of
  // 0 or less leaves none. Answers Params.
  TavrelTriggerParam* NewParams(int32_t count);

  int32_t Kind = -1;                       // kind code; -1 is none
  int32_t ParamCount = 0;                  // number of records in Params
  TavrelTriggerParam* Params = nullptr;    // owned array, null when empty

 protected:
  TavrelTriggerElement() = default;
};
