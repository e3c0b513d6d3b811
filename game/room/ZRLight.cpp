// Room lights: record, fade and the influence sort.
#include "room/ZRLight.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "framework/TavrelBinaryFile.h"
#include "math/Convert.h"

void ZRLight::Write(TavrelBinaryWriter& file, int32_t version) {
  file.WriteText(Name);
  file.WriteInt32(FadeState);
  TavrelLight::Write(file, version);
}

void ZRLight::Read(TavrelBinaryReader& file, int32_t version) {
  char name[sizeof Name];
  file.ReadText(name);
  int32_t fade = file.ReadInt32();
  TavrelLight::Read(file, version);  // changes nothing when it throws
  std::memcpy(Name, name, sizeof Name);
  FadeState = fade;
}

void ZRLight::UpdateFade(float dt) { StepLevelFade(FadeState, Timer, FadeLevel, dt); }

int32_t LightInfluence(float intensity, float distance_sq, bool hidden) {
  // On the point itself the influence would be infinite (or 0 / 0): such a light sorts last.
  if (!(distance_sq > 0.0f)) return std::numeric_limits<int32_t>::min();
  float value = std::fabs(intensity) / distance_sq + (hidden ? static_cast<float>(ZRLight::kHiddenPenalty) : 0.0f);
  int32_t score = FloatToInt(value);
  // However close, a hidden light stays below every light that is on.
  if (hidden && score > -1) score = -1;
  return score;
}

ZRLight* SortLightsByInfluence(float x, float y, float z, ZRLight* head) {
  for (ZRLight* light = head; light; light = light->NextLight()) {
    float dx = light->Position[0] - x, dy = light->Position[1] - y, dz = light->Position[2] - z;
    light->Score = LightInfluence(light->Intensity, dx * dx + dy * dy + dz * dz, light->FadeState == kFadeHidden);
  }
  if (!head) return nullptr;

  // Bottom-up merge sort: runs of 1, 2, 4 ... merged pairwise until one run is left. Taking
  // from the left run on equal scores keeps the sort stable.
  for (size_t width = 1;; width *= 2) {
    ZRLight* left = head;
    ZRLight* tail = nullptr;
    head = nullptr;
    int merges = 0;
    auto append = [&](ZRLight* light) {
      if (tail) tail->Next = light;
      else head = light;
      tail = light;
    };
    while (left) {
      ++merges;
      ZRLight* right = left;
      size_t left_size = 0;
      while (left_size < width && right) {
        ++left_size;
        right = right->NextLight();
      }
      size_t right_size = width;
      while (left_size > 0 || (right_size > 0 && right)) {
        if (left_size > 0 && (right_size == 0 || !right || left->Score >= right->Score)) {
          ZRLight* next = left->NextLight();
          append(left);
          left = next;
          --left_size;
        } else {
          ZRLight* next = right->NextLight();
          append(right);
          right = next;
          --right_size;
        }
      }
      left = right;
    }
    tail->Next = nullptr;
    if (merges <= 1) return head;
  }
}

int32_t TakeShownLights(ZRLight* head, TavrelLight* (&out)[4]) {
  int32_t n = 0;
  for (ZRLight* light = head; light && n < 4; light = light->NextLight())
    if (light->FadeState != kFadeHidden) out[n++] = light;
  for (int32_t i = n; i < 4; ++i) out[i] = nullptr;
  return n;
}
