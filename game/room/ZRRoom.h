// One room of a level: a named arena with a play-area rectangle, twenty named start points
// and the lists of walls, objects, creatures, triggers, areas, lights, trip wires, guide
// wires, paths and navigation nodes that it owns.
//
// The room is one class spread over files by concern:
//   ZRRoom.cpp              data, lists, lookups
//   ZRRoomFiles.cpp         the room record, the prefab room file and the object factory
//   ZRRoomNavigation.cpp    the navigation graph built after a read
//   ZRRoomStart.cpp         Start and Stop
//   ZRRoomStep.cpp          Tick: the step's order, beams, fire, camera, shake
//   ZRRoomGravity.cpp       the player's gravity, attractors and the room's input
//   ZRRoomCollisions.cpp    object against object, barriers, impact sounds
//   ZRRoomWallContacts.cpp  objects against walls, switches, spikes, trip wires
//   ZRRoomPilot.cpp         line of sight, routes over the navigation graph, the automatic pilot
//   ZRRoomObjects.cpp       the behaviour walk and template 0 (the avatar's own behaviours)
//   behaviour/              the behaviours of guys, electripeds and every other template
//   ZRRoomShockwaves.cpp    shockwaves and dead objects
//   ZRRoomWalls.cpp         walls and gates per step
//   ZRRoomTriggers.cpp      trigger evaluation; ZRRoomTriggerConditions.cpp and
//                           ZRRoomTriggerReactions.cpp what each kind tests and does;
//                           ZRRoomRules.cpp the play time, the death and the respawn
//   ZRRoomRender.cpp        drawing and the developer overlay
//   ZRRoomEditor.cpp        the editor's selection, lists and setters
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/TavrelDevObj.h"
#include "math/TavrelAABB.h"
#include "math/TavrelTransform.h"
#include "room/ZRObject.h"
#include "room/ZRPlayingSound.h"
#include "room/ZRRoomElements.h"
#include "room/ZRWall.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;
class TavrelCommandLine;
class TavrelDisplayItemListBox;
class TavrelInput;
class TavrelPlane2;
class ZRAvatar;
class ZRGuideWire;
class ZRGuy;
class ZRLightning;
class ZRLevelArea;
class ZRLight;
class ZRPath;
class ZRTrigger;
class ZRTriggerCondition;
class ZRTriggerReaction;

class ZRRoom : public TavrelDevObj {
 public:
  // The room record's newest version: the only one written.
  static constexpr int32_t kVersion = 1025;
  // Versions from which the room record holds a field or a section.
  static constexpr int32_t kSoundTrackVersion = 1009;  // SoundTrack, StarField
  static constexpr int32_t kStoredFloatVersion = 1014;
  static constexpr int32_t kAreaNameVersion = 1017;
  static constexpr int32_t kNebulaVersion = 1023;
  static constexpr int32_t kTripWireVersion = 1008;
  static constexpr int32_t kGuideWireVersion = 1010;
  static constexpr int32_t kLightVersion = 1012;
  static constexpr int32_t kPathVersion = 1013;

  static constexpr int32_t kStartPointCount = 20;
  static constexpr int32_t kChargedGatePointCount = 12;
  // The most navigation nodes a room read from a file may have: the graph links every pair,
  // so its size grows with the square of their number (the route search itself handles 49).
  static constexpr int32_t kMaxNavNodes = 1024;

  // The class of an object kind read from a room file, constructed; null for a kind that no
  // room file holds (the avatar's among them).
  static ZRObject* CreateObject(int32_t kind);
  // Whether a kind is one that room files hold (CreateObject makes it).
  static bool IsRoomFileKind(int32_t kind);

  // The prefab room file of a name: "Rooms\<name>", with ".zrr" added unless the name holds it.
  static std::string PrefabPath(const char* name);

  ZRRoom();
  // Frees every list and its elements.
  ~ZRRoom() override;
  ZRRoom(const ZRRoom&) = delete;
  ZRRoom& operator=(const ZRRoom&) = delete;

  // Stores the device (the room's own device objects take it from here).
  void InitDev(platform::GraphicsDevice* device) override;
  // Deletes every object, wall, light, trigger, area, trip wire, guide wire, path and
  // navigation node and empties every list (the creature list too) and the trigger editor's
  // current trigger, condition and reaction. The room itself stays.
  virtual void Release();

  // Stores the name (cut to 49 characters), the extent and the play area, sets Bounds to the
  // play area with z from -1 to 1 and clears GuyCount.
  void SetNameAndBounds(const char* name, float width, float height, float min_x, float max_x, float min_y,
                        float max_y);
  // Unlinks the object from the object and creature lists, forgets it wherever the room's
  // objects point at it (an electriped's segments, a launcher's loaded ball, a sticky's link)
  // and deletes it. An object that is not in the room is left alone.
  void DeleteObject(ZRObject* object);
  // A new trigger of that name linked at the head of Triggers.
  ZRTrigger* AddTrigger(const char* name);

  // The first element of the list whose name equals `name` (case-sensitive); null when none.
  ZRObject* FindObject(const char* name) const;
  ZRArea* FindArea(const char* name) const;
  ZRWall* FindWall(const char* name) const;

  // The room record inside level, area and world files. Write always writes the newest form
  // (version 1025), whatever `version` it is given: a record is only ever read back by the
  // version stored in front of it, and 1025 is the only version the game writes. The writer
  // leaves out electriped segments and objects of kinds no room file holds, and writes an
  // object of the guy template that is not a guy as a new guy at its start pose.
  void Write(TavrelBinaryWriter& file, int32_t version);
  // Reads a record of `version`: the header fields and sections that version holds. Each
  // element is linked at the head of its list (so a read reverses every list relative to the
  // file). Electripeds rebuild their segments, guys join the creature list, objects of
  // templates 53, 92, 98, 99 and 119 to 122 get action state 2, and the navigation graph is
  // built anew. A short or corrupt record (an unknown object kind, a bad count, more than
  // kMaxNavNodes navigation nodes) throws TavrelError code 5 naming the file and leaves the
  // room as it was.
  void Read(TavrelBinaryReader& file, int32_t version);

  // The prefab room file (PrefabPath), after restoring the working folder. Answers false, and
  // changes nothing, when the file cannot be opened; a write error or a short or corrupt file
  // throws TavrelError code 5 naming the file (a failed read leaves the room as it was).
  bool SaveFile(const char* name);
  bool LoadFile(const char* name);
  // The prefab room layout on an open file: the room record at version 1025 without the
  // sound track and star field, every object but electriped segments written unchanged, no
  // action state 2 and no navigation graph on reading.
  void WritePrefab(TavrelBinaryWriter& file);
  void ReadPrefab(TavrelBinaryReader& file);

  // Rebuilds NavNodes from the objects of template 148 (in object-list order, each node linked
  // at the head) and links every pair of nodes that see each other in the room's plane across
  // no wall that is not hidden.
  void BuildNavigationGraph();
  void ClearNavigationGraph();
  // Whether the segment a-b, in the room's plane, crosses the wall's segment (ends included;
  // parallel segments never cross).
  static bool SegmentCrossesWall(const Vec3& a, const Vec3& b, const ZRWall& wall);

  float CameraWidth = 0.0f;   // extent of the room: 0 to width in x
  float CameraHeight = 0.0f;  // 0 to height in y
  float PlayAreaMinX = 0.0f;
  float PlayAreaMaxX = 0.0f;
  float PlayAreaMinY = 0.0f;
  float PlayAreaMaxY = 0.0f;
  TavrelAABB Bounds;          // the play area, z from -1 to 1
  int32_t GuyCount = 0;       // guys in the room
  float ChargedGatePoints[kChargedGatePointCount][3];  // anchors of charged-gate beams, wall frame

  ZRWall* Walls = nullptr;
  ZRObject* Objects = nullptr;    // linked by Next
  ZRObject* Creatures = nullptr;  // linked by NextCreature; every guy is on both lists
  ZRTrigger* Triggers = nullptr;
  ZRTrigger* EditedTrigger = nullptr;            // the trigger editor's trigger
  ZRTriggerCondition* EditedCondition = nullptr; // and the condition it edits
  ZRTriggerReaction* EditedReaction = nullptr;   // and the reaction it edits
  ZRArea* Areas = nullptr;
  ZRLight* Lights = nullptr;
  ZRTripWire* TripWires = nullptr;
  ZRGuideWire* GuideWires = nullptr;
  ZRPath* Paths = nullptr;
  int32_t NavNodeCount = 0;
  ZRNavNode* NavNodes = nullptr;
  ZRStartPoint StartPoints[kStartPointCount];

  char Name[50] = {};
  char LevelName[100] = {};  // the level the room belongs to (set by the level readers)
  char AreaName[50] = {};    // the level area the room belongs to
  ZRLevelArea* LevelArea = nullptr;  // the level area of that name; the level's, not owned
  float Hue = 0.0f;          // degrees the shared mesh colours are turned to at room start
  int32_t SoundTrack = 0;    // the sound slot its objects and walls take their sounds from
  int32_t StarField = 1;     // 1: the star field is drawn behind the room
  float NebulaColor[3] = {255.0f, 0.0f, 0.0f};  // tint of the sky box
  float StoredFloat = 0.0f;  // stored and written only
  int32_t Selected = 0;      // editor selection
  ZRRoom* Next = nullptr;    // next room of the level

  // Spares for the editor's commands.
  ZRWall SpareWall;
  ZRObject SpareObject;

  // ---- Start and stop (ZRRoomStart.cpp) --------------------------------------------------
  // Makes this the room being played: play state reset, hue, effects, lights and loop sounds,
  // star-gate digits, the avatar at the head of Objects. The avatar's position must be set.
  void Start();
  // Stops every sound the room started, removes the star-gate digits, switches off shockwaves
  // and beams with their lights, and takes the avatar out of the room (when it is there).
  void Stop();
  // Makes the shared shockwaves and beams forget the lights they hold on this room's list
  // (Release calls it, so a room freed without a Stop leaves them nothing dangling).
  void DetachEffectLights();

  // ---- The step (ZRRoomStep.cpp) ----------------------------------------------------------
  // One simulation step of dt seconds; play_time is the level's play-time counter.
  void Tick(TavrelInput* input, TavrelCommandLine* queue, float dt, float* play_time);
  // The parts of the step: every object's previous position, path and pull cleared, dead guys
  // taken out, walls, trip wires, guide wires and lights brought forward; the 200 beams
  // against the avatar (and the buzz) and against the creatures; fire, smoke and steam
  // against both; the camera following the avatar.
  void PrepareStep(float dt);
  void BeamsAgainstAvatar(TavrelInput* input, TavrelCommandLine* queue);
  void BeamsAgainstCreatures();
  void FireAgainstAvatarAndCreatures(float dt);
  void UpdateCamera();

  int32_t GravityState = 0;    // 0 none, 1 pull, 2 push: the last gravity call of the step
  float PulsePhase = 0.0f;     // += 3 dt every step
  float FpsTime = 0.0f;        // += dt every step
  int32_t JustStarted = 0;     // 1 from Start to the end of the first step
  float ShakeTime = 0.0f;      // camera shake amount
  int32_t CameraMode = 0;      // -1 near, 0 automatic, 1 far, 2 overview
  int32_t CameraDown = 0;      // 1: the look-down camera
  float CameraSwayX = 0.0f;    // degrees
  float CameraSwayY = 0.0f;
  TavrelTransform Camera;      // the camera used for drawing
  TavrelTransform CameraGoal;  // where the camera heads this step
  TavrelTransform CameraTarget;  // what the look-down camera aims at
  int32_t PadConnected[4] = {};
  float PadRumbleRight[4] = {};  // seconds left of each pad's right motor
  float PadRumbleLeft[4] = {};   // and of its left motor
  ZRPlayingSound BuzzSound;      // the beams' buzz
  ZRPlayingSound PullSound;      // the avatar's room sounds
  ZRPlayingSound PushSound;
  ZRPlayingSound AmbientSound;
  int32_t AutoPilot = 0;         // non-zero: the automatic pilot flies the avatar

  // ---- Gravity, attractors and input (ZRRoomGravity.cpp) -----------------------------------
  // strength > 0 pulls the room's objects toward the source, < 0 pushes, 0 only records.
  void ApplyPlayerGravity(ZRObject* source, float strength);
  // Whether the source's gravity moves the object: not the source itself, alive, not of the
  // player's template, of a template that feels gravity, shown and not frozen.
  static bool FeelsGravity(const ZRObject* source, const ZRObject* object);
  void ApplyAttractor(ZRObject* attractor, TavrelCommandLine* queue);
  void HandleInput(TavrelInput* input, TavrelCommandLine* queue, float dt);

  float GravityFactor = 0.0f;  // the world's Gravity setting, copied in at room entry
  float AvatarDrag = 0.0f;     // the world's AvatarDrag
  int32_t Brake = 0;           // the world's Brake
  int32_t ShowOverlay = 0;     // the developer overlay

  // ---- Collisions and wall contacts (ZRRoomCollisions.cpp, ZRRoomWallContacts.cpp) --------
  // The step's collision pass: every pair of touching objects (in list order, the first of a
  // pair before the second), their bounces, sounds, sparks and the player's pickups, then each
  // object against the walls and the player against the trip wires.
  void CollideObjects(TavrelInput* input, TavrelCommandLine* queue);
  // The object against the edge of the barrier (a 4.05 square in its up and right axes) that
  // faces it: a corner or the edge bounces it.
  void CollideWithBarrier(ZRObject* object, ZRObject* barrier, TavrelInput* input, TavrelCommandLine* queue);
  // The bounce sound of a pair of objects meeting at the closing speed, by the template of the
  // louder one, and the player's pad vibration; silent below 7.
  void PlayImpactSound(TavrelInput* input, ZRObject* a, ZRObject* b, float closing_speed);

 private:
  void CollidePair(ZRObject* a, ZRObject* b, TavrelInput* input, TavrelCommandLine* queue);
  void TouchedByPlayerFirst(ZRAvatar& player, ZRObject* b, TavrelInput* input, TavrelCommandLine* queue);
  void TouchedByPlayerSecond(ZRAvatar& player, ZRObject* a, TavrelInput* input, TavrelCommandLine* queue);
  void ToggleBarriers(ZRObject* toggle, TavrelCommandLine* queue, bool stop_loop);
  void CollectStar(ZRAvatar& player, ZRObject* star, TavrelCommandLine* queue);
  // The object against every wall of the room that it may touch (the walls the pass filed at
  // its start), then, for the player, the trip wires.
  void CollideWithWalls(ZRObject* object, TavrelInput* input, TavrelCommandLine* queue);
  // The object against one wall (`player` is the object when it is the avatar).
  void ContactWall(ZRObject* object, ZRWall* wall, ZRAvatar* player, TavrelInput* input, TavrelCommandLine* queue);
  void ActOnWall(ZRAvatar& player, ZRWall* wall, float hit_distance);

 public:

  // ---- Navigation and the automatic pilot (ZRRoomPilot.cpp) -------------------------------
  // The avatar's action states while the automatic pilot flies it (it starts from asleep).
  static constexpr int32_t kPilotSteer = 90;
  static constexpr int32_t kPilotPushOff = 100;

  // The segment a-b crosses no shown wall that is not of definition 46.
  bool HasClearLine(const Vec3& a, const Vec3& b) const;
  // The segment a-b crosses no wall except hidden ones (fading walls and open gates block).
  bool HasLineOfSight(const Vec3& a, const Vec3& b) const;
  // The nearest node that p can see (the first of equally near ones); null when none.
  ZRNavNode* FindNearestNavNode(const Vec3& p) const;
  // The node to head for on the cheapest route from `from` to `to`; null when there is none.
  // A cheapest-first search over at most 50 routes of at most 50 nodes, which gives up (null)
  // after a bounded number of expansions.
  ZRNavNode* FindPath(const Vec3& from, const Vec3& to) const;
  // False when the object's body overlaps any object of the room (template 118 aside).
  bool IsSpotFree(const ZRObject* object) const;
  // The automatic pilot: steers the avatar toward an open gate or a point star by choosing how
  // hard to pull or push, every step while AutoPilot is set.
  void UpdateSpecialMode();

  // ---- Object behaviours (ZRRoomObjects.cpp, behaviour/) -----------------------------------
  // The objects phase: every object in list order gets its shockwave hits, its sound volume
  // and pan, the behaviour of its template (while its Health is above 0), the release of a
  // guy it lost and its own Update; a frozen object is only animated and a navigation node
  // gets nothing. GuyCount and DoomBallCount are the counts of this walk. Objects made during
  // the walk are pushed at the head of the list and wait for the next step.
  void UpdateObjects(TavrelInput* input, TavrelCommandLine* queue, float dt);

  // A beam to light for this step, from From to To.
  struct BeamSetup {
    Vec3 From;
    Vec3 To;
    float Length = 0.0f;
    Vec3 Aim;                // the beam's frame, at the middle, looks toward this point
    float Jitter = 0.0f;
    int32_t Kind = 1;        // 2: the avatar's own beam
    int32_t Solid = 0;       // 1: a bar the avatar bounces off
    ZRObject* EndObjectA = nullptr;  // the objects the beam connects, or null
    ZRObject* EndObjectB = nullptr;
    float Color[4] = {0.5f, 0.5f, 0.5f, 0.5f};  // RGBA

    // Color := entry `index` of the resources' shared colours (GraphicsColors), all four
    // values; left as it is for an index outside the table.
    void TakeSharedColor(int32_t index);
  };
  // Lights the first free one of the resources' beams as set up, making it a light at the head
  // of Lights when it has none. Null, lighting nothing, when every beam is lit (or there are no
  // resources).
  ZRLightning* LightBeam(const BeamSetup& setup);

  // A guy leaving `from` (a habitable object, a nest or the avatar): a new guy of the guy
  // template at from's position, not yet in the room.
  ZRGuy* MakeLeavingGuy(const ZRObject& from);
  // Places the guy on the ring around `around` (its radius plus the guy's away from its
  // centre, at a random angle) and answers a random speed of `base` + rand() % `spread`; the
  // angle, in radians, in `angle`.
  float PlaceOnRing(ZRObject* guy, const ZRObject& around, int32_t base, int32_t spread, float* angle);
  // A guy released into the room: full health, a random turn about its third axis and a
  // random spin, counted in GuyCount and pushed at the head of Objects and Creatures.
  void AddReleasedGuy(ZRGuy* guy);

  int32_t DoomBallCount = 0;  // doom balls counted by the last objects phase

  // ---- Shockwaves and dead objects (ZRRoomShockwaves.cpp) ---------------------------------
  // 1 when a wave of kind 0 or 1 started at the source; 0 without a source or a free slot.
  int32_t SpawnShockwave(ZRObject* source, int32_t kind);
  int32_t ShakeAndShockwave(ZRObject* source);
  void UpdateShockwaves(float dt);
  void ProcessDeadObjects();
  // Removes the object from Creatures (by identity); nothing when it is not there.
  void UnlinkCreature(ZRObject* object);

  // ---- Walls and gates per step (ZRRoomWalls.cpp) -----------------------------------------
  void UpdateWalls();

  // ---- Triggers and rules (ZRRoomTriggers.cpp, ZRRoomTriggerConditions.cpp,
  //      ZRRoomTriggerReactions.cpp, ZRRoomRules.cpp) -----------------------------------------
  // Every active trigger in list order: a trigger that is not running tests all its
  // conditions and fires when they all hold; a running trigger runs its reactions from where
  // it stopped until a "Wait Seconds" stops it or the list ends. Commands go to `queue` (null:
  // nothing is posted); `input` may be null (the key conditions then fail).
  void UpdateTriggers(TavrelInput* input, TavrelCommandLine* queue, float dt);
  // The level's play time (`play_time`, may be null), the zone test log in developer mode,
  // and the player's death: 2 s after the step its health reached 0 it is restored and
  // "Go To Room Start" is posted with its StartName (only once a zone has started).
  void UpdateRules(TavrelCommandLine* queue, float dt, float* play_time);
  // The first trigger of that name (case-sensitive); null when none.
  ZRTrigger* FindTrigger(const char* name) const;
  // Whether the condition holds now. A kind outside the table holds; a missing parameter, one
  // of the wrong type or a named element the kind needs that is absent makes it fail.
  // `none_failed`: no condition before it in its trigger failed this step (the switch
  // sequence conditions sound only then).
  bool TestTriggerCondition(const ZRTriggerCondition& condition, TavrelInput* input, bool none_failed);
  // Does what the reaction does, on the room or as a command on `queue`. A missing
  // parameter or one of the wrong type makes it do nothing. "Wait Seconds" is UpdateTriggers'
  // and does nothing here.
  void RunTriggerReaction(const ZRTriggerReaction& reaction, TavrelCommandLine* queue);

  float DeathTimer = 0.0f;  // seconds from the player's death to the respawn
  int32_t Dying = 0;        // 1 while the player is dead

  // ---- Drawing and the developer overlay (ZRRoomRender.cpp) -------------------------------
  // One frame of the room: the camera taken from Camera and set as the view, the HUD fed
  // from the avatar, the red hit flash faded into the clear colours, the contents, then the
  // developer overlay's text, the frame counter and the text boxes. `camera` is the world's
  // camera transform (the room's own Camera when null).
  void Render(TavrelTransform* camera);
  // The contents in their order: through the glow post-process when the Glow option is on,
  // the device has shader model 2 and the whole glow chain exists, else directly; then the
  // stretched walls and lasers, particles, shockwaves, the HUD and the overlay's shapes.
  void DrawContents(TavrelTransform* camera);

  // A line of the developer overlay's text: y in pixels from the top, at x = 20.
  struct OverlayLine {
    float Y;
    std::string Text;
  };
  // The overlay's lines for a frame seen from `eye`; none without an avatar.
  std::vector<OverlayLine> OverlayText(const TavrelTransform& eye) const;

  int32_t FpsShown = 0;   // frames counted in the last full second
  int32_t FpsFrames = 0;  // frames drawn since the last reading

  // ---- Editor support (ZRRoomEditor.cpp) ----------------------------------------------------
  // The first selected element of a list (in list order; start points 0 to 19): 1 with it in
  // `out`, or 0 with null in `out`.
  int32_t GetSelectedWall(ZRWall** out) const;
  int32_t GetSelectedStartPoint(ZRStartPoint** out);
  int32_t GetSelectedObject(ZRObject** out) const;
  int32_t GetSelectedArea(ZRArea** out) const;
  int32_t GetSelectedTripWire(ZRTripWire** out) const;
  int32_t GetSelectedGuideWire(ZRGuideWire** out) const;
  int32_t GetSelectedPath(ZRPath** out) const;
  int32_t GetSelectedLight(ZRLight** out) const;
  // The trigger editor's lists: the name of every named element, in list order, added to the
  // list box. ListSwitchSequences adds each switch sequence once, by its wall of index 1.
  void ListObjects(TavrelDisplayItemListBox* list) const;
  void ListPaths(TavrelDisplayItemListBox* list) const;
  void ListLights(TavrelDisplayItemListBox* list) const;
  void ListAreas(TavrelDisplayItemListBox* list) const;
  void ListWalls(TavrelDisplayItemListBox* list) const;
  void ListTriggers(TavrelDisplayItemListBox* list) const;
  void ListTripWires(TavrelDisplayItemListBox* list) const;
  void ListGuideWires(TavrelDisplayItemListBox* list) const;
  void ListSwitchSequences(TavrelDisplayItemListBox* list) const;
  // The property dialogs' values, applied to every selected element (names cut to their
  // fields). A wall gets its name and type, its Setup and an age of 0; an object its name
  // and, active or not, fade state 1000 or 3000.
  void SetSelectedWallsInfo(const char* name, int32_t type);
  void SetSelectedObjectsInfo(int32_t active, const char* name);
  void RenameSelectedAreas(const char* name);
  void RenameSelectedStartPoints(const char* name);
  // False for an empty name and for a name a trigger of the room has.
  bool IsTriggerNameFree(const char* name) const;
  // EditedTrigger := the first trigger of that name; unchanged when none has it.
  void SelectTrigger(const char* name);
  // Unlinks and deletes every trigger of that name, keeping the others' order. When the edited
  // trigger goes, the trigger editor's trigger, condition and reaction are cleared.
  void DeleteTrigger(const char* name);

 private:
  struct Contents;
  enum class Layout { Record, Prefab };
  void ReadContents(TavrelBinaryReader& file, int32_t version, Layout layout);
  void WriteContents(TavrelBinaryWriter& file, Layout layout);
};

// The step's globals: one per program, not per room, carried from room to room.
struct ZRStepGlobals {
  float CameraDistance = 0.0f;  // the extra camera distance of the current camera mode
  float SpinAngle = 0.0f;       // degrees of the camera's roll while the avatar spins
  float SpinSpeed = 0.0f;       // degrees per step
  int32_t SpinActive = 0;       // 1 while a roll runs
};
ZRStepGlobals& GetStepGlobals();
// Back to the values at program start (for tests).
void ResetStepGlobals();

// The current volumes of the player's pull and push sounds, 0 to 255, kept for the whole run:
// they ramp up while a key is held and fade after (ZRRoomGravity.cpp).
extern float PullVolume;
extern float PushVolume;

// Volume 0 to 255 of a sound k units loud at `source`, heard at `listener`: k / distance x 255
// truncated, at most 255; 255 at distance 0 (ZRRoomShockwaves.cpp).
int32_t VolumeByDistance(const Vec3& listener, const Vec3& source, float k);
// The beam's colour: red, green, blue and alpha 0.5 (ZRLightning.cpp).
void SetBeamColor(ZRLightning* beam, float red, float green, float blue);

// The listener's position (the resources'); the origin without resources.
Vec3 ListenerPosition();
// The volumes and the pan of an object's or a wall's two sounds heard at `listener` from
// `source`, at squared distance d2: `loop2` at loudness2 / d2, `loop` at 300 / d2 x 255, each
// within 0..255, both panned by -x of the direction to the listener within -0.95..0.95. At
// the source itself both are at full volume (loop2 only when loudness2 is above 0) and in the
// middle.
void SetLoopSoundLevels(ZRPlayingSound* loop, ZRPlayingSound* loop2, const Vec3& listener, const Vec3& source,
                        float loudness2);
// The level of the avatar's alarm loop: one value for the whole program, carried from room to
// room (tests set it back).
float& AvatarAlarmLevel();
// The six culling planes of the device's current view and projection (ZRRoomRender.cpp).
void ExtractFrustumPlanes(TavrelPlane2 planes[6], ZRRoom* room);
