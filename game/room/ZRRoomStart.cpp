// Room start and stop: the room entered becomes the room being played, and the room left
// stops sounding and glowing.
#include "room/ZRRoom.h"

#include <cstring>

#include "app/ZRGameResources.h"
#include "framework/TavrelGlobals.h"
#include "math/Convert.h"
#include "mesh/TavrelHue.h"
#include "mesh/TavrelMesh.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRFlamer.h"
#include "objects/particles/ZRParticleManager.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRRoomSounds.h"
#include "room/ZRStarGate.h"
#include "sound/TavrelSoundController.h"

namespace {

constexpr float kCameraZ = -75.0f;
constexpr int32_t kBuzzSound = 21;  // SOUND21: the beams' buzz
constexpr const char* kRingAnimation = "Outer Ring Cycle";
constexpr int32_t kDoomBallLightColor = 14;  // the one shared colour the room's hue leaves alone

// The particle texture slots of the effects the start attaches.
constexpr int32_t kFlamerTextures = 13;
constexpr int32_t kSmokerTextures = 14;
constexpr int32_t kPulsar1Textures = 15;
constexpr int32_t kPulsar2Textures = 16;
constexpr int32_t kSteamerTextures = 17;
constexpr int32_t kSuperDartTextures = 18;
constexpr int32_t kBreakSparkTextures = 3;
constexpr int32_t kGreenStarTextures = 4;
constexpr int32_t kGate1Textures = 25;

// A free generator of the class configured for `source` and started; null when none is free.
template <class Generator, class Source>
Generator* StartEffect(ZRParticleManager& particles, int32_t textures, Source* source) {
  Generator* g = particles.GetFree<Generator>();
  if (g) {
    g->Configure(textures, source);
    g->Start();
  }
  return g;
}
template <class Generator>
Generator* StartEffectAt(ZRParticleManager& particles, int32_t textures, ZRObject* source) {
  Generator* g = particles.GetFree<Generator>();
  if (g) {
    g->Configure(textures, source);
    g->StartAt(source->Body.Position.x, source->Body.Position.y, source->Body.Position.z);
  }
  return g;
}

// The fire jet and smoke plume of a flamer (template 23) or an electriped's head (31).
void AttachFlames(ZRParticleManager& particles, ZRObject* o) {
  auto* flame = StartEffect<ZRPG_Flamer>(particles, kFlamerTextures, o);
  auto* smoke = StartEffect<ZRPG_Smoker>(particles, kSmokerTextures, o);
  if (auto* flamer = dynamic_cast<ZRFlamer*>(o)) {
    flamer->FlameGenerator = flame;
    flamer->SmokeGenerator = smoke;
  } else if (auto* head = dynamic_cast<ZRElectriped*>(o)) {
    head->Effects[0] = flame;
    head->Effects[1] = smoke;
  }
}

bool IsSpinningStar(int32_t t) { return t == 116 || t == 140 || t == 141 || t == 142 || t == 143 || t == 150; }
bool IsGate(int32_t type) { return type >= kWallOpenGate && type <= kWallGate6; }

// A new hidden light at the head of the room's list, for its owner to fade in.
ZRLight* PushHiddenLight(ZRLight*& lights) {
  auto* light = new ZRLight;
  light->FadeState = kFadeHidden;
  light->Next = lights;
  lights = light;
  return light;
}

// Unlinks the light from the list (by identity) and deletes it; nothing when it is not there.
void DeleteLight(ZRLight*& lights, ZRLight* light) {
  if (lights == light) {
    lights = light->NextLight();
    delete light;
    return;
  }
  for (ZRLight* l = lights; l; l = l->NextLight()) {
    if (l->Next == light) {
      l->Next = light->Next;
      delete light;
      return;
    }
  }
}

// Takes the avatar out of the object list (by identity); nothing when it is not there.
void UnlinkAvatar(ZRObject*& objects, ZRAvatar* avatar) {
  for (ZRObject** at = &objects; *at; at = &(*at)->Next) {
    if (*at == avatar) {
      *at = avatar->Next;
      avatar->Next = nullptr;
      return;
    }
  }
}

bool OnList(const ZRLight* lights, const ZRLight* light) {
  for (const ZRLight* l = lights; l; l = l->NextLight())
    if (l == light) return true;
  return false;
}

void SetVolume(const ZRPlayingSound& s, int32_t volume) {
  if (TavrelSoundController* controller = GetSoundController()) controller->SetSoundVolume(s.Sound, s.Copy, volume);
}

// Turns the shared mesh colours and the shared colour table from the game's current hue to
// the room's.
void ShiftGameHue(ZRGameResources& res, float hue) {
  if (hue == res.GlobalHue) return;
  const float d = hue - res.GlobalHue;
  for (TavrelMesh* m = GetMeshList(); m; m = m->Next) m->Model.ShiftMeshHue(d);
  for (int i = 0; i < ZRGameResources::kGraphicsColorCount; ++i)
    if (i != kDoomBallLightColor) ShiftHue(res.GraphicsColors[i], d, res.GraphicsColors[i]);
  res.GlobalHue = hue;
}

}  // namespace

void ZRRoom::Start() {
  ZRGameResources* res = GetZRGameResources();
  ZRAvatar* avatar = res ? res->Avatar : nullptr;
  // A room started again without a stop has the avatar in its list already: it is put back
  // at the head, not linked a second time.
  if (avatar) UnlinkAvatar(Objects, avatar);

  if (res) res->GameTexts.ShownEntry = -1;  // the text box "Show Text Box" showed
  if (LevelArea) LevelArea->StarsNeeded = LevelArea->ReqStars;
  JustStarted = 1;
  ShakeTime = 0.0f;
  // A death left unfinished when the player last left this room is over.
  Dying = 0;
  DeathTimer = 0.0f;
  if (res) res->ParticleManager.ResetAll();
  Camera.SetPositionZ(kCameraZ);
  CameraGoal.SetPositionZ(kCameraZ);
  if (res) {
    res->SkyBox.SetColor(FloatToInt(NebulaColor[0]), FloatToInt(NebulaColor[1]), FloatToInt(NebulaColor[2]));
    ShiftGameHue(*res, Hue);
  }

  for (ZRObject* o = Objects; o; o = o->Next) {
    o->Reset();
    switch (o->TemplateIndex) {
      case 23:
        // A flame, a smoke plume and a light to flicker. The light is kept from an earlier
        // start: one per flamer, however often the room starts.
        if (res) AttachFlames(res->ParticleManager, o);
        if (auto* flamer = dynamic_cast<ZRFlamer*>(o)) {
          if (!flamer->Light || !OnList(Lights, flamer->Light)) flamer->Light = PushHiddenLight(Lights);
        }
        break;
      case 31:
        if (res) AttachFlames(res->ParticleManager, o);
        break;
      case 4:
      case 151:
        if (res) {
          o->EffectGenerator = StartEffect<ZRPG_Pulsar1>(res->ParticleManager, kPulsar1Textures, o);
          StartEffect<ZRPG_Pulsar2>(res->ParticleManager, kPulsar2Textures, o);
        }
        break;
      case 141:
        if (res) StartEffect<ZRPG_Pulsar2>(res->ParticleManager, kPulsar2Textures, o);
        o->PullStrength = 0.6f;
        break;
      default:
        break;
    }
    if (o->Health > 0.0f) StartLoopSound(TemplateSound(SoundTrack, o->TemplateIndex), 0, &o->LoopSound2);
    StartLoopSound(ListedSound(kBuzzSound), 0, &BuzzSound);
    if (IsSpinningStar(o->TemplateIndex)) {
      Vec3& spin = o->Body.Spin;
      spin.x = static_cast<float>(platform::Rand() % 360 - 180);
      spin.y = static_cast<float>(platform::Rand() % 360 - 180);
      spin.z = static_cast<float>(platform::Rand() % 360 - 180);
    }
  }

  for (ZRWall* w = Walls; w; w = w->Next) {
    switch (w->Type) {
      case kWallOpenGate:
      case kWallGate6:
        w->Animation.Play(kRingAnimation);
        break;
      case kWallStarGate:
        w->StarGate = 1;
        w->Animation.Stop(kRingAnimation);
        break;
      case kWallBarredGate:
      case kWallChargedGate:
        w->Animation.Stop(kRingAnimation);
        break;
      case kWallGateOpen:
        if (res) w->Particles = StartEffect<ZRPG_Gate1>(res->ParticleManager, kGate1Textures, w);
        break;
      case kWallSteamOn:
        if (res) StartEffect<ZRPG_Steamer>(res->ParticleManager, kSteamerTextures, w);
        break;
      default:
        break;
    }
    if (LevelArea && w->StarGate) AddStarGateDigits(*w, LevelArea->StarsNeeded - LevelArea->StarsCollected, Objects);
    StartLoopSound(WallDefSound(SoundTrack, w->DefIndex), 0, &w->LoopSound2);
    if (w->Type == kWallChargedGate || w->Type == kWallSteamOn) {
      // A charged gate and live steam always sound from the first slot.
      StopPlayingSound(&w->LoopSound2);
      StartLoopSound(WallDefSound(1, w->DefIndex), 0, &w->LoopSound2);
    }
    if (IsGate(w->Type) && !w->GateLight) {
      w->GateLight = PushHiddenLight(Lights);
      if (res) {
        std::memcpy(w->GateLight->Color, res->GateLightColor, sizeof w->GateLight->Color);
        w->GateLight->Intensity = res->GateLightIntensity;
      }
    }
  }

  if (res) {
    for (ZRShockwave& wave : res->Shockwaves) {
      wave.Active = 0;
      if (!wave.Light) wave.Light = PushHiddenLight(Lights);
    }
  }

  if (!avatar) return;
  StartLoopSound(TemplateSound(0, 0), 0, &PullSound);
  StartLoopSound(TemplateSound(1, 0), 0, &PushSound);
  StartLoopSound(TemplateSound(2, 0), 0, &AmbientSound);
  for (const ZRPlayingSound* s : {&PullSound, &PushSound, &AmbientSound}) SetVolume(*s, 1);

  avatar->Next = Objects;
  Objects = avatar;
  const Vec3& at = avatar->Body.Position;
  Camera.SetPosition(at.x, at.y, kCameraZ);
  CameraGoal.SetPosition(at.x, at.y, kCameraZ);
  avatar->Spinning = 0;
  avatar->SpinTimer = 0.0f;
  avatar->Grabbed = 0;
  ZRParticleManager& particles = res->ParticleManager;
  StartEffect<ZRPG_SuperDart>(particles, kSuperDartTextures, static_cast<ZRObject*>(avatar));
  avatar->BreakSparkGenerator = StartEffectAt<ZRPG_BreakSpark>(particles, kBreakSparkTextures, avatar);
  avatar->GreenStarGenerator = StartEffectAt<ZRPG_GreenStar>(particles, kGreenStarTextures, avatar);
  avatar->HealthFlash = avatar->StarFlash = avatar->PulseFlash = 1.5f;
}

void ZRRoom::Stop() {
  ZRGameResources* res = GetZRGameResources();
  ZRAvatar* avatar = res ? res->Avatar : nullptr;

  for (ZRObject* o = Objects; o;) {
    ZRObject* next = o->Next;
    StopPlayingSound(&o->LoopSound);
    StopPlayingSound(&o->LoopSound2);
    if (std::strcmp(o->Name, kStarGateNumberName) == 0) DeleteObject(o);
    o = next;
  }
  for (ZRWall* w = Walls; w; w = w->Next) {
    StopPlayingSound(&w->LoopSound);
    StopPlayingSound(&w->LoopSound2);
    w->Alpha255 = 255.0f;
  }
  if (res) {
    for (ZRShockwave& wave : res->Shockwaves) {
      wave.Active = 0;
      if (wave.Light) DeleteLight(Lights, wave.Light);
      wave.Light = nullptr;
    }
    for (ZRLightning& beam : res->Lightning) {
      beam.Active = 0;
      if (beam.Light) DeleteLight(Lights, beam.Light);
      beam.Light = nullptr;
    }
  }
  if (BuzzSound.Copy != -1 && BuzzSound.Sound != -1) StopPlayingSound(&BuzzSound);
  BuzzSound = ZRPlayingSound();
  if (avatar) avatar->EffectGenerator = nullptr;
  StopPlayingSound(&PullSound);
  StopPlayingSound(&PushSound);
  StopPlayingSound(&AmbientSound);

  if (avatar) UnlinkAvatar(Objects, avatar);
}

void ZRRoom::DetachEffectLights() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  for (ZRShockwave& wave : res->Shockwaves)
    if (wave.Light && OnList(Lights, wave.Light)) wave.Light = nullptr;
  for (ZRLightning& beam : res->Lightning)
    if (beam.Light && OnList(Lights, beam.Light)) beam.Light = nullptr;
}
