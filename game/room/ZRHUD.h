// The in-play head-up display: the stars collected against the stars the level area needs,
// and the health against the maximum, each group framed by its icon and drawn from meshes in
// screen space over the room. The room's drawing feeds the values from the avatar every frame
// and draws the HUD after the room's contents.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "mesh/TavrelAnimationSet.h"

class TavrelMesh;
class TavrelTransform;

class ZRHUD : public TavrelDevObj {
 public:
  static constexpr int32_t kDigitCount = 10;
  static constexpr float kMinAlpha = 0.195f;  // a group never fades further
  static constexpr int32_t kMaxStars = 99;
  static constexpr int32_t kMaxHealth = 999;

  ZRHUD();
  ~ZRHUD() override;
  ZRHUD(const ZRHUD&) = delete;
  ZRHUD& operator=(const ZRHUD&) = delete;

  // Walks the engine's mesh list from its head for "HUD.tvm", "Menu_NSlash.tvm",
  // "Icon_Health.tvm", "Icon_Star.tvm", "Icon_Bomb.tvm" and "Menu_N0.tvm" .. "Menu_N9.tvm",
  // ignoring letter case; the last match of a name wins. Then binds Animation to the
  // animations of "HUD.tvm". A drawn mesh that is missing is named in the global log
  // ("HUD mesh not found: <name>") and its place in the HUD stays empty.
  void FindMeshes();
  // Draws both groups in screen pixels over the viewport (y up from its bottom), on a grid of
  // 200 units a side. The alphas and the numbers are clamped in place first (alpha to
  // 0.195 .. 1, stars to 0 .. 99, health to 0 .. 999). The device's world, view and projection
  // transforms come back as they were; culling is left off. `camera` is the eye of the draws.
  void Draw(TavrelTransform* camera);

  float Reserved[2] = {1.0f, 1.0f};  // not read
  float StarAlpha = 1.0f;      // fade of the star group (the avatar's StarFlash)
  float HealthAlpha = 0.5f;    // fade of the health group (the avatar's HealthFlash)
  float PulseAlpha = 0.1f;     // the avatar's PulseFlash; not drawn
  int32_t PulseCount = 1;      // the avatar's PulseCharges; not drawn
  int32_t PulseMax = 3;        // the avatar's PulseChargeMax; not drawn
  int32_t HealthValue = 42;
  int32_t HealthMax = 100;
  int32_t StarsCollected = 25;
  int32_t StarsNeeded = 97;
  TavrelAnimationSet Animation;         // bound to the animations of "HUD.tvm"
  TavrelMesh* HudMesh = nullptr;        // "HUD.tvm": the animation table; not drawn
  TavrelMesh* DigitMeshes[kDigitCount] = {};  // "Menu_N<i>.tvm"
  TavrelMesh* SlashMesh = nullptr;      // "Menu_NSlash.tvm"
  TavrelMesh* StarIconMesh = nullptr;   // "Icon_Star.tvm"
  TavrelMesh* HealthIconMesh = nullptr; // "Icon_Health.tvm"
  TavrelMesh* BombIconMesh = nullptr;   // "Icon_Bomb.tvm": found, not drawn
  // The meshes belong to the engine's mesh list; the HUD only points at them.
};
