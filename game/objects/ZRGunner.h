// A breakable turret that aims at a crosshair on the floor and fires shots that set off small
// shockwaves where they land. Holds the state its behaviour uses.
#pragma once

#include <cstdint>

#include "math/TavrelTransform.h"
#include "math/Vector.h"
#include "mesh/TavrelAnimationSet.h"
#include "objects/ZRObjectTriShatter.h"

class ZRGunner : public ZRObjectTriShatter {
 public:
  // The breakable object's constructor, then kind 30, shown, action state 1, ready to shoot,
  // and a random start delay of up to 5 seconds (one more random number).
  ZRGunner();
  ~ZRGunner() override;

  // Name, TemplateIndex, StartPosition, FadeState and, from version 1001, StartRotation. After
  // reading, the gunner is initialised unrotated (the stored rotation is not used).
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;

  TavrelMesh* TurretMesh = nullptr;     // the mesh of object template 51; not owned
  TavrelMesh* CrosshairMesh = nullptr;  // the mesh of object template 105; not owned
  TavrelTransform TurretTransform;
  TavrelAnimationSet TurretAnimation;
  Vec3 Crosshair{};          // the point the turret aims at
  Vec3 CrosshairVelocity{};
  float ShotCooldown = 0.0f; // seconds until the next shot may be fired
  int32_t CanShoot = 1;      // 1: may fire this step (the marker is drawn only then)
  Vec3 AimDirection{};       // unit look axis of the turret after aiming
  int32_t ShotInFlight = 0;  // 1 from firing until the shot lands
};
