// A breakable turret that aims at a crosshair on the floor and fires shots that set off small
// shockwaves where they land. Its aiming and firing decisions are its template's behaviour
// (template 45); this class keeps the crosshair moving, aims the turret every step, fires the
// shot the behaviour asks for and draws the turret and the marker.
#pragma once

#include <cstdint>

#include "math/TavrelTransform.h"
#include "math/Vector.h"
#include "mesh/TavrelAnimationSet.h"
#include "objects/ZRObjectTriShatter.h"

class ZRParticleManager;
class ZRPG_GunnerShot;

class ZRGunner : public ZRObjectTriShatter {
 public:
  // The templates whose meshes are the turret and the crosshair marker.
  static constexpr int32_t kTurretTemplate = 51;
  static constexpr int32_t kCrosshairTemplate = 105;
  // The fastest a gunner moves (units per second).
  static constexpr float kMaxSpeed = 50.0f;
  // The turret's pivot stands this far below the gunner's centre (along -z).
  static constexpr float kTurretDrop = 1.182f;
  // The broken gunner's pieces fade out over this many seconds.
  static constexpr float kShatterDuration = 10.0f;
  // The texture slot of the shot's flames.
  static constexpr int32_t kShotTextures = 21;

  // The breakable object's constructor, then kind 30, shown, action state 1, ready to shoot,
  // and a random start delay of up to 5 seconds (one more random number).
  ZRGunner();
  ~ZRGunner() override;

  // Name, TemplateIndex, StartPosition, FadeState and, from version 1001, StartRotation. After
  // reading, the gunner is initialised unrotated (the stored rotation is not used).
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // The object's Reset; the crosshair back on the gunner, standing still.
  void Reset() override;
  // The breakable's Init; the last meshes of the list named by the template and by templates
  // 51 (the turret) and 105 (the marker), ignoring case; the body's radius, mass and fixed
  // flag from the template.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The breakable's Update; the cooldown counts down; the crosshair moves unless a shot is in
  // flight; the speed is held to 50; the turret aims; both animations advance.
  void Update(float dt) override;
  // The marker (while shown, whole and allowed to shoot), the body in its break state's form,
  // and the turret while whole.
  void Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) override;

  // Points the turret from below the gunner at the crosshair, pushed down as far as the
  // crosshair is away, and turns it over; AimDirection is the look axis before the turn.
  void AimTurret();
  // Fires a shot for the behaviour: a new cooldown of 3 to 8 seconds, and a shot from the pool
  // configured for this gunner and started, with a green light of the room's list (made the
  // first time the pool's shot flies; `lights` is the room's list head). ShotInFlight is set
  // only when the shot starts; without a free shot or particles the gunner goes on aiming.
  // Answers the shot, or null.
  ZRPG_GunnerShot* FireShot(ZRParticleManager& particles, ZRLight*& lights);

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
  Vec3 AimTarget{};          // the behaviour's aim point near the avatar
};
