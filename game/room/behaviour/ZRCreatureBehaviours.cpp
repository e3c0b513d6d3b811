// Creatures: the breakable creatures that wake, creep, dash and recoil; the gunner that aims
// its crosshair near the avatar, dodges when it comes close and fires; the grabber that closes
// round the avatar and holds it; the sticky that clings to the avatar on a spring.
#include <algorithm>

#include "app/ZRGameResources.h"
#include "objects/ZRGunner.h"
#include "objects/ZRObjectTriShatter.h"
#include "objects/ZRSticky.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomSounds.h"
#include "room/behaviour/ZRTemplateCases.h"

namespace {

// The breakable creature's states.
constexpr int32_t kAwake = 75;
constexpr int32_t kDash = 76;
constexpr int32_t kRecoil = 77;
constexpr int32_t kAsleep = 78;
// The grabber's states.
constexpr int32_t kGrabberAsleep = 78;
constexpr int32_t kGrabberApproach = 79;
constexpr int32_t kGrabberHolding = 80;
constexpr float kGrabSeconds = 10.0f;
constexpr float kGrabBlinkSeconds = 3.0f;
// The gunner: the avatar dodged within sqrt(350), shot at within 70 units.
constexpr float kGunnerDodgeSq = 350.0f;
constexpr float kGunnerRangeSq = 4900.0f;
constexpr float kCrosshairReach = 6.0f;
constexpr float kCrosshairMaxSpeed = 30.0f;
// The sticky lets go beyond 15 units, with SOUND24.
constexpr float kStickyReach = 15.0f;
constexpr int32_t kStickyReleaseSound = 24;

// Takes 32767 as the largest value Rand gives, so the result runs from 0 to 1 with both ends
// possible.
float Draw01() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// An object that is not a ZRObjectTriShatter counts as unbroken.
int32_t BreakStateOf(const ZRObject& o) {
  const auto* breakable = dynamic_cast<const ZRObjectTriShatter*>(&o);
  return breakable ? breakable->BreakState : 0;
}

}  // namespace

// Velocity changes here are per step, not scaled by the step's length, so a different step rate
// changes how fast the creature moves. Timer is set and tested here but not counted down.
void UpdateBreakableCreature(TemplateStep& s) {
  ZRObject& o = s.object;
  if (o.Body.Fixed || o.FadeState != kFadeShown) return;
  Vec3& v = o.Body.Velocity;
  if (BreakStateOf(o) >= 1) {
    v *= 0.95f;
    if (o.TemplateIndex == 39) v += s.toward * 0.5f;  // the remains still creep on
    return;
  }
  switch (o.ActionState) {
    case kAwake:
      // Distances are squared: beyond about 24.5 units it falls asleep, within 10 it brakes, and
      // between the two it speeds up. Waking takes less than about 14.1 units, so at 20 units an
      // awake creature stays awake and a sleeping one sleeps on; the gap keeps it from flickering
      // between the states.
      if (s.distance_sq > 600.0f) {
        o.ActionState = kAsleep;
      } else if (s.distance_sq < 100.0f) {
        v *= 0.95f;
      } else {
        v += s.toward;
      }
      // Also a creature that has just fallen asleep may start a dash.
      if (o.Timer < 0.0f && s.room.HasLineOfSight(o.Body.Position, s.avatar.Body.Position)) {
        o.ActionState = kDash;
        o.Timer = 0.6f;
      }
      break;
    case kDash:
      // Velocity is replaced, not added to, so the dash is aimed afresh each step and overrides
      // whatever pushed the creature before.
      v = s.toward * 40.0f;
      if (o.TouchedPlayer == 1 || o.Timer < 0.0f) {
        // About one dash in four ends awake; the others end in a sleep of 1 to 5 seconds, which
        // even a close avatar cannot cut short because waking also needs the timer run out.
        if (Draw01() <= 0.25f) {
          o.ActionState = kAwake;
          o.Timer = Draw01() * 7.5f;
        } else {
          o.ActionState = kAsleep;
          o.Timer = 1.0f + Draw01() * 4.0f;
        }
      }
      break;
    case kRecoil:
      v -= s.toward * 0.5f;
      if (o.TouchedPlayer == 1 || o.Timer < 0.0f) {
        o.ActionState = kAwake;
        o.Timer = Draw01() * 10.0f;
      }
      break;
    case kAsleep:
      if (s.distance_sq < 200.0f && o.Timer <= 0.0f) {
        o.ActionState = kAwake;
        o.Timer = Draw01() * 10.0f;
      }
      break;
    default:
      break;
  }
}

void UpdateGunner(TemplateStep& s) {
  auto* gunner = dynamic_cast<ZRGunner*>(&s.object);
  if (!gunner) return;
  ZRAvatar& a = s.avatar;
  // Each offset lies between -5 and 5 and is drawn anew every step: a draw of 0.2 gives 3.
  const float jitter_x = 5.0f - Draw01() * 10.0f;
  const float jitter_y = 5.0f - Draw01() * 10.0f;
  gunner->AimTarget = a.Body.Position + Vec3(jitter_x, jitter_y, 0.0f);
  const Vec3 off_target = gunner->Crosshair - gunner->AimTarget;
  // Measured to the jittered point, not to the avatar: with offsets of 5 and 5, a crosshair
  // exactly on the avatar is about 7.07 away and holds fire.
  const bool fire = Length(off_target) < kCrosshairReach && gunner->ShotCooldown <= 0.0f;

  Vec3& cv = gunner->CrosshairVelocity;
  cv -= off_target * 0.75f;
  cv *= 0.975f;
  if (Length(cv) > kCrosshairMaxSpeed) cv = Normalize(cv) * kCrosshairMaxSpeed;

  if (s.distance_sq < kGunnerDodgeSq) {
    // Too close to shoot: it dodges sideways of the avatar's course.
    Vec3 c = Cross(gunner->Transform.Look, Normalize(a.Body.Velocity - gunner->Body.Velocity));
    // Makes c point to the avatar's side, so that subtracting it below pushes the gunner away.
    if (Dot(c, a.Body.Position - gunner->Body.Position) < 0.0f) c = -c;
    gunner->Body.Velocity -= c * 0.2f;
    gunner->CanShoot = 0;
  } else if (s.distance_sq < kGunnerRangeSq) {
    if (gunner->BreakState == 0) {
      gunner->Body.Velocity *= 0.98f;
      gunner->CanShoot = 1;
    }
  } else {
    gunner->CanShoot = 0;
  }
  // Comes after the range bands so that a wall before the crosshair overrules them. The sight line
  // runs to the crosshair, not the avatar.
  if (!s.room.HasLineOfSight(gunner->Body.Position, gunner->Crosshair)) gunner->CanShoot = 0;

  ZRGameResources* res = GetZRGameResources();
  if (gunner->CanShoot && fire && res) gunner->FireShot(res->ParticleManager, s.room.Lights);
}

void UpdateGrabber(TemplateStep& s) {
  ZRObject& g = s.object;
  ZRAvatar& a = s.avatar;
  switch (g.ActionState) {
    case kGrabberAsleep:
      g.ActionLatch = 0;
      break;
    case kGrabberApproach:
      g.Transform.AimUp(g.Body.Position, a.Body.Position);
      // Placed directly at 4 units from the avatar rather than moved by velocity, so the avatar
      // cannot outrun it while the timer runs.
      g.Body.Position = a.Body.Position - s.toward * 4.0f;
      if (g.Timer <= 0.0f) {
        g.Animation.StopAll();
        g.Animation.Advance(0.1f);
        g.ActionState = kGrabberHolding;
        g.Transform.Rotate(0.0f, 0.0f, 180.0f);
        g.Animation.Play("Grab");
        // The holding state puts the grabber at the avatar's own position, so it first gives up
        // the mass and radius with which the two bodies would overlap.
        g.Body.Mass = 0.0f;
        g.Body.Radius = 0.0f;
        g.ActionLatch = 0;
        a.Grabbed = 1;
        // The timer has just run out; without a restart the holding state would let go in its
        // first step.
        g.Timer = kGrabSeconds;
        a.GrabbedBy = &g;
      }
      break;
    case kGrabberHolding:
      g.Body.Position = a.Body.Position;
      g.Body.Velocity = a.Body.Velocity;
      g.ActionLatch = 0;
      if (g.Timer <= kGrabBlinkSeconds) g.Pulse = 1;
      if (g.Timer <= 0.0f) {
        g.FadeState = kFadeOut;
        a.Grabbed = 0;
      }
      break;
    default:
      break;
  }
}

void UpdateSticky(TemplateStep& s) {
  auto* sticky = dynamic_cast<ZRSticky*>(&s.object);
  if (!sticky) return;
  // A reference to the slot itself, so setting link to null below really detaches the sticky.
  ZRObject*& link = sticky->Links[0];
  if (!(sticky->Health > 0.0f)) link = nullptr;
  if (!link) return;
  ZRObject& holder = *link;
  if (&holder == &s.avatar) {
    s.avatar.ShowGoober = 1;
    // Counted before the release tests, so a sticky that lets go in this step still adds one.
    s.avatar.StickyCount += 1;
  }
  const Vec3 apart = sticky->Body.Position - holder.Body.Position;
  const float d = Length(apart);
  if (d > kStickyReach) {
    link = nullptr;
    PlayListedSound(kStickyReleaseSound, 255, &sticky->LoopSound);
    return;
  }
  // A holder that has died or been hidden is let go without a sound.
  if (!(holder.Health > 0.0f) || holder.FadeState == kFadeHidden) {
    link = nullptr;
    return;
  }
  // The spring rests where the two surfaces touch. With radii 1 and 0.5, a distance of 2 gives
  // 12.5 and pulls them together, while a distance of 1 gives -12.5 and pushes them apart.
  const float k = (d - (holder.Body.Radius + sticky->Body.Radius)) * 25.0f;
  const Vec3 v = sticky->Body.Velocity - holder.Body.Velocity;
  const Vec3 n = Normalize(apart);
  // v and n were taken before either velocity changes, so both bodies get their opposite shares
  // from the same state. A fixed body is skipped, but the other still feels the spring.
  if (!sticky->Body.Fixed) sticky->Body.Velocity -= v * 0.001f + PerMass(n * k, sticky->Body.Mass);
  if (!holder.Body.Fixed) holder.Body.Velocity += v * 0.001f + PerMass(n * k, holder.Body.Mass);
}
