// A room object that breaks in two steps: whole, shattering (its shards fly apart while the
// broken remainder stays) and broken (the remainder flies apart and the object counts as
// destroyed). The base of the gunner and of the sticky. Stored as the plain object record.
#pragma once

#include <cstdint>

#include "math/TavrelTransform.h"
#include "room/ZRObject.h"

class TavrelMesh;
struct TavrelMeshDrawParams;

class ZRObjectTriShatter : public ZRObject {
 public:
  // Template whose sleeping form shows a tongue in front of its body (the grabber).
  static constexpr int32_t kTongueTemplate = 48;
  static constexpr const char* kTongueMesh = "Fdr_Encapsulator_Tounge.tvm";
  // Seconds the flying pieces take to fade out.
  static constexpr float kShatterDuration = 2.0f;

  // Kind 7; both shatter seeds drawn from the random generator (shards first).
  ZRObjectTriShatter();
  ~ZRObjectTriShatter() override;

  // The object's Init, then the whole mesh (the template's) and the shards and broken meshes
  // named after the template's mesh file ("<base>_Shards.tvm", "<base>_Broke.tvm", first match
  // ignoring case, null when absent); the tongue for template 48.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The object's Update; while shattering the shards fly on, while broken Health stays 0.
  void Update(float dt) override;
  // The form of the break state: whole (with the sleeping grabber's tongue), the flying shards
  // and the remainder, or the flying remainder. Missing meshes are not drawn.
  void Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) override;

  // One step further to pieces: whole to shattering, shattering to broken (Health and Radius
  // 0: destroyed for the room's rules, no more contacts). Nothing once broken. Callers that
  // want the object broken at once call it twice.
  virtual void Shatter();

  int32_t BreakState = 0;  // 0 whole, 1 shattering, 2 broken
  TavrelMesh* WholeMesh = nullptr;   // the template's mesh; not owned
  TavrelMesh* ShardsMesh = nullptr;  // "<base>_Shards.tvm"; not owned
  TavrelMesh* BrokenMesh = nullptr;  // "<base>_Broke.tvm"; not owned
  TavrelMesh* TongueMesh = nullptr;  // "Fdr_Encapsulator_Tounge.tvm", template 48 only
  float ShardsTime = 0.0f;  // seconds since the first break step
  float BrokenTime = 0.0f;  // seconds since the second break step
  int32_t ShardsSeed = 0;
  int32_t BrokenSeed = 0;
  TavrelTransform ShatterTransform;  // frame the flying pieces are drawn from

 protected:
  // The start of every breakable's drawing: false when the sphere of the mesh's radius times
  // the template's scale at the position is outside the frustum (or there is no mesh).
  // Otherwise the Transform takes the scale and the position and `params` the camera, the
  // environment light (when `env_light`) and the first four shown lights of the room's list,
  // which is sorted for this position and written back.
  bool BeginDraw(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights, bool env_light,
                 TavrelMeshDrawParams& params);
  // Draws the break state's form with `params` (its alpha, glow and animation set); the flying
  // pieces fade out over `duration` seconds.
  void DrawBreakForm(TavrelMeshDrawParams& params, float duration, bool tongue);
  // Draws `mesh` (nothing when null) in `frame`.
  static void DrawIn(TavrelMesh* mesh, TavrelTransform* frame, TavrelMeshDrawParams& params);
};
