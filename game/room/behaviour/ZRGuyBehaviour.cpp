// The guy creature's behaviour: each step it looks for the avatar, settles whether it is in
// control of itself, scores four modes (roam, evade, target, attack), turns the chosen one into
// a goal and an action state, and runs that state: idling, swimming in strokes, flying with a
// jet pack, tumbling, dying or shooting its laser.
#include <algorithm>

#include "app/ZRGameResources.h"
#include "framework/TavrelGlobals.h"
#include "objects/ZRGuy.h"
#include "objects/particles/ZRPGFire.h"
#include "objects/particles/ZRPGSparks.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRDamageTable.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomEffects.h"
#include "room/ZRRoomElements.h"
#include "room/ZRRoomSounds.h"
#include "room/behaviour/ZRBehaviours.h"

namespace {

constexpr int32_t kAvatarTemplate = 0;
// Particle texture slots of the guy's effects.
constexpr int32_t kLaserSparkTextures = 2;
constexpr int32_t kJetPackTextures = 20;
// SOUND27: the laser's shot.
constexpr int32_t kLaserSound = 27;

// Above this squared speed a guy out of control tumbles; below it, it idles.
constexpr float kTumbleSpeedSq = 900.0f;
// Below this squared speed a guy free of gravity takes control again.
constexpr float kCalmSpeedSq = 9.0f;

// A roaming guy looks for a new goal once it is this near (squared) to the old one.
constexpr float kGoalReachedSq = 25.0f;
// Random goals over the room that must lie near the navigation graph.
constexpr int32_t kRoomGoalDraws = 4;
// Goals close by that must be in sight; the old goal stays when none of these is.
constexpr int32_t kLocalGoalDraws = 20;

// The swim stroke: 1.7 s, steering in its first half, a push between 0.85 and 0.73 s left.
constexpr float kStrokeSeconds = 1.7f;
constexpr float kPushStart = 0.85f;
constexpr float kPushEnd = 0.73f;

// The laser: live for 0.15 s per shot, reaching 999 times as far as the aim point.
constexpr float kBeamSeconds = 0.15f;
constexpr float kBeamReach = 999.0f;
constexpr float kNoHit = 99999.0f;

Vec3 RandomSpin() {
  float x = static_cast<float>(180 - platform::Rand() % 360);
  float y = static_cast<float>(180 - platform::Rand() % 360);
  float z = static_cast<float>(180 - platform::Rand() % 360);
  return Vec3(x, y, z);
}

// The guy's own jet pack: its effect generator when that is a jet pack that follows it.
ZRPG_JetPack* JetPackOf(ZRGuy& guy) {
  TavrelParticleGeneratorInstance* g = guy.EffectGenerator;
  if (!g || g->TypeCode != ZRPG_JetPack::kType) return nullptr;
  auto* jet = static_cast<ZRPG_JetPack*>(g);
  return jet->Source == &guy ? jet : nullptr;
}

void StopJetPack(ZRGuy& guy) { SetEmitting(JetPackOf(guy), false); }

// Five laser sparks from `at`, drifting along `direction`.
void LaserSpark(const Vec3& at, const Vec3& direction) {
  ZRGameResources* res = GetZRGameResources();
  auto* spark = res ? res->ParticleManager.GetFree<ZRPG_LaserSpark>() : nullptr;
  if (!spark) return;
  spark->Configure(kLaserSparkTextures, direction.x, direction.y, direction.z);
  spark->StartAt(at.x, at.y, at.z);
}

void PlayAnimation(ZRGuy& guy, const char* name) {
  guy.Animation.StopAll();
  guy.Animation.Play(name);
}

// Where to fly or swim: `Flyer`s take the jet pack.
int32_t MovingState(const ZRGuy& guy) { return guy.Flyer ? kGuyJet : kGuySwim; }

class GuyStep {
 public:
  GuyStep(ZRRoom& room, ZRGuy& guy, ZRAvatar& avatar) : room_(room), guy_(guy), avatar_(avatar) {}

  void Run() {
    Look();
    Control();
    Act();
    if (guy_.EffectGenerator && guy_.EffectGenerator->Finished) guy_.EffectGenerator = nullptr;
    Score();
    if (guy_.ActedThisStep == 1) Mode();
    State();
  }

 private:
  Vec3& Position() { return guy_.Body.Position; }
  Vec3& Velocity() { return guy_.Body.Velocity; }
  bool Entering() const { return guy_.PreviousState != guy_.ActionState; }

  void Look() {
    sees_ = room_.HasLineOfSight(Position(), avatar_.Body.Position);
    distance_sq_ = LengthSq(avatar_.Body.Position - Position());
    guy_.PreviousState = guy_.ActionState;
    guy_.ActedThisStep = 0;
    speed_sq_ = LengthSq(Velocity());
  }

  void Control() {
    if (guy_.InControl != 0) return;
    int32_t& state = guy_.ActionState;
    if (speed_sq_ > kTumbleSpeedSq && state != kGuyDying && state != kGuyTumble) state = kGuyTumble;
    if (speed_sq_ < kTumbleSpeedSq && state != kGuyDying && state != kGuyIdle) state = kGuyIdle;
    // Only while no gravity acts on it: slow enough, or tumbled long enough.
    if (guy_.PullTotal == 0.0f && (speed_sq_ < kCalmSpeedSq || guy_.TumbleTimer <= 0.0f)) guy_.InControl = 1;
  }

  void Act() {
    if (guy_.InControl != 1 || guy_.ActionState == kGuyDying || guy_.AiMode == kGuyStupid || guy_.Body.Fixed)
      return;
    guy_.ActedThisStep = 1;
    guy_.Body.Spin = Vec3();
    StopPlayingSound(&guy_.LoopSound);
  }

  void Score() {
    float s[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // roam, evade, target, attack
    const int32_t previous = guy_.AiMode;
    const float d2 = distance_sq_;
    if (!sees_) {
      s[kGuyRoam] = guy_.RoamWeight;
    } else {
      if (previous == kGuyEvade && d2 < guy_.EvadeDistance2) s[kGuyEvade] += guy_.EvadeKeepWeight;
      if (d2 < guy_.CloseDistance2 && guy_.Shooter) s[kGuyEvade] += guy_.CloseWeight;
      if (previous == kGuyAttack && d2 < guy_.AttackDistance2) s[kGuyAttack] += guy_.AttackKeepWeight;
      if (d2 < guy_.FarDistance2) s[kGuyAttack] += guy_.NearWeight;
      if (d2 > guy_.FarDistance2) s[kGuyRoam] = guy_.FarWeight;
    }
    // Later tests win ties.
    const float roam = s[kGuyRoam], evade = s[kGuyEvade], target = s[kGuyTargetObject], attack = s[kGuyAttack];
    if (roam > evade && roam > target && roam > attack) guy_.AiMode = kGuyRoam;
    if (attack >= roam && attack >= evade && attack >= target) guy_.AiMode = kGuyAttack;
    if (evade >= attack && evade >= roam && evade >= target) guy_.AiMode = kGuyEvade;
    if (target >= attack && target >= evade && target >= roam) guy_.AiMode = kGuyTargetObject;
    if (guy_.Stupid) guy_.AiMode = kGuyStupid;
  }

  void Mode() {
    switch (guy_.AiMode) {
      case kGuyRoam:
        Roam();
        guy_.ActionState = MovingState(guy_);
        break;
      case kGuyEvade: {
        const Vec3 away = Normalize(avatar_.Body.Position - Position());
        const Vec3 closing = Normalize(avatar_.Body.Velocity - Velocity());
        Vec3 side = Cross(away, guy_.Transform.Look);
        if (Dot(side, closing) < 0.0f) side = -side;
        guy_.Goal = Position() - side * 5.0f;
        guy_.ActionState = MovingState(guy_);
        break;
      }
      case kGuyTargetObject:
        break;  // no target object: goal and state stay
      case kGuyAttack:
        if (guy_.Shooter) {
          guy_.ActionState = kGuyShoot;
        } else {
          guy_.Goal = avatar_.Body.Position;
          guy_.ActionState = MovingState(guy_);
        }
        break;
      case kGuyStupid:
        guy_.ActionState = kGuyIdle;
        break;
      default:
        break;
    }
  }

  void Roam() {
    Vec3& goal = guy_.Goal;
    const bool unset = goal.x < 1.0f && goal.y < 1.0f;
    if (unset || LengthSq(goal - Position()) < kGoalReachedSq) NewRoamGoal();
    if (!room_.HasLineOfSight(Position(), goal)) {
      if (ZRNavNode* node = room_.FindPath(Position(), goal)) goal = node->Position;
    }
  }

  void NewRoamGoal() {
    for (int32_t i = 0; i < kRoomGoalDraws; ++i) {
      float x = static_cast<float>(platform::Rand()) * room_.CameraWidth / 32767.0f;
      float y = static_cast<float>(platform::Rand()) * room_.CameraHeight / 32767.0f;
      const Vec3 candidate(x, y, 0.0f);
      if (room_.FindNearestNavNode(candidate)) {
        guy_.Goal = candidate;
        return;
      }
    }
    // Somewhere in sight within 10 units; a guy walled in on every side keeps its old goal
    // and tries again in its next step.
    for (int32_t i = 0; i < kLocalGoalDraws; ++i) {
      float r1 = static_cast<float>(platform::Rand()) * 20.0f / 32767.0f;
      float r2 = static_cast<float>(platform::Rand()) * 20.0f / 32767.0f;
      const Vec3 candidate = Position() + Vec3(10.0f - r1, 10.0f - r2, 0.0f);
      if (room_.HasLineOfSight(Position(), candidate)) {
        guy_.Goal = candidate;
        return;
      }
    }
  }

  void State() {
    switch (guy_.ActionState) {
      case kGuyIdle: Idle(); break;
      case kGuySwim: Swim(); break;
      case kGuyDying: Dying(); break;
      case kGuyTumble: Tumble(); break;
      case kGuyShoot: Shoot(); break;
      case kGuyJet: Jet(); break;
      default: break;
    }
  }

  void Idle() {
    guy_.BeamTimer = 0.0f;
    if (Entering()) {
      PlayAnimation(guy_, "NormalCycle");
      guy_.Shooting = 0;
      guy_.Body.Spin = RandomSpin();
      StopJetPack(guy_);
    }
    Velocity() *= 0.999f;
  }

  // Up toward the goal, then turned about it (the mesh swims tail first).
  void FaceGoal() {
    guy_.Transform.AimUp(Position(), guy_.Goal);
    guy_.Transform.Rotate(0.0f, 180.0f, 0.0f);
  }

  void Swim() {
    Velocity() *= 0.99f;
    guy_.BeamTimer = 0.0f;
    if (Entering()) {
      FaceGoal();
      guy_.Shooting = 0;
    }
    guy_.SteerTowards(guy_.Goal.x, guy_.Goal.y, guy_.Goal.z, 300.0f);
    if (guy_.Timer <= 0.0f) {
      PlayAnimation(guy_, "Swim");
      guy_.Timer = kStrokeSeconds;
    }
    if (guy_.Timer >= kPushEnd && guy_.Timer <= kPushStart) {
      Velocity().x += 1.2f * guy_.Transform.Up.x;
      Velocity().y += 1.2f * guy_.Transform.Up.y;
    }
  }

  void Dying() {
    if (Entering() || guy_.Shooting == 1) {
      PlayAnimation(guy_, "NormalCycle");
      guy_.Shooting = 0;
      guy_.Body.Spin = RandomSpin();
    }
    guy_.BeamTimer = 0.0f;
    if (guy_.Timer <= 0.0f) guy_.Dead = 3;
  }

  void Tumble() {
    guy_.BeamTimer = 0.0f;
    if (Entering()) {
      PlayAnimation(guy_, "FlyFast");
      guy_.Shooting = 0;
    }
    StopJetPack(guy_);
    const Vec3& v = Velocity();
    guy_.Transform.AimUp(Position(), Position() + Vec3(-v.y, v.x, 0.0f));
  }

  void Shoot() {
    guy_.Shooting = 1;
    guy_.Goal = avatar_.Body.Position + guy_.Wobble;
    if (guy_.BeamTimer > 0.0f) TraceBeam();
    guy_.Transform.AimUp(Position(), guy_.Goal);
    guy_.Transform.Rotate(0.0f, 0.0f, 210.0f);
    StopJetPack(guy_);
    Velocity() *= 0.96f;
    if (guy_.FireCooldown <= 0.0f) {
      LaserSpark(guy_.BeamStart, Normalize(guy_.BeamEnd - guy_.BeamStart));
      PlayListedSound(kLaserSound, 255, &guy_.LoopSound);
      guy_.BeamTimer = kBeamSeconds;
      PlayAnimation(guy_, "Shoot");
      guy_.Timer = 0.0f;
      guy_.FireCooldown = 0.3f + static_cast<float>(platform::Rand()) * 2.0f / 32767.0f;
    }
  }

  // The live laser: it stops at the nearest object along its line and hurts what it hits.
  void TraceBeam() {
    const Vec3 start = guy_.BeamStart;
    const Vec3 far = start + (guy_.Goal - start) * kBeamReach;
    const Vec3 dir = Normalize(far - start);
    float best = Distance(start, far);
    Vec3 end = far;
    Velocity() -= dir * 0.35f;  // recoil
    ZRObject* hit = nullptr;
    for (ZRObject* o = room_.Objects; o != nullptr; o = o->Next) {
      if (o == &guy_ || !(o->Health > 0.0f) || o->FadeState == kFadeHidden) continue;
      float at = kNoHit;
      if (o->Body.CollideSegment(start, end, &at) && at < best) {
        hit = o;
        best = at;
        end = start + dir * best;
      }
    }
    if (hit) {
      if (hit->TemplateIndex == kAvatarTemplate) {
        hit->Body.Velocity += dir * 0.15f;
        // Being caught does not protect from the laser.
        if (auto* a = dynamic_cast<ZRAvatar*>(hit)) a->DamageByKey(GetDamageTable().Laser);
      }
      LaserSpark(guy_.BeamEnd, -dir);
      if (hit->TemplateIndex == ZRGuy::kTemplate) hit->Dead = 3;
    }
    guy_.BeamEnd = end;
    guy_.BeamLength = best;
  }

  void Jet() {
    guy_.BeamTimer = 0.0f;
    if (Entering()) {
      if (ZRPG_JetPack* jet = JetPackOf(guy_)) {
        jet->Start();
      } else {
        guy_.EffectGenerator = StartRoomEffect<ZRPG_JetPack>(
            [this](ZRPG_JetPack& g) { g.Configure(kJetPackTextures, &guy_); });
      }
      FaceGoal();
      PlayAnimation(guy_, "Swim");
      guy_.Shooting = 0;
    }
    SetEmitting(JetPackOf(guy_), true);
    const Vec3& up = guy_.Transform.Up;
    const float f = std::clamp(1.5f * Dot(Normalize(guy_.Goal - Position()), up), 0.95f, 1.0f);
    Velocity() *= f;
    Velocity() *= 0.96f;
    Velocity().x += 0.8f * up.x;
    Velocity().y += 0.8f * up.y;
    guy_.Timer = 1.0f;
    guy_.SteerTowards(guy_.Goal.x, guy_.Goal.y, guy_.Goal.z, 600.0f);
  }

  ZRRoom& room_;
  ZRGuy& guy_;
  ZRAvatar& avatar_;
  bool sees_ = false;
  float distance_sq_ = 0.0f;
  float speed_sq_ = 0.0f;
};

}  // namespace

void UpdateGuyBehaviour(ZRRoom* room, ZRGuy* guy, ZRAvatar* avatar, float /*dt*/) {
  // The room step runs only with an avatar; without one a guy has nothing to look at. The
  // guy's timers run in its own Update.
  if (!room || !guy || !avatar) return;
  GuyStep(*room, *guy, *avatar).Run();
}
