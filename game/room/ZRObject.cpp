// Room objects: template set-up, reset, the per-step motion with fades and path following,
// contacts, trigger actions, the object record and drawing.
#include "room/ZRObject.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "app/ZRGameResources.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelGlobals.h"
#include "math/TavrelSphere.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelShatterState.h"
#include "objects/ZRKindRecord.h"
#include "platform/random.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRPath.h"
#include "sound/TavrelSoundController.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values)
    if (v == value) return true;
  return false;
}

// Templates that spin freely, keep their speed and are not reset like the others (stars and
// the like).
bool IsStarTemplate(int32_t t) { return IsOneOf(t, {116, 140, 141, 142, 143, 150}); }

// Templates drawn unlit (draw mode 3) without room lights.
bool IsUnlitTemplate(int32_t t) { return IsOneOf(t, {8, 9, 13, 26, 37, 38, 40, 41, 43, 44, 46, 47, 118}); }

// The handle goes back to its default even when there is no sound controller, so a later check
// doesn't take it for a sound still running.
void StopPlaying(ZRPlayingSound& sound) {
  if (TavrelSoundController* controller = GetSoundController()) controller->StopSound(sound.Sound, sound.Copy);
  sound = ZRPlayingSound();
}

bool IsPlaying(const ZRPlayingSound& sound) {
  TavrelSoundController* controller = GetSoundController();
  return controller && controller->IsSoundPlaying(sound.Sound, sound.Copy) != 0;
}

}  // namespace

// Must add up to what Write puts out for the same version. With every optional block present, that
// is two names plus 4 + 12 + 4 + 12 + 8 + 4 + 12 = 56 bytes.
int32_t ZRObject::RecordSize(int32_t version) {
  int32_t size = kNameSize + 4 + 12 + 4;
  if (version >= kVersionRotation) size += 12;
  if (version >= kVersionCling) size += 8;
  if (version >= kVersionColor) size += 4;
  if (version >= kVersionPath) size += kNameSize;
  if (version >= kVersionPathOffset) size += 12;
  return size;
}

// Answers how many entries of `names` were filled; the rest stay as the caller left them. The
// array has four slots, so no list here may grow longer. The names are literals and need no
// freeing.
int32_t ZRObject::ActionNames(int32_t template_index, const char* (&names)[4]) {
  auto fill = [&](std::initializer_list<const char*> list) {
    int32_t n = 0;
    for (const char* name : list) names[n++] = name;
    return n;
  };
  switch (template_index) {
    case 4:
    case 151:
      return fill({"Suck", "Push", "Random", "Asleep"});
    case 21:
      return fill({"Tripped"});
    case 23:
      return fill({"On", "Off", "Automatic"});
    case 36:
    case 39:
    case 48:
      return fill({"Awake", "Asleep"});
    default:
      return fill({"-No Actions Available-"});
  }
}

ZRObject::ZRObject() = default;

ZRObject::~ZRObject() = default;

// Steers by velocity alone, except for the jump back of a repeating path. The place on the path is
// PathOffset + Body.Position, so an object can run beside the path's points. Update counts
// WaitTimer down before calling this.
void ZRObject::FollowPath() {
  if (!Path) return;
  const int32_t count = static_cast<int32_t>(Path->Points.size());
  // A path needs a point to come from and one to go to.
  if (count < 2) return;
  // Brings an index outside the path's points back into range before it is used below.
  if (PathNextPoint < 0) PathNextPoint = 0;
  if (PathNextPoint > count - 1) PathNextPoint = count - 1;

  Vec3 target = Path->Points[PathNextPoint];
  // A point counts as reached within one unit, since a step rarely lands on it exactly.
  if (LengthSq(PathOffset + Body.Position - target) < 1.0f) {
    PathPoint = PathNextPoint;
    // With three points and no Repeat the targets run 0, 1, 2, 1, 0, 1 and so on, with a wait of
    // Delay at both ends. With Repeat the object jumps from the last point to point 0 and heads
    // for point 1.
    if (PathNextPoint >= count - 1) {
      WaitTimer = Path->Delay;
      if (Path->StopAtEnds) Path->Stopped = 1;
      if (!Path->Repeat) {
        PathReverse = 1;
      } else {
        Transform.Position = Path->Points[0];
        // PreviousPosition moves too, so the jump doesn't look like a long movement within one
        // step.
        Body.Position = Body.PreviousPosition = Path->Points[0] - PathOffset;
        PathPoint = PathNextPoint = 0;
      }
    } else if (PathNextPoint <= 0) {
      PathReverse = 0;
      WaitTimer = Path->Delay;
    }
    PathNextPoint += PathReverse ? -1 : 1;
    target = Path->Points[PathNextPoint];
  }

  Vec3 dir = Normalize(target - (PathOffset + Body.Position));
  // Stopped belongs to the path, WaitTimer to this object; either one holds the object still.
  if (!Path->Stopped && WaitTimer <= 0.0f) {
    Body.Velocity = dir * Path->Speed;
  } else {
    Body.Velocity = Vec3();
  }
  // Update copies Transform.Velocity back into Body.Velocity right after this call, so a value set
  // only in Body would be lost.
  Transform.Velocity = Body.Velocity;
}

void ZRObject::AddEditorControls(TavrelDisplayMenu* /*menu*/) {
  // The panel (name, active, fixed and, for templates 101 to 104, the three colour boxes) is
  // added once the editor's menu items are part of the game.
}

// Fields are read in the order Write stores them, under the same version checks. The object is
// initialised last, once its whole record is in.
void ZRObject::Read(TavrelBinaryReader& file, int32_t version) {
  zr_kind_record::ReadPlacement(*this, file, version);
  if (version >= kVersionCling) {
    Body.Fixed = file.ReadInt32();
    ClingCount = file.ReadInt32();
  }
  if (version >= kVersionColor) ColorBits = file.ReadInt32();
  zr_kind_record::ReadPath(*this, file, version, kVersionPath);
  zr_kind_record::InitAtStart(*this);
}

void ZRObject::Write(TavrelBinaryWriter& file, int32_t version) {
  zr_kind_record::WritePlacement(*this, file, version);
  if (version >= kVersionCling) {
    file.WriteInt32(Body.Fixed);
    file.WriteInt32(ClingCount);
  }
  if (version >= kVersionColor) file.WriteInt32(ColorBits);
  zr_kind_record::WritePath(*this, file, version, kVersionPath);
}

void ZRObject::Reset() {
  const int32_t t = TemplateIndex;
  if (t == 21 || IsStarTemplate(t)) {
    ActionState = 0;
  } else if (Kind != kKindBarrier) {
    ActionState = 0;
    // Only an object with no health left is refilled; a damaged one keeps what it has.
    if (Health <= 0.0f && platform::Rand() % 100 < 100 && Template) Health = static_cast<float>(Template->MaxHP);
  }
  CollisionCount = 0;
  EffectGenerator = nullptr;
  // An object on a path stays where it is instead of returning to its start pose.
  if (!Path) {
    Transform.Reset();
    Body.Position = Body.PreviousPosition = StartPosition;
    Transform.RotateAngles(StartRotation);
  }
  StorePreviousPosition();
  if (t != 7) Body.Velocity = Vec3();

  // Has to follow the refill above, which would otherwise undo it. With zero health Render draws
  // nothing for these templates.
  if (IsOneOf(t, {10, 32, 33, 95, 3100})) Health = 0.0f;
  if (t == 32 || t == 33) Timer = 1.0f;
  if (t == 1200) {
    ActionLatch = -1;
    // Each component is 10 to 29. It is set after the velocity was cleared above, so it survives
    // the reset.
    float x = static_cast<float>(10 + platform::Rand() % 20);
    float y = static_cast<float>(10 + platform::Rand() % 20);
    Body.Velocity = Vec3(x, y, 0.0f);
  }
  if (t == 6 || t == 78) Timer = 0.83f;
  if (t == 115) FadeState = kFadeShown;

  // These starting states replace the 0 set at the top; templates not named here keep what they
  // had.
  if (t == 4 || t == 151) {
    ActionState = kActionRandom;
  } else if (t == 5 || t == 77) {
    ActionState = 3;
  } else if (IsOneOf(t, {11, 59, 60, 83})) {
    ActionState = 4;
  } else if (t == 21) {
    Animation.StopAll();
    ActionState = 0;
  } else if (t == 31) {
    ActionState = 100;
  } else if (IsOneOf(t, {36, 39, 48, 95})) {
    ActionState = kActionAsleep;
  }

  StopSounds();
}

void ZRObject::StopSounds() {
  StopPlaying(LoopSound);
  StopPlaying(LoopSound2);
}

bool ZRObject::IsActionComplete(const char* /*name*/) { return true; }

// Names must match exactly, including case. A null or unknown name changes nothing, and "Awake"
// works only on templates 36 and 39.
void ZRObject::DoAction(const char* name) {
  if (!name) return;
  auto is = [name](const char* action) { return std::strcmp(name, action) == 0; };
  if (is("Awake")) {
    if (TemplateIndex == 36 || TemplateIndex == 39) {
      ActionState = kActionAwake;
      // Maps a random number of 0 to 32767 onto 0 to 10, so objects woken together get different
      // times.
      Timer = static_cast<float>(platform::Rand()) * 10.0f / 32767.0f;
    }
  } else if (is("Asleep")) {
    ActionState = kActionAsleep;
  } else if (is("Tripped")) {
    ActionState = kActionTripped;
    Timer = 0.5f;
  } else if (is("Suck")) {
    ActionState = kActionSuck;
  } else if (is("Push")) {
    ActionState = kActionPush;
  } else if (is("Random")) {
    ActionState = kActionRandom;
  } else if (is("Automatic")) {
    ActionState = kActionAutomatic;
  } else if (is("Off")) {
    ActionState = kActionOff;
  } else if (is("On")) {
    ActionState = kActionOn;
  }
}

void ZRObject::OnCollide(ZRObject* other, TavrelCommandLine* /*queue*/) {
  // `other` is null for a wall: every rule that reads it checks first.
  const bool with_player = other && other->TemplateIndex == 0;
  switch (TemplateIndex) {
    case 21:
      if (with_player) {
        ActionState = kActionTripped;
        Timer = 0.5f;
      }
      break;
    case 31:
      if (with_player) {
        // Damage grows with the relative speed: 40 or less does nothing, 60 gives s = 0.75 and
        // costs 7.5 health, and above 80 the loss stays at 10.
        float s = Length(Body.Velocity - other->Body.Velocity) * 0.0125f;
        if (s > 1.0f) {
          Health -= 10.0f;
        } else if (s > 0.5f) {
          Health -= 10.0f * s;
        }
        // Four times in five the object turns into template 17 or 18, with equal odds. When the
        // roll fails it keeps its template and rolls again at the next contact with template 0.
        if (Health <= 0.0f && platform::Rand() % 1000 < 800) {
          int32_t becomes = platform::Rand() % 100 < 50 ? 17 : 18;
          // Init reuses this same object: health is refilled and the current place becomes the
          // start position, which is where a later Reset returns it.
          Init(becomes, Body.Position.x, Body.Position.y, Body.Position.z, 0.0f, 0.0f, 0.0f);
          ActionLatch = other->ActionLatch;
        }
      }
      if (other && other->TemplateIndex == 3100) Health -= other->Armed == 1 ? 25.0f : 5.0f;
      break;
    case 95:
      // A wall counts as a hit here; only templates 0 and 118 are ignored.
      if (!(other && (other->TemplateIndex == 0 || other->TemplateIndex == 118))) {
        ActionState = 5;
        Timer = 0.25f;
      }
      break;
    case 106:
      ActionState = 5;
      Timer = 0.25f;
      break;
    case 118:
      if (other && !other->Body.Fixed) other->Body.Velocity -= Transform.Up * 2.0f;
      break;
    case 3100:
      if (!(other && other->TemplateIndex == 3100)) {
        Dead = 1;
        Health = 0.0f;
      }
      break;
    default:
      break;
  }
}

// Serves first set-up and a change of template in play, so it may run on an object that already
// has a mesh, flags and an orientation.
void ZRObject::Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) {
  TemplateIndex = template_index;
  Template = FindObjectTemplate(template_index);
  // The fallback keeps Template usable for the reads below when the index isn't in the table.
  if (!Template) Template = OutOfTableTemplate();
  StartPosition = Vec3(px, py, pz);
  StartRotation = Vec3(rx, ry, rz);

  // When the mesh isn't found the object keeps the one it had, which may be null.
  if (TavrelMesh* mesh = FindMesh(Template->Mesh)) Mesh = mesh;
  if (Mesh && IsStarTemplate(template_index)) Mesh->Star = 1;
  if (Mesh) Animation.Bind(&Mesh->Model);

  Body.Position = Body.PreviousPosition = StartPosition;
  // Turns from the current orientation, so the zero angles passed by OnCollide leave the object
  // facing as before.
  Transform.RotateAngles(StartRotation);

  Body.Radius = Template->Radius;
  Body.Mass = Template->Mass;
  // The template can only raise these flags. A Fixed value already set stays when the template
  // doesn't ask for it.
  if (Template->Fixed) Body.Fixed = 1;
  if (Template->Static) Static = 1;

  Health = static_cast<float>(Template->MaxHP);
  NextCreature = nullptr;
}

void ZRObject::StorePreviousPosition() { LastPosition = Body.PreviousPosition = Body.Position; }

// Reads Timer but doesn't count it down; Update and Animate do that first. A fade expects Timer to
// start at 1: at 0.25 a fade-in gives Alpha 0.75 and Alpha255 191.25. The end state is taken once
// Timer drops below 0.
void ZRObject::StepFade(bool with_alpha255, int32_t shown_state, int32_t hidden_state) {
  switch (FadeState) {
    case kFadeIn:
      if (Timer >= 0.0f) {
        Alpha = 1.0f - Timer;
        if (with_alpha255) Alpha255 = Alpha * 255.0f;
      } else {
        if (shown_state != kKeepActionState) ActionState = shown_state;
        FadeState = kFadeShown;
        Alpha = 1.0f;
        if (with_alpha255) Alpha255 = 255.0f;
      }
      break;
    case kFadeOut:
      if (Timer >= 0.0f) {
        Alpha = Timer;
        if (with_alpha255) Alpha255 = Alpha * 255.0f;
      } else {
        if (hidden_state != kKeepActionState) ActionState = hidden_state;
        FadeState = kFadeHidden;
        Alpha = 0.0f;
        if (with_alpha255) Alpha255 = 0.0f;
      }
      break;
    case kFadeHidden:
      Alpha = 0.0f;
      if (with_alpha255) Alpha255 = 0.0f;
      break;
    case kFadeShown:
      // Update passes true, so a shown object keeps an Alpha set elsewhere; Animate passes false
      // and forces it to 1.
      if (!with_alpha255) Alpha = 1.0f;
      break;
    default:
      break;
  }
}

void ZRObject::Update(float dt) {
  StepFlag = 0;
  Timer -= dt;
  StepFade(true);

  Animation.Advance(dt);
  if (AgeRunning) Age += dt;
  PulsePhase += PulseRate * dt;

  // Forgets a loop sound that has ended; -1 in both fields means there is none to check.
  if ((LoopSound.Copy != -1 || LoopSound.Sound != -1) && !IsPlaying(LoopSound)) LoopSound = ZRPlayingSound();

  const int32_t t = TemplateIndex;
  // Applied per call, not scaled by dt, so the slowdown depends on the step rate.
  if (t == 2100) Body.Velocity *= 0.95f;

  // The speed limits work on Transform's copy, which goes back to Body after FollowPath. Path
  // speed is set after the limits and so isn't capped by them.
  Transform.Velocity = Body.Velocity;
  if (!IsStarTemplate(t)) Transform.ClampSpeed(66.0f);
  Body.ClampSpin(360.0f);
  if (t == 17 || t == 18 || t == 1500) Transform.ClampSpeed(20.0f);

  WaitTimer -= dt;
  FollowPath();
  Body.Velocity = Transform.Velocity;

  const Vec3& v = Body.Velocity;
  // Against a surface, the part of the motion going into it is removed. With normal (0, 1, 0) and
  // velocity (3, -4, 0), d is -4 and the body moves by (3, 0, 0) * dt. The normal must have length
  // 1, and Body.Velocity itself stays unchanged.
  float d = Dot(Body.ConstraintNormal, v);
  if (Body.Constrained && d < 0.0f) {
    Body.Position += (v - Body.ConstraintNormal * d) * dt;
  } else {
    Body.Position += v * dt;
  }

  if (AttachedLight) {
    AttachedLight->Position[0] = Body.Position.x;
    AttachedLight->Position[1] = Body.Position.y;
    AttachedLight->Position[2] = Body.Position.z;
  }

  // Template 7 and the stars turn about all three axes, the others about Z only. The listed
  // templates and objects on a path aren't turned here.
  if (t == 7 || IsStarTemplate(t)) {
    Transform.RotateAngles(Body.Spin * dt);
  } else if (!IsOneOf(t, {36, 39, 42, 45, 48, 49, 50, 106, 107, 117}) && !Path) {
    Transform.Rotate(0.0f, 0.0f, Body.Spin.z * dt);
  }
}

// Advances the looks without moving the object. Don't call it along with Update in one step, or
// the timer and animation run twice as fast.
void ZRObject::Animate(float dt) {
  Animation.Advance(dt);
  PulsePhase += dt * PulseRate;
  Timer -= dt;
  StepFade(false);
}

// Needs a mesh; both callers check for one first.
void ZRObject::DrawMesh(TavrelTransform* camera, int32_t mode, const float* color, float alpha, float glow,
                        ZRLight** lights) {
  TavrelShatterState shatter;
  // The fixed seed gives the same random sequence at every draw, so the pieces don't jump between
  // frames.
  shatter.Seed = 15;
  for (int i = 0; i < 3; ++i) {
    shatter.MinDrift[i] = -5.0f;
    shatter.MaxDrift[i] = 5.0f;
    shatter.MinSpin[i] = -1.0f;
    shatter.MaxSpin[i] = 1.0f;
  }
  shatter.Time = Age;
  shatter.Duration = Age;

  TavrelMeshDrawParams params;
  params.Mode = mode;
  if (color) std::memcpy(params.Color, color, sizeof params.Color);
  // Sorting can change which light comes first, so the new head is written back to the caller's
  // list. At most four shown lights reach the mesh.
  if (lights) {
    *lights = SortLightsByInfluence(Body.Position.x, Body.Position.y, Body.Position.z, *lights);
    TakeShownLights(*lights, params.Lights);
  }
  params.Alpha = alpha;
  params.Glow = glow;
  if (const ZRGameResources* res = GetZRGameResources()) {
    std::memcpy(params.EnvLightColor, res->EnvLightColor, sizeof params.EnvLightColor);
    std::memcpy(params.EnvLightDir, res->EnvLightDirection, sizeof params.EnvLightDir);
  }
  params.Animation = &Animation;
  // Points at a local, so it is valid only until this call returns.
  params.Shatter = &shatter;
  params.Eye = camera;
  params.Transform = &Transform;
  Mesh->Draw(params);
}

void ZRObject::Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) {
  // An object without a mesh (a template whose mesh was not found) has nothing to draw.
  if (!Mesh || !Template) return;
  TavrelSphere bounds;
  bounds.Center = Body.Position;
  // The mesh radius is scaled like the mesh itself, or enlarged objects would vanish at the screen
  // edge. A null frustum skips the test.
  bounds.Radius = Mesh->GetRadius() * Template->ScaleXYZ;
  if (frustum && !bounds.InFrustum(frustum)) return;
  if (Health <= 0.0f || FadeState == kFadeHidden || TemplateIndex == kNavNodeTemplate) return;

  const float s = Template->ScaleXYZ;
  Transform.SetScale(s, s, s);
  Transform.Position = Body.Position;

  const bool unlit = IsUnlitTemplate(TemplateIndex);
  // Moves the sine from -1..1 to 0..1: phase 0 gives half of Alpha, and the peak gives all of it.
  float alpha = Alpha * (Pulse ? std::sin(PulsePhase) * 0.5f + 0.5f : 1.0f);
  DrawMesh(camera, unlit ? kMeshModeUnlit : kMeshModeLit, nullptr, alpha, Glow, unlit ? nullptr : lights);
}

void ZRObject::RenderInEditor(TavrelTransform* camera, const TavrelPlane2* frustum) {
  Alpha = FadeState == kFadeHidden ? 0.33f : 1.0f;
  Render(camera, frustum, nullptr);
}

void ZRObject::RenderStartMarker(TavrelTransform* camera) {
  if (!Mesh || !Template) return;
  if (Health <= 0.0f || TemplateIndex == 1200) return;
  const float s = Template->ScaleXYZ;
  Transform.SetScale(s, s, s);
  Transform.SetRotationAngles(StartRotation);
  // Draws at the start position while Body stays put; Render sets Transform.Position from Body
  // again.
  Transform.Position = StartPosition;
  const float red[4] = {2.0f, 0.1f, 0.1f, 0.5f};
  DrawMesh(camera, kMeshModeColorMod, red, 1.0f, 1.0f, nullptr);
}

// A template without actions still adds one placeholder line, which DoAction ignores.
void ZRObject::ListActions(TavrelDisplayItemListBox* list) {
  if (!list) return;
  const char* names[4] = {};
  const int32_t count = ActionNames(TemplateIndex, names);
  for (int32_t i = 0; i < count; ++i) list->AddItem(names[i], nullptr);
}
