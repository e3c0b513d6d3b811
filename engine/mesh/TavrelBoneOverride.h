// A per-draw change to the nodes of a mesh whose name matches: colours, scale, fades, glow.
#pragma once

#include <cstdint>

struct TavrelBoneOverride {
  enum : int32_t {
    kReplaceColor = 0x01,          // ColorA replaces the colour channel
    kReplaceTransparency = 0x02,   // ColorB replaces the transparency channel
    kReplaceIncandescence = 0x04,  // ColorC replaces the incandescence channel
    kReplaceScale = 0x08,          // Scale replaces the node's scale
    kFadeByScale = 0x10,           // fade by the node's X scale between FadeStart and FadeEnd
    kFadeByFrame = 0x20,           // fade by the animation frame between FadeStart and FadeEnd
    kForceGlow = 0x40,             // glow 1
  };
  enum : int32_t { kMatchContains = 1, kMatchEquals = 2 };

  // Whether `node_name` matches Name by MatchMode (any other mode matches nothing).
  bool Matches(const char* node_name) const;

  int32_t Flags = 0;
  char Name[52] = {};
  float ColorA[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float ColorB[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float ColorC[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float Scale[3] = {1.0f, 1.0f, 1.0f};
  int32_t MatchMode = kMatchContains;
  float FadeStart = 0.0f;
  float FadeEnd = 0.0f;
};
