// The small creatures that live in rooms: they hide in habitable objects, cling to the
// avatar, swim or fly toward their goals and shoot a short laser. Every guy is on the room's
// object list and on its creature list. Its record is the plain object record followed, from
// version 1022, by its Stupid flag. What a guy decides each step is its template's behaviour
// (UpdateGuyBehaviour); this class holds its state, its motion, its contacts and its laser.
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

// Action states of a guy.
enum ZRGuyState : int32_t {
  kGuyIdle = 83,
  kGuySwim = 84,
  kGuyDying = 85,   // set from outside (fire, beams); ends in Dead 3
  kGuyTumble = 86,
  kGuyShoot = 123,  // the room draws the laser of guys in this state
  kGuyJet = 124,
};

class ZRGuy : public ZRObject {
 public:
  // The object template of guys.
  static constexpr int32_t kTemplate = 7;
  // First version that stores the Stupid flag.
  static constexpr int32_t kStupidVersion = 1022;
  // The laser's mesh.
  static constexpr const char* kBeamMeshName = "Linear1.tvm";
  // The laser shows while BeamTimer lies strictly between 0 and this.
  static constexpr float kBeamShownBelow = 0.14f;
  // Above this speed (units per second) a hit kills.
  static constexpr float kDeadlySpeed = 30.0f;

  // Kind 200. Draws two random numbers: first Flyer, then Shooter, each 1 with a chance of
  // 50 in 100.
  ZRGuy();
  // A jet pack or fire that still follows the guy lets it go.
  ~ZRGuy() override;

  // Name, active, fixed and stupid: a label, an edit box and three check boxes added to the
  // menu as dynamic items.
  void AddEditorControls(TavrelDisplayMenu* menu) override;
  // The plain object record (which initialises the guy), Stupid from 1022, then Init again
  // with the template and the start pose.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // A hit loses the guy its control for a while; a second hit in one step (a barrier's
  // aside), a burning guy's hit, a fast hit, saws and armed darts kill it (Dead codes 1 and 3).
  void OnCollide(ZRObject* other, TavrelCommandLine* queue) override;
  // The object's Init, then the laser mesh (the last of the mesh list named kBeamMeshName,
  // ignoring case) with its animations; without one the laser is never drawn.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The object's Update, then the guy's timers, the shared aim wobble and the laser's frame.
  void Update(float dt) override;

  // Turns the guy's heading (its Up axis) toward the point by at most 4 degrees a step, never
  // more than max_turn; only in the steering part of a stroke (Timer above 0.85). A point at
  // the guy's own position turns nothing.
  void SteerTowards(float x, float y, float z, float max_turn);
  // Draws the laser while BeamTimer lies in (0, kBeamShownBelow): the beam mesh as an
  // additive red wall stretched from BeamStart to BeamEnd.
  void RenderLaser(TavrelTransform* camera);

  // The aim wobble's phase is one value for all guys of the program, started from the random
  // generator at the first guy update; this starts it afresh (for tests and replays).
  static void ResetSharedPhase();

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
