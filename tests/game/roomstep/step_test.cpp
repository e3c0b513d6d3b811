// The room step: slow motion, the preparation of the objects, beams against the avatar and
// the creatures with the buzz, fire, the camera, the shake and the out-of-room rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/random.h"

#include "objects/particles/ZRParticleManager.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

class StepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.AddObject(1, {80.0f, 80.0f, 0.0f});  // the room's own object: the buzz loop starts with it
    f.StartRoom({50.0f, 50.0f, 0.0f});
    f.damage.Lightning = 4.0f;
    f.damage.Lightning_Solid = 6.0f;
    f.damage.Flame = 3.0f;
  }
  ZRLightning& Beam(int i, Vec3 start, Vec3 end, int32_t solid = 0, int32_t kind = 1) {
    ZRLightning& b = f.resources.Lightning[i];
    b.Start = start;
    b.End = end;
    b.Active = 1;
    b.Solid = solid;
    b.Kind = kind;
    return b;
  }
  void Beams() { f.room.BeamsAgainstAvatar(&f.input, &f.queue); }
  // The avatar moved this step from `from` to `to`.
  void Move(Vec3 from, Vec3 to) {
    a.Body.PreviousPosition = from;
    a.Body.Position = to;
    a.Body.Velocity = (to - from) * 100.0f;
  }
  platform::FakeSoundDevice::Voice& Buzz() { return *f.VoiceOf(f.room.BuzzSound); }

  RoomFixture f;
  ZRAvatar& a = *f.avatar;
};

TEST_F(StepTest, SlowMotionHalvesTheSpeedAndComesBackToExactlyOne) {
  f.resources.SlowMotionTimer = 1.0f;
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 300; ++i) {
    f.room.Tick(&f.input, &f.queue, 0.01f, &f.play_time);
    lowest = std::min(lowest, f.resources.GameSpeed);
    highest = std::max(highest, f.resources.GameSpeed);
    if (i == 20) {
      EXPECT_NEAR(f.resources.GameSpeed, 0.79f, 1e-5f);
      EXPECT_EQ(f.resources.HDR.TrailOn, 1);  // moving glows streak meanwhile
      EXPECT_EQ(f.resources.HDR.TrailBlend, 0.9f);
    }
    if (i == 120) EXPECT_EQ(f.resources.HDR.TrailOn, 1);  // the timer ran out; the speed is not back
  }
  EXPECT_EQ(lowest, 0.5f);
  EXPECT_EQ(highest, 1.0f);
  EXPECT_EQ(f.resources.GameSpeed, 1.0f);
  EXPECT_EQ(f.resources.HDR.TrailOn, 0);
}

TEST_F(StepTest, TheStepBookkeeping) {
  auto* path = new ZRPath;
  std::snprintf(path->Name, sizeof path->Name, "Loop");
  f.room.Paths = path;
  ZRObject* walker = f.AddObject(1, {20.0f, 20.0f, 0.0f});
  std::snprintf(walker->PathName, sizeof walker->PathName, "Loop");
  walker->PullTotal = 9.0f;
  auto* wire = new ZRTripWire;
  wire->Tripped = 1;
  f.room.TripWires = wire;
  f.resources.Lightning[3].Active = 1;
  f.resources.EndGame = 1;
  a.Health = 10.0f;

  f.Step();
  EXPECT_EQ(f.room.JustStarted, 0);
  EXPECT_EQ(walker->Path, path);
  EXPECT_EQ(walker->PullTotal, 0.0f);
  EXPECT_EQ(wire->Tripped, 0);
  EXPECT_EQ(f.resources.Lightning[3].Active, 0);  // re-lit only by their owners
  EXPECT_EQ(a.Health, 100.0f);                     // the end game keeps the player alive
  EXPECT_FLOAT_EQ(f.room.PulsePhase, 0.03f);
  EXPECT_FLOAT_EQ(f.room.FpsTime, 0.01f);
}

TEST_F(StepTest, DeadGuysLeaveOnlyFromBehindAnotherObject) {
  // Released guys are pushed in front of the avatar; one that died there stays.
  ZRObject* front = f.AddObject(7, {10.0f, 10.0f, 0.0f}, kKindGuy);
  front->Health = 0.0f;
  ZRObject* behind = f.avatar.get();
  for (int i = 0; i < 2; ++i) {  // two dead guys in a row behind the avatar
    ZRObject* guy = ZRRoom::CreateObject(kKindGuy);
    guy->Init(7, 30.0f, 30.0f, 0.0f, 0, 0, 0);
    guy->Health = 0.0f;
    guy->Next = behind->Next;
    behind->Next = guy;
    guy->NextCreature = f.room.Creatures;
    f.room.Creatures = guy;
  }
  // The fire on the first of them follows it: it must not follow a deleted guy.
  auto* fire = f.resources.ParticleManager.GetFree<ZRPG_GuyFire>();
  fire->Configure(19, f.avatar->Next);
  f.Step();
  EXPECT_EQ(fire->Source, nullptr);
  EXPECT_EQ(f.room.Objects, front);
  EXPECT_EQ(front->Next, f.avatar.get());
  EXPECT_EQ(f.avatar->Next->TemplateIndex, 1);  // both dead guys gone, the room's own object next
  EXPECT_EQ(f.room.Creatures, front);            // and off the creature list
  EXPECT_EQ(front->NextCreature, nullptr);
}

TEST_F(StepTest, TheBuzzFollowsTheNearestBeam) {
  struct Case {
    Vec3 start, end;
    int32_t volume;
    float pan;
  };
  const Case cases[] = {
      {{30, 70, 0}, {70, 70, 0}, 255, 0.0f},     // 20 units away, straight ahead
      {{30, 90, 0}, {70, 90, 0}, 127, 0.0f},     // 40 units: 127.5 cut to 127
      {{10, 90, 0}, {10, 95, 0}, 127, -1.0f},    // beyond its end the whole line counts; left
      {{60, 50, 20}, {60, 50, 20}, 255, 1.0f},   // no length: its one point, to the right
  };
  for (const Case& c : cases) {
    for (ZRLightning& b : f.resources.Lightning) b.Active = 0;
    Beam(0, c.start, c.end);
    Beams();
    EXPECT_EQ(Buzz().volume, TavrelSoundController::VolumeToAttenuation(c.volume / 255.0f)) << c.volume;
    EXPECT_EQ(Buzz().pan, TavrelSoundController::PanToBalance(c.pan)) << c.pan;
  }
  for (ZRLightning& b : f.resources.Lightning) b.Active = 0;
  Beam(5, {10, 70, 0}, {90, 70, 0}, 0, 2);  // the avatar's own beams are not heard
  Beams();
  EXPECT_EQ(Buzz().volume, TavrelSoundController::VolumeToAttenuation(0.0f));
}

TEST_F(StepTest, ASolidBeamsStartPostAndBarHurtButItsEndPostDoesNot) {
  // A solid beam from (40, 50) to (49, 50); the avatar (radius 1) runs into one part of it.
  struct Case {
    const char* where;
    Vec3 from, to, velocity;
    float health;
  };
  const Case cases[] = {
      {"end post", {49.9f, 50.0f, 0}, {49.9f, 50.0f, 0}, {-5.0f, 0, 0}, 100.0f},
      {"start post", {39.5f, 50.0f, 0}, {39.5f, 50.0f, 0}, {5.0f, 0, 0}, 94.0f},
      {"bar", {45.0f, 47.0f, 0}, {45.0f, 50.5f, 0}, {0, 350.0f, 0}, 94.0f},
  };
  for (const Case& c : cases) {
    for (ZRLightning& b : f.resources.Lightning) b.Active = 0;
    a.Health = 100.0f;
    a.Hurt = 0;
    Beam(0, {40.0f, 50.0f, 0.0f}, {49.0f, 50.0f, 0.0f}, 1);
    a.Body.PreviousPosition = c.from;
    a.Body.Position = c.to;
    a.Body.Velocity = c.velocity;
    Beams();
    EXPECT_EQ(a.Health, c.health) << c.where;
  }
}

TEST_F(StepTest, APostPushesTheAvatarBackToTouchingWithoutDividingByZero) {
  ZRLightning& beam = Beam(0, {50.0f, 50.0f, 0.0f}, {80.0f, 50.0f, 0.0f}, 1);
  a.Body.Position = a.Body.PreviousPosition = {50.5f, 50.0f, 0.0f};
  a.Body.Velocity = {-5.0f, 0.0f, 0.0f};
  Beams();
  EXPECT_NEAR(a.Body.Position.x - beam.Start.x, a.Body.Radius + 0.01f, 1e-4f);

  RoomFixture g;  // the avatar exactly on the post
  g.StartRoom();
  ZRLightning& b = g.resources.Lightning[0];
  b.Start = b.End = g.avatar->Body.Position;
  b.Active = b.Solid = b.Kind = 1;
  g.room.BeamsAgainstAvatar(&g.input, &g.queue);
  EXPECT_FALSE(std::isnan(g.avatar->Body.Position.x));
}

TEST_F(StepTest, CrossingALiveBeamHurtsOnceAndShakesPadZero) {
  Beam(0, {40.0f, 50.0f, 0.0f}, {60.0f, 50.0f, 0.0f});
  Beam(1, {40.0f, 50.2f, 0.0f}, {60.0f, 50.2f, 0.0f});
  Move({50.0f, 48.0f, 0.0f}, {50.0f, 51.5f, 0.0f});
  Beams();
  EXPECT_EQ(a.Health, 96.0f);
  EXPECT_EQ(f.input.Pads[0].Vibration.left_motor, 65000);
  EXPECT_EQ(f.input.Pads[0].Vibration.right_motor, 30000);
  EXPECT_EQ(f.room.PadRumbleRight[0], 0.02f);
  EXPECT_EQ(f.room.PadRumbleLeft[0], 0.02f);

  // Caught by a catcher's beam: not hurt by the room's beams.
  a.Hurt = 0;
  a.Caught = 1;
  Beams();
  EXPECT_EQ(a.Health, 96.0f);
}

TEST_F(StepTest, ABeamStrikesCreaturesDown) {
  ZRObject* guy = f.AddObject(7, {20.0f, 20.0f, 0.0f}, kKindGuy);
  guy->Body.PreviousPosition = {20.0f, 16.0f, 0.0f};
  Beam(0, {10.0f, 19.0f, 0.0f}, {30.0f, 19.0f, 0.0f}, 1, 2);  // any kind, any solidity
  f.room.BeamsAgainstCreatures();
  EXPECT_EQ(guy->Dead, 3);
}

class FireTest : public StepTest {
 protected:
  // A running flame jet with `count` live particles at `at`, moving along +x at 100.
  ZRPG_Flamer& Flames(int count, Vec3 at) {
    ZRPG_Flamer* g = f.resources.ParticleManager.GetFree<ZRPG_Flamer>();
    g->Configure(13, nullptr);
    EXPECT_EQ(g->Start(), 0);
    for (int i = 0; i < count; ++i) {
      TavrelParticle* p = g->GetParticle(i);
      p->Dead = 0;
      p->Position = at;
      p->Velocity = {100.0f, 0.0f, 0.0f};
    }
    return *g;
  }
  void Burn() { f.room.FireAgainstAvatarAndCreatures(0.01f); }
};

TEST_F(FireTest, FireHurtsOncePerOneAndAHalfSecondsAndPushesTwiceWhenItHurts) {
  ZRPG_Flamer& g = Flames(5, a.Body.Position);
  a.CaughtColor = a.Caught = 1;  // fire ignores the catcher's hold
  Burn();
  EXPECT_EQ(a.Health, 97.0f);
  // The first particle hurt and pushed twice (the second time at its scattered speed of 50
  // plus up to 8), the other four once: 0.05 each, 0.025 plus up to 0.004 for the second push.
  EXPECT_NEAR(a.Body.Velocity.x, 0.275f, 0.0041f);
  EXPECT_LT(g.GetParticle(0)->Velocity.x, 50.0f);  // scattered: half its speed and a jitter

  for (int i = 0; i < 140; ++i) a.Update(0.01f);
  Flames(1, a.Body.Position);
  Burn();
  EXPECT_EQ(a.Health, 97.0f);
  for (int i = 0; i < 11; ++i) a.Update(0.01f);
  Flames(1, a.Body.Position);
  Burn();
  EXPECT_EQ(a.Health, 94.0f);
}

TEST_F(FireTest, SmokeAndSteamOnlyPush) {
  for (int32_t type : {kParticleSmoker, kParticleSteamer}) {
    RoomFixture g;
    g.StartRoom();
    auto* gen = g.resources.ParticleManager.GetFreeGenerator(type);
    ASSERT_NE(gen, nullptr);
    gen->ParticleCount = 1;
    ASSERT_EQ(gen->Start(), 0);
    TavrelParticle* p = gen->GetParticle(0);
    p->Dead = 0;
    p->Position = g.avatar->Body.Position;
    p->Velocity = {0.0f, 100.0f, 0.0f};
    g.room.FireAgainstAvatarAndCreatures(0.01f);
    EXPECT_EQ(g.avatar->Health, 100.0f);
    EXPECT_NEAR(g.avatar->Body.Velocity.y, type == kParticleSmoker ? 0.05f : 0.65f, 1e-5f);
  }
}

TEST_F(FireTest, ACreatureInTheFlamesCatchesFireOnce) {
  ZRObject* guy = f.AddObject(7, {20.0f, 20.0f, 0.0f}, kKindGuy);
  Flames(3, {20.5f, 20.5f, 0.0f});
  Burn();
  EXPECT_EQ(guy->ActionState, 85);
  EXPECT_EQ(guy->Shooting, 1);
  ASSERT_NE(guy->EffectGenerator, nullptr);
  EXPECT_EQ(guy->EffectGenerator->TypeCode, kParticleGuyFire);
  EXPECT_GE(guy->Timer, 0.5f);
  EXPECT_LE(guy->Timer, 3.0f);
  EXPECT_EQ(guy->LoopSound.Sound, f.CategorySlot(kSoundGuyBurning));
  EXPECT_GT(guy->Body.Velocity.x, 0.0f);
  int fires = 0;
  for (ZRPG_GuyFire& g : f.resources.ParticleManager.GuyFires) fires += g.Linked;
  EXPECT_EQ(fires, 1);
}

TEST_F(FireTest, FlamesReachTheSameCreaturesInTheSameOrderAsTestingEveryOne) {
  // Burning guys (so no fire is requested) crowded among flame particles; one far away, one dead.
  platform::Srand(3);
  auto at = [] { return 10.0f + static_cast<float>(platform::Rand() % 2000) * 0.01f; };
  for (int i = 0; i < 60; ++i) {
    ZRObject* guy = f.AddObject(7, {at(), at(), 0.0f}, kKindGuy);
    guy->ActionState = 85;
  }
  f.AddObject(7, {-500.0f, 3.0f, 0.0f}, kKindGuy)->ActionState = 85;
  ZRObject* dead = f.AddObject(7, {20.0f, 20.0f, 0.0f}, kKindGuy);
  dead->Health = 0.0f;
  ZRPG_Flamer& g = Flames(0, {});
  std::vector<TavrelParticle> particles;
  for (int i = 0; i < 40; ++i) {
    TavrelParticle* p = g.GetParticle(i);
    p->Dead = 0;
    p->Position = {at(), at(), static_cast<float>(i % 3) * 0.5f};
    p->Velocity = {static_cast<float>(i), 50.0f, 0.0f};
    particles.push_back(*p);
  }
  std::vector<ZRObject*> guys;
  std::vector<Vec3> velocities;
  for (ZRObject* c = f.room.Creatures; c; c = c->NextCreature) {
    guys.push_back(c);
    velocities.push_back(c->Body.Velocity);
  }

  // Every particle against every creature, in list order.
  platform::Srand(11);
  for (TavrelParticle& p : particles) {
    for (size_t k = 0; k < guys.size(); ++k) {
      if (guys[k]->Health <= 0.0f || LengthSq(p.Position - guys[k]->Body.Position) >= 2.0f) continue;
      velocities[k].x += 0.01f * p.Velocity.x * 0.1f;
      velocities[k].y += 0.01f * p.Velocity.y * 0.1f;
      const float x = (1.0f - static_cast<float>(platform::Rand()) * 2.0f / 32767.0f) * 8.0f;
      const float y = (1.0f - static_cast<float>(platform::Rand()) * 2.0f / 32767.0f) * 8.0f;
      const float z = (1.0f - static_cast<float>(platform::Rand()) * 2.0f / 32767.0f) * 8.0f;
      p.Velocity = p.Velocity * 0.5f + Vec3{x, y, z};
    }
  }
  const unsigned expected_random = platform::RandState();
  platform::Srand(11);
  ASSERT_NE(platform::RandState(), expected_random);  // some flames did reach guys
  Burn();
  EXPECT_EQ(platform::RandState(), expected_random);
  for (size_t k = 0; k < guys.size(); ++k) ASSERT_EQ(guys[k]->Body.Velocity, velocities[k]) << k;
  for (int i = 0; i < 40; ++i) ASSERT_EQ(g.GetParticle(i)->Velocity, particles[static_cast<size_t>(i)].Velocity) << i;
}

TEST_F(StepTest, LeavingTheRoomByMoreThanFiftyUnitsSendsThePlayerBack) {
  struct Case {
    Vec3 at;
    bool posted;
  };
  const Case cases[] = {{{-50.0f, 50.0f, 0}, false}, {{-50.001f, 50.0f, 0}, true},   {{150.0f, 50.0f, 0}, false},
                        {{150.01f, 50.0f, 0}, true}, {{50.0f, -50.01f, 0}, true},   {{50.0f, 150.01f, 0}, true}};
  std::snprintf(a.StartName, sizeof a.StartName, "Checkpoint");
  for (const Case& c : cases) {
    f.queue.Clear();
    a.Body.Position = c.at;
    a.Body.Velocity = Vec3();
    f.room.Tick(&f.input, &f.queue, 0.01f, &f.play_time);
    const TavrelCommand* cmd = f.queue.Head;
    EXPECT_EQ(cmd != nullptr, c.posted) << c.at.x << " " << c.at.y;
    if (cmd) {
      EXPECT_STREQ(cmd->Name, "Go To Room Start");
      EXPECT_STREQ(cmd->Argument, "Checkpoint");
    }
  }
}

TEST_F(StepTest, TheCameraGoalByMode) {
  struct Case {
    int32_t mode;
    float speed, distance;
  };
  const Case cases[] = {{0, 0.0f, 50.0f}, {0, 75.0f, 75.0f}, {0, 20.0f, 58.0f},
                        {-1, 75.0f, 50.0f}, {1, 0.0f, 75.0f}, {2, 0.0f, 275.0f}};
  for (const Case& c : cases) {
    f.room.CameraMode = c.mode;
    f.room.CameraSwayX = f.room.CameraSwayY = 0.0f;
    a.Body.Position = {50.0f, 50.0f, 0.0f};
    a.Body.Velocity = {c.speed, 0.0f, 0.0f};
    f.room.UpdateCamera();
    EXPECT_NEAR(Length(f.room.CameraGoal.Position - a.Body.Position), c.distance, 1e-3f) << c.mode << " " << c.speed;
    EXPECT_EQ(f.room.CameraTarget.Position, Vec3(50.0f, 50.0f, -35.0f));
  }
  a.Body.Velocity = Vec3();
  f.room.CameraMode = 0;
  f.room.CameraSwayX = f.room.CameraSwayY = 0.0f;
  f.room.Camera.Position = {50.0f, 50.0f, 0.0f};
  f.room.UpdateCamera();
  EXPECT_NEAR(f.room.CameraGoal.Position.z, -50.0f, 1e-4f);  // behind, looking along +z
  EXPECT_NEAR(f.room.Camera.Position.z, -7.5f, 1e-4f);       // 15 % of the way there

  f.resources.FlameRoomMode = 1;
  f.room.UpdateCamera();
  EXPECT_NEAR(f.room.CameraGoal.Position.x, 50.0f, 1e-4f);
  EXPECT_NEAR(f.room.CameraGoal.Position.z, -90.0f, 1e-4f);
}

TEST_F(StepTest, TheLookDownCameraFollowsFromBehind) {
  f.room.CameraDown = 1;
  f.room.CameraTarget.Position = {50.0f, 10.0f, -35.0f};  // 40 units behind the avatar
  f.room.UpdateCamera();
  EXPECT_NEAR(f.room.CameraGoal.Position.y, 10.0f, 1e-4f);
  EXPECT_NEAR(f.room.CameraTarget.Position.y, 15.0f, 1e-4f);  // drawn up to 35 units
  f.room.UpdateCamera();
  EXPECT_NEAR(f.room.CameraGoal.Position.y, 15.0f, 1e-4f);
}

TEST_F(StepTest, ASpinRollsTheCameraThroughAWholeTurn) {
  a.Spinning = 1;
  for (int i = 0; i < 10; ++i) f.room.UpdateCamera();
  EXPECT_EQ(f.resources.HDR.TrailOn, 1);
  EXPECT_EQ(GetStepGlobals().SpinAngle, 10.0f);
  EXPECT_EQ(GetStepGlobals().SpinActive, 1);
  a.Spinning = 0;
  int steps = 0;
  while (GetStepGlobals().SpinActive && steps < 10000) {
    f.room.UpdateCamera();
    ++steps;
    ASSERT_GE(std::fabs(GetStepGlobals().SpinSpeed), 0.25f);
  }
  EXPECT_EQ(GetStepGlobals().SpinActive, 0);
  EXPECT_EQ(GetStepGlobals().SpinAngle, 0.0f);
  EXPECT_GT(steps, 350);  // it slowed down on the way
  EXPECT_EQ(f.resources.HDR.TrailOn, 1);  // until the next step without a roll
  f.room.UpdateCamera();
  EXPECT_EQ(f.resources.HDR.TrailOn, 0);
}

TEST_F(StepTest, TheShakeJoltsTheCameraWhileItLasts) {
  f.room.ShakeTime = 0.5f;
  f.room.Tick(&f.input, &f.queue, 0.01f, &f.play_time);
  const Vec3 shaken = f.room.Camera.Position;
  EXPECT_FLOAT_EQ(f.room.ShakeTime, 0.49f);
  RoomFixture g;
  g.AddObject(1, {80.0f, 80.0f, 0.0f});
  g.StartRoom({50.0f, 50.0f, 0.0f});
  g.room.Tick(&g.input, &g.queue, 0.01f, &g.play_time);
  EXPECT_NE(shaken, g.room.Camera.Position);
}

TEST_F(StepTest, ConnectedPadsAreSentTheirVibrationEveryStep) {
  f.fake_input.system.pad_connected[1] = true;
  f.room.PadConnected[1] = 1;
  // Motors still running, so that the input phase sends nothing of its own.
  f.room.PadRumbleRight[1] = f.room.PadRumbleLeft[1] = 10.0f;
  f.room.Tick(&f.input, &f.queue, 0.01f, &f.play_time);
  f.room.Tick(&f.input, &f.queue, 0.01f, &f.play_time);
  EXPECT_EQ(f.fake_input.system.vibration_sends[1], 2);
  EXPECT_EQ(f.fake_input.system.vibration_sends[0], 0);
}

TEST_F(StepTest, TheFanfarePlaysOnceWhenTheAreasStarsAreIn) {
  RoomFixture g;
  g.UseArea(3, 3);
  g.StartRoom();
  auto plays = [&] {
    int n = 0;
    for (const std::string& call : g.fake_sound.device.calls) n += call.rfind("PlayVoice", 0) == 0;
    return n;
  };
  const int before = plays();
  g.Step();
  EXPECT_EQ(g.area.FanfarePlayed, 1);
  EXPECT_EQ(plays(), before + 1);
  g.Step();
  EXPECT_EQ(plays(), before + 1);
}

}  // namespace
