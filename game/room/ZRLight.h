// The room's point lights: the engine light with a name and a fade, its record, and the
// ordering of a room's light list by influence at a point.
#pragma once

#include <cstdint>

#include "render/TavrelLight.h"
#include "room/ZRFadeState.h"

class ZRLight : public TavrelLight {
 public:
  // Name (50 bytes), FadeState, then the engine light's record.
  static constexpr int32_t kRecordSize = 50 + 4 + TavrelLight::kRecordSize;
  // Added to the score of a hidden light.
  static constexpr int32_t kHiddenPenalty = -99999;

  ZRLight() = default;

  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // A short file throws TavrelError code 5 naming the file and leaves the light as it was.
  void Read(TavrelBinaryReader& file, int32_t version) override;

  // Once per step: the fade of FadeLevel (ZRFadeState.h).
  void UpdateFade(float dt);

  // The next light of a room's list. Room lists hold only ZRLights.
  ZRLight* NextLight() const { return static_cast<ZRLight*>(Next); }

  char Name[50] = {};
  int32_t Selected = 0;   // editor selection
  float Timer = 0.0f;     // fade count-down
  int32_t FadeState = kFadeShown;  // kFadeHidden = off
  int32_t Score = 0;      // influence written by SortLightsByInfluence
};

// A light's influence at a squared distance: |intensity| / d2, truncated toward zero, minus
// 99999 for a hidden light. Lights that are on score 0 or more, hidden lights at most -1, and
// a light standing on the point (d2 of 0) scores the lowest int32 value, below every other.
int32_t LightInfluence(float intensity, float distance_sq, bool hidden);

// Scores every light of the list at (x, y, z) and sorts the list by Score, highest first, with
// a stable bottom-up merge sort (lights of equal score keep their order). Answers the new head
// (null for an empty list); the caller stores it back as the room's list.
ZRLight* SortLightsByInfluence(float x, float y, float z, ZRLight* head);

// Fills `out` with the first up to four lights of the list that are not hidden and clears the
// rest of it. Answers how many were taken.
int32_t TakeShownLights(ZRLight* head, TavrelLight* (&out)[4]);
