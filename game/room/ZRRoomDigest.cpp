// The room's state digest.
#include "room/ZRRoomDigest.h"

#include <cstdarg>
#include <cstdio>

#include "app/ZRGameResources.h"
#include "framework/TavrelCommandLine.h"
#include "objects/ZRPortal.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRLevelArea.h"
#include "room/ZRRoom.h"
#include "room/ZRTrigger.h"

namespace {

// The alias keeps the many calls in RoomStateText short; each such call adds exactly one line.
constexpr auto Line = AppendStateLine;

// Makes explicit the promotion that a variadic call applies to a float anyway. It loses nothing,
// since a double holds every float exactly.
double D(float v) { return static_cast<double>(v); }

}  // namespace

void AppendStateLine(std::string& out, const char* format, ...) {
  // vsnprintf cuts a longer line to 511 characters plus the terminator. The newline is added
  // afterwards, so a cut line still ends before the next one starts.
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  out += buffer;
  out += '\n';
}

std::string RoomStateText(const ZRRoom& room, const TavrelCommandLine* queue) {
  std::string out;
  const Vec3& cam = room.Camera.Position;
  Line(out, "room %s started %d shake %.9g camera %.9g %.9g %.9g sway %.9g %.9g gravity %d", room.Name,
       room.JustStarted, D(room.ShakeTime), D(cam.x), D(cam.y), D(cam.z), D(room.CameraSwayX),
       D(room.CameraSwayY), room.GravityState);
  // Without resources the speed and shockwave lines are left out altogether, so a run with
  // resources and one without differ in text and hash.
  if (const ZRGameResources* res = GetZRGameResources()) {
    Line(out, "speed %.9g slow %.9g", D(res->GameSpeed), D(res->SlowMotionTimer));
    for (int i = 0; i < ZRGameResources::kShockwaveCount; ++i) {
      const ZRShockwave& w = res->Shockwaves[i];
      // The number printed is the slot, not a running count: with slots 0 and 2 active the lines
      // read wave 0 and wave 2.
      if (w.Active)
        Line(out, "wave %d at %.9g %.9g %.9g radius %.9g", i, D(w.Center.x), D(w.Center.y), D(w.Center.z),
             D(w.Radius));
    }
  }
  if (const ZRLevelArea* area = room.LevelArea)
    Line(out, "stars needed %d collected %d fanfare %d", area->StarsNeeded, area->StarsCollected,
         area->FanfarePlayed);

  // The number is the place in the list, so an object inserted at the head shifts the number of
  // every object after it.
  int index = 0;
  for (const ZRObject* o = room.Objects; o; o = o->Next, ++index) {
    const Vec3& p = o->Body.Position;
    const Vec3& v = o->Body.Velocity;
    Line(out,
         "object %d kind %d template %d '%s' at %.9g %.9g %.9g moving %.9g %.9g %.9g health %.9g action %d "
         "timer %.9g fade %d dead %d cling %d",
         index, o->Kind, o->TemplateIndex, o->Name, D(p.x), D(p.y), D(p.z), D(v.x), D(v.y), D(v.z), D(o->Health),
         o->ActionState, D(o->Timer), o->FadeState, o->Dead, o->ClingCount);
    // The cast goes by the object's class, not by its Kind. The extra line is indented and follows
    // its object's line directly.
    if (const auto* a = dynamic_cast<const ZRAvatar*>(o))
      Line(out,
           "  avatar type %d hurt %d %.9g blink %.9g shield %.9g spin %d %.9g charges %d max %.9g energy %.9g "
           "flash %.9g %.9g %.9g",
           a->AvatarType, a->Hurt, D(a->HurtTimer), D(a->BlinkTimer), D(a->ShieldTimer), a->Spinning,
           D(a->SpinTimer), a->PulseCharges, D(a->MaxHealth), D(a->Energy), D(a->HealthFlash), D(a->StarFlash),
           D(a->PulseFlash));
    if (const auto* portal = dynamic_cast<const ZRPortal*>(o))
      Line(out, "  portal state %d pull %.9g", portal->PortalState, D(portal->PullStrength));
  }
  // The counter is shared with the object loop and has to restart, or the first wall would be
  // numbered with the count of objects.
  index = 0;
  for (const ZRWall* w = room.Walls; w; w = w->Next, ++index)
    Line(out, "wall %d '%s' type %d fade %d", index, w->Name, w->Type, w->FadeState);
  for (const ZRTrigger* t = room.Triggers; t; t = t->NextTrigger())
    Line(out, "trigger '%s' active %d firing %d finished %d fired %d elapsed %.9g", t->Name, t->Active, t->Firing,
         t->Finished, t->FireCount, D(t->Elapsed));
  Line(out, "dying %d timer %.9g", room.Dying, D(room.DeathTimer));
  out += QueueAndRandomText(queue);
  return out;
}

std::string QueueAndRandomText(const TavrelCommandLine* queue) {
  std::string out;
  if (queue)
    for (const TavrelCommand* c = queue->Head; c; c = c->Next) Line(out, "command '%s' '%s'", c->Name, c->Argument);
  // The generator's state shows a difference in the random numbers drawn even when nothing in the
  // room has changed through it yet.
  Line(out, "random %u", platform::RandState());
  return out;
}

uint64_t RoomStateDigest(const ZRRoom& room, const TavrelCommandLine* queue) {
  return StateTextDigest(RoomStateText(room, queue));
}

uint64_t StateTextDigest(const std::string& text) {
  // The start value of the hash, which an empty text returns unchanged.
  uint64_t hash = 14695981039346656037ull;
  // The byte must be unsigned: a signed char above 127 would be sign-extended and would flip the
  // upper bits of the hash as well.
  for (unsigned char c : text) {
    hash ^= c;
    // The product wraps modulo 2^64, which is well defined for an unsigned type. Multiplying after
    // the XOR is what makes this the 1a variant.
    hash *= 1099511628211ull;
  }
  return hash;
}
