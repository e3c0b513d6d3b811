// Objects against walls: the collision spheres and lines in force, bounces, sparks and sounds,
// and what the player's touch does to switches, steam vents, breakable and spiked walls; then
// the player against the trip wires.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TextCopy.h"
#include "math/Convert.h"
#include "math/TavrelPhysicsBody.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRAvatar.h"
#include "room/ZRBroadPhase.h"
#include "room/ZRDamageTable.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomContacts.h"
#include "room/ZRRoomSounds.h"
#include "room/ZRWallDef.h"

using namespace zr_contacts;

namespace {

constexpr int32_t kPassesWalls = 13;  // this template goes through every wall shape
constexpr int32_t kFacesWalls = 23;   // this one passes walls it lies flat against

// The general list's entries the walls play.
constexpr int32_t kSoundSwitchOff = 1;
constexpr int32_t kSoundSwitchOn = 2;
constexpr int32_t kSoundWallHolds = 3;
constexpr int32_t kSoundWallBreaks = 4;

// The avatar types heavy enough to break a wall.
bool IsHeavy(int32_t avatar_type) { return avatar_type == 88 || avatar_type == 91 || avatar_type == 96; }

// A shape of a wall that an object touched.
struct Hit {
  bool found = false;
  bool sphere = false;
  int32_t solid = 0, action = 0;
  TavrelPhysicsBody body;  // a sphere's
  Vec3 p1, p2;             // a line's ends
};

// Where the wall's shapes lie in the room: ZRWall::PlaceShapePoint with the wall's frame
// worked out once for all its shapes (the same arithmetic, so the same points).
struct ShapeFrame {
  explicit ShapeFrame(const ZRWall& wall) : normal(wall.Normal[0], wall.Normal[1], wall.Normal[2]), s(wall.ShapeScale()) {
    wall.GetCenter(&mid);
    wall.GetDirection(&dir);
  }
  Vec3 Place(float x, float y, float z) const {
    Vec3 p = mid + (dir * x + normal * y) * s;
    p.z += z;
    return p;
  }
  Vec3 mid, dir, normal;
  float s;
};

// The first shape of the wall in force that the object touches: its spheres first (only while
// the object moves toward one), then its lines.
Hit FindShape(ZRWall& wall, TavrelPhysicsBody& object, float* hit_distance) {
  Hit hit;
  const ZRWallDef* def = wall.Def;
  if (def == nullptr) return hit;
  const ShapeFrame frame(wall);
  for (const ZRWallCollisionSphere& s : def->Spheres) {
    if (!wall.ShapeInForce(s.Set)) continue;
    TavrelPhysicsBody& b = hit.body;
    b = TavrelPhysicsBody();
    b.Position = b.PreviousPosition = frame.Place(s.CenterX, s.CenterY, s.CenterZ);
    b.Radius = s.Radius;
    b.Mass = 1e6f;
    b.Fixed = 1;
    if (Dot(object.Velocity, b.Position - object.Position) >= 0.0f && object.Overlaps(b)) {
      hit.found = hit.sphere = true;
      hit.solid = s.Solid;
      hit.action = s.Action;
      return hit;
    }
  }
  for (const ZRWallCollisionLine& l : def->Lines) {
    if (!wall.ShapeInForce(l.Set)) continue;
    const Vec3 p1 = frame.Place(l.X0, l.Y0, l.Z0), p2 = frame.Place(l.X1, l.Y1, l.Z1);
    if (object.CollideSegment(p1, p2, hit_distance)) {
      hit.found = true;
      hit.solid = l.Solid;
      hit.action = l.Action;
      hit.p1 = p1;
      hit.p2 = p2;
      return hit;
    }
  }
  return hit;
}

using Sphere = ZRBroadPhase::Sphere;
Sphere SphereOf(const TavrelPhysicsBody& body) { return Sphere::Of(body.Position, body.Radius); }

// The walls of one collision pass on their grid, in list order, kept from pass to pass like
// the objects' grid.
class WallGrid {
 public:
  // Walls rarely change: the grid of the last pass is kept while the same walls lie where
  // they were filed (and the grids are still switched the same way).
  void File(ZRWall* walls) {
    size_t n = 0;
    bool same = enabled_ == ContactGridsInUse();
    for (ZRWall* w = walls; w != nullptr && same; w = w->Next, ++n)
      same = n < walls_.size() && walls_[n] == w && spheres_[n].SameAs(SphereOf(w->Body));
    if (same && n == walls_.size()) return;
    walls_.clear();
    spheres_.clear();
    for (ZRWall* w = walls; w != nullptr; w = w->Next) {
      walls_.push_back(w);
      spheres_.push_back(SphereOf(w->Body));
    }
    enabled_ = ContactGridsInUse();
    grid_.Build(spheres_, enabled_);
  }
  ZRWall* At(int32_t i) const { return walls_[i]; }
  // Wall i where it is now (a wall set up again keeps its place and size, but need not).
  void Refile(int32_t i) {
    spheres_[i] = SphereOf(walls_[i]->Body);
    grid_.Update(i, spheres_[i]);
  }
  // The walls after `after` that the sphere may touch, in list order.
  void Near(const Sphere& sphere, int32_t after, std::vector<int32_t>* out) const { grid_.Query(sphere, after, out); }
  std::vector<int32_t>& Candidates() { return candidates_; }

 private:
  std::vector<ZRWall*> walls_;
  std::vector<Sphere> spheres_;
  bool enabled_ = false;
  ZRBroadPhase grid_;
  std::vector<int32_t> candidates_;
};
WallGrid g_wall_grid;

}  // namespace

void zr_contacts::FileWallsForContacts(ZRWall* walls) { g_wall_grid.File(walls); }

void ZRRoom::CollideWithWalls(ZRObject* a, TavrelInput* input, TavrelCommandLine* queue) {
  if (a->Body.Fixed || !(a->Health > 0.0f)) return;
  a->Body.Constrained = 0;
  ZRAvatar* player = AsPlayer(a);
  // The walls that A may touch, in list order; asked again whenever a wall moves A.
  WallGrid& grid = g_wall_grid;
  std::vector<int32_t>& near = grid.Candidates();
  Sphere seen = SphereOf(a->Body);
  grid.Near(seen, -1, &near);
  for (size_t k = 0; k < near.size(); ++k) {
    const int32_t i = near[k];
    ContactWall(a, grid.At(i), player, input, queue);
    grid.Refile(i);
    if (SphereOf(a->Body).SameAs(seen)) continue;
    seen = SphereOf(a->Body);
    grid.Near(seen, i, &near);
    k = static_cast<size_t>(-1);
  }

  if (a->TemplateIndex != kPlayerTemplate) return;
  for (ZRTripWire* t = TripWires; t != nullptr; t = t->Next)
    if (a->Body.CollideSegment(t->P0, t->P1)) t->Tripped = 1;
}

void ZRRoom::ContactWall(ZRObject* a, ZRWall* w, ZRAvatar* player, TavrelInput* input, TavrelCommandLine* queue) {
  if (w->FadeState == kFadeHidden || w->FadeState == kFadeOut || w->DefIndex == ZRWallDef::kBeamWall) return;
  const Vec3 normal(w->Normal[0], w->Normal[1], w->Normal[2]);
  if (a->TemplateIndex == kFacesWalls && Dot(a->Transform.Up, normal) > 0.9f) return;
  if (!w->Body.Overlaps(a->Body)) return;
  float hit_distance = 0.0f;
  Hit hit = FindShape(*w, a->Body, &hit_distance);
  if (!hit.found || a->TemplateIndex == kPassesWalls) return;

  if (hit.solid && hit.sphere) {
    a->Body.Collide(hit.body);
    a->OnCollide(nullptr, queue);
    if (player) BumpPad(*this, input);
    if (Length(a->Body.Velocity) > 2.0f) ImpactSpark(2.0f, a->Body.Position - normal * a->Body.Radius);
  } else if (hit.solid) {
    a->Body.BounceOffSegment(hit.p1, hit.p2, Vec3(), Vec3());
    a->OnCollide(nullptr, queue);
    const float m = std::fabs(Dot(normal, a->Body.Velocity));
    if (w->HitBlink) w->Alpha = 1.0f;
    if (player) {
      BumpPad(*this, input);
      if (player->GrabbedBy && m > 40.0f) FreeFromGrabber(*player);
      const int32_t category =
          w->DefIndex == ZRWallDef::kStretchedWall ? kSoundObjectLinearWallBounce : kSoundObjectWallBounce;
      const ZRPlayingSound copy = PlayPitched(DrawEntry(category), FloatToInt(std::min(255.0f, m * 0.02f * 255.0f)));
      if (copy.Copy != -1) player->LoopSound = copy;
    }
    if (a->TemplateIndex != kGuyTemplate && m > 7.0f) {
      Vec3 centre;
      w->GetCenter(&centre);
      const float side = Dot(a->Body.Position - centre, normal) > 0.0f ? -1.0f : 1.0f;
      ImpactSpark(m, a->Body.Position + normal * (side * a->Body.Radius));
    }
  }
  if (hit.action && player) ActOnWall(*player, w, hit_distance);
}

void ZRRoom::ActOnWall(ZRAvatar& player, ZRWall* w, float hit_distance) {
  CopyText(player.TouchedWall, w->Name);
  w->CollisionCount += 1;
  player.WallHitDistance = hit_distance;
  const auto become = [&](int32_t type) {
    w->Type = type;
    w->Setup();
  };
  switch (w->Type) {
    case kWallDestructible: {
      if (!IsHeavy(player.AvatarType)) {
        PlayListedSound(kSoundWallHolds, 255, &player.LoopSound);
        break;
      }
      const Vec3 v = player.Body.Velocity;
      const Vec3 normal(w->Normal[0], w->Normal[1], w->Normal[2]);
      if (Dot(normal, Normalize(v)) * LengthSq(v) >= 1500.0f) {
        become(kWallBroken);
        w->Age = 0.0f;
        w->AgeRunning = 1;
        PlayListedSound(kSoundWallBreaks, 255, &player.LoopSound);
      }
      break;
    }
    case kWallSwitchOn:
      become(kWallSwitchOff);
      PlayListedSound(kSoundSwitchOn, 255, &player.LoopSound);
      break;
    case kWallSwitchOff:
      become(kWallSwitchOn);
      PlayListedSound(kSoundSwitchOff, 255, &player.LoopSound);
      break;
    case kWallSwitchNoReset:
      become(kWallSwitchLatched);
      PlayListedSound(kSoundSwitchOff, 255, &player.LoopSound);
      break;
    case kWallSteamOff: {
      become(kWallSteamOn);
      w->Age = 0.0f;
      w->AgeRunning = 1;
      StopPlayingSound(&w->LoopSound2);
      PlaySoundEntry(WallDefSound(1, w->DefIndex), 255, &w->LoopSound2);
      if (ZRGameResources* res = GetZRGameResources())
        if (auto* steam = res->ParticleManager.GetFree<ZRPG_Steamer>()) {
          steam->Configure(17, w);
          steam->Start();
        }
      break;
    }
    case kWallBarredGate: {
      const ZRSoundEntry* entry = DrawEntry(kSoundBounceOffGate);
      if (PlaySoundEntry(entry, 255, &w->LoopSound)) w->SoundMaxVolume = static_cast<float>(entry->MaxVolume);
      break;
    }
    case kWallSpiked:
      player.DamageByKey(GetDamageTable().SpikedWall);
      break;
    default:
      break;
  }
}
