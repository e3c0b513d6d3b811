// The room step: one 10 ms step of the room being played, its phases in their fixed order,
// and what the step itself does (slow motion, the preparation of every object, the listener,
// beams, fire, smoke and steam, the camera, the shake and the out-of-room rule).
#include "room/ZRRoom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "math/Convert.h"
#include "objects/particles/ZRParticleManager.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRDamageTable.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoomSounds.h"
#include "sound/TavrelSoundController.h"

namespace {

ZRStepGlobals g_step;

constexpr int32_t kGuyTemplate = 7;
constexpr int32_t kBurning = 85;  // a creature's action state while it burns
constexpr int32_t kFanfareSound = 26;  // SOUND26: every star of the area collected
constexpr int32_t kGuyFireTextures = 19;
constexpr float kOutside = 50.0f;  // how far beyond the room's extent the avatar may go

double ClockSeconds() { return static_cast<double>(platform::GetClock().Milliseconds()) * 0.001; }

// Runs a phase between its record's Start and Last and keeps the longest run in Maximum.
template <class Phase>
void Timed(ZRGameResources* res, int entry, Phase&& phase) {
  if (!res) {
    phase();
    return;
  }
  ZRGameResources::Timing& t = res->Timings[entry];
  t.Start = ClockSeconds();
  phase();
  t.Last = ClockSeconds();
  if (t.Last - t.Start > t.Maximum) t.Maximum = t.Last - t.Start;
}

// The glow's trail: streaks behind moving glows during slow motion and spins.
void SetGlowTrail(ZRGameResources* res, bool on) {
  res->HDR.TrailOn = on ? 1 : 0;
  if (on) res->HDR.TrailBlend = 0.9f;
}

// (1 - 2u) x k for a fresh uniform u: a random term of -k to k.
float Jitter(float k) { return (1.0f - static_cast<float>(platform::Rand()) * 2.0f / 32767.0f) * k; }

// A particle pushed aside: half its speed, plus a random term of up to k on each axis.
void Scatter(TavrelParticle& p, float k) {
  const float x = Jitter(k);
  const float y = Jitter(k);
  const float z = Jitter(k);
  p.Velocity = p.Velocity * 0.5f + Vec3{x, y, z};
}

// Calls f on every live particle of every running generator of the type.
template <class F>
void ForEachLiveParticle(ZRParticleManager& particles, int32_t type, F&& f) {
  for (TavrelParticleGeneratorInstance* g = particles.FindGenerator(type); g; g = particles.FindNextGenerator(type)) {
    TavrelParticle* block = g->GetParticle(0);  // the block is contiguous
    if (!block) continue;
    for (int32_t i = 0; i < g->BlockCount; ++i)
      if (!block[i].Dead) f(block[i]);
  }
}

// The live creatures of the room in a grid of cells at least as wide as a flame's reach, so
// that a flame particle is tested only against the creatures near it. Creatures near a point
// come back in the order of the creature list, so the result is that of testing them all.
class CreatureGrid {
 public:
  static constexpr float kReach = 1.4143f;  // a little over sqrt(2), the flames' reach
  static constexpr int32_t kMaxCells = 256;  // per axis; wider rooms get wider cells

  void Build(ZRObject* creatures) {
    live_.clear();
    for (ZRObject* c = creatures; c; c = c->NextCreature)
      if (c->Health > 0.0f) live_.push_back(c);
    if (live_.empty()) return;
    float max_x = live_[0]->Body.Position.x, max_y = live_[0]->Body.Position.y;
    min_x_ = max_x;
    min_y_ = max_y;
    for (const ZRObject* c : live_) {
      min_x_ = std::min(min_x_, c->Body.Position.x);
      min_y_ = std::min(min_y_, c->Body.Position.y);
      max_x = std::max(max_x, c->Body.Position.x);
      max_y = std::max(max_y, c->Body.Position.y);
    }
    const float extent = std::max(max_x - min_x_, max_y - min_y_);
    cell_ = std::max(kReach, extent / static_cast<float>(kMaxCells - 1));
    // Creatures far outside (or not a number) are kept in the edge cells: cells are clamped,
    // which keeps every pair within reach in neighbouring cells.
    nx_ = Cell(max_x - min_x_) + 1;
    ny_ = Cell(max_y - min_y_) + 1;
    start_.assign(static_cast<size_t>(nx_ * ny_ + 1), 0);
    for (const ZRObject* c : live_) ++start_[static_cast<size_t>(CellOf(c->Body.Position)) + 1];
    for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    order_.resize(live_.size());
    fill_.assign(start_.begin(), start_.end() - 1);
    for (int32_t i = 0; i < static_cast<int32_t>(live_.size()); ++i)
      order_[static_cast<size_t>(fill_[static_cast<size_t>(CellOf(live_[static_cast<size_t>(i)]->Body.Position))]++)] = i;
  }

  // f(creature) for every live creature closer than sqrt(2) to p (squared distance below 2),
  // in creature-list order.
  template <class F>
  void ForEachNear(const Vec3& p, F&& f) {
    if (live_.empty()) return;
    const float rx = p.x - min_x_, ry = p.y - min_y_;
    if (rx < -kReach || ry < -kReach || rx > static_cast<float>(nx_) * cell_ + kReach ||
        ry > static_cast<float>(ny_) * cell_ + kReach)
      return;
    const int32_t cx = std::min(Cell(rx), nx_ - 1), cy = std::min(Cell(ry), ny_ - 1);
    near_.clear();
    for (int32_t y = std::max(0, cy - 1); y <= std::min(ny_ - 1, cy + 1); ++y) {
      for (int32_t x = std::max(0, cx - 1); x <= std::min(nx_ - 1, cx + 1); ++x) {
        const size_t cell = static_cast<size_t>(y * nx_ + x);
        for (int32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
          const int32_t i = order_[static_cast<size_t>(k)];
          if (LengthSq(p - live_[static_cast<size_t>(i)]->Body.Position) < 2.0f) near_.push_back(i);
        }
      }
    }
    std::sort(near_.begin(), near_.end());
    for (int32_t i : near_) f(*live_[static_cast<size_t>(i)]);
  }

 private:
  int32_t Cell(float offset) const {
    return std::clamp(FloatToInt(std::floor(offset / cell_)), 0, kMaxCells - 1);
  }
  int32_t CellOf(const Vec3& p) const {
    return std::min(Cell(p.y - min_y_), ny_ - 1) * nx_ + std::min(Cell(p.x - min_x_), nx_ - 1);
  }

  std::vector<ZRObject*> live_;  // in list order
  std::vector<int32_t> start_, fill_, order_, near_;
  float min_x_ = 0.0f, min_y_ = 0.0f, cell_ = kReach;
  int32_t nx_ = 1, ny_ = 1;
};

// The grid's storage is kept from step to step: building it allocates nothing once grown.
CreatureGrid g_creature_grid;

void SetPad0Rumble(ZRRoom& room, TavrelInput* input, uint16_t left, uint16_t right, float seconds) {
  if (input) {
    input->Pads[0].Vibration.left_motor = left;
    input->Pads[0].Vibration.right_motor = right;
  }
  room.PadRumbleRight[0] = seconds;
  room.PadRumbleLeft[0] = seconds;
}

}  // namespace

ZRStepGlobals& GetStepGlobals() { return g_step; }

void ResetStepGlobals() { g_step = ZRStepGlobals(); }

void ZRRoom::Tick(TavrelInput* input, TavrelCommandLine* queue, float dt, float* play_time) {
  ZRGameResources* res = GetZRGameResources();
  ZRAvatar* avatar = res ? res->Avatar : nullptr;
  if (res) res->Timings[ZRGameResources::kTimingTick].Start = ClockSeconds();

  FpsTime += dt;
  PulsePhase += 3.0f * dt;
  if (res) res->CreditTextTimer -= dt;
  GravityState = 0;
  if (res && res->EndGame && avatar) avatar->Health = 100.0f;
  if (res)
    for (ZRLightning& beam : res->Lightning) beam.Active = 0;

  // Slow motion: the game slows to half speed while the timer runs and recovers after.
  if (res) {
    res->SlowMotionTimer -= dt;
    if (res->SlowMotionTimer > 0.0f) {
      res->GameSpeed = std::max(res->GameSpeed - dt, 0.5f);
      SetGlowTrail(res, true);
    } else {
      res->GameSpeed = std::min(res->GameSpeed + dt, 1.0f);
    }
  }

  PrepareStep(dt);
  HandleInput(input, queue, dt);

  if (AutoPilot) UpdateSpecialMode();
  Timed(res, ZRGameResources::kTimingObjects, [&] { UpdateObjects(input, queue, dt); });
  Timed(res, ZRGameResources::kTimingCollisions, [&] { CollideObjects(input, queue); });
  Timed(res, ZRGameResources::kTimingWalls, [&] { UpdateWalls(); });
  Timed(res, ZRGameResources::kTimingTriggers, [&] { UpdateTriggers(input, queue, dt); });
  Timed(res, ZRGameResources::kTimingRules, [&] { UpdateRules(queue, dt, play_time); });

  if (res) {
    if (res->FlameRoomMode) {
      res->ListenerPosition[0] = CameraWidth * 0.5f;
      res->ListenerPosition[1] = CameraHeight * 0.5f;
      res->ListenerPosition[2] = 0.0f;
    } else if (avatar) {
      res->ListenerPosition[0] = avatar->Body.Position.x;
      res->ListenerPosition[1] = avatar->Body.Position.y;
      res->ListenerPosition[2] = avatar->Body.Position.z;
    }

    res->ParticleManager.Update(dt);
    if (LevelArea && LevelArea->StarsNeeded != 0 && LevelArea->StarsNeeded - LevelArea->StarsCollected <= 0 &&
        LevelArea->FanfarePlayed == 0) {
      LevelArea->FanfarePlayed = 1;
      PlayListedSound(kFanfareSound, 255, nullptr);
    }
    UpdateShockwaves(dt);
    if (avatar) BeamsAgainstAvatar(input, queue);
    BeamsAgainstCreatures();
    if (avatar) FireAgainstAvatarAndCreatures(dt);
    if (input && input->XInputLoaded) {
      for (int32_t i = 0; i < TavrelInput::kPadCount; ++i)
        if (PadConnected[i]) input->SendVibration(i);
    }
    ProcessDeadObjects();
  }

  if (avatar) {
    UpdateCamera();
    ShakeTime -= dt;
    if (ShakeTime > 0.0f) {
      const float k = ShakeTime * 5.0f;
      const float x = (0.5f - static_cast<float>(platform::Rand()) / 32767.0f) * k;
      const float y = (0.5f - static_cast<float>(platform::Rand()) / 32767.0f) * k;
      const float z = (0.5f - static_cast<float>(platform::Rand()) / 32767.0f) * k;
      Camera.MoveLocal(x, y, z);
    }
    const Vec3& p = avatar->Body.Position;
    if (queue && (p.x < -kOutside || p.x > CameraWidth + kOutside || p.y < -kOutside || p.y > CameraHeight + kOutside))
      queue->AddCommand("Go To Room Start", avatar->StartName);
  } else {
    ShakeTime -= dt;
  }

  JustStarted = 0;
  if (res) {
    ZRGameResources::Timing& t = res->Timings[ZRGameResources::kTimingTick];
    t.Last = ClockSeconds();
    if (t.Last - t.Start > t.Maximum) t.Maximum = t.Last - t.Start;
  }
}

void ZRRoom::PrepareStep(float dt) {
  if (ZRGameResources* res = GetZRGameResources()) res->SkyBox.Move(dt);
  for (ZRObject* o = Objects; o; o = o->Next) {
    o->StorePreviousPosition();
    if (!o->Path && o->PathName[0] != '\0') {
      for (ZRPath* path = Paths; path; path = path->Next) {
        if (std::strcmp(path->Name, o->PathName) == 0) {
          o->Path = path;
          break;
        }
      }
    }
    o->PullTotal = 0.0f;
    // A dead guy behind this object leaves the room (the list's first object never does).
    while (o->Next && o->Next->TemplateIndex == kGuyTemplate && o->Next->Health <= 0.0f) DeleteObject(o->Next);
  }
  for (ZRWall* w = Walls; w; w = w->Next) w->Update(dt);
  for (ZRTripWire* t = TripWires; t; t = t->Next) t->Tripped = 0;
  for (ZRGuideWire* g = GuideWires; g; g = g->Next) g->UpdateFade(dt);
  for (ZRLight* l = Lights; l; l = l->NextLight()) l->UpdateFade(dt);
}

void ZRRoom::BeamsAgainstAvatar(TavrelInput* input, TavrelCommandLine* queue) {
  ZRGameResources* res = GetZRGameResources();
  ZRAvatar& a = *res->Avatar;
  const ZRDamageTable& damage = GetDamageTable();
  int32_t loudest = 0;
  float left = 0.0f;
  float right = 0.0f;
  bool crossed = false;

  // The end posts of a solid beam: a fixed sphere the avatar bounces off.
  TavrelPhysicsBody post;
  post.Fixed = 1;
  post.Mass = 1000000.0f;
  post.Radius = 0.01f;
  // A post the avatar runs into: bounce, bump and be pushed back to touching distance.
  auto hit_post = [&] {
    a.Body.Collide(post);
    a.OnCollide(nullptr, queue);
    const Vec3 to_post = post.Position - a.Body.Position;
    const float dist = Length(to_post);
    const bool movable = !a.Body.Fixed && !a.Body.Constrained && a.Body.Mass > 0.0f;
    if (movable && dist > 0.0f) a.Body.Position += to_post * ((dist - (a.Body.Radius + post.Radius)) / dist);
  };
  auto approaching = [&] { return Dot(post.Velocity - a.Body.Velocity, post.Position - a.Body.Position) <= 0.0f; };

  for (ZRLightning& beam : res->Lightning) {
    if (beam.Active && beam.Kind != 2) {
      const Vec3& A = a.Body.Position;
      const Vec3& S = beam.Start;
      const Vec3& E = beam.End;
      // The buzz: by the distance to the nearest point of the beam's whole line.
      const float length_sq = LengthSq(E - S);
      const float t = length_sq > 0.0f ? ((A.x - S.x) * (E.x - S.x) + (A.y - S.y) * (E.y - S.y)) / length_sq : 0.0f;
      const float cx = S.x + t * (E.x - S.x);
      const float cy = S.y + t * (E.y - S.y);
      const float d = std::sqrt((A.x - cx) * (A.x - cx) + (A.y - cy) * (A.y - cy) + A.z * A.z);
      const int32_t v = d > 0.0f ? FloatToInt(std::min(255.0f, 20.0f / d * 255.0f)) : 255;
      loudest = std::max(loudest, v);
      if (cx < A.x) left += static_cast<float>(v);
      if (cx > A.x) right += static_cast<float>(v);

      bool done = false;
      if (beam.Solid != 0) {
        post.Velocity = Vec3();
        post.Position = S;
        bool start_touched = false;
        if (a.Body.Overlaps(post)) {
          start_touched = true;
          if (approaching()) {
            hit_post();
            if (a.IsDamageAllowed()) a.TakeDamage(damage.Lightning_Solid);
          }
        }
        post.Position = E;
        if (a.Body.Overlaps(post)) {
          if (approaching()) {
            hit_post();
            a.Body.Collide(post);
            a.OnCollide(nullptr, queue);
          }
          done = true;
        } else if (start_touched) {
          done = true;
        }
      }
      if (!done && a.Body.CollideSegment(S, E)) {
        if (beam.Solid == 1) {
          Vec3 va, vb;
          if (beam.EndObjectA && beam.EndObjectB) {
            va = beam.EndObjectA->Body.Velocity;
            vb = beam.EndObjectB->Body.Velocity;
          }
          a.Body.BounceOffSegment(S, E, va, vb);
          a.Body.Velocity *= 1.1f;
          if (a.IsDamageAllowed()) a.TakeDamage(damage.Lightning_Solid);
          a.OnCollide(nullptr, queue);
        } else {
          crossed = true;
        }
      }
    }
    if (crossed && a.IsDamageAllowed()) {
      a.TakeDamage(damage.Lightning);
      SetPad0Rumble(*this, input, 65000, 30000, 0.02f);
    }
  }

  // The buzz plays on the side of the beams (as every panned room sound: +1 is the right, the
  // larger x); with no beam to either side it is centred.
  if (TavrelSoundController* sound = GetSoundController()) {
    sound->SetSoundVolume(BuzzSound.Sound, BuzzSound.Copy, loudest);
    const float sum = left + right;
    sound->SetSoundPan(BuzzSound.Sound, BuzzSound.Copy, sum > 0.0f ? (right - left) / sum : 0.0f);
  }
}

void ZRRoom::BeamsAgainstCreatures() {
  ZRGameResources* res = GetZRGameResources();
  const Vec3 listener{res->ListenerPosition[0], res->ListenerPosition[1], res->ListenerPosition[2]};
  // The lit beams, in slot order (most are off).
  ZRLightning* lit[ZRGameResources::kLightningCount];
  int32_t lit_count = 0;
  for (ZRLightning& beam : res->Lightning)
    if (beam.Active) lit[lit_count++] = &beam;
  for (ZRObject* c = Creatures; c; c = c->NextCreature) {
    for (int32_t i = 0; i < lit_count; ++i) {
      const ZRLightning& beam = *lit[i];
      if (!c->Body.CollideSegment(beam.Start, beam.End)) continue;
      PlayRandomSound(kSoundElectric, VolumeByDistance(listener, c->Body.Position, 20.0f), nullptr);
      c->Dead = 3;
    }
  }
}

void ZRRoom::FireAgainstAvatarAndCreatures(float dt) {
  ZRGameResources* res = GetZRGameResources();
  ZRAvatar& a = *res->Avatar;
  ZRParticleManager& particles = res->ParticleManager;
  const float r2 = a.Body.Radius * a.Body.Radius;
  const Vec3 listener{res->ListenerPosition[0], res->ListenerPosition[1], res->ListenerPosition[2]};
  auto touches_avatar = [&](const TavrelParticle& p) {
    return a.Health > 0.0f && LengthSq(p.Position - a.Body.Position) < r2;
  };
  auto push_avatar = [&](const TavrelParticle& p, float factor) {
    a.Body.Velocity.x += dt * p.Velocity.x * factor;
    a.Body.Velocity.y += dt * p.Velocity.y * factor;
  };

  // Neither the creatures' places nor their health change while the flames act on them.
  CreatureGrid& creatures = g_creature_grid;
  creatures.Build(Creatures);
  ForEachLiveParticle(particles, kParticleFlamer, [&](TavrelParticle& p) {
    if (touches_avatar(p)) {
      // Fire ignores the catcher's hold.
      int pushes = 1;
      if (a.IsContactDamageAllowed()) {
        a.TakeDamage(GetDamageTable().Flame);
        pushes = 2;
      }
      for (int i = 0; i < pushes; ++i) {
        if (platform::Rand() % 2000 < 5 && a.ClingCount >= 1) {
          a.ClingCount -= 1;
          a.ClingLost = 1;
        }
        push_avatar(p, 0.05f);
        Scatter(p, 8.0f);
      }
    }
    creatures.ForEachNear(p.Position, [&](ZRObject& c) {
      c.Body.Velocity.x += dt * p.Velocity.x * 0.1f;
      c.Body.Velocity.y += dt * p.Velocity.y * 0.1f;
      Scatter(p, 8.0f);
      if (c.ActionState == kBurning) return;
      auto* fire = particles.GetFree<ZRPG_GuyFire>();
      if (!fire) return;
      if (c.EffectGenerator) c.EffectGenerator->EmitDone = 1;
      fire->Configure(kGuyFireTextures, &c);
      fire->Start();
      c.EffectGenerator = fire;
      c.ActionState = kBurning;
      c.Shooting = 1;  // the burning state's entry runs in the guy's next behaviour step
      c.Timer = 0.5f + static_cast<float>(platform::Rand()) * 2.5f / 32767.0f;
      if (res->SoundCategoryCounts[kSoundGuyBurning] > 0 && res->Scream) {
        StopPlayingSound(&c.LoopSound);
        PlayRandomSound(kSoundGuyBurning, VolumeByDistance(listener, c.Body.Position, 30.0f), &c.LoopSound);
      }
    });
  });
  ForEachLiveParticle(particles, kParticleSmoker, [&](TavrelParticle& p) {
    if (!touches_avatar(p)) return;
    push_avatar(p, 0.05f);
    Scatter(p, 8.0f);
  });
  ForEachLiveParticle(particles, kParticleSteamer, [&](TavrelParticle& p) {
    if (!touches_avatar(p)) return;
    push_avatar(p, 0.65f);
    Scatter(p, 4.0f);
  });
}

void ZRRoom::UpdateCamera() {
  ZRGameResources* res = GetZRGameResources();
  ZRAvatar& a = *res->Avatar;
  const Vec3& p = a.Body.Position;
  const Vec3& v = a.Body.Velocity;

  switch (CameraMode) {
    case -1:
      g_step.CameraDistance = 25.0f;
      break;
    case 1:
      g_step.CameraDistance = 50.0f;
      break;
    case 2:
      g_step.CameraDistance = 250.0f;
      break;
    default:
      g_step.CameraDistance = std::clamp(25.0f + 0.4f * Length(v), 25.0f, 50.0f);
      break;
  }

  CameraSwayX = std::clamp(CameraSwayX + (v.x - CameraSwayX) * 0.005f, -50.0f, 50.0f);
  CameraSwayY = std::clamp(CameraSwayY - (v.y - CameraSwayY) * 0.005f, -50.0f, 50.0f);
  if (a.Frozen) CameraSwayX = CameraSwayY = 0.0f;

  if (!CameraDown) {
    CameraGoal.Position = p;
    CameraGoal.SetRotationMode(2);
    CameraGoal.SetRotation(CameraSwayY, CameraSwayX, 0.0f);
    CameraGoal.MoveLocal(0.0f, 0.0f, -(g_step.CameraDistance + 25.0f));
    CameraTarget.Position = Vec3{p.x, p.y, p.z - 35.0f};
  } else {
    CameraGoal.SetRotationMode(1);
    CameraGoal.LookAt(CameraTarget.Position, Vec3{p.x, p.y, -35.0f});
    CameraGoal.SetUp(Vec3{0.0f, 0.0f, -1.0f});
    const Vec3 flat{p.x - CameraTarget.Position.x, p.y - CameraTarget.Position.y, 0.0f};
    const float h = Length(flat);
    if (h < 35.0f || res->EndGame) {
      CameraGoal.Rotate(90.0f - std::atan(h / 35.0f) * 57.29674f, 0.0f, 0.0f);
    } else {
      const Vec3 n = flat / h;
      CameraTarget.Position = Vec3{p.x - 35.0f * n.x, p.y - 35.0f * n.y, p.z - 35.0f};
      CameraGoal.Rotate(45.0f, 0.0f, 0.0f);
    }
  }
  if (res->FlameRoomMode) {  // the overview of the whole room, over the goal above
    CameraGoal.Position = Vec3{CameraWidth * 0.5f, CameraHeight * 0.5f, 0.0f};
    CameraGoal.SetRotationMode(2);
    CameraGoal.SetRotation(0.0f, 0.0f, 0.0f);
    CameraGoal.MoveLocal(0.0f, 0.0f, -90.0f);
  }
  CameraSwayX *= 0.975f;
  CameraSwayY *= 0.975f;

  // A spinning avatar rolls the camera; once it stops, the roll slows but always completes
  // the turn.
  if (a.Spinning) {
    g_step.SpinSpeed = 1.0f;
    g_step.SpinAngle += 1.0f;
    if (g_step.SpinAngle > 360.0f) g_step.SpinAngle = 0.0f;
    if (g_step.SpinAngle < 0.0f) g_step.SpinAngle = 360.0f;
    CameraGoal.SetRotationMode(1);
    CameraGoal.Rotate(0.0f, 0.0f, g_step.SpinAngle);
    g_step.SpinActive = 1;
    SetGlowTrail(res, true);
  } else if (g_step.SpinActive) {
    g_step.SpinAngle += g_step.SpinSpeed;
    g_step.SpinSpeed *= 0.995f;
    if (std::fabs(g_step.SpinSpeed) < 0.25f) g_step.SpinSpeed = std::copysign(0.25f, g_step.SpinSpeed);
    CameraGoal.SetRotationMode(1);
    CameraGoal.Rotate(0.0f, 0.0f, g_step.SpinAngle);
    if (g_step.SpinAngle < 0.0f || g_step.SpinAngle > 360.0f) {
      g_step.SpinAngle = 0.0f;
      g_step.SpinActive = 0;
    }
  } else if (res->GameSpeed == 1.0f) {
    SetGlowTrail(res, false);
  }

  Camera.Lerp(Camera, CameraGoal, 0.15f);
}
