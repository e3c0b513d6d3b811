// A creature that clings to the avatar by a stretching connector. It is a breakable object
// that never breaks. Its record is the plain object record from room file version 1024 on,
// and the short placement record before. The spring that pulls it and its holder together and
// the release are its template's behaviour (template 117).
#pragma once

#include <cstdint>

#include "objects/ZRObjectTriShatter.h"

class ZRSticky : public ZRObjectTriShatter {
 public:
  // First version whose sticky record is the plain object record.
  static constexpr int32_t kFullRecordVersion = 1024;
  static constexpr const char* kConnectorMesh = "Fodder_Sticky_Connector.tvm";
  static constexpr const char* kGooberMesh = "Drone_Goober.tvm";
  // Most stickies one avatar carries, and the fastest a sticky moves (units per second).
  static constexpr int32_t kMaxPerAvatar = 3;
  static constexpr float kMaxSpeed = 50.0f;
  // The connector is 1.0 wide where the two touch and 0.25 wide this far apart.
  static constexpr float kConnectorReach = 15.0f;
  // SOUND23: a sticky catches the avatar.
  static constexpr int32_t kCatchSound = 23;

  // Kind 50, shown, action state 1.
  ZRSticky();
  ~ZRSticky() override;

  // Before version 1024 the record is Name, TemplateIndex, StartPosition, FadeState and, from
  // 1001, StartRotation; after such a record the sticky is initialised unrotated (the stored
  // rotation is not used). From 1024 on: the plain object record.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;
  // The object's contact rules; then an avatar held by fewer than three stickies and not yet
  // held by this one is caught (SOUND23 into LoopSound).
  void OnCollide(ZRObject* other, TavrelCommandLine* queue) override;
  // The breakable's Init, then the last meshes of the list named by the template, the
  // connector and the goober (ignoring case); the animation bound to the template's mesh.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The breakable's Update, the speed held to 50, the frame at the position, the animation.
  void Update(float dt) override;
  // While Alpha is above 0: the goober and the body, and, while alive and holding something,
  // the connector stretched between the two, narrowing from 1.0 where they touch to 0.25 at
  // 15 units.
  void Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) override;
  // A sticky never breaks.
  void Shatter() override;

  // The connector's width at a distance `m` between the centres of two objects whose radii
  // add up to `s`. Where `s` is 15 the taper is undefined and the connector is 1.0 wide.
  static float ConnectorWidth(float m, float s);

  TavrelMesh* ConnectorMesh = nullptr;  // "Fodder_Sticky_Connector.tvm"; not owned
  TavrelMesh* GooberMesh = nullptr;     // "Drone_Goober.tvm"; not owned
  ZRObject* Links[2] = {nullptr, nullptr};  // what it clings to; only the first is filled
};
