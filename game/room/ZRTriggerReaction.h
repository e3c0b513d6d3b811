// A reaction of a room trigger: a reaction kind (ZRTriggerReactionType) with the parameters
// of its template, a name and the kind's label as the trigger editor shows it.
#pragma once

#include <cstdint>
#include <optional>

#include "triggers/TavrelTriggerReaction.h"

class ZRTriggerReaction : public TavrelTriggerReaction {
 public:
  static constexpr int32_t kNameSize = 50;
  static constexpr int32_t kLabelSize = 50;

  ZRTriggerReaction() = default;

  // Sets the kind. A code of the reaction table also takes the kind's label and a fresh
  // parameter list built from its template (names empty, values zero); a kind without
  // parameters leaves none, except "-NULL-", the barrier kinds 4000 to 4041, "End Arcade
  // Level", "End Adventure Zone" and "End Game Mode", which keep the list they had. A code in
  // no row of the table changes only Kind.
  void SetType(int32_t kind) override;
  // The engine's record (Kind, ParamCount, the parameters), then Name (50 bytes) and Label
  // (50 bytes), each field written whole.
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // Reads the record Write produces; Label is taken from the file as it stands. A short or
  // corrupt file throws TavrelError code 5 naming the file and leaves the reaction as it was.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  ~ZRTriggerReaction() override = default;
  // SetType with the code whose label equals `label` whole and case-sensitively; a label in
  // no row of the table changes nothing.
  virtual void SetTypeByLabel(const char* label);

  // The parameter at `index` by position; a parameter without type or buffers (whose getters
  // answer 0 and "") when the reaction has no such parameter.
  const TavrelTriggerParam& Param(int32_t index) const;
  // Typed parameters by position, as the evaluation reads them: the chosen name or the value
  // when the reaction has a parameter at `index` of that type; null or nothing when it is missing
  // or of another type.
  const char* NameParam(int32_t index) const;
  std::optional<int32_t> IntParam(int32_t index) const;
  std::optional<float> FloatParam(int32_t index) const;
  std::optional<bool> BoolParam(int32_t index) const;

  char Name[kNameSize] = {};          // stored and written; the evaluation does not use it
  char Label[kLabelSize] = "-NULL-";  // the kind's label
};
