// The small creatures that live in rooms: they hide in habitable objects, cling to the
// avatar, swim or fly toward their goals and shoot a short laser. Every guy is on the room's
// object list and on its creature list. Its record is the plain object record followed, from
// version 1022, by its Stupid flag.
#pragma once

#include <cstdint>

#include "math/TavrelTransform.h"
#include "math/Vector.h"
#include "mesh/TavrelAnimationSet.h"
#include "room/ZRObject.h"

// Behaviour modes of a guy (AiMode).
enum ZRGuyMode : int32_t {
  kGuyRoam = 0,
  kGuyEvade = 1,
  kGuyTargetObject = 2,
  kGuyAttack = 3,
  kGuyStupid = 4,
};

class ZRGuy : public ZRObject {
 public:
  // The object template of guys.
  static constexpr int32_t kTemplate = 7;
  // First version that stores the Stupid flag.
  static constexpr int32_t kStupidVersion = 1022;

  // Kind 200. Draws two random numbers: first Flyer, then Shooter, each 1 with a chance of
  // 50 in 100.
  ZRGuy();
  ~ZRGuy() override;

  // The plain object record (which initialises the guy), Stupid from 1022, then Init again
  // with the template and the start pose.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;

  TavrelMesh* BeamMesh = nullptr;  // "Linear1.tvm"; not owned
  TavrelTransform BeamTransform;   // frame of the laser
  float BeamTimer = 0.0f;          // the laser shows while this is in (0, 0.14)
  TavrelAnimationSet BeamAnimation;
  int32_t InControl = 1;      // 1 while it steers itself, 0 while it tumbles
  float TumbleTimer = 0.0f;
  int32_t ActedThisStep = 0;
  int32_t Shooter = 0;        // shoots its laser instead of ramming
  int32_t Flyer = 0;          // flies with its jet pack instead of swimming
  int32_t Stupid = 0;         // editor option: only idles
  float FireCooldown = 0.0f;
  float FarDistance2 = 400.0f;
  float CloseDistance2 = 100.0f;
  float EvadeDistance2 = 300.0f;
  float AttackDistance2 = 900.0f;
  int32_t AiMode = kGuyRoam;
  int32_t PreviousState = -1;
  float RoamWeight = 1.0f;
  float EvadeKeepWeight = 1.0f;
  float AttackKeepWeight = 1.0f;
  float FarWeight = 1.0f;
  float NearWeight = 1.0f;
  float CloseWeight = 2.2f;
  Vec3 Wobble{};       // aim offset
  float BeamLength = 0.0f;
  Vec3 BeamEnd{};
  Vec3 BeamStart{};
};
