// The behaviours of the templates that are neither the avatar, guys nor electripeds: the
// dispatch by template number, the simple movers (chasers, drifting breakables, bobbing
// objects, shape changers, darts) and the pieces the cases share. The other cases live in the
// files beside this one, by concern.
#include <cmath>

#include "particles/TavrelParticleGeneratorInstance.h"
#include "room/ZRAvatar.h"
#include "room/ZRObject.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/behaviour/ZRBehaviours.h"
#include "room/behaviour/ZRTemplateCases.h"

namespace {

// The shape changer's two forms.
constexpr int32_t kHuntingForm = 106;
constexpr int32_t kRestingForm = 107;
// A dart slower than this (squared speed) is harmless.
constexpr float kDartHarmlessSpeedSq = 22000.0f;
// Chasers home in on an avatar nearer than this.
constexpr float kChaseReach = 15.0f;

// The phase of every bobbing object: one value for the whole program.
float g_bob_phase = 0.0f;

void UpdateChaser(TemplateStep& s) {
  Vec3& v = s.object.Body.Velocity;
  if (s.distance < kChaseReach) {
    v.x += 2.5f * s.toward.x;
    v.y += 2.5f * s.toward.y;
  } else {
    v *= 0.975f;
  }
}

void UpdateBobbing(TemplateStep& s) {
  g_bob_phase += 2.0f * s.dt;
  s.object.Body.Position.z = 0.2f * std::sin(g_bob_phase);
}

// Takes the other form where it stands, unturned, with that form's mesh, body and full health.
void ChangeShape(ZRObject& o, int32_t form) {
  const Vec3 p = o.Body.Position;
  o.Init(form, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
}

void UpdateShapeChanger(TemplateStep& s) {
  ZRObject& o = s.object;
  if (o.TemplateIndex == kHuntingForm) {
    if (o.Timer <= 0.0f) o.Body.Velocity = s.toward * 30.0f;  // a dash at the avatar
    // Only the avatar's gravity keeps it hunting.
    if (o.PullTotal <= 0.0f) ChangeShape(o, kRestingForm);
  } else {
    o.Body.Velocity *= 0.975f;
    if (o.PullTotal > 0.0f) ChangeShape(o, kHuntingForm);
  }
}

void UpdateDart(TemplateStep& s) {
  ZRObject& o = s.object;
  o.Transform.AimUp(o.Body.Position, o.Body.Position + o.Body.Velocity);
  if (o.Armed == 1 && LengthSq(o.Body.Velocity) < kDartHarmlessSpeedSq) {
    if (o.EffectGenerator) o.EffectGenerator->Stop();
    o.EffectGenerator = nullptr;
    o.Armed = 0;
  }
}

}  // namespace

const ZRObjectTemplate& TemplateOf(const ZRObject& o) { return o.Template ? *o.Template : *OutOfTableTemplate(); }

Vec3 PerMass(const Vec3& x, float mass) { return mass > 0.0f ? x / mass : Vec3{}; }

void SwitchAnimation(ZRObject& o, const char* stop, const char* play) {
  if (stop) o.Animation.Stop(stop);
  o.Animation.Play(play);
}

void HoldAvatar(ZRAvatar& avatar, const ZRObject& at) {
  avatar.Body.Velocity = Vec3{};
  avatar.Body.Position = at.Body.Position;
}

float& BobbingPhase() { return g_bob_phase; }

void UpdateTemplateBehaviour(ZRRoom* room, ZRObject* object, ZRAvatar* avatar, TavrelInput* input,
                             TavrelCommandLine* queue, float dt) {
  // The room only steps with an avatar; every case measures itself against it.
  if (!room || !object || !avatar) return;
  const Vec3 to_avatar = avatar->Body.Position - object->Body.Position;
  TemplateStep s{*room, *object, *avatar, input, queue, dt, Normalize(to_avatar), Length(to_avatar),
                 LengthSq(to_avatar)};
  switch (object->TemplateIndex) {
    case 2: case 74: UpdateSaw(s); break;
    case 4: case 151: UpdateAttractor(s); break;
    case 5: case 77: UpdateLauncher(s); break;
    case 6: case 78: UpdateNest(s); break;
    case 11: case 59: case 60: case 83: UpdateChargeStation(s); break;
    case 12: UpdateHealthStation(s); break;
    case 17: case 18: case 1500: UpdateChaser(s); break;
    case 21: UpdateTrippedBomb(s); break;
    case 23: UpdateFlamer(s); break;
    case 27: UpdatePortal(s); break;
    case 34: UpdatePylon(s); break;
    case 36: case 39: UpdateBreakableCreature(s); break;
    case 42: case 111: case 112: object->Body.Velocity *= 0.975f; break;  // drifting breakables
    case 45: UpdateGunner(s); break;
    case 48: UpdateGrabber(s); break;
    case 54: UpdateBobbing(s); break;
    case 95: UpdateSettlingMine(s); break;
    case kHuntingForm: case kRestingForm: UpdateShapeChanger(s); break;
    case 117: UpdateSticky(s); break;
    case 1200: UpdateVortex(s); break;
    case 3100: UpdateDart(s); break;
    default: break;  // doom balls (10) are only counted by the walk
  }
}
