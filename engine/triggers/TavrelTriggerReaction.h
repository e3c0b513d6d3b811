// A trigger reaction: a kind code with a list of typed parameters. The engine gives the kinds no
// meaning; the game derives its reaction kinds from this class.
#pragma once

#include <cstdint>

#include "triggers/TavrelTriggerParam.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;

class TavrelTriggerReaction {
 public:
  TavrelTriggerReaction() = default;
  TavrelTriggerReaction(const TavrelTriggerReaction&) = delete;
  TavrelTriggerReaction& operator=(const TavrelTriggerReaction&) = delete;

  // Stores the kind code in Kind and does nothing else.
  virtual void SetType(int32_t kind);
  // The record: Kind (int32), ParamCount (int32), then each parameter's type and value bytes
  // (see TavrelTriggerParam::WriteArray). `version` is not used here.
  virtual void Write(TavrelBinaryWriter& file, int32_t version);
  // Reads the record Write produces, replacing the parameter array. A short file or a bad
  // parameter count throws TavrelError code 5 naming the file and leaves the reaction as it was.
  virtual void Read(TavrelBinaryReader& file, int32_t version);
  // Deletes the parameter array and every buffer its records own (not the list that Next
  // leads to).
  virtual ~TavrelTriggerReaction();

  // Replaces the parameter array with `count` fresh records (Type -1, no buffers); a count of
  // 0 or less leaves none. Answers Params.
  TavrelTriggerParam* NewParams(int32_t count);

  int32_t Kind = -1;                      // kind code; -1 is none
  int32_t ParamCount = 0;                 // number of records in Params
  TavrelTriggerParam* Params = nullptr;   // owned array, null when empty
  TavrelTriggerReaction* Next = nullptr;  // list link, not owned
};
