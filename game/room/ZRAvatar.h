// The player's avatar: a room object that the world owns and each started room links at the
// head of its object list. It wears the mesh of its avatar type, carries the clinging guys,
// the pulse, the blade and the shield, and takes damage through one sequence.
#pragma once

#include <cstdint>

#include "math/Vector.h"
#include "mesh/TavrelAnimationSet.h"
#include "room/ZRObject.h"

class TavrelMesh;
class TavrelParticleGeneratorInstance;
struct ZRObjectTemplate;

class ZRAvatar : public ZRObject {
 public:
  static constexpr int kOrbitCount = 32;
  static constexpr int kMaxClingCount = 13;
  static constexpr int kPlayerNameSize = 28;
  static constexpr int kStartNameSize = 50;
  static constexpr int32_t kPlayerTemplate = 16;  // the template whose mesh and record it wears

  struct Orbit {
    float Angle = 0.0f;  // radians
    float Rate = 0.0f;   // -1 to 1
  };

  ZRAvatar();
  ~ZRAvatar() override;

  void OnCollide(ZRObject* other, TavrelCommandLine* queue) override;
  void StorePreviousPosition() override;
  void Update(float dt) override;
  void Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) override;
  // Places the avatar for a zone: template, pose, tint, name (null: a made-up one) and the
  // meshes it wears and carries.
  virtual void Start(int32_t tint, int32_t template_index, float px, float py, float pz, float rx, float ry,
                     float rz, const char* name);

  // Wears the mesh of template `type`; the armour types also halve the damage taken.
  void SetAvatarType(int32_t type);

  // Whether damage from the room (beams, fire) counts now: not invulnerable, damage on, and
  // neither blinking, hurt nor caught.
  bool IsDamageAllowed() const;
  // The same for contacts (objects, spiked walls, lasers): being caught does not protect.
  bool IsContactDamageAllowed() const;
  // The one hurt sequence: Health -= DamageFactor x amount, HitThisStep, Hurt for 1.5 s,
  // HealthFlash += 1.5, and a random PLAYER_DAMAGED sound at 255 kept as LoopSound. Callers
  // test IsDamageAllowed or IsContactDamageAllowed first.
  void TakeDamage(float amount);
  // Damage by a Damage.tvi value on contact: TakeDamage when IsContactDamageAllowed.
  void DamageByKey(float amount);

  TavrelAnimationSet ClingAnimation;  // the clinging guys, bound to the guy mesh's animations
  int32_t Tint = -1;                  // colour scheme 1 to 3; 0 none
  char PlayerName[kPlayerNameSize] = {};
  int32_t AvatarType = 0;  // 0 plain; 87, 88 armour; 89, 90, 91, 97 bladed (91 armour too); 96 spiked
  char StartName[kStartNameSize] = "World Start";  // the start point to return to
  uint8_t ShowGoober = 0;                          // draw the goober around the avatar this frame
  TavrelMesh* ClingMesh = nullptr;                 // not owned: the guy's mesh
  TavrelMesh* PlayerMesh = nullptr;                // not owned: template 16's mesh
  TavrelMesh* GooberMesh = nullptr;                // not owned: "Avatar_Goober.tvm"
  ZRObjectTemplate* PlayerTemplate = nullptr;      // not owned: template 16
  int32_t Invulnerable = 0;
  int32_t HasPulse = 0;
  int32_t Blinking = 0;
  float BlinkTimer = 0.0f;
  int32_t HitThisStep = 0;  // the room's drawing flashes the screen red and clears it
  int32_t Hurt = 0;
  float HurtTimer = 0.0f;
  float GravityStrength = 0.0f;  // the last gravity call of this step
  float BladeTimer = 0.0f;
  int32_t BladeActive = 0;
  float PulseCooldown = 0.0f;
  int32_t CaughtColor = 0;
  int32_t Caught = 0;
  Orbit OrbitAzimuth[kOrbitCount];
  Orbit OrbitPolar[kOrbitCount];
  Vec3 OrbitPoints[kOrbitCount];
  int32_t Spinning = 0;
  float SpinTimer = 0.0f;
  char TouchedWall[50] = {};     // the wall whose action shape the avatar touched this step
  float WallHitDistance = 0.0f;  // along that wall's collision line, from its first end
  int32_t Grabbed = 0;
  ZRObject* GrabbedBy = nullptr;  // not owned
  int32_t PulseCharges = 0;
  float PulseRechargeTimer = 0.0f;
  float ShieldTimer = 0.0f;
  float ShieldCooldown = 0.0f;
  float MaxHealth = 100.0f;
  float HealthFlash = 0.0f;  // HUD flash timers, 0 to 2
  float StarFlash = 0.0f;
  float PulseFlash = 0.0f;
  float DamageFactor = 1.0f;  // multiplies all damage; 0.5 for the armour types
  float Energy = 0.0f;        // also the pickup magnet's radius
  TavrelParticleGeneratorInstance* BreakSparkGenerator = nullptr;  // not owned
  TavrelParticleGeneratorInstance* GreenStarGenerator = nullptr;   // not owned
  int32_t StickyCount = 0;  // stickies holding the avatar, counted every step
  int32_t PulseChargeMax = 5;
  uint32_t ClingSeed = 0;   // keeps the clinging guys in their places from frame to frame
  int32_t StepWord = 0;     // the behaviour update's per-step word, cleared every step
};
