// A wall of a room ("WallSeg" in the editor): a segment between two points in the room's
// plane, drawn with the mesh of its wall definition and made solid by the definition's
// collision shapes. Its type makes it a plain wall, one of the gates, a destructible wall, a
// switch, a steam vent, a spiked wall or an empty slot.
#pragma once

#include <cstdint>
#include <vector>

#include "math/TavrelPhysicsBody.h"
#include "math/TavrelTransform.h"
#include "math/Vector.h"
#include "mesh/TavrelAnimationSet.h"
#include "room/ZRFadeState.h"
#include "room/ZRPlayingSound.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;
class TavrelMesh;
class TavrelParticleGeneratorInstance;
class TavrelPlane2;
class ZRLight;
class ZRWallDef;
namespace platform {
class GraphicsDevice;
}

// Wall type codes (`ZRWall::Type`) with their editor labels.
enum ZRWallType : int32_t {
  kWallStandard = 0,        // "Standard": solid
  kWallOpenGate = 1,        // "Open Gate": a closed gate that opens near the player
  kWallGateOpen = 2,        // an open gate standing open
  kWallBarredGate = 3,      // "Barred Gate": closed by a bar (GateState)
  kWallChargedGate = 4,     // "Charged Gate": guarded by a charge
  kWallStarGate = 5,        // "Star Gate": opens once the area's stars are collected
  kWallGate6 = 6,           // opens like 1; only ever read from files
  kWallDestructible = 10,   // "Destructable - Ready"
  kWallBroken = 11,         // "Destructable - Broken": passable
  kWallSwitchOn = 20,       // "Switch - On"
  kWallSwitchOff = 21,      // "Switch - Off"
  kWallSwitchLatched = 22,  // a no-reset switch that was turned on
  kWallSwitchNoReset = 23,  // "Switch - Off (No Reset)"
  kWallSteamOn = 24,        // "Steam - On"
  kWallSteamOff = 25,       // "Steam - Off"
  kWallSpiked = 26,         // "Spiked": damages the player on contact
  kWallEmpty = 99,          // "Empty"
};

// Barred-gate states (`ZRWall::GateState`).
enum ZRGateState : int32_t {
  kGateClosing = 5000,
  kGateClosed = 5001,
  kGateOpening = 6000,
};

class ZRWall {
 public:
  static constexpr int32_t kShapeSetCount = 15;
  // Shape-set words that Setup derives from the type.
  static constexpr int32_t kSetSolid = 1;
  static constexpr int32_t kSetBarred = 2;
  static constexpr int32_t kSetCharged = 3;
  // The word of the corner sphere at the wall's second point (JoinWallCorners).
  static constexpr int32_t kSetCorner = 12;
  // Words 10 to 14 belong to the wall joins and the fades.
  static constexpr int32_t kFirstJoinSet = 10;
  static constexpr int32_t kLastJoinSet = 14;

  // Record sizes: 136 bytes before version 1006, 140 before 1019, 144 from then on (Save).
  static int32_t RecordSize(int32_t version);

  ZRWall();
  ZRWall(const ZRWall&) = delete;
  ZRWall& operator=(const ZRWall&) = delete;

  // ((X0 + X1) / 2, (Y0 + Y1) / 2, 0).
  void GetCenter(Vec3* out) const;
  // The unit vector from the first point to the second (zero for a wall of no length).
  void GetDirection(Vec3* out) const;

  // Binds the definition (entry DefIndex of the wall-definition table; none when DefIndex
  // lies outside it) and the meshes, and derives the normal, the shape-set words Solid,
  // Barred and Charged, the length and the bounding sphere from the type and the points.
  // Called after loading, after every change of type or definition, and when a gate changes
  // type.
  void Setup();
  // Once per 10 ms step: timers, animations, the fade, the hit blink, the barred gate's
  // states and the gate light.
  void Update(float dt);
  // Draws the wall. `frustum`: the six view planes. `lights`: the room's light list, sorted
  // here by influence at the wall and written back; null for none. `camera`: the eye of the
  // draw, may be null. Nothing is drawn while hidden, for the beam walls, or without a mesh.
  void Draw(const TavrelPlane2* frustum, ZRLight** lights, TavrelTransform* camera);

  // The developer overlay: when the wall's drawing sphere is in view, every collision line in
  // force as a red line and every sphere in force as a red point, with depth testing and
  // lighting off (depth testing is turned back on afterwards).
  void DrawCollisionShapes(platform::GraphicsDevice* device, const TavrelPlane2* frustum) const;

  // Shapes as the developer overlay draws them: the collision lines and spheres that are in
  // force, placed in the room. Used by DrawCollisionShapes.
  struct PlacedLine {
    Vec3 From, To;
  };
  struct PlacedPoint {
    Vec3 Center;
    float Size;  // point size: 50 x the sphere's radius, at least 2
  };
  // Answers false, and adds nothing, when the wall's drawing sphere (mesh radius x ScaleXYZ at
  // the midpoint) is outside the frustum; a null frustum culls nothing.
  bool CollectCollisionShapes(const TavrelPlane2* frustum, std::vector<PlacedLine>* lines,
                              std::vector<PlacedPoint>* points) const;

  // Whether shapes of set `set` are in force: the shape-set word of that number is non-zero.
  // A set outside 0..14 is never in force.
  bool ShapeInForce(int32_t set) const;
  // How far the shapes' local coordinates are stretched: the wall's length for the stretched
  // definitions, 1 for every other.
  float ShapeScale() const;
  // A point of the definition's frame placed in the room: midpoint + ShapeScale x (x along
  // the direction + y along the normal).
  Vec3 PlaceShapePoint(float x, float y, float z) const;

  // The wall record: Save writes every field; Load reads by version (FadeState from 1006,
  // HitBlink from 1019) and ends with Setup. A short file throws TavrelError code 5 naming
  // the file and leaves the wall as it was; a colour code outside the colour table is ignored.
  void Save(TavrelBinaryWriter& file) const;
  void Load(TavrelBinaryReader& file, int32_t version);

  int32_t Type = kWallStandard;
  char Name[50] = {};
  char SequenceName[50] = "NULL";  // the switch sequence the wall belongs to; "NULL" = none
  int32_t SequenceIndex = -1;
  int32_t ShapeSets[kShapeSetCount];
  TavrelPhysicsBody Body;  // position = midpoint, radius = bounding radius of the shapes
  int32_t ShockwaveHits[10] = {};
  float PulsePhase = 0.0f;
  float PulseRate = 30.0f;
  int32_t Pulse = 0;       // 1: the drawn alpha pulses
  int32_t AgeRunning = 0;
  float Age = 0.0f;
  int32_t StarGate = 0;    // 1 once the wall is known as a star gate
  float Timer = 0.0f;      // fades and gate states
  int32_t FadeState = kFadeShown;
  int32_t HitBlink = 0;    // 1: Alpha falls back towards 0 at 5 per second
  int32_t GateState = 0;   // ZRGateState of a barred gate
  float Alpha = 1.0f;
  float Glow = 1.0f;
  ZRLight* GateLight = nullptr;  // on the room's light list; not owned
  int32_t ColorCode = 8;   // charged gate: 1 blue, 2 orange, 3 green, 4 purple; 0 none chosen
  int32_t Seed = 0;        // the calendar clock at construction; seeds the shatter of the draw
  float SoundMaxVolume = 0.0f;
  ZRPlayingSound LoopSound;
  ZRPlayingSound LoopSound2;
  float Alpha255 = 255.0f;
  TavrelAnimationSet Animation;     // of the wall mesh
  TavrelAnimationSet BarAnimation;  // of the bar mesh
  int32_t DefIndex = 0;
  ZRWallDef* Def = nullptr;         // set by Setup; not owned
  int32_t Orientation = 0;          // quarter turns of the mesh: 1, 2, 3; other values 0
  TavrelMesh* Mesh = nullptr;       // set by Setup; not owned
  TavrelTransform Transform;
  float BarAlpha = 0.0f;            // opacity of a barred gate's bar, never below 0
  int32_t CollisionCount = 0;       // the player's collisions with the wall
  TavrelMesh* BarMesh = nullptr;    // barred gates: the mesh of object template 57; not owned
  TavrelParticleGeneratorInstance* Particles = nullptr;  // not owned
  int32_t Selected = 0;
  float X0 = 0.0f, Y0 = 0.0f, X1 = 0.0f, Y1 = 0.0f;
  float Center[3] = {0.0f, 0.0f, 0.0f};  // midpoint (Update)
  float Normal[3] = {0.0f, 0.0f, 0.0f};  // unit normal (Setup)
  float Length = 0.0f;                   // stretched definitions only (Setup)
  ZRWall* Next = nullptr;                // room wall list
};
