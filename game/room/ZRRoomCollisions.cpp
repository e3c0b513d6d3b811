// Object collisions: every pair of objects, barriers, impact sounds and the player's pickups;
// then the wall contacts (ZRRoomWallContacts.cpp). Also what both halves share
// (ZRRoomContacts.h).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "math/Convert.h"
#include "math/TavrelPhysicsBody.h"
#include "objects/ZRObjectTriShatter.h"
#include "objects/particles/ZRParticleManager.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRBroadPhase.h"
#include "room/ZRLevelArea.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomContacts.h"
#include "room/ZRRoomSounds.h"
#include "room/ZRStarGate.h"
#include "sound/TavrelSoundController.h"

using namespace zr_contacts;

namespace zr_contacts {

namespace {
// Read each time a grid is built, so a change takes effect at the next filing and not in the
// middle of a query.
bool g_contact_grids = true;
}  // namespace

void UseContactGrids(bool on) { g_contact_grids = on; }
bool ContactGridsInUse() { return g_contact_grids; }

// Both the template and the kind must match. The kind check is what justifies the static cast, so
// keep it ahead of any use of the avatar's fields. A null object gives null, which lets callers
// test the result directly.
ZRAvatar* AsPlayer(ZRObject* object) {
  if (object == nullptr || object->TemplateIndex != kPlayerTemplate || object->Kind != kKindAvatar) return nullptr;
  return static_cast<ZRAvatar*>(object);
}

// An out-of-range pad is ignored entirely. With no input object the motors are left alone, but the
// room's rumble timers are still set.
void VibratePad(ZRRoom& room, TavrelInput* input, int32_t pad, int32_t left, int32_t right, float right_seconds,
                float left_seconds) {
  if (pad < 0 || pad >= TavrelInput::kPadCount) return;
  if (input) {
    // Clamped before narrowing to 16 bits; otherwise 65536 would wrap to 0 and the strongest hit
    // would give a still motor.
    input->Pads[pad].Vibration.left_motor = static_cast<uint16_t>(std::clamp(left, 0, 65535));
    input->Pads[pad].Vibration.right_motor = static_cast<uint16_t>(std::clamp(right, 0, 65535));
  }
  room.PadRumbleRight[pad] = right_seconds;
  room.PadRumbleLeft[pad] = left_seconds;
}

void BumpPad(ZRRoom& room, TavrelInput* input) { VibratePad(room, input, 0, 65000, 30000, 0.22f, 0.15f); }

void ImpactSpark(float impact, const Vec3& at) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  // With no free spark group the effect is simply skipped; the contact itself does not depend on
  // it.
  if (auto* spark = res->ParticleManager.GetFree<ZRPG_BncSpark>()) {
    spark->Configure(1, impact);
    spark->StartAt(at.x, at.y, at.z);
  }
}

void PickupSpark(const Vec3& at) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  if (auto* spark = res->ParticleManager.GetFree<ZRPG_ModSpark>()) {
    spark->Configure(5);
    spark->StartAt(at.x, at.y, at.z);
  }
}

// Works only on a tri-shatter grabber; any other holder keeps its grip.
void FreeFromGrabber(ZRAvatar& avatar) {
  ZRObject* grabber = avatar.GrabbedBy;
  if (grabber == nullptr || grabber->Kind != kKindTriShatter) return;
  auto* shatter = static_cast<ZRObjectTriShatter*>(grabber);
  shatter->Shatter();
  // One call to Shatter need not be enough. The avatar's two grab fields are cleared together, and
  // only once the grabber has reached break state 2; until then the hold stands and a later hard
  // contact can try again.
  if (shatter->BreakState == 2) {
    avatar.Grabbed = 0;
    avatar.GrabbedBy = nullptr;
  }
}

// Picks one entry of the category at random. The result points into the resources' own table, so
// the caller must not free it. An unknown or empty category gives null before the modulo, which
// would otherwise divide by zero.
const ZRSoundEntry* DrawEntry(int32_t category) {
  const ZRGameResources* res = GetZRGameResources();
  if (!res || category < 0 || category >= ZRGameResources::kSoundCategoryCount) return nullptr;
  const int32_t count = res->SoundCategoryCounts[category];
  if (count <= 0 || !res->SoundCategories[category]) return nullptr;
  return &res->SoundCategories[category][platform::Rand() % count];
}

ZRPlayingSound PlayPitched(const ZRSoundEntry* entry, int32_t volume) {
  TavrelSoundController* controller = GetSoundController();
  if (!controller || !IsPlayable(entry)) return ZRPlayingSound();
  return ZRPlayingSound{controller->PlaySoundRandomPitch(entry->Sound, volume, 0.05f), entry->Sound};
}

void PanToward(const ZRPlayingSound& sound, const Vec3& from, const Vec3& player) {
  TavrelSoundController* controller = GetSoundController();
  if (!controller || sound.Copy < 0) return;
  // The vector runs from the sound to the player, so its x is negated to give the side the sound
  // is on. A sound at x = 10 with the player at x = 0 gives -(-1) = 1, clamped to 0.95.
  const float pan = std::clamp(-Normalize(player - from).x, -0.95f, 0.95f);
  controller->SetSoundPan(sound.Sound, sound.Copy, pan);
}

}  // namespace zr_contacts

namespace {

constexpr int32_t kOpenBarrierState = 2;  // a barrier lowered out of the way
// Compared with a squared distance, so it stands for centres about 0.032 apart.
constexpr float kMinimumSq = 0.001f;
constexpr int32_t kSoundSwitchClick = 10;
constexpr int32_t kSoundZoneBomb = 26;  // SOUND26: the bomb star ends the zone

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

bool IsBarrier(const ZRObject* o) { return o->Kind == kKindBarrier; }
bool IsOpenBarrier(const ZRObject* o) { return IsBarrier(o) && o->ActionState == kOpenBarrierState; }
bool IsGone(const ZRObject* o) { return o->FadeState == kFadeHidden || o->FadeState == kFadeOut; }

// Pairs of templates that never meet, in either order.
bool NeverMeet(const ZRObject* a, const ZRObject* b) {
  // Template 54 is selective: it meets only the four listed templates and barriers. The test is
  // run both ways round because either object of the pair may be the 54.
  const auto picky = [](const ZRObject* x, const ZRObject* y) {
    return x->TemplateIndex == 54 && !IsOneOf(y->TemplateIndex, {14, 20, 24, 54}) && !IsBarrier(y);
  };
  if (picky(a, b) || picky(b, a)) return true;
  const int32_t ta = a->TemplateIndex, tb = b->TemplateIndex;
  if (ta == 1200 || tb == 1200) return true;
  // A pair such as {7, 7} keeps two objects of the same template apart. The loop below tries both
  // orders, so each pair is listed once.
  static constexpr int32_t kPairs[][2] = {{6, 7}, {78, 7}, {5, 10}, {77, 10}, {7, 7}, {18, 18}, {17, 17}, {17, 18}, {95, 0}};
  for (const auto& pair : kPairs)
    if ((ta == pair[0] && tb == pair[1]) || (ta == pair[1] && tb == pair[0])) return true;
  return IsBarrier(a) && IsBarrier(b);
}

// Pickups and the like overlap others without bouncing.
bool PassesThrough(int32_t t) { return IsOneOf(t, {116, 141, 143, 140, 142, 150, 81, 149, 66, 82, 17, 18, 118}); }

// Zero stands for an immovable body: fixed, constrained, or with a mass that is not positive. The
// negated comparison also catches a NaN mass.
float InverseMass(const TavrelPhysicsBody& b) {
  if (b.Fixed || b.Constrained || !(b.Mass > 0.0f)) return 0.0f;
  return 1.0f / b.Mass;
}

// The template's own number, not the object's TemplateIndex that most tests here use. The -1 for
// an object without a template matches no barrier switch.
int32_t TemplateNumberOf(const ZRObject* o) { return o->Template ? o->Template->Index : -1; }

Vec3 Listener() {
  const ZRGameResources* res = GetZRGameResources();
  return res ? Vec3(res->ListenerPosition[0], res->ListenerPosition[1], res->ListenerPosition[2]) : Vec3();
}

// The command each barrier switch posts, by its template's number.
const char* BarrierToggle(int32_t template_number) {
  switch (template_number) {
    case 123: return "BarrierToggleBlueGreen";
    case 124: return "BarrierToggleBlueOrange";
    case 125: return "BarrierToggleBluePurple";
    case 126: return "BarrierToggleGreenPurple";
    case 127: return "BarrierToggleOrangeGreen";
    case 128: return "BarrierToggleOrangePurple";
    default: return nullptr;
  }
}

// The separation speed of the avatar and another object, along the line from `from` to `to`.
float SeparationSpeed(const ZRObject& from, const ZRObject& to) {
  const Vec3 n = Normalize(to.Body.Position - from.Body.Position);
  // Positive when the two move apart. With `from` still and `to` leaving it at 60 along the line,
  // the result is 60; when they close at 60 it is -60.
  return -Dot(n, from.Body.Velocity - to.Body.Velocity);
}

using Sphere = ZRBroadPhase::Sphere;
Sphere SphereOf(const ZRObject* o) { return Sphere::Of(o->Body.Position, o->Body.Radius); }

// Bumped whenever the pass itself adds objects to the list or deletes some (the star-gate
// digits), so that the pass files the list again.
uint32_t g_list_edits = 0;

// The objects of one collision pass on their grid, in list order from the object first
// filed. The game runs one room at a time on one thread, and the grid is kept from pass to
// pass so that a settled room allocates nothing.
class ObjectGrid {
 public:
  // Starting at an object in the middle of the list leaves the earlier ones out, and indices count
  // from that object. All earlier indices are therefore void after a new filing.
  void File(ZRObject* first) {
    objects_.clear();
    spheres_.clear();
    for (ZRObject* o = first; o != nullptr; o = o->Next) {
      objects_.push_back(o);
      spheres_.push_back(SphereOf(o));
    }
    grid_.Build(spheres_, ContactGridsInUse());
  }
  int32_t Count() const { return static_cast<int32_t>(objects_.size()); }
  ZRObject* At(int32_t i) const { return objects_[i]; }
  // Compares pointers without reading through them, so it can be asked about an object that has
  // since been deleted. The answer is then Count(), which lies past every valid index.
  int32_t IndexOf(const ZRObject* o) const {
    const auto it = std::find(objects_.begin(), objects_.end(), o);
    return it == objects_.end() ? Count() : static_cast<int32_t>(it - objects_.begin());
  }
  // Object i where it is now.
  void Refile(int32_t i) { grid_.Update(i, SphereOf(objects_[i])); }
  // The objects after `after` that may touch the sphere, in list order.
  void Near(const Sphere& sphere, int32_t after, std::vector<int32_t>* out) const { grid_.Query(sphere, after, out); }
  // A buffer kept for the caller's query results. Filing again does not clear it, so its old
  // contents must be replaced by a new query.
  std::vector<int32_t>& Candidates() { return candidates_; }

 private:
  std::vector<ZRObject*> objects_;
  std::vector<Sphere> spheres_;
  ZRBroadPhase grid_;
  std::vector<int32_t> candidates_;
};
ObjectGrid g_object_grid;

}  // namespace

void ZRRoom::CollideObjects(TavrelInput* input, TavrelCommandLine* queue) {
  // Cleared for the whole list before any pair is tried, because a contact may mark an object that
  // lies later in the list.
  for (ZRObject* o = Objects; o != nullptr; o = o->Next) o->TouchedPlayer = 0;
  FileWallsForContacts(Walls);
  ObjectGrid& grid = g_object_grid;
  grid.File(Objects);
  std::vector<int32_t>& near = grid.Candidates();
  for (int32_t i = 0; i < grid.Count(); ++i) {
    ZRObject* a = grid.At(i);
    // Skips the wall contacts at the end of the loop body too, unlike the health and fade tests,
    // which only drop a pair.
    if (IsOpenBarrier(a) || !(a->Body.Radius > 0.0f)) continue;
    // The objects after A that may touch it, in list order; asked again whenever A moves. A
    // contact moves or grows only the two objects of its pair (a grabber broken to free the
    // avatar only shrinks), so refiling B and asking again for A keeps the answers whole.
    Sphere seen = SphereOf(a);
    // Only objects after i are asked for, so each pair is met once, with the earlier object as A.
    grid.Near(seen, i, &near);
    for (size_t k = 0; k < near.size(); ++k) {
      const int32_t j = near[k];
      ZRObject* b = grid.At(j);
      if (IsOpenBarrier(b) || !(b->Body.Radius > 0.0f)) continue;
      // Tested afresh for every candidate, since an earlier contact in this pass may have used up
      // either object. A star just collected has zero health and is dropped here.
      if (!(a->Health > 0.0f) || !(b->Health > 0.0f) || IsGone(a) || IsGone(b) || NeverMeet(a, b)) continue;
      // The grid only proposes objects that may touch; this is the exact test.
      if (!a->Body.Overlaps(b->Body)) continue;
      const uint32_t edits = g_list_edits;
      CollidePair(a, b, input, queue);
      int32_t after = j;
      if (g_list_edits != edits) {
        // Star-gate digits came and went: the list is filed again from A on (the new digits
        // lie before A, out of this pass, as they would be for a walk along the list).
        grid.File(a);
        // A is now the first object filed, so the outer loop goes on from index 1, the object
        // after it.
        i = 0;
        // If B was deleted this is Count(), and the trimming below then leaves no candidates for
        // A.
        after = grid.IndexOf(b);
      } else {
        grid.Refile(j);  // B moved
        // A stands where it was asked about, so the remaining candidates still hold and no new
        // query is needed.
        if (SphereOf(a).SameAs(seen)) continue;
      }
      seen = SphereOf(a);
      grid.Near(seen, i, &near);
      // Drops the partners already dealt with, so that no pair is handled twice. This relies on
      // ascending indices: {3, 5, 8} with `after` at 5 leaves {8}.
      near.erase(near.begin(), std::upper_bound(near.begin(), near.end(), after));
      // The loop's increment wraps this to 0, so the scan starts at the head of the new
      // candidates.
      k = static_cast<size_t>(-1);
    }
    // Comes after all of A's pairs, so the walls have the last say on where it ends up. A need not
    // be refiled: later queries look only beyond their own index.
    CollideWithWalls(a, input, queue);
  }
}

void ZRRoom::CollidePair(ZRObject* a, ZRObject* b, TavrelInput* input, TavrelCommandLine* queue) {
  // Both objects are told of the contact before positions and velocities are read, so whatever
  // these calls change is taken into account. They run even when the pair is already separating.
  a->OnCollide(b, queue);
  b->OnCollide(a, queue);

  const Vec3 d = b->Body.Position - a->Body.Position;
  const Vec3 r = b->Body.Velocity - a->Body.Velocity;
  // The cosine between the relative velocity and the line of centres: negative while B nears A,
  // positive while it leaves.
  const float approach = Dot(Normalize(r), Normalize(d));
  // Separating pairs get no second bounce. Centres that nearly coincide are left out because they
  // give no usable direction and the separation below divides by the distance.
  if (LengthSq(d) > kMinimumSq && approach <= 0.0f) {
    if (IsBarrier(a)) {
      CollideWithBarrier(b, a, input, queue);
    } else if (IsBarrier(b)) {
      CollideWithBarrier(a, b, input, queue);
    } else if (!PassesThrough(a->TemplateIndex) && !PassesThrough(b->TemplateIndex)) {
      b->Body.Collide(a->Body);
      // Apart until they just touch, the lighter moving more.
      const float ia = InverseMass(a->Body), ib = InverseMass(b->Body), sum = ia + ib;
      const float distance = Length(d);
      // Two immovable bodies have no share to divide, so neither is shifted.
      if (sum != 0.0f) {
        // Negative while the bodies overlap, which pushes A back along d and B forward. With radii
        // 1 and 1, masses 1 and distance 1.5, k is -0.5 / (2 * 1.5) = -1/6, so each moves 0.25 and
        // the distance becomes 2.
        const float k = (distance - (a->Body.Radius + b->Body.Radius)) / (sum * distance);
        a->Body.Position += d * (k * ia);
        b->Body.Position -= d * (k * ib);
      }
      // Speed along the line of centres before the bounce, since r was taken earlier. A relative
      // speed of 10 with a cosine of -0.8 closes at 8, enough for both the spark and the sound.
      const float closing = -(Length(r) * approach);
      if (closing > 2.0f && !IsOneOf(a->TemplateIndex, {7, 32}) && !IsOneOf(b->TemplateIndex, {7, 32}))
        ImpactSpark(closing, a->Body.Position + Normalize(d) * a->Body.Radius);
      PlayImpactSound(input, a, b, closing);
    }
  }

  // Runs whether or not the pair bounced, so pickups and switches respond to plain overlap. Two
  // avatars touching each other get neither call.
  if (ZRAvatar* player = AsPlayer(a); player && !AsPlayer(b)) {
    TouchedByPlayerFirst(*player, b, input, queue);
  } else if (ZRAvatar* second = AsPlayer(b); second && !AsPlayer(a)) {
    TouchedByPlayerSecond(*second, a, input, queue);
  }
}

void ZRRoom::TouchedByPlayerFirst(ZRAvatar& player, ZRObject* b, TavrelInput* /*input*/, TavrelCommandLine* queue) {
  if (IsOneOf(b->TemplateIndex, {3, 24, 112})) {  // bumpers
    // Comes after the bounce, so it doubles the outgoing velocity. It also comes before the
    // grabber test: leaving a still bumper at 30 becomes 60, which passes the limit of 50.
    player.Body.Velocity *= 2.0f;
    PlayRandomSound(kSoundBumper, 255, &b->LoopSound);
    b->Animation.Play("Bump");
  }
  b->CollisionCount += 1;
  b->TouchedPlayer = 1;
  if (player.GrabbedBy && SeparationSpeed(player, *b) > 50.0f) FreeFromGrabber(player);
  ToggleBarriers(b, queue, true);
  CollectStar(player, b, queue);
}

// The counterpart for a player later in the list than the object. It has no bumper boost but
// scales the vibration by the speed of parting.
void ZRRoom::TouchedByPlayerSecond(ZRAvatar& player, ZRObject* a, TavrelInput* input, TavrelCommandLine* queue) {
  a->CollisionCount += 1;
  a->TouchedPlayer = 1;
  // A speed of 100 maps to 255. The limit of 128 below is therefore a speed of just over 50, close
  // to the one used when the player comes first.
  const float u = std::min(255.0f, SeparationSpeed(*a, player) * 0.01f * 255.0f);
  if (player.GrabbedBy && u > 128.0f) FreeFromGrabber(player);
  // A negative separation (still closing) gives still motors, not wrapped speeds.
  if (player.Tint >= 0 && player.Tint < TavrelInput::kPadCount)
    VibratePad(*this, input, player.Tint, std::max(0, FloatToInt(u * 170.0f)), std::max(0, FloatToInt(u * 85.0f)),
               0.17f, 0.1f);
  ToggleBarriers(a, queue, false);
  CollectStar(player, a, queue);
}

void ZRRoom::ToggleBarriers(ZRObject* toggle, TavrelCommandLine* queue, bool stop_loop) {
  const char* command = BarrierToggle(TemplateNumberOf(toggle));
  // Most touched objects are not switches and leave here untouched.
  if (command == nullptr) return;
  if (queue) queue->AddCommand(command, "NULL");
  toggle->Animation.Play("Click");
  const ZRSoundEntry* click = ListedSound(kSoundSwitchClick);
  if (!IsPlayable(click)) return;
  // Must come before the click is played, because playing it stores the new sound in the same
  // field.
  if (stop_loop) StopPlayingSound(&toggle->LoopSound);
  PlaySoundEntry(click, 255, &toggle->LoopSound);
}

void ZRRoom::CollectStar(ZRAvatar& player, ZRObject* star, TavrelCommandLine* queue) {
  const int32_t t = star->TemplateIndex;
  // Only a fully shown star counts; one that is fading or hidden gives nothing.
  if (!IsOneOf(t, {116, 141, 142, 150, 143, 140}) || star->FadeState != kFadeShown) return;
  const auto count = [&](int32_t n) {
    if (!LevelArea) return;
    LevelArea->StarsCollected += n;
    // The gate shows how many stars are still needed: with 20 needed and 7 collected, a star worth
    // 5 leaves 8.
    SetStarGateNumber(Objects, Walls, LevelArea->StarsNeeded - LevelArea->StarsCollected);
    // Tells CollideObjects that its filed pointers may be stale. Any other step here that adds or
    // deletes objects during the pass must do the same.
    ++g_list_edits;
    player.StarFlash += 1.5f;
  };
  const auto heal = [&](float amount) {
    // Capped at the maximum: 98 of 100 plus 5 gives 100. The flash is added even if health was
    // already full.
    player.Health = std::min(player.Health + amount, player.MaxHealth);
    player.HealthFlash += 1.5f;
  };
  const auto chime = [&](int32_t category) {
    PlayRandomSound(category, VolumeByDistance(Listener(), star->Body.Position, 5.0f), nullptr);
  };
  switch (t) {
    case 116: chime(kSoundPointStar); heal(1); count(1); break;
    // This star neither heals nor counts; it posts the command that ends the zone, then is used up
    // like the others below.
    case 141: {
      const ZRGameResources* res = GetZRGameResources();
      if (res && res->SoundCategoryCounts[kSoundBombStar] > 0) PlayListedSound(kSoundZoneBomb, 255, nullptr);
      if (queue) queue->AddCommand("EndAdventureZone", "YES");
      break;
    }
    case 142: chime(kSoundSuperStar); heal(5); count(5); break;
    case 150: chime(kSoundBombStar); heal(15); count(1); break;
    case 143:
      chime(kSoundSlowStar);
      // Set, not added, so a second such star restarts the period and does not lengthen it. The
      // blink timer of template 140 works the same way.
      if (ZRGameResources* res = GetZRGameResources()) res->SlowMotionTimer = 10.0f;
      count(1);
      break;
    case 140: chime(kSoundFastStar); player.BlinkTimer = 15.0f; count(1); break;
  }
  star->LoopSound = ZRPlayingSound();  // its sound is not followed
  PickupSpark(star->Body.Position);
  // Uses the star up at once: the health test in CollideObjects rejects it for the rest of the
  // pass.
  star->Health = 0.0f;
}

void ZRRoom::PlayImpactSound(TavrelInput* input, ZRObject* a, ZRObject* b, float closing) {
  if (closing < 7.0f) return;
  // The object whose template bounces louder sounds; the first of the pair on a tie.
  const int32_t pa = a->Template ? a->Template->SndBncPriority : 0;
  const int32_t pb = b->Template ? b->Template->SndBncPriority : 0;
  // B must be strictly higher to take over, which is what gives the tie to A.
  ZRObject* sounding = pb > pa ? b : a;
  const bool player = a->TemplateIndex == kPlayerTemplate || b->TemplateIndex == kPlayerTemplate;
  const ZRGameResources* res = GetZRGameResources();

  int32_t category = -1;
  enum { kNone, kHeavy, kLight, kMedium } vibration = kNone;
  const int32_t t = sounding->TemplateIndex;
  if (IsOneOf(t, {1, 4, 23})) {
    category = kSoundBounceLargeObject, vibration = kHeavy;
  } else if (IsOneOf(t, {14, 15, 20, 22, 63, 64, 70})) {
    category = kSoundGravpillar1Bounce, vibration = kHeavy;
  } else if (IsOneOf(t, {6, 78})) {
    category = kSoundBounceHabitatObject;
  } else if (t == 42) {
    category = kSoundDroneBounce;
  } else if (t == kGuyTemplate) {
    // Stays silent against the player or while Scream is off. The category is then still -1, and
    // no entry is drawn.
    if (!player && res && res->Scream) category = kSoundGuyBounce;
  } else if (IsOneOf(t, {34, 56, 62, 76, 1900})) {
    category = kSoundBounceSmallObject, vibration = kLight;
  } else if (IsOneOf(t, {55, 75, 98, 99, 100, 119, 120, 121, 122})) {
    category = kSoundBounceMediumObject, vibration = kMedium;
  } else {
    // Templates outside these groups give neither sound nor vibration.
    return;
  }
  // Vibration is settled before the sound checks, so the player feels the hit even if no sound can
  // be played.
  if (player && vibration == kHeavy) VibratePad(*this, input, 0, 43350, 21675, 0.17f, 0.1f);
  if (player && vibration == kLight) VibratePad(*this, input, 0, 65000, 30000, 0.09f, 0.15f);
  if (player && vibration == kMedium) VibratePad(*this, input, 0, 65000, 30000, 0.22f, 0.15f);

  const ZRSoundEntry* entry = category >= 0 ? DrawEntry(category) : nullptr;
  const ZRAvatar* avatar = res ? res->Avatar : nullptr;
  // An object whose sound is still being followed does not start another.
  if (!IsPlayable(entry) || sounding->LoopSound.Copy != -1 || !avatar) return;
  // Falls off with distance from the avatar: closing at 20 from 10 away gives 100. If the avatar
  // is itself the sounding object the distance is zero and the quotient infinite, which the cap
  // below brings to 255.
  float volume = closing * 50.0f / Distance(avatar->Body.Position, sounding->Body.Position);
  if (a->TemplateIndex == kGuyTemplate || b->TemplateIndex == kGuyTemplate)
    volume = static_cast<float>(VolumeByDistance(Listener(), sounding->Body.Position, 10.0f));
  if (volume > 255.0f) volume = 255.0f;
  // Too quiet to be worth playing. Written as a negation so that a NaN volume is refused as well.
  if (!(volume >= 4.0f)) return;
  const ZRPlayingSound copy = PlayPitched(entry, FloatToInt(volume));
  PanToward(copy, sounding->Body.Position, avatar->Body.Position);
  sounding->LoopSound = ZRPlayingSound();
}

// Picks the edge facing the object, then tries its two corners and, only if neither is touched,
// the segment between them. CollidePair puts the arguments in order, so `o` is never itself a
// barrier.
void ZRRoom::CollideWithBarrier(ZRObject* o, ZRObject* barrier, TavrelInput* input, TavrelCommandLine* queue) {
  // The barrier is a square of half-side 2.025 in the plane of its up and right axes; only the
  // edge facing the object responds.
  constexpr float kHalfSide = 2.025f;
  const Vec3 centre = barrier->Body.Position;
  const Vec3 d = Normalize(o->Body.Position - centre);
  const Vec3 up = barrier->Transform.Up, right = barrier->Transform.Right;
  Vec3 p1, p2, normal;
  // 0.707 is the cosine of 45 degrees, so the two diagonals divide the square into four sectors. A
  // direction with 0.5 along up and 0.8 along right fails both up tests and takes the right edge.
  if (Dot(d, up) >= 0.707f) {
    p1 = (up + right) * kHalfSide, p2 = (up - right) * kHalfSide, normal = up;
  } else if (Dot(d, up) <= -0.707f) {
    p1 = (right - up) * kHalfSide, p2 = (up + right) * -kHalfSide, normal = -up;
  } else if (Dot(d, right) > 0.707f) {
    p1 = (up + right) * kHalfSide, p2 = (right - up) * kHalfSide, normal = right;
  } else {
    p1 = (up - right) * kHalfSide, p2 = (up + right) * -kHalfSide, normal = -right;
  }
  // Until here the end points are relative to the centre; the contact tests need room positions.
  p1 += centre;
  p2 += centre;

  ZRAvatar* player = AsPlayer(o);
  // The player's bounce sound and vibration, by how hard it now leaves the edge. A bounce too
  // quiet to hear ends the barrier's response there (false).
  const auto sound_and_vibration = [&] {
    if (!player) return true;
    // Read anew at each call, so the volume follows the velocity left by the latest bounce.
    const Vec3 v = player->Body.Velocity;
    // The part of the speed that is perpendicular to the edge; sliding along it adds nothing. At
    // 10 across the edge and 5 from the centre, the volume is 100.
    const float u = std::fabs(Dot(Normalize(normal), Normalize(v))) * Length(v);
    const float volume = std::min(255.0f, u * 50.0f / Distance(player->Body.Position, centre));
    const ZRGameResources* res = GetZRGameResources();
    // With no sounds in the category the loudness test is skipped too, so the pad still vibrates
    // and the response goes on.
    if (res && res->SoundCategoryCounts[kSoundObjectWallBounce] > 0) {
      if (!(volume >= 4.0f)) return false;
      const ZRSoundEntry* entry = DrawEntry(kSoundObjectWallBounce);
      if (IsPlayable(entry) && barrier->LoopSound.Copy == -1) {
        PanToward(PlayPitched(entry, FloatToInt(volume)), centre, player->Body.Position);
        barrier->LoopSound = ZRPlayingSound();
      }
    }
    BumpPad(*this, input);
    return true;
  };

  // A corner is posed as a tiny, fixed, very heavy body moving with the barrier, so the ordinary
  // body collision can handle it.
  TavrelPhysicsBody corner;
  corner.Radius = 0.01f;
  corner.Mass = 1e6f;
  corner.Fixed = 1;
  corner.Velocity = barrier->Body.Velocity;
  corner.Position = corner.PreviousPosition = p1;
  // The second corner is tried only if the first is missed, so at most one corner acts in a call.
  if (!o->Body.Overlaps(corner)) corner.Position = corner.PreviousPosition = p2;
  if (!o->Body.Overlaps(corner)) {
    if (o->Body.CollideSegment(p1, p2)) {
      o->Body.BounceOffSegment(p1, p2, barrier->Body.Velocity, barrier->Body.Velocity);
      // Null tells the object that it hit something without a partner object.
      o->OnCollide(nullptr, queue);
      sound_and_vibration();
    }
    return;
  }
  o->Body.Collide(corner);
  o->OnCollide(nullptr, queue);
  if (!sound_and_vibration()) return;
  // A positive product means the gap is already growing, so one bounce was enough. Otherwise the
  // object is still pressing into the corner and is bounced once more.
  if (Dot(corner.Velocity - o->Body.Velocity, corner.Position - o->Body.Position) > 0.0f) return;
  o->Body.Collide(corner);
  o->OnCollide(nullptr, queue);
  if (!o->Body.Fixed) {
    const Vec3 away = o->Body.Position - corner.Position;
    const float distance = Length(away);
    // Sets the object exactly at touching distance along the line from the corner: a radius of 1
    // puts its centre 1.01 away. The check against zero avoids a division when the centres
    // coincide.
    if (distance > 0.0f) o->Body.Position = corner.Position + away * ((o->Body.Radius + corner.Radius) / distance);
  }
  sound_and_vibration();
}
