// The base of every room object apart from walls: masses, switches, pickups, hazards,
// creatures, stations and the player's avatar. Most behaviour is keyed by the template number
// (TemplateIndex), not by the class; the room drives every object through the virtual
// operations below, in this order.
#pragma once

#include <cstdint>

#include "math/TavrelPhysicsBody.h"
#include "math/TavrelTransform.h"
#include "math/Vector.h"
#include "mesh/TavrelAnimationSet.h"
#include "room/ZRFadeState.h"
#include "room/ZRPlayingSound.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;
class TavrelCommandLine;
class TavrelDisplayItemListBox;
class TavrelDisplayMenu;
class TavrelMesh;
class TavrelParticleGeneratorInstance;
class TavrelPlane2;
class ZRLight;
class ZRPath;
struct ZRObjectTemplate;

// Which class an object is; stored in front of every object record of a room file.
enum ZRObjectKind : int32_t {
  kKindObject = 0,
  kKindAvatar = 1,  // never stored in room files
  kKindChargeStation = 2,
  kKindElectriped = 3,
  kKindPortal = 5,
  kKindDominationStation = 6,
  kKindTriShatter = 7,
  kKindDoomBL = 10,
  kKindBarrier = 11,
  kKindDoomBall = 20,
  kKindGunner = 30,
  kKindHealthStation = 40,
  kKindSticky = 50,
  kKindFlamer = 100,
  kKindGuy = 200,
};

// Action states that the base class and the trigger actions set. Templates' own behaviour
// states use other numbers (0, 2, 3, 4, 5, 100 ...).
enum ZRActionState : int32_t {
  kActionAwake = 75,
  kActionAsleep = 78,  // the constructor's state, and the state every finished fade leaves
  kActionTripped = 88,
  kActionSuck = 112,
  kActionPush = 114,
  kActionRandom = 116,
  kActionAutomatic = 125,
  kActionOff = 126,
  kActionOn = 127,
};

class ZRObject {
 public:
  static constexpr int kShockwaveSlots = 10;
  static constexpr int kNameSize = 50;
  // Objects of this template mark the nodes of their room's navigation graph; they are never
  // drawn.
  static constexpr int32_t kNavNodeTemplate = 148;
  // Room file versions that add fields to the object record.
  static constexpr int32_t kVersionRotation = 1001;   // StartRotation
  static constexpr int32_t kVersionCling = 1004;      // fixed flag, ClingCount
  static constexpr int32_t kVersionColor = 1007;      // ColorBits
  static constexpr int32_t kVersionPath = 1013;       // PathName
  static constexpr int32_t kVersionPathOffset = 1021; // PathOffset

  // Bytes of the object record at `version` (without the kind word in front of it and
  // without what derived classes append).
  static int32_t RecordSize(int32_t version);

  // The actions the trigger editor offers for a template, in list order ("-No Actions
  // Available-" alone when it has none). Answers how many were written to `names` (at most 4).
  static int32_t ActionNames(int32_t template_index, const char* (&names)[4]);

  ZRObject();
  ZRObject(const ZRObject&) = delete;
  ZRObject& operator=(const ZRObject&) = delete;

  // Walks the path (ping-pong, or from the first point again with Repeat), waiting Delay
  // seconds at its ends. Does nothing without a path of at least two points.
  virtual void FollowPath();
  // Adds the object's property panel to the editor's menu.
  virtual void AddEditorControls(TavrelDisplayMenu* menu);
  // The object record (see RecordSize). Read then calls Init with the template and the start
  // pose. A short file throws TavrelError code 5 naming the file.
  virtual void Read(TavrelBinaryReader& file, int32_t version);
  virtual void Write(TavrelBinaryWriter& file, int32_t version);
  // Back to the start of the room.
  virtual void Reset();
  // Stops both playing sounds and forgets them.
  virtual void StopSounds();
  virtual bool IsActionComplete(const char* name);
  virtual void DoAction(const char* name);
  // A contact found by the room's collision pass; `other` is null for a wall or a beam. Some
  // contacts post commands on `queue` (may be null: then they post nothing).
  virtual void OnCollide(ZRObject* other, TavrelCommandLine* queue);
  // Takes template `template_index` (a number outside the template table gets
  // OutOfTableTemplate()) and places the object at p with rotation r (degrees).
  virtual void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz);
  virtual void StorePreviousPosition();
  // One 10 ms step of motion, fades and timers (dt in seconds).
  virtual void Update(float dt);
  // The bookkeeping of a frozen object: animation, pulse, timer and fade, no motion.
  virtual void Animate(float dt);
  // Draws the mesh when the object is alive, shown and in the view. `lights`: the room's
  // light list, re-sorted for this object and written back; may be null. Every draw seeds the
  // random generator with 15.
  virtual void Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights);
  virtual void RenderInEditor(TavrelTransform* camera, const TavrelPlane2* frustum);
  // A translucent red copy of the mesh at the start pose.
  virtual void RenderStartMarker(TavrelTransform* camera);
  virtual void ListActions(TavrelDisplayItemListBox* list);
  virtual ~ZRObject();

  int32_t Kind = kKindObject;
  char Name[kNameSize] = {};  // empty: unnamed
  float Health = 0.0f;        // not drawn at 0 or below
  int32_t ClingCount = 0;     // guys inside, or clinging to the avatar
  float Timer = 0.0f;         // seconds, counted down by Update
  int32_t FadeState = kFadeShown;
  int32_t ActionState = kActionAsleep;
  int32_t Shooting = 0;
  int32_t ClingLost = 0;
  int32_t TouchedPlayer = 0;
  int32_t CollisionCount = 0;
  float PullTotal = 0.0f;
  float Alpha = 1.0f;
  float Glow = 1.0f;
  int32_t Static = 0;
  int32_t ColorBits = 0;  // bit 0 red, 1 green, 2 blue; 8 none chosen
  int32_t Frozen = 0;
  int32_t StepFlag = 0;
  Vec3 Goal{};
  int32_t TemplateIndex = 0;
  int32_t AgeRunning = 0;
  float Age = 0.0f;
  ZRLight* AttachedLight = nullptr;  // not owned; follows the object
  ZRPath* Path = nullptr;            // not owned
  char PathName[kNameSize] = {};
  int32_t PathPoint = 0;      // last point reached
  int32_t PathNextPoint = 0;  // point being approached
  int32_t PathReverse = 0;
  Vec3 PathOffset{};
  float WaitTimer = 0.0f;
  TavrelAnimationSet Animation;
  ZRObjectTemplate* Template = nullptr;  // not owned
  TavrelMesh* Mesh = nullptr;            // not owned; null: not drawn
  int32_t Dead = 0;
  Vec3 StartPosition{};
  Vec3 StartRotation{};  // degrees
  Vec3 LastPosition{};
  // Fixed, Constrained, Mass, Radius, Position, PreviousPosition, Velocity, Spin, and the
  // ConstraintNormal that motion loses its part along while Constrained is set.
  TavrelPhysicsBody Body;
  TavrelTransform Transform;  // the draw frame
  ZRObject* Next = nullptr;          // room object list
  ZRObject* NextCreature = nullptr;  // room creature list
  ZRPlayingSound LoopSound;
  ZRPlayingSound LoopSound2;
  float Alpha255 = 255.0f;
  TavrelParticleGeneratorInstance* EffectGenerator = nullptr;  // not owned
  int32_t Armed = 0;
  int32_t ActionLatch = 0;
  float PullStrength = 0.0f;
  int32_t ShockwaveHit[kShockwaveSlots] = {};
  int32_t Selected = 0;
  int32_t Pulse = 0;  // 1: the drawn alpha pulses
  float PulsePhase = 0.0f;
  float PulseRate = 30.0f;

 protected:
  // Passed as a state to StepFade: a finished fade leaves ActionState as it is.
  static constexpr int32_t kKeepActionState = INT32_MIN;
  // The fade of Update (with_alpha255) and Animate (without, and shown sets Alpha to 1). A
  // finished fade in sets ActionState to `shown_state`, a finished fade out to `hidden_state`.
  void StepFade(bool with_alpha255, int32_t shown_state = kActionAsleep, int32_t hidden_state = kActionAsleep);
  // Draws the mesh with the object's frame, animation and the given mode, colour and lights.
  void DrawMesh(TavrelTransform* camera, int32_t mode, const float* color, float alpha, float glow,
                ZRLight** lights);
};
