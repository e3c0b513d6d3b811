// The electriped's behaviour: the head wanders, hunts the avatar along the navigation graph,
// coils around it, charges it with its flames on and lashes it with its tail; every step it
// also drives the spring chain that holds its twenty segments together and keeps them alive.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ZRGameResources.h"
#include "math/Convert.h"
#include "objects/ZRElectriped.h"
#include "objects/effects/ZRLightning.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomEffects.h"
#include "room/behaviour/ZRBehaviours.h"

namespace {

// The head's states.
constexpr int32_t kHunt = 81;
constexpr int32_t kWander = 100;
constexpr int32_t kCoilLeft = 118;
constexpr int32_t kCoilRight = 119;
constexpr int32_t kCharge = 120;
constexpr int32_t kTailStrike = 122;

constexpr int32_t kSegments = ZRElectriped::kSegmentCount;
constexpr int32_t kTail = kSegments - 1;

// Seconds the avatar must stay ahead before a charge: from the wander, and after a strike that
// went back to the hunt.
constexpr float kChargeDelay = 3.0f;
constexpr float kChargeDelayAfterStrike = 15.0f;
// The hunt's strike countdown: from the wander, after a strike, and whenever a strike does not
// qualify. It only runs down in a step of no time, so in play it never holds a strike back.
constexpr float kStrikeCountdown = 6.0f;
constexpr float kStrikeCountdownAfterStrike = 3.0f;

constexpr float kCoilSeconds = 1.4f;
constexpr float kStrikeSeconds = 0.75f;
constexpr float kCoilStiffness = 500.0f;
constexpr float kCoilBend = 10.0f;
constexpr int32_t kCoilArcTries = 20;
constexpr int32_t kArcColor = 13;  // the shared colour of the arcs across a coil
constexpr float kSwimPush = 500.0f;
constexpr float kChargePush = 250.0f;
constexpr float kHuntTurn = 5.0f;
constexpr float kChargeTurn = 720.0f;

// Draws of a wander target that no navigation node sees, in one step, before the head makes do
// with the last one drawn (it tries again in the next step).
constexpr int32_t kMaxWanderDraws = 32;

// x / mass, nothing for a body without mass.
Vec3 PerMass(const Vec3& x, float mass) { return mass > 0.0f ? x / mass : Vec3{}; }

// A random coordinate below the room's extent (integer, as the room's width and height are
// taken whole); 0 in a room less than one unit across.
float RandomBelow(float extent) {
  const int32_t n = FloatToInt(std::floor(extent));
  const int32_t r = platform::Rand();
  return static_cast<float>(n > 0 ? r % n : 0);
}

// The behaviour of one head for one step.
class ElectripedStep {
 public:
  ElectripedStep(ZRRoom& room, ZRElectriped& head, ZRAvatar* avatar, float dt)
      : room_(room), e_(head), avatar_(avatar), dt_(dt) {}

  void Run() {
    WallSensors();
    for (TavrelParticleGeneratorInstance* g : e_.Effects) SetEmitting(g, false);
    switch (e_.ActionState) {
      case kHunt: Hunt(); break;
      case kWander: Wander(); break;
      case kCoilLeft:
      case kCoilRight: Coil(); break;
      case kCharge: Charge(); break;
      case kTailStrike: TailStrike(); break;
      default: break;
    }
    Chain();
  }

 private:
  Vec3& HeadPosition() { return e_.Body.Position; }
  ZRObject* Tail() { return e_.Segments[kTail]; }

  // Turns away from walls ahead on either side, and is pushed off them.
  void WallSensors() {
    if (!room_.HasLineOfSight(HeadPosition(), e_.SensorRight)) {
      e_.Transform.Rotate(0.0f, 0.0f, 180.0f * dt_);
      e_.Body.Velocity += (HeadPosition() - e_.SensorRight) * (750.0f * dt_);
    }
    if (!room_.HasLineOfSight(HeadPosition(), e_.SensorLeft)) {
      e_.Transform.Rotate(0.0f, 0.0f, -180.0f * dt_);
      e_.Body.Velocity += (HeadPosition() - e_.SensorLeft) * (750.0f * dt_);
    }
  }

  void DrawWanderTarget() {
    const float x = RandomBelow(room_.CameraWidth);
    const float y = RandomBelow(room_.CameraHeight);
    e_.WanderTarget = Vec3(x, y, 0.0f);
  }

  void NewWander() {
    e_.ActionState = kWander;
    e_.Timer = static_cast<float>(5 + platform::Rand() % 5);
    DrawWanderTarget();
  }

  void SwimTowardWaypoint() {
    e_.Body.Velocity += e_.Transform.Up * (kSwimPush * dt_);
    e_.SteerTowards(e_.Waypoint, kHuntTurn);
  }

  // The waypoint := the first node of the route to `goal`, when there is one.
  void RouteTo(const Vec3& goal) {
    if (const ZRNavNode* node = room_.FindPath(HeadPosition(), goal)) e_.Waypoint = node->Position;
  }

  void Wander() {
    // A room without navigation nodes has none to find: the target stays as drawn.
    if (room_.NavNodes) {
      for (int32_t draws = 0; draws < kMaxWanderDraws && !room_.FindNearestNavNode(e_.WanderTarget); ++draws)
        DrawWanderTarget();
    }
    if (room_.HasLineOfSight(HeadPosition(), e_.WanderTarget)) {
      e_.Waypoint = e_.WanderTarget;
      if (avatar_ && Distance(HeadPosition(), avatar_->Body.Position) < 15.0f) DrawWanderTarget();
    } else {
      RouteTo(e_.WanderTarget);
    }
    SwimTowardWaypoint();
    if (e_.Timer <= 0.0f) {
      e_.ActionState = kHunt;
      e_.ChargeTimer = kChargeDelay;
      e_.StrikeCountdown = kStrikeCountdown;
    }
  }

  void Hunt() {
    if (!avatar_) return;
    const Vec3& target = avatar_->Body.Position;
    const float to_head = Distance(HeadPosition(), target);
    if (!room_.HasLineOfSight(HeadPosition(), target)) {
      RouteTo(target);
    } else {
      e_.Waypoint = target;
      const float ahead = Dot(target - HeadPosition(), e_.Transform.Up);
      TryStrike(target, to_head, ahead);
      if (to_head < 20.0f && ahead > 0.5f) {
        e_.ChargeTimer -= dt_;
        if (e_.ChargeTimer <= 0.0f) {
          e_.ChargeTimer = kChargeDelay;
          e_.ActionState = kCharge;
          e_.Timer = static_cast<float>(1 + platform::Rand() % 3);
        }
      } else {
        e_.ChargeTimer = kChargeDelay;
      }
    }
    // Close by, a point wholly on one side of the front of the body starts a coil that way,
    // whatever else this step chose.
    if (to_head < 20.0f) {
      const int32_t side = e_.ClassifyPoint(e_.Waypoint);
      if (side != 0) {
        e_.ActionState = side > 0 ? kCoilRight : kCoilLeft;
        e_.Timer = kCoilSeconds;
        return;
      }
    }
    SwimTowardWaypoint();
  }

  // The avatar behind the head, near the tail and in its sight: the tail lashes out.
  void TryStrike(const Vec3& target, float to_head, float ahead) {
    ZRObject* tail = Tail();
    const bool qualifies = tail && Distance(tail->Body.Position, target) < 10.0f && to_head < 15.0f &&
                           ahead < 0.0f && room_.HasLineOfSight(tail->Body.Position, target);
    if (!qualifies) {
      e_.StrikeCountdown = kStrikeCountdown;
      return;
    }
    if (dt_ <= 0.0f) e_.StrikeCountdown -= 1.0f;
    if (e_.StrikeCountdown != 0.0f) {
      e_.ActionState = kTailStrike;
      e_.Timer = kStrikeSeconds;
    }
  }

  void Coil() {
    const float bend = e_.ActionState == kCoilLeft ? -kCoilBend : kCoilBend;
    for (int32_t i = 1; i < kSegments; ++i) {
      e_.SegmentStiffness[i] = kCoilStiffness;
      e_.JointAngle[i] = bend;
    }
    if (ZRObject* tail = Tail()) {
      // The head turns back along its body, and keeps off its tail.
      e_.Transform.AimUp(HeadPosition(), tail->Body.Position);
      Spring(e_, *tail, tail->Body.Position - HeadPosition(), 2.0f * e_.LinkLength, 2.0f);
    }
    CoilArcs();
    if (e_.Timer <= 0.0f) NewWander();
  }

  // Push-apart spring between a and b along d = b - a: only closer than `rest` pushes (up to
  // three times the stiffness); `damping` shares of the relative velocity are removed.
  void Spring(ZRObject& a, ZRObject& b, const Vec3& d, float rest, float damping) {
    const float k = e_.SpringStiffness;
    const float f = std::clamp((Length(d) - rest) * k, -3.0f * k, 0.0f);
    Exchange(a, b, d, f, damping);
  }

  // a's velocity += damping x the spring damping x v + f / a's mass along unit(d), b's the
  // opposite, v being b's velocity less a's.
  void Exchange(ZRObject& a, ZRObject& b, const Vec3& d, float f, float damping) {
    const Vec3 v = (b.Body.Velocity - a.Body.Velocity) * (damping * e_.SpringDamping);
    const Vec3 n = Normalize(d);
    a.Body.Velocity += v + PerMass(n * f, a.Body.Mass);
    b.Body.Velocity -= v + PerMass(n * f, b.Body.Mass);
  }

  // Arcs across the coil between random pairs of segments, each pair lit once.
  void CoilArcs() {
    ZRGameResources* res = GetZRGameResources();
    for (int32_t t = 0; t < kCoilArcTries; ++t) {
      ZRObject* a = e_.Segments[platform::Rand() % kSegments];
      ZRObject* b = e_.Segments[platform::Rand() % kSegments];
      if (a == b || !a || !b || !res || IsLit(*res, a, b)) continue;
      ZRRoom::BeamSetup arc;
      arc.From = a->Body.Position;
      arc.To = b->Body.Position;
      arc.Length = Distance(arc.From, arc.To) - 2.0f * a->Body.Radius;
      arc.Aim = Vec3(arc.From.x, arc.From.y, arc.From.z - 0.001f);
      arc.Jitter = std::min(0.04f * arc.Length, 1.0f);
      arc.Kind = 1;
      arc.EndObjectA = a;
      arc.EndObjectB = b;
      arc.TakeSharedColor(kArcColor);
      arc.Color[3] = 0.5f;
      room_.LightBeam(arc);
    }
  }

  static bool IsLit(const ZRGameResources& res, const ZRObject* a, const ZRObject* b) {
    for (const ZRLightning& beam : res.Lightning)
      if (beam.Active != 0 && beam.EndObjectA == a && beam.EndObjectB == b) return true;
    return false;
  }

  void Charge() {
    e_.Body.Velocity += e_.Transform.Up * (kChargePush * dt_);
    if (!avatar_) return;
    const Vec3& target = avatar_->Body.Position;
    const float d = Distance(HeadPosition(), target);
    const float ahead = Dot(target - HeadPosition(), e_.Transform.Up);
    // At a point ahead of the avatar's course.
    e_.SteerTowards(target + avatar_->Body.Velocity * (0.075f * d), kChargeTurn);
    for (TavrelParticleGeneratorInstance* g : e_.Effects) SetEmitting(g, true);
    if (d > 27.0f || !room_.HasLineOfSight(HeadPosition(), target) || ahead < 0.25f) NewWander();
  }

  void TailStrike() {
    ZRObject* tail = Tail();
    if (!avatar_ || !tail) {
      if (e_.Timer <= 0.0f) NewWander();
      return;
    }
    // The tail is flung at the avatar.
    const Vec3 d = avatar_->Body.Position - tail->Body.Position;
    const Vec3 v = avatar_->Body.Velocity - tail->Body.Velocity;
    const float f = 5.0f * e_.SpringStiffness * (Length(d) - e_.LinkLength);
    tail->Body.Velocity += v * e_.SpringDamping + PerMass(Normalize(d) * f, tail->Body.Mass);
    // The tail hit it (the avatar spins): the creature breaks off or hunts on.
    if (avatar_->Spinning) {
      if (platform::Rand() % 100 < 50) {
        NewWander();
      } else {
        e_.ActionState = kHunt;
        e_.ChargeTimer = kChargeDelayAfterStrike;
        e_.StrikeCountdown = kStrikeCountdownAfterStrike;
      }
    }
    if (e_.Timer <= 0.0f) NewWander();
  }

  bool Coiling() const { return e_.ActionState == kCoilLeft || e_.ActionState == kCoilRight; }

  // The springs of the body, link by link from the head back, and the segments' lease on life.
  void Chain() {
    ZRObject* first = e_.Segments[0];
    if (first) {
      const Vec3 place = HeadPosition() - e_.Transform.Up * (e_.Body.Radius + first->Body.Radius);
      const Vec3 d = first->Body.Position - place;
      Exchange(e_, *first, d, e_.SpringStiffness * Length(d), 1.0f);
      first->Transform.AimUp(first->Body.Position, HeadPosition());
    }
    for (int32_t i = 1; i < kSegments; ++i) {
      ZRObject* a = e_.Segments[i - 1];
      ZRObject* b = e_.Segments[i];
      if (a && b) Link(i, *a, *b);
    }
  }

  void Link(int32_t i, ZRObject& a, ZRObject& b) {
    b.Transform.AimUp(b.Body.Position, a.Body.Position);
    Spring(a, b, b.Body.Position - a.Body.Position, e_.LinkLength, 1.0f);
    // The joint's bend, then the pull of b into its place behind a.
    a.Transform.Rotate(0.0f, 0.0f, e_.JointAngle[i]);
    const Vec3 place = a.Body.Position - a.Transform.Up * (2.0f * a.Body.Radius);
    const Vec3 stretch = b.Body.Position - place;
    const float reach = Length(stretch);
    Exchange(a, b, stretch, e_.SegmentStiffness[i] * std::min(reach, 5.0f), 2.0f);
    // A torn body gives up the chase, once nothing else times the head.
    if (reach > 3.0f * e_.LinkLength && e_.Timer <= 0.0f) NewWander();

    // Drag by heading: a body moving sideways to its axis slows.
    if (!Coiling()) {
      float keep = std::clamp(2.0f * Dot(b.Transform.Up, Normalize(b.Body.Velocity)), 0.85f, 0.997f);
      if (i > 10) keep = std::max(keep, 0.98f);
      b.Body.Velocity *= keep;
    } else {
      const float keep_a = std::max(Dot(a.Transform.Up, Normalize(a.Body.Velocity)), 0.85f);
      const float keep_head = std::clamp(Dot(e_.Transform.Up, Normalize(e_.Body.Velocity)), 0.5f, 0.99f);
      a.Body.Velocity *= keep_a;
      e_.Body.Velocity *= keep_head;
    }
    a.Timer = SegmentLease();
    b.Timer = SegmentLease();
  }

  // 1.5 to 6.5 seconds.
  static float SegmentLease() { return 1.5f + static_cast<float>(platform::Rand()) * 5.0f / 32767.0f; }

  ZRRoom& room_;
  ZRElectriped& e_;
  ZRAvatar* avatar_;
  float dt_;
};

}  // namespace

void UpdateElectripedBehaviour(ZRRoom* room, ZRElectriped* electriped, ZRAvatar* avatar, float dt) {
  if (!room || !electriped) return;
  ElectripedStep(*room, *electriped, avatar, dt).Run();
}

void UpdateElectripedSegmentBehaviour(ZRRoom* /*room*/, ZRObject* segment, float /*dt*/) {
  // The head renews every segment's timer while it behaves; once it stops, they die.
  if (segment && segment->Timer < 0.0f) {
    segment->Health = 0.0f;
    segment->Dead = 1;
  }
}
