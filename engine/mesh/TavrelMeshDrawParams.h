// What an owner hands to one mesh draw (TavrelMesh::Draw). The drawing also writes
// OverrideFade and CurrentAnimation, and the positions of the locators.
#pragma once

#include <cstdint>

class TavrelAnimationSet;
class TavrelLight;
class TavrelTransform;
struct TavrelBoneOverride;
struct TavrelLocator;
struct TavrelShatterState;

// Draw modes: the shader pair used for the parts.
enum TavrelMeshDrawMode : int32_t {
  kMeshModeLit = 0,       // lit by the environment light and up to four lights
  kMeshModeColorMod = 1,  // colours modulated by Color
  kMeshModeWall = 2,      // Color, faded; additive when Glow is nonzero
  kMeshModeUnlit = 3,
};

struct TavrelMeshDrawParams {
  static constexpr int kLocatorCount = 16;
  static constexpr int kOverrideCount = 4;
  static constexpr int kLightCount = 4;

  int32_t Mode = kMeshModeLit;
  float Color[4] = {1.0f, 1.0f, 1.0f, 1.0f};          // wall colour (2), modulation (1)
  float EnvLightColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // mode 0
  float EnvLightDir[4] = {1.0f, 1.0f, 0.0f, 0.0f};    // mode 0
  TavrelLocator* Locators[kLocatorCount] = {};
  TavrelBoneOverride* BoneOverrides[kOverrideCount] = {};
  TavrelAnimationSet* Animation = nullptr;
  TavrelShatterState* Shatter = nullptr;
  TavrelTransform* Transform = nullptr;  // the owner's frame; nothing is drawn without it
  TavrelTransform* Eye = nullptr;        // the camera
  float OverrideFade = 1.0f;             // written from a matched override's fade
  float Alpha = 1.0f;                    // the owner's fade
  float Glow = 1.0f;                     // glow strength; mode 2: nonzero is additive
  int32_t CurrentAnimation = -1;         // written: the animation that children inherit
  TavrelLight* Lights[kLightCount] = {};  // mode 0
};
