// The player's avatar: construction and start, its avatar types, the per-step timers and
// motion, what touching each kind of object does to the player, and its drawing with the
// tints, the blink, the goober and the clinging guys.
#include "room/ZRAvatar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "mesh/TavrelBoneOverride.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelShatterState.h"
#include "objects/ZRObjectTriShatter.h"
#include "objects/particles/ZRParticleManager.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoomSounds.h"

namespace {

constexpr float kMaxSpeed = 75.0f;
constexpr float kHurtSeconds = 1.5f;
constexpr float kFlashAdd = 1.5f;
constexpr float kFlashMax = 2.0f;
constexpr int32_t kGuyTemplate = 7;
constexpr const char* kGooberMesh = "Avatar_Goober.tvm";
constexpr int32_t kPullColor = 17;  // entries of the shared colour table
constexpr int32_t kPushColor = 18;
// The particle texture slots of the contact sparks.
constexpr int32_t kModSparkTextures = 5;
constexpr int32_t kDBSparkTextures = 6;
constexpr int32_t kSawSparkTextures = 26;

// The general sound list's entries the contacts play.
constexpr int32_t kSoundHealth = 0;
constexpr int32_t kSoundPulseCharge = 6;
constexpr int32_t kSoundPowerUp = 15;
constexpr int32_t kSoundGrabbed = 25;
constexpr int32_t kSoundPulsePower = 34;

// rand() x k / 32767: a random value from 0 to k.
float RandomTimes(float k) { return static_cast<float>(platform::Rand()) * k / 32767.0f; }

// The last mesh of the engine's list whose name equals `name` ignoring case.
TavrelMesh* FindLastMesh(const char* name) {
  TavrelMesh* found = nullptr;
  for (TavrelMesh* m = GetMeshList(); m; m = m->Next)
    if (platform::EqualsIgnoreCase(m->Name, name)) found = m;
  return found;
}

// The name is null when the number has no template, and Start tests for that before it searches
// the mesh list.
const char* TemplateMeshName(int32_t template_index) {
  const ZRObjectTemplate* t = FindObjectTemplate(template_index);
  return t ? t->Mesh : nullptr;
}

// Types 88 and 91 are both armoured and heavy, 87 is armoured only and 96 is heavy only.
bool IsArmourType(int32_t type) { return type == 87 || type == 88 || type == 91; }
// The types that break breakables and destructible walls.
bool IsHeavyType(int32_t type) { return type == 88 || type == 91 || type == 96; }

// Null before the resources exist; the spark helpers below then leave their effect out, just as
// they do when a pool is busy.
ZRParticleManager* Particles() {
  ZRGameResources* res = GetZRGameResources();
  return res ? &res->ParticleManager : nullptr;
}

// The pickup's spark at a point (nothing when no generator is free).
void PickupSparkAt(const Vec3& at) {
  ZRParticleManager* particles = Particles();
  if (auto* spark = particles ? particles->GetFree<ZRPG_ModSpark>() : nullptr) {
    spark->Configure(kModSparkTextures);
    spark->StartAt(at.x, at.y, at.z);
  }
}

void SawSparkAt(const Vec3& at, const Vec3& direction) {
  ZRParticleManager* particles = Particles();
  if (auto* spark = particles ? particles->GetFree<ZRPG_SawSpark>() : nullptr) {
    spark->Configure(kSawSparkTextures, at, direction);
    spark->Start();
  }
}

void DoomBallSparkAt(const Vec3& at) {
  ZRParticleManager* particles = Particles();
  if (auto* spark = particles ? particles->GetFree<ZRPG_DBSpark>() : nullptr) {
    spark->Configure(kDBSparkTextures);
    spark->StartAt(at.x, at.y, at.z);
  }
}

}  // namespace

ZRAvatar::ZRAvatar() {
  Kind = kKindAvatar;
  for (int i = 0; i < kOrbitCount; ++i) {
    // Subtracting 0 to 2 from 1 gives a rate between -1 and 1, so orbits turn either way.
    OrbitAzimuth[i].Rate = 1.0f - RandomTimes(2.0f);
    OrbitPolar[i].Rate = 1.0f - RandomTimes(2.0f);
    OrbitAzimuth[i].Angle = static_cast<float>(platform::Rand() % 6280) * 0.01f;
    OrbitPolar[i].Angle = static_cast<float>(platform::Rand() % 6280) * 0.01f;
  }
}

ZRAvatar::~ZRAvatar() = default;

// The meshes are looked up by name in the engine's list, so they must be loaded before this call.
// One that is not found stays as it was, and Render tests each pointer before it draws.
void ZRAvatar::Start(int32_t tint, int32_t template_index, float px, float py, float pz, float rx, float ry, float rz,
                     const char* name) {
  CopyText(StartName, "World Start");
  Init(template_index, px, py, pz, rx, ry, rz);
  Tint = tint;
  AvatarType = 0;
  if (name) {
    CopyText(PlayerName, name);
  } else {
    std::snprintf(PlayerName, sizeof PlayerName, "VizovarAdad%d", platform::Rand() % 100);
  }
  PlayerTemplate = FindObjectTemplate(kPlayerTemplate);
  if (const char* mesh = TemplateMeshName(kPlayerTemplate)) PlayerMesh = FindLastMesh(mesh);
  if (const char* mesh = TemplateMeshName(kGuyTemplate)) ClingMesh = FindLastMesh(mesh);
  GooberMesh = FindLastMesh(kGooberMesh);
  if (ClingMesh) ClingAnimation.Bind(&ClingMesh->Model);
}

// The type is also the number of the template whose mesh is worn. If that mesh is missing, the
// type still changes but the old mesh and its animation binding stay together, because the binding
// must always match the mesh being drawn.
void ZRAvatar::SetAvatarType(int32_t type) {
  AvatarType = type;
  if (IsArmourType(type)) DamageFactor = 0.5f;
  if (TavrelMesh* mesh = FindMesh(TemplateMeshName(type))) {
    Mesh = mesh;
    Animation.Bind(&Mesh->Model);
  }
}

bool ZRAvatar::IsContactDamageAllowed() const {
  // Testing Hurt makes each hit open a window of 1.5 s in which further hits are refused, so
  // touching a hazard for many steps does not drain health on every one of them.
  return !Invulnerable && GetDamageOn() != 0 && !Blinking && !Hurt;
}

bool ZRAvatar::IsDamageAllowed() const { return IsContactDamageAllowed() && !Caught; }

void ZRAvatar::TakeDamage(float amount) {
  // With armour (factor 0.5) an amount of 20 costs 10 health. Health may drop below zero here;
  // Update and Render both treat zero or less as dead.
  Health -= DamageFactor * amount;
  HitThisStep = 1;
  Hurt = 1;
  HurtTimer = kHurtSeconds;
  // The flash may pass its limit until the next Update clamps it: 1.0 becomes 2.5 here, then 2.0.
  HealthFlash += kFlashAdd;
  PlayRandomSound(kSoundPlayerDamaged, 255, &LoopSound);
}

void ZRAvatar::DamageByKey(float amount) {
  if (IsContactDamageAllowed()) TakeDamage(amount);
}

// Clears what is gathered anew during each step, so it has to run before anything in the step
// writes these fields. Cleared later, it would wipe the gravity, goober and wall contact of the
// current step.
void ZRAvatar::StorePreviousPosition() {
  LastPosition = Body.PreviousPosition = Body.Position;
  GravityStrength = 0.0f;
  ShowGoober = 0;
  TouchedWall[0] = '\0';
  StepWord = 0;
  StickyCount = 0;  // the stickies count themselves again in the objects phase
}

void ZRAvatar::Update(float dt) {
  Animation.Advance(dt);
  // Caught holds only while CaughtColor is nonzero; clearing the colour is what releases the
  // avatar at the next Update.
  if (CaughtColor == 0) Caught = 0;

  // Transform serves as the workplace for the speed limit: the velocity goes in, is cut to 75 and
  // comes back before it moves the body. Moving first would let one step exceed the limit.
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  Body.Velocity = Transform.Velocity;
  // A dead avatar keeps its velocity but no longer moves.
  if (Health > 0.0f) Body.Position += Body.Velocity * dt;

  Timer -= dt;
  // Time is taken off before the clamp, so every flash leaves this line between 0 and 2, whatever
  // a contact added to it.
  for (float* flash : {&HealthFlash, &StarFlash, &PulseFlash}) *flash = std::clamp(*flash - dt, 0.0f, kFlashMax);

  // Blinking is worked out anew from the timer every step, so to start a blink the timer must be
  // set; setting the flag alone lasts only until the next Update. The timer simply runs on below
  // zero.
  BlinkTimer -= dt;
  Blinking = BlinkTimer > 0.0f;
  HurtTimer -= dt;
  if (HurtTimer > 0.0f) {
    Hurt = 1;
  } else if (Health > 0.0f) {
    Hurt = 0;  // a dead avatar stays hurt
  }

  // The shield. The template record is shared, so every object of the player's template
  // feels the changed shock force; the stand-in record of numbers outside the table is
  // shared by every such object and is left alone.
  ShieldTimer -= dt;
  const bool shielded = ShieldTimer > 0.0f;
  // While the shield is up the cooldown is put back to 2 each step, so its 2 seconds effectively
  // start running when the shield ends.
  if (shielded) ShieldCooldown = 2.0f;
  Invulnerable = shielded ? 1 : 0;
  if (Template && Template != OutOfTableTemplate()) Template->ShockForce = shielded ? 1.0f : 0.85f;
  ShieldCooldown -= dt;

  SpinTimer -= dt;
  if (SpinTimer <= 0.0f) Spinning = 0;
  BladeTimer -= dt;
  PulseCooldown -= dt;
  // Render takes the sine of this phase to fade the avatar in and out while Pulse or Hurt is set.
  PulsePhase += dt * PulseRate;

  // The pulse recharge as it stands: the timer runs down only in a step of no time, so in play
  // charges never come back by themselves.
  if (HasPulse && PulseCharges < 1) {
    if (dt <= 0.0f) PulseRechargeTimer -= 1.0f;
    if (PulseRechargeTimer != 0.0f) {
      PulseCharges += 1;
      PulseFlash += kFlashAdd;
      PulseRechargeTimer = 5.0f;
    }
  }
}

// Answers one contact according to the template number of the other object. Knocking off clinging
// guys comes first and applies to every kind; the switch then handles the particular one. Pickups
// are used up by setting their Health to 0, and damage goes through DamageByKey, which refuses it
// while the avatar is protected.
void ZRAvatar::OnCollide(ZRObject* other, TavrelCommandLine* queue) {
  if (!other) {
    // A wall or a beam: a fast bump knocks a clinging guy off.
    if (ClingCount >= 1 && Length(Body.Velocity) > 29.0f) {
      ClingLost = 1;
      ClingCount -= 1;
    }
    return;
  }

  ZRObject& o = *other;
  // The relative velocity is projected on the line from the avatar to the other object, which
  // gives the closing speed, here scaled by 0.01. It is positive when the two approach and
  // negative when they part. Closing at 50 gives an impact of 0.5.
  const Vec3 v = Body.Velocity - o.Body.Velocity;
  const Vec3 n = Normalize(o.Body.Position - Body.Position);
  const float impact = Dot(n, Normalize(v)) * Length(v) * 0.01f;
  // This compares the closing speed itself with 37. A guy that knocks another one off cannot cling
  // in the same call, since its squared relative speed is then above 1369 and clinging needs less
  // than 800.
  if (ClingCount > 0 && impact * 100.0f > 37.0f) {
    ClingLost = 1;
    ClingCount -= 1;
  }
  // Only the upper end is limited, so bump is negative for objects moving apart. A closing speed
  // of 50 gives 127.5.
  const float bump = std::min(255.0f, impact * 255.0f);
  const ZRDamageTable& damage = GetDamageTable();

  // The kick goes sideways, not straight back: side is the away direction turned a quarter turn in
  // the XY plane, so away (1, 0, 0) adds 20 to the y velocity. The spark sits on the avatar's rim
  // facing the blade. Kick, spark and sound happen even when the damage is refused.
  auto kicked_by_blade = [&](float amount) {
    const Vec3 away = Normalize(Body.Position - o.Body.Position);
    const Vec3 side{-away.y, away.x, 0.0f};
    Body.Velocity += side * 20.0f;
    SawSparkAt(Body.Position - away * Body.Radius, side);
    DamageByKey(amount);
    PlayRandomSound(kSoundBuzzsawHit, 255, &o.LoopSound);
  };

  switch (o.TemplateIndex) {
    case 2:
    case 74:
      kicked_by_blade(damage.Buzzsaw);
      break;
    case 111:
      kicked_by_blade(damage.Fdr_Blade);
      break;
    case 5:
    case 77:
      // Touching these templates hurts only while they are in action state 81.
      if (o.ActionState == 81) DamageByKey(damage.DoomBallLauncher);
      break;
    case kGuyTemplate:
      // The burning state is tested first, so a living guy in state 85 never clings, however
      // slowly it arrives.
      if (o.ActionState == 85 && o.Health > 0.0f) {
        o.Dead = 3;  // a burning guy turns to dust
      } else {
        // (No rule blocks a slow guy from clinging: every one that is slow enough clings.)
        const float s2 = LengthSq(o.Body.Velocity - Body.Velocity);
        // The limits are squared speeds: below about 28.3 a guy clings, above about 94.9 it gets
        // the death code 1, and in between nothing happens to it. A slow guy that finds 13 already
        // clinging, or an invulnerable avatar, is left alone too.
        if (s2 < 800.0f && ClingCount < kMaxClingCount && !Invulnerable) {
          ClingCount += 1;
          o.Health = 0.0f;
          o.Dead = 2;
        } else if (s2 > 9000.0f) {
          o.Dead = 1;
        }
      }
      break;
    case 10:
    case 33:
      // A touch during a spin neither extends the 2.5 s nor repeats the flash and sound, but it
      // still makes a spark.
      if (!Invulnerable && !Spinning) {
        if (ZRGameResources* res = GetZRGameResources()) res->FlashDoomballImage();
        SpinTimer = 2.5f;
        Spinning = 1;
        PlayRandomSound(kSoundDoomBallTouchesAvatar, 255, nullptr);
        o.LoopSound = ZRPlayingSound();  // forgotten, not stopped
      }
      DoomBallSparkAt(Body.Position);
      // Template 10 is used up by the touch and its light goes dark at once; template 33 survives
      // it.
      if (o.TemplateIndex == 10) {
        o.Health = 0.0f;
        if (o.AttachedLight) o.AttachedLight->Intensity = 0.0f;
      }
      break;
    case 17:
      // Charges from pickups stop at 9, and a pickup taken at 9 is used up all the same.
      PulseCharges = std::min(PulseCharges + 1, 9);
      o.Health = 0.0f;
      PlayListedSound(kSoundPulseCharge, 255, &LoopSound);
      break;
    case 18:
      PlayListedSound(kSoundHealth, 255, &LoopSound);
      Health = std::min(Health + 20.0f, MaxHealth);
      o.Health = 0.0f;
      break;
    case 36:
      DamageByKey(damage.Aggressor);
      break;
    case 42:
      // A bump above 82 means a closing speed above about 32.2, and only the heavy types 88, 91
      // and 96 count.
      if (bump > 82.0f && IsHeavyType(AvatarType)) {
        // The cast yields null for an object of this template that has another class; then only
        // the sound plays.
        if (auto* breakable = dynamic_cast<ZRObjectTriShatter*>(other)) {
          breakable->Shatter();
          breakable->Shatter();
        }
        PlayRandomSound(kSoundFodShatter, 170, &o.LoopSound);
      }
      break;
    case 48:
      if (!Grabbed) {
        o.ActionState = 79;
        o.Body.Fixed = 0;
        GrabbedBy = other;
        PlayListedSound(kSoundGrabbed, 255, &o.LoopSound);
      }
      break;
    case 66:
      PlayListedSound(kSoundPowerUp, 255, &LoopSound);
      // This pickup and template 81 complete each other: plain becomes 96 here and 87 there, and
      // whichever comes second leads to 88. Any other type keeps its form, though the pickup is
      // still used up.
      if (AvatarType == 0) {
        SetAvatarType(96);
      } else if (AvatarType == 87) {
        SetAvatarType(88);
      }
      o.Health = 0.0f;
      PickupSparkAt(o.Body.Position);
      break;
    case 81:
      PlayListedSound(kSoundPowerUp, 255, &LoopSound);
      if (AvatarType == 0) {
        SetAvatarType(87);
      } else if (AvatarType == 96) {
        SetAvatarType(88);
      }
      o.Health = 0.0f;
      PickupSparkAt(o.Body.Position);
      break;
    case 82:
      PlayListedSound(kSoundPowerUp, 255, &LoopSound);
      // The maximum rises before the healing, so 100 of 100 becomes 200 of 200; in the other order
      // the health would stay at 100. Starting from 100, the last raise is from 900 to 1000.
      if (MaxHealth < 999.0f) MaxHealth += 100.0f;
      Health = std::min(Health + 100.0f, MaxHealth);
      o.Health = 0.0f;
      PickupSparkAt(o.Body.Position);
      break;
    case 106:
      DamageByKey(damage.Gravitar);
      break;
    case 115:
      // Leaving the shown state at the first contact keeps the following steps from queuing the
      // same save again. Without a queue the object still fades and the avatar still stops.
      if (o.FadeState == kFadeShown) {
        if (queue) queue->AddCommand("SaveGame", o.Name);
        o.Timer = 1.0f;
        o.FadeState = kFadeOut;
        Body.Velocity = Vec3();
      }
      break;
    case 149:
      PlayListedSound(kSoundHealth, 255, &LoopSound);
      // Energy stops at 9, so 5 becomes 9 and not 12.
      Energy = std::min(Energy + 7.0f, 9.0f);
      o.Health = 0.0f;
      break;
    case 1500:
      PlayListedSound(kSoundPulsePower, 255, &LoopSound);
      HasPulse = 1;
      o.Health = 0.0f;
      PickupSparkAt(o.Body.Position);
      break;
    default:
      break;
  }
}

void ZRAvatar::Render(TavrelTransform* camera, const TavrelPlane2* /*frustum*/, ZRLight** lights) {
  if (Health <= 0.0f || !Template) return;
  const float s = Template->ScaleXYZ;
  Transform.SetScale(s, s, s);
  Transform.Position = Body.Position;

  TavrelMeshDrawParams params;
  if (lights) {
    *lights = SortLightsByInfluence(Body.Position.x, Body.Position.y, Body.Position.z, *lights);
    TakeShownLights(*lights, params.Lights);
  }
  static const float kTints[3][4] = {{2.0f, 0.5f, 0.5f, 1.0f}, {0.5f, 2.0f, 0.5f, 1.0f}, {1.5f, 0.5f, 2.0f, 1.0f}};
  // Any tint outside 1 to 3 keeps the default draw mode, which also keeps the table index within
  // its three rows.
  if (Tint >= 1 && Tint <= 3) {
    params.Mode = kMeshModeColorMod;
    std::memcpy(params.Color, kTints[Tint - 1], sizeof params.Color);
  }

  // The bone named ActiveDisk shows the gravity of this step: its size follows the strength
  // without sign and its colour follows the sign. A strength of -2 gives scale 1.7 in the push
  // colour, and 0 shrinks the disk to nothing. The parameters hold only a pointer to this local,
  // so it must live until the last Draw that uses them.
  TavrelBoneOverride disk;
  disk.Flags = TavrelBoneOverride::kReplaceScale | TavrelBoneOverride::kReplaceColor;
  disk.MatchMode = TavrelBoneOverride::kMatchEquals;
  CopyText(disk.Name, "ActiveDisk");
  const float disk_scale = std::fabs(GravityStrength) * 0.85f;
  std::fill(std::begin(disk.Scale), std::end(disk.Scale), disk_scale);
  if (const ZRGameResources* res = GetZRGameResources()) {
    std::memcpy(disk.ColorA, res->GraphicsColors[GravityStrength > 0.0f ? kPullColor : kPushColor],
                sizeof disk.ColorA);
    std::memcpy(params.EnvLightColor, res->EnvLightColor, sizeof params.EnvLightColor);
    std::memcpy(params.EnvLightDir, res->EnvLightDirection, sizeof params.EnvLightDir);
  }
  params.BoneOverrides[0] = &disk;
  // The sine is shifted into 0 to 1, so a hurt or pulsing avatar swings between invisible and its
  // full Alpha.
  params.Alpha = Alpha * (Pulse || Hurt ? std::sin(PulsePhase) * 0.5f + 0.5f : 1.0f);
  params.Glow = Glow;
  params.Animation = &Animation;
  params.Eye = camera;
  params.Transform = &Transform;
  if (ShowGoober && GooberMesh) GooberMesh->Draw(params);
  if (Mesh) Mesh->Draw(params);

  // The clinging guys keep their places from frame to frame: every frame draws them from the
  // same seed, taken anew whenever no guy clings.
  const int32_t guys = std::min(ClingCount, kMaxClingCount);
  if (ClingCount == 0) ClingSeed = static_cast<uint32_t>(platform::GetClock().CalendarSeconds());
  platform::Srand(ClingSeed);
  if (!ClingMesh) return;
  static const char* const kClingAnimations[3] = {"Sphere Cling1", "Sphere Cling2", "Sphere Cling3"};
  TavrelTransform place;
  // The guys get parameters of their own, sharing lights and environment but not the avatar's
  // tint, disk or hurt fading.
  TavrelMeshDrawParams guy;
  std::memcpy(guy.Lights, params.Lights, sizeof guy.Lights);
  std::memcpy(guy.EnvLightColor, params.EnvLightColor, sizeof guy.EnvLightColor);
  std::memcpy(guy.EnvLightDir, params.EnvLightDir, sizeof guy.EnvLightDir);
  guy.Alpha = Alpha;
  guy.Glow = 1.0f;
  guy.Animation = &ClingAnimation;
  guy.Eye = camera;
  guy.Transform = &place;
  for (int32_t i = 0; i < guys; ++i) {
    place.Reset();
    place.Position = Body.Position;
    // Each guy takes four random numbers in a fixed order, three angles and then an animation.
    // Since the seed is the same every frame, guy i gets the same values again, and a change of
    // the count adds or removes only the last ones. Another draw in this loop would shift every
    // guy after it.
    const float a = 90.0f + RandomTimes(180.0f);
    const float b = 90.0f - RandomTimes(180.0f);
    const float c = RandomTimes(360.0f);
    place.Rotate(a, b, c);
    // The move follows the rotation because it runs along the turned local axis; that spreads the
    // guys around the avatar, each 1.8 from its centre.
    place.MoveLocal(0.0f, 0.0f, 1.8f);
    // One animation set serves all the guys, so it is stopped, started and advanced by a fixed 1.0
    // for each, and the mesh must be drawn before the next guy changes the pose.
    ClingAnimation.StopAll();
    ClingAnimation.Play(kClingAnimations[platform::Rand() % 3]);
    ClingAnimation.Advance(1.0f);
    ClingMesh->Draw(guy);
  }
}
