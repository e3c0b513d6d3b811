// The behaviour walk over the room's objects and template 0, the avatar's own behaviours, with
// the pieces every behaviour shares: room sounds, beams and guys leaving an object. The other
// templates' cases live in behaviour/.
#include "room/ZRRoom.h"

#include <algorithm>
#include <cmath>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "math/Convert.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRGuy.h"
#include "objects/ZRObjectTriShatter.h"
#include "objects/effects/ZRLightning.h"
#include "objects/effects/ZRShockwave.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoomEffects.h"
#include "room/ZRRoomSounds.h"
#include "room/behaviour/ZRBehaviours.h"
#include "sound/TavrelSoundController.h"

namespace {

// Template numbers the walk and template 0 single out.
constexpr int32_t kAvatarTemplate = 0;
constexpr int32_t kGuyTemplate = ZRGuy::kTemplate;
constexpr int32_t kDoomBallTemplate = 10;
constexpr int32_t kTrippedBombTemplate = 21;
constexpr int32_t kGrabberTemplate = 48;
constexpr int32_t kNestTemplates[] = {6, 78};
constexpr int32_t kGreenBarrierIndex = 123;
constexpr int32_t kOrangeBarrierIndex = 124;

// Breakables that a shockwave or the blade shatters.
bool IsBreakable(int32_t t) { return t == 36 || t == 39 || t == 42 || t == 45 || t == 48 || t == 49; }
bool IsNest(int32_t t) { return t == kNestTemplates[0] || t == kNestTemplates[1]; }

// Action states of the breakables that the hits read and set.
constexpr int32_t kStateBroken = 77;
constexpr int32_t kGrabberAsleep = 78;
// A breakable in state 80 or 82 keeps its state and Timer when a shockwave or the blade hits it;
// from other states the hit moves it to kStateBroken.
constexpr int32_t kStateKeepA = 80;
constexpr int32_t kStateKeepB = 82;
// The pickup magnet's state.
constexpr int32_t kStateDrawnIn = 110;

// Release of guys: at most this many placements of one guy before it is given up.
constexpr int32_t kMaxPlacements = 20;

// The distance below which a sound counts as heard at its source: full volume, no pan.
constexpr float kNearSq = 1e-4f;

// Templates whose behaviour lives in behaviour/ZRTemplateBehaviours.cpp (the guy's and the
// electriped's have files of their own). Numbers from 1200 up are tested first.
bool HasTemplateBehaviour(int32_t t) {
  if (t >= 1200) return t == 1200 || t == 1500 || t == 3100;
  switch (t) {
    case 2: case 74:            // saw
    case 4: case 151:           // attractor
    case 5: case 77:            // doom-ball launcher
    case 6: case 78:            // guy nest
    case kDoomBallTemplate:     // doom ball
    case 11: case 59: case 60: case 83:  // charge station
    case 12:                    // health station
    case 17: case 18:           // chaser
    case kTrippedBombTemplate:  // tripped bomb
    case 23:                    // flamer
    case 27:                    // portal
    case 34:                    // pylon
    case 36: case 39:           // breakable creature
    case 42: case 111: case 112:  // drifting breakable
    case 45:                    // gunner
    case kGrabberTemplate:      // grabber
    case 54:                    // bobbing object
    case 95:                    // settling mine
    case 106: case 107:         // shape changer
    case 117:                   // sticky
      return true;
    // A number outside the table has no behaviour step here, yet its object still goes through the
    // shockwave, sound and release passes and Update.
    default:
      return false;
  }
}

// Objects without a template share one fallback, so the passes below can read template fields
// without a null check.
const ZRObjectTemplate& TemplateOf(const ZRObject& o) { return o.Template ? *o.Template : *OutOfTableTemplate(); }

// x / mass, nothing for a body without mass.
Vec3 PerMass(const Vec3& x, float mass) { return mass > 0.0f ? x / mass : Vec3{}; }

// The class decides here, not the template number: an object that is no ZRObjectTriShatter is left
// as it is.
void Shatter(ZRObject& o) {
  if (auto* breakable = dynamic_cast<ZRObjectTriShatter*>(&o)) breakable->Shatter();
}

// The alarm's level: one value for the whole program, carried from room to room.
float g_alarm_level = 0.0f;

// The room's objects phase for one room step.
class ObjectsPhase {
 public:
  // The resources and the avatar are looked up once for the whole phase. Either may be null, and
  // without resources there is no avatar.
  ObjectsPhase(ZRRoom& room, TavrelInput* input, TavrelCommandLine* queue, float dt)
      : room_(room), input_(input), queue_(queue), dt_(dt), res_(GetZRGameResources()),
        avatar_(res_ ? res_->Avatar : nullptr) {}

  // Guys released during the walk are pushed at the head of Objects, behind the cursor, so they
  // get their first behaviour in the next step. The cursor reads Next after the body has run, so
  // an object must stay alive and linked until its own turn is over.
  void Run() {
    int32_t guys = 0, balls = 0;
    for (ZRObject* o = room_.Objects; o != nullptr; o = o->Next) {
      // A frozen object only animates: no wave reaches it, it makes no release, and a frozen guy
      // or doom ball is left out of the counts.
      if (o->Frozen) {
        o->Animate(dt_);
        continue;
      }
      if (o->TemplateIndex == ZRObject::kNavNodeTemplate) continue;
      ShockwavePass(*o);
      SoundPass(*o);
      // Health is read after the shockwave pass, so a guy killed by a wave in this step neither
      // acts nor counts.
      if (o->Health > 0.0f) {
        guys += o->TemplateIndex == kGuyTemplate;
        balls += o->TemplateIndex == kDoomBallTemplate;
        Behaviour(*o);
      }
      // This stands outside the health test and after the behaviour, so a ClingLost set earlier in
      // this step is answered at once, even by an object whose health has run out.
      ReleaseStep(*o);
      o->Update(dt_);
    }
    room_.GuyCount = guys;
    room_.DoomBallCount = balls;
  }

 private:
  // ---- the parts every object goes through ----

  void ShockwavePass(ZRObject& o) {
    if (!res_) return;
    for (int32_t i = 0; i < ZRGameResources::kShockwaveCount; ++i) {
      const ZRShockwave& wave = res_->Shockwaves[i];
      if (!wave.Active) {
        // The mark belongs to the slot, not to one wave. Clearing it while the slot is idle lets
        // the next wave in that slot hit this object again.
        o.ShockwaveHit[i] = 0;
        continue;
      }
      // An object behind a wall is not marked, so the same wave can still hit it in a later step
      // once the line is clear.
      if (o.ShockwaveHit[i] || !room_.HasClearLine(wave.Center, o.Body.Position)) continue;
      Vec3 away = o.Body.Position - wave.Center;
      // The wave front has not yet passed the object's centre.
      if (!(wave.Radius * wave.Radius > LengthSq(away))) continue;
      // The strength falls evenly from 1 at the centre to 0 at EndRadius: a front at radius 2 of
      // 10 gives 0.8, and a wave with Damage 10 then does 8. It follows the front's radius at the
      // moment of the hit, not the object's exact distance.
      float g = wave.EndRadius > 0.0f ? 1.0f - wave.Radius / wave.EndRadius : 0.0f;
      // The push comes before the split between avatar and other objects, so both get it. With g
      // 0.5, ShockForce 2 and Speed 10 the object gains 10 away from the centre. A fixed body is
      // not moved but is still hit.
      if (!o.Body.Fixed) o.Body.Velocity += Normalize(away) * (g * TemplateOf(o).ShockForce * wave.Speed);
      o.ShockwaveHit[i] = 1;
      if (o.TemplateIndex == kAvatarTemplate) {
        // The avatar takes part in every wave that reaches it.
        if (auto* avatar = dynamic_cast<ZRAvatar*>(&o)) AvatarHit(*avatar, wave, g);
        continue;
      }
      // Any other object takes one new hit per step, the lowest slot first.
      ObjectHit(o, wave, g);
      break;
    }
  }

  // The tests below are independent, so one hit may pass several of them. The thresholds on g
  // depend on how far the front has spread, those on damage also on the wave's Damage.
  void ObjectHit(ZRObject& o, const ZRShockwave& wave, float g) {
    const ZRObjectTemplate& t = TemplateOf(o);
    const int32_t number = o.TemplateIndex;
    const float damage = g * wave.Damage;
    // g of at least 0.75 means the front is still within the first quarter of EndRadius. The count
    // drops here, and ReleaseStep later turns ClingLost into a guy in the room.
    if (t.Habitable == 1 && o.ClingCount >= 1 && g >= 0.75f) {
      o.ClingLost = 1;
      o.ClingCount -= 1;
    }
    if (number == kTrippedBombTemplate && o.Health > 0.0f) {
      o.Timer = 0.25f;
      o.ActionState = kActionTripped;
    }
    // The guy's remaining health does not matter: a wave with Damage 5 kills at g 0.9 (4.5) but
    // not at g 0.8 (exactly 4).
    if (number == kGuyTemplate && damage > 4.0f) {
      o.Health = 0.0f;
      o.Dead = 1;
    }
    if (queue_ && g >= 0.8f) {
      if (t.Index == kGreenBarrierIndex) queue_->AddCommand("BarrierToggleBlueGreen", "NULL");
      if (t.Index == kOrangeBarrierIndex) queue_->AddCommand("BarrierToggleBlueOrange", "NULL");
    }
    if (IsBreakable(number) && damage > 5.0f) {
      // A sleeping grabber is not shattered, but it still goes through the state change below.
      if (!(number == kGrabberTemplate && o.ActionState == kGrabberAsleep)) Shatter(o);
      if (o.ActionState != kStateKeepA && o.ActionState != kStateKeepB) {
        o.ActionState = kStateBroken;
        o.Timer = 0.75f;
      }
      auto* grabber = dynamic_cast<ZRObjectTriShatter*>(&o);
      // BreakState is read after Shatter, so it shows the result of this hit. Grabbed and
      // GrabbedBy are cleared together to keep them in agreement.
      if (number == kGrabberTemplate && grabber && grabber->BreakState == 2 && avatar_) {
        avatar_->Grabbed = 0;
        avatar_->GrabbedBy = nullptr;
      }
      PlayRandomSound(kSoundFodShatter, VolumeByDistance(ListenerPosition(), o.Body.Position, 20.0f),
                      &o.LoopSound);
    }
  }

  void AvatarHit(ZRAvatar& a, const ZRShockwave& wave, float g) {
    // Shockwaves hurt by their own rule: not scaled, and neither Hurt nor Caught protects.
    if (GetDamageOn() && !a.Invulnerable && !a.Blinking) {
      a.Health -= g * wave.Damage;
      a.HitThisStep = 1;
      a.HurtTimer = 1.5f;
      a.Hurt = 1;
      a.HealthFlash += 1.5f;
      PlayRandomSound(kSoundPlayerDamaged, 255, &a.LoopSound);
    }
    // A leftover below zero counts as zero before 0.75 * g is added, and the sum stops at 1: from
    // 0.7 a hit with g 0.8 would give 1.3 and is cut to 1. Shake, rumble and the loss of guys
    // happen even when the damage above is held off.
    room_.ShakeTime = std::min(1.0f, std::max(room_.ShakeTime, 0.0f) + 0.75f * g);
    if (input_) {
      input_->Pads[0].Vibration.left_motor = 43350;
      input_->Pads[0].Vibration.right_motor = 21675;
    }
    room_.PadRumbleRight[0] = 0.17f;
    room_.PadRumbleLeft[0] = 0.1f;
    // The clinging guys are knocked off.
    int32_t n = std::min(FloatToInt(13.0f * g), a.ClingCount);
    // At g 1 up to 13 guys fall off, but no more than are clinging: with 4 on the avatar, 4
    // passes. Each placed guy joins Objects before the next is tried, so the next one's spot is
    // tested against it too.
    for (int32_t k = 0; k < n; ++k) {
      ZRGuy* guy = room_.MakeLeavingGuy(a);
      guy->TumbleTimer = 1.5f;
      float angle = 0.0f, speed = 0.0f;
      if (!PlaceFreely(guy, a, 10, 9, &angle, &speed)) {
        // No free spot: this guy and the rest stay on the avatar.
        delete guy;
        break;
      }
      guy->Body.Velocity = Vec3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
      room_.AddReleasedGuy(guy);
      // ReleaseStep runs later in this step for the avatar as well; a flag left set would let go
      // one guy more than was counted.
      a.ClingLost = 0;
      a.ClingCount -= 1;
    }
  }

  // Ring placements of the guy around `around` until its spot is free, kMaxPlacements in all:
  // the first at speed `base` + rand() % `spread`, every further one at rand() % 9 + 10.
  // False when no spot was free.
  bool PlaceFreely(ZRGuy* guy, const ZRObject& around, int32_t base, int32_t spread, float* angle, float* speed) {
    *speed = room_.PlaceOnRing(guy, around, base, spread, angle);
    // The count starts at 1 for the placement made above. The spot is tested before the limit, so
    // the twentieth placement still gets its chance.
    for (int32_t placements = 1; !room_.IsSpotFree(guy); ++placements) {
      if (placements >= kMaxPlacements) return false;
      *speed = room_.PlaceOnRing(guy, around, 10, 9, angle);
    }
    // The angle and speed handed back belong to the placement that was free, so the caller can
    // send the guy outwards along the same direction.
    return true;
  }

  void SoundPass(ZRObject& o) {
    TavrelSoundController* sound = GetSoundController();
    if (!sound) return;
    const ZRObjectTemplate& t = TemplateOf(o);
    bool audible = (o.Alpha255 > 0.0f && t.SndRange > 0.0f) || o.LoopSound.IsSet();
    if (avatar_ && &o != avatar_ && o.Health > 0.0f && audible) {
      // The second loop's loudness shrinks as the object fades: SndRange 10 at Alpha255 255 gives
      // 2550, which at distance 10 becomes volume 25.5.
      SetLoopSoundLevels(&o.LoopSound, &o.LoopSound2, ListenerPosition(), o.Body.Position, t.SndRange * o.Alpha255);
    } else {
      // Only the second loop is silenced; LoopSound keeps the volume it last had. The avatar takes
      // this branch too.
      sound->SetSoundVolume(o.LoopSound2.Sound, o.LoopSound2.Copy, 0);
    }
  }

  void ReleaseStep(ZRObject& o) {
    // ClingLost is a request for one guy. Whoever sets it also accounts for ClingCount, which is
    // not touched here.
    if (o.ClingLost != 1) return;
    ZRGuy* guy = room_.MakeLeavingGuy(o);
    guy->InControl = 0;
    guy->TumbleTimer = 1.5f;
    float angle = 0.0f, speed = 0.0f;
    if (IsNest(o.TemplateIndex)) {
      // Only the speed, 5 to 9, is used from the ring placement. The position is overwritten below
      // with the nest's own centre, so no free spot is looked for.
      speed = room_.PlaceOnRing(guy, o, 5, 5, &angle);
      // Out of the nest's mouth, along its up axis.
      guy->Body.Position = o.Body.Position;
      guy->Body.Velocity = Vec3(o.Transform.Up.x * speed, o.Transform.Up.y * speed, 0.0f);
    } else {
      guy->Shooter = 0;
      if (!PlaceFreely(guy, o, 5, 5, &angle, &speed)) {
        // Nowhere free: the release is tried again in the next step.
        delete guy;
        // ClingLost stays 1, which is what brings the object back here in the next step.
        return;
      }
      guy->Body.Velocity = Vec3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
    }
    room_.AddReleasedGuy(guy);
    o.ClingLost = 0;
    if (IsNest(o.TemplateIndex)) {
      PlayRandomSound(kSoundGuyBorn, VolumeByDistance(ListenerPosition(), o.Body.Position, 5.0f),
                      nullptr);
      o.LoopSound = ZRPlayingSound{};
    }
  }

  // ---- the case table ----

  void Behaviour(ZRObject& o) {
    // At most one branch runs. The casts check that the object's class fits its number; an object
    // that fails its cast gets no behaviour.
    const int32_t t = o.TemplateIndex;
    if (t == kAvatarTemplate) {
      if (auto* avatar = dynamic_cast<ZRAvatar*>(&o)) AvatarBehaviour(*avatar);
    } else if (t == kGuyTemplate) {
      if (auto* guy = dynamic_cast<ZRGuy*>(&o)) UpdateGuyBehaviour(&room_, guy, avatar_, dt_);
    } else if (t == ZRElectriped::kHeadTemplate) {
      if (auto* head = dynamic_cast<ZRElectriped*>(&o)) UpdateElectripedBehaviour(&room_, head, avatar_, dt_);
    } else if (ZRElectriped::IsSegment(o)) {
      UpdateElectripedSegmentBehaviour(&room_, &o, dt_);
    } else if (HasTemplateBehaviour(t)) {
      UpdateTemplateBehaviour(&room_, &o, avatar_, input_, queue_, dt_);
    }
  }

  // ---- template 0: the avatar ----

  void AvatarBehaviour(ZRAvatar& a) {
    // AvatarDrag is a factor per step and is not scaled by dt_: 0.9 would turn a speed of 10 into
    // 9 in one step of whatever length.
    a.Body.Velocity *= room_.AvatarDrag;
    Alarm(a);
    if (a.Caught) ChargeArcs(a);
    if (a.BladeTimer > 0.0f) Blade(a);
    const bool armoured = a.AvatarType == 88 || a.AvatarType == 91 || a.AvatarType == 96;
    SetEmitting(a.BreakSparkGenerator, armoured && Length(a.Body.Velocity) > 42.0f);
    SetEmitting(a.GreenStarGenerator, a.Invulnerable != 0);
    if (a.Energy > 0.0f && res_ && res_->Difficulty != 4) Magnet(a);
  }

  void Alarm(const ZRAvatar& a) {
    float& v = g_alarm_level;
    // At 25 health or less the level grows by a fifth each step, starting from at least 1 because
    // zero would stay zero under multiplication. From silence it goes 1.2, 1.44 and so on, and
    // reaches the cap of 180 in the 29th step. Otherwise it dies away by a tenth per step: 180,
    // 162, 145.8.
    if (a.Health <= 25.0f) {
      v = std::min(180.0f, std::max(v, 1.0f) * 1.2f);
    } else {
      v *= 0.9f;
    }
    if (TavrelSoundController* sound = GetSoundController())
      sound->SetSoundVolume(room_.AmbientSound.Sound, room_.AmbientSound.Copy, FloatToInt(v));
  }

  void ChargeArcs(ZRAvatar& a) {
    if (platform::Rand() % 100 < 10) PlayRandomSound(kSoundElectric, platform::Rand() % 255, nullptr);
    const float r = a.Body.Radius + 0.3f;
    // Two angles per point give a direction on the unit sphere, scaled by r, so the points stay
    // just outside the avatar's body. All of them are moved before any arc is drawn, since each
    // arc also needs the next point's new place.
    for (int32_t k = 0; k < ZRAvatar::kOrbitCount; ++k) {
      ZRAvatar::Orbit& azimuth = a.OrbitAzimuth[k];
      ZRAvatar::Orbit& polar = a.OrbitPolar[k];
      azimuth.Angle += azimuth.Rate * dt_ * 5.0f;
      polar.Angle += polar.Rate * dt_ * 5.0f;
      a.OrbitPoints[k] = a.Body.Position + Vec3(std::cos(azimuth.Angle) * std::sin(polar.Angle),
                                                std::sin(azimuth.Angle) * std::sin(polar.Angle),
                                                std::cos(polar.Angle)) * r;
    }
    ZRRoom::BeamSetup arc;
    arc.Kind = 2;
    arc.EndObjectA = arc.EndObjectB = &a;
    arc.TakeSharedColor(a.CaughtColor);
    // This must follow TakeSharedColor, which overwrites all four components.
    arc.Color[3] = 0.5f;
    arc.Jitter = 0.15f;
    for (int32_t k = 0; k < ZRAvatar::kOrbitCount; ++k) {
      const Vec3& from = a.OrbitPoints[k];
      // The modulus closes the ring: the last point is joined to point 0.
      const Vec3& to = a.OrbitPoints[(k + 1) % ZRAvatar::kOrbitCount];
      float d = Distance(from, to);
      if (!(d < 1.65f)) continue;
      arc.From = arc.Aim = from;
      arc.To = to;
      arc.Length = d;
      room_.LightBeam(arc);
    }
    // The charge burns the guys around the avatar.
    arc.Jitter = 0.25f;
    for (ZRObject* o = room_.Objects; o != nullptr; o = o->Next) {
      if (o->TemplateIndex != kGuyTemplate || !(o->Health > 0.0f)) continue;
      float d = Distance(a.Body.Position, o->Body.Position);
      if (!(d < 7.0f)) continue;
      arc.From = arc.Aim = a.Body.Position;
      arc.To = o->Body.Position;
      arc.Length = d;
      room_.LightBeam(arc);
      // The burn is 7 health per second, so a guy with 14 lasts two seconds. It goes on even when
      // LightBeam had no free beam to show it.
      o->Health -= 7.0f * dt_;
      if (!(o->Health > 0.0f)) o->Dead = 3;
    }
  }

  static bool BladeIgnores(int32_t t) {
    switch (t) {
      case 118: case 8: case 9: case 13: case 26: case 37: case 38: case 40: case 41: case 43: case 44:
      case 46: case 47:
        return true;
      default:
        return false;
    }
  }

  void Blade(ZRAvatar& a) {
    // Blade runs in each step while BladeTimer is above zero, but strike holds for one step per
    // swing. Guys and electriped heads are hurt in every step; shattering, pushes and the avatar's
    // recoil need the strike.
    const bool strike = a.BladeActive == 1;
    Vec3 sum{};
    for (ZRObject* o = room_.Objects; o != nullptr; o = o->Next) {
      const int32_t t = o->TemplateIndex;
      if (o == &a || BladeIgnores(t) || !(o->Health > 0.0f) || o->FadeState != kFadeShown) continue;
      // The reach counts from the object's edge: a body of radius 1 is touched when its centre is
      // nearer than 4.15.
      if (!(Distance(a.Body.Position, o->Body.Position) < o->Body.Radius + 3.15f)) continue;
      // u points from the object to the avatar; added up in sum, these directions give the
      // avatar's recoil.
      const Vec3 u = Normalize(a.Body.Position - o->Body.Position);
      if (t == kGuyTemplate) {
        o->Dead = 1;
      } else if (t == 17 || t == 18 || t == 1500) {
        // Chasers and pickups are not cut.
      } else if (t == ZRElectriped::kHeadTemplate) {
        o->Health -= 15.0f * dt_;
        if (strike) {
          sum += u;
          o->Body.Velocity += sum * 3.0f;
        }
      } else if (IsBreakable(t)) {
        if (!strike) continue;
        Shatter(*o);
        // An object in one of the kept states gives no recoil and takes no push, but the shatter
        // sound below still plays.
        if (o->ActionState != kStateKeepA && o->ActionState != kStateKeepB) {
          sum += PerMass(u * 3.0f, a.Body.Mass);
          o->Body.Velocity += PerMass(u * 3.0f, o->Body.Mass);
          o->ActionState = kStateBroken;
          o->Timer = 0.75f;
        }
        PlayRandomSound(kSoundFodShatter, VolumeByDistance(a.Body.Position, o->Body.Position, 20.0f),
                        &a.LoopSound);
      } else if (strike) {
        if (!TemplateOf(*o).Fixed) o->Body.Velocity += sum * 3.0f;
        sum += u;
      }
    }
    // Normalizing makes the recoil equally strong, 5, whether one object or several were struck;
    // their number only turns its direction.
    if (strike) a.Body.Velocity += Normalize(sum) * 5.0f;
    // Uses up the strike, so the following steps of the same swing only cut.
    a.BladeActive = 0;
  }

  static bool IsPickup(int32_t t) { return t == 116 || t == 140 || t == 142 || t == 143 || t == 150; }

  void Magnet(const ZRAvatar& a) {
    for (ZRObject* o = room_.Objects; o != nullptr; o = o->Next) {
      if (!IsPickup(o->TemplateIndex) || !(o->Health > 0.0f) || o->FadeState != kFadeShown) continue;
      float d = Distance(o->Body.Position, a.Body.Position);
      // Energy doubles as the magnet's reach: at 12, a pickup 11 away in plain sight is caught.
      // The state is not taken back here, so a caught pickup keeps coming when it falls out of
      // reach or sight. The wall test runs only for pickups within reach.
      if (d < a.Energy && room_.HasLineOfSight(a.Body.Position, o->Body.Position)) o->ActionState = kStateDrawnIn;
      if (o->ActionState != kStateDrawnIn) continue;
      // The first term takes away 3.5 % of the velocity difference per step, which brings the
      // pickup to the avatar's speed. The second pulls it towards the avatar, harder with
      // distance: at distance 4 and mass 100 it adds 1 per step. Neither is scaled by dt_.
      o->Body.Velocity -= (o->Body.Velocity - a.Body.Velocity) * 0.035f +
                          PerMass(Normalize(o->Body.Position - a.Body.Position) * (25.0f * d), o->Body.Mass);
    }
  }

  ZRRoom& room_;
  TavrelInput* input_;
  TavrelCommandLine* queue_;
  float dt_;
  ZRGameResources* res_;
  ZRAvatar* avatar_;
};

}  // namespace

// The phase object lives for one step; of this file's own state only the alarm level carries over
// to the next.
void ZRRoom::UpdateObjects(TavrelInput* input, TavrelCommandLine* queue, float dt) {
  ObjectsPhase(*this, input, queue, dt).Run();
}

// A reference, so that a caller can also set the level; the next Alarm step goes on from that
// value.
float& AvatarAlarmLevel() { return g_alarm_level; }

void ZRRoom::BeamSetup::TakeSharedColor(int32_t index) {
  ZRGameResources* res = GetZRGameResources();
  // An index out of range leaves Color as the caller had it.
  if (!res || index < 0 || index >= ZRGameResources::kGraphicsColorCount) return;
  std::copy(res->GraphicsColors[index], res->GraphicsColors[index] + 4, Color);
}

ZRLightning* ZRRoom::LightBeam(const BeamSetup& setup) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return nullptr;
  ZRLightning* beam = ZRLightning::FindFree(res->Lightning, ZRGameResources::kLightningCount);
  // Beams come from a fixed pool. When none is free the new one is dropped, so a caller that uses
  // the result must check for null.
  if (!beam) return nullptr;
  beam->Start = setup.From;
  beam->End = setup.To;
  beam->Length = setup.Length;
  // The beam's transform sits halfway between its ends and is turned towards Aim; Length is taken
  // from the caller and not worked out here.
  Vec3 middle = (setup.From + setup.To) * 0.5f;
  beam->Transform.SetPosition(middle.x, middle.y, middle.z);
  beam->Transform.LookAt(middle, setup.Aim);
  beam->Jitter = setup.Jitter;
  beam->Kind = setup.Kind;
  beam->Active = 1;
  beam->EndObjectA = setup.EndObjectA;
  beam->EndObjectB = setup.EndObjectB;
  beam->Solid = setup.Solid;
  std::copy(setup.Color, setup.Color + 4, beam->Color);
  // The light is made at the slot's first use and kept for later ones, linked into this room's
  // list. Whoever deletes it must also clear beam->Light, or the next beam in the slot would point
  // at a dead light.
  if (!beam->Light) {
    auto* light = new ZRLight;
    light->Next = Lights;
    Lights = light;
    beam->Light = light;
  }
  return beam;
}

// The guy is not in any room list yet. The caller owns it and must either pass it to
// AddReleasedGuy or delete it.
ZRGuy* ZRRoom::MakeLeavingGuy(const ZRObject& from) {
  auto* guy = new ZRGuy;
  const Vec3& p = from.Body.Position;
  guy->Init(ZRGuy::kTemplate, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
  return guy;
}

float ZRRoom::PlaceOnRing(ZRObject* guy, const ZRObject& around, int32_t base, int32_t spread, float* angle) {
  // At the sum of both radii the bodies just touch: 0.5 and 1.5 put the guy 2 from the centre.
  float r = guy->Body.Radius + around.Body.Radius;
  // The angle is in radians and spans nearly ten full turns, 0 to 62.79, which cosine and sine
  // fold back into one.
  float a = static_cast<float>(platform::Rand() % 6280) * 0.01f;
  // The speed runs from base to base + spread - 1, so 5 and 5 give 5 to 9. A spread below 1 counts
  // as 1, as a remainder by zero is undefined. The speed is only returned; the caller sets the
  // velocity.
  float speed = static_cast<float>(platform::Rand() % std::max(spread, 1) + base);
  guy->Body.Position = around.Body.Position + Vec3(std::cos(a) * r, std::sin(a) * r, 0.0f);
  if (angle) *angle = a;
  return speed;
}

// From here on the room's lists hold the guy. It must be added only once, since a second call
// would link it to itself.
void ZRRoom::AddReleasedGuy(ZRGuy* guy) {
  guy->Health = static_cast<float>(TemplateOf(*guy).MaxHP);
  // The turn and the spins lie between -179 and 180.
  guy->Transform.Rotate(0.0f, 0.0f, static_cast<float>(180 - platform::Rand() % 360));
  guy->Body.Spin.x = static_cast<float>(180 - platform::Rand() % 360);
  guy->Body.Spin.y = static_cast<float>(180 - platform::Rand() % 360);
  guy->Body.Spin.z = static_cast<float>(180 - platform::Rand() % 360);
  GuyCount += 1;
  guy->Next = Objects;
  Objects = guy;
  // Creatures is a second chain through the same objects with its own link, so a guy taken out of
  // the room has to leave both.
  guy->NextCreature = Creatures;
  Creatures = guy;
}

Vec3 ListenerPosition() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return {};
  return Vec3(res->ListenerPosition[0], res->ListenerPosition[1], res->ListenerPosition[2]);
}

// Both loops fade with the square of the distance and share one pan, but only the second depends
// on loudness2.
void SetLoopSoundLevels(ZRPlayingSound* loop, ZRPlayingSound* loop2, const Vec3& listener, const Vec3& source,
                        float loudness2) {
  TavrelSoundController* sound = GetSoundController();
  if (!sound) return;
  Vec3 to_listener = listener - source;
  float d2 = LengthSq(to_listener);
  float volume2 = 255.0f, volume = 255.0f, pan = 0.0f;
  if (!(d2 < kNearSq)) {  // near the source (or at no distance one can tell): full, in the middle
    volume2 = std::clamp(loudness2 / d2, 0.0f, 255.0f);
    // Full volume holds up to a distance of about 17.3, where the square reaches 300; at 30 it is
    // 300 / 900 * 255 = 85.
    volume = std::clamp(300.0f / d2 * 255.0f, 0.0f, 255.0f);
    // The sign is turned because the vector runs from source to listener: a source at greater x
    // gets a positive pan. The limit of 0.95 keeps it from going fully to one side.
    pan = std::clamp(-Normalize(to_listener).x, -0.95f, 0.95f);
  } else if (!(loudness2 > 0.0f)) {
    // Close by there is no division to bring a loudness of zero down to silence, so it is done
    // here.
    volume2 = 0.0f;
  }
  sound->SetSoundVolume(loop2->Sound, loop2->Copy, FloatToInt(volume2));
  sound->SetSoundVolume(loop->Sound, loop->Copy, FloatToInt(volume));
  sound->SetSoundPan(loop2->Sound, loop2->Copy, pan);
  sound->SetSoundPan(loop->Sound, loop->Copy, pan);
}
