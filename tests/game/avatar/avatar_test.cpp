// The avatar: its start, the step's speed limit and timers, the shield, the one damage rule and
// what touching each kind of object does to the player.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "framework/TavrelGlobals.h"
#include "mesh/TavrelMesh.h"
#include "objects/ZRGuy.h"
#include "platform/random.h"
#include "room/ZRLight.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

// Each test gets its own room with an avatar started at (10, 10), at rest. Tests either hand a
// contact straight to OnCollide or run Update in steps of 0.01 seconds, then read the avatar's
// public fields. No simulation runs in between, so a value a test sets by hand stays until one of
// those calls changes it.
class AvatarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a.Start(0, 0, 10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, "Tester");
    // Health results further down come from these two amounts: from 100, one aggressor hit leaves
    // 90 and one buzzsaw hit leaves 93.
    f.damage.Aggressor = 10.0f;
    f.damage.Buzzsaw = 7.0f;
  }
  // An object of a template touching the avatar from its right, at rest.
  ZRObject& Touching(int32_t template_index, int32_t kind = kKindObject) {
    // The offset is along x only, so the direction to the object is +x and the closing speed is
    // simply the difference of the x velocities.
    return *f.AddObject(template_index, {a.Body.Position.x + 1.5f, a.Body.Position.y, 0.0f}, kind);
  }
  // Collision detection is bypassed: the contact happens because the test says so, and earlier
  // objects left at the same spot play no part in it.
  void Touch(ZRObject& o) { a.OnCollide(&o, &f.queue); }

  RoomFixture f;
  // Bound to the avatar inside f, so f has to be declared, and thereby constructed, first.
  ZRAvatar& a = *f.avatar;
};

TEST_F(AvatarTest, ConstructorDrawsEachOrbitsRatesThenAngles) {
  platform::Srand(77);
  ZRAvatar fresh;
  // Seeding again replays the numbers the constructor drew. The comparison is exact, so both the
  // order of the draws and the float arithmetic must match: two rates, then two angles, for one
  // orbit after another.
  platform::Srand(77);
  for (int i = 0; i < ZRAvatar::kOrbitCount; ++i) {
    float rates[2], angles[2];
    // Maps a draw of 0 to a rate of 1 and a draw of 32767 to -1.
    for (float& r : rates) r = 1.0f - static_cast<float>(platform::Rand()) * 2.0f / 32767.0f;
    // The remainder is at most 6279, so angles run from 0 to 62.79.
    for (float& g : angles) g = static_cast<float>(platform::Rand() % 6280) * 0.01f;
    ASSERT_EQ(fresh.OrbitAzimuth[i].Rate, rates[0]) << i;
    ASSERT_EQ(fresh.OrbitPolar[i].Rate, rates[1]) << i;
    ASSERT_EQ(fresh.OrbitAzimuth[i].Angle, angles[0]) << i;
    ASSERT_EQ(fresh.OrbitPolar[i].Angle, angles[1]) << i;
  }
  EXPECT_EQ(fresh.Kind, kKindAvatar);
  EXPECT_EQ(fresh.Tint, -1);
  EXPECT_EQ(fresh.MaxHealth, 100.0f);
  EXPECT_EQ(fresh.PulseChargeMax, 5);
}

TEST_F(AvatarTest, StartNamesThePlayerWithinBoundsOrMakesUpAName) {
  EXPECT_STREQ(a.StartName, "World Start");
  EXPECT_STREQ(a.PlayerName, "Tester");
  EXPECT_EQ(a.Health, 100.0f);  // the template's hit points
  EXPECT_EQ(a.PlayerTemplate, &f.templates[ZRAvatar::kPlayerTemplate]);

  const std::string long_name(100, 'x');
  a.Start(2, 0, 0, 0, 0, 0, 0, 0, long_name.c_str());
  // A name that is too long is cut to fit, with the last byte kept for the terminator.
  EXPECT_EQ(std::strlen(a.PlayerName), sizeof a.PlayerName - 1);
  EXPECT_EQ(a.Tint, 2);

  // The first number after the seed is read ahead, then the seed is set again. This holds only
  // while the number in the made-up name is the first one Start draws.
  platform::Srand(5);
  const int n = platform::Rand() % 100;
  platform::Srand(5);
  a.Start(0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(std::string(a.PlayerName), "VizovarAdad" + std::to_string(n));
}

TEST_F(AvatarTest, StartTakesTheLastMatchingMeshesAndSetAvatarTypeTheFirst) {
  // The list, head first: "GUY.tvm", "player.TVM", "guy.tvm", "avatar_goober.tvm", "spiked.tvm".
  const char* names[] = {"spiked.tvm", "avatar_goober.tvm", "guy.tvm", "player.TVM", "GUY.tvm"};
  TavrelMesh* head = nullptr;
  for (const char* n : names) {
    auto* m = new TavrelMesh;
    std::snprintf(m->Name, sizeof m->Name, "%s", n);
    // Each mesh is put in front of the previous one, so the list runs opposite to the array.
    m->Next = head;
    head = m;
  }
  SetMeshList(head);
  std::snprintf(f.templates[7].Mesh, sizeof f.templates[7].Mesh, "Guy.tvm");
  std::snprintf(f.templates[16].Mesh, sizeof f.templates[16].Mesh, "Player.tvm");
  std::snprintf(f.templates[96].Mesh, sizeof f.templates[96].Mesh, "Spiked.tvm");
  a.Start(0, 0, 0, 0, 0, 0, 0, 0, "x");
  // "Guy.tvm" matches both "GUY.tvm" and "guy.tvm" when case is ignored; getting the lower-case
  // one shows that the search went on to the later entry.
  EXPECT_STREQ(a.ClingMesh->Name, "guy.tvm");
  EXPECT_STREQ(a.PlayerMesh->Name, "player.TVM");
  EXPECT_STREQ(a.GooberMesh->Name, "avatar_goober.tvm");
  a.SetAvatarType(96);
  EXPECT_STREQ(a.Mesh->Name, "spiked.tvm");
  // The avatar outlives this list, so its mesh pointers and animations, and the global list head,
  // are let go before the meshes are freed.
  a.Mesh = a.ClingMesh = a.PlayerMesh = a.GooberMesh = nullptr;
  a.Animation.Clear();
  a.ClingAnimation.Clear();
  SetMeshList(nullptr);
  FreeMeshList(head);
}

TEST_F(AvatarTest, NeverMovesFasterThan75AndNotAtAllWhenDead) {
  a.Body.Velocity = {100.0f, 0.0f, 0.0f};
  a.Update(0.01f);
  // The speed is cut before the move: 10 + 75 * 0.01 = 10.75, where the uncut 100 would have given
  // 11.
  EXPECT_FLOAT_EQ(a.Body.Position.x, 10.75f);
  EXPECT_FLOAT_EQ(a.Body.Velocity.x, 75.0f);

  a.Health = 0.0f;
  a.Body.Velocity = {10.0f, 0.0f, 0.0f};
  a.Update(0.01f);
  EXPECT_FLOAT_EQ(a.Body.Position.x, 10.75f);
}

TEST_F(AvatarTest, TimersRunDownAndTheirFlagsFollow) {
  a.HealthFlash = 5.0f;
  a.StarFlash = 0.005f;
  // Two steps are needed: 0.015 - 0.01 leaves 0.005, so the flag is still set after the first, and
  // the second takes the timer past zero.
  a.BlinkTimer = 0.015f;
  a.SpinTimer = 0.015f;
  a.Spinning = 1;
  a.CaughtColor = 0;
  a.Caught = 1;
  a.Update(0.01f);
  EXPECT_EQ(a.HealthFlash, 2.0f);  // kept within 0 to 2
  EXPECT_EQ(a.StarFlash, 0.0f);
  EXPECT_EQ(a.Blinking, 1);
  EXPECT_EQ(a.Spinning, 1);
  EXPECT_EQ(a.Caught, 0);  // no catcher colour: not caught
  a.Update(0.01f);
  EXPECT_EQ(a.Blinking, 0);
  EXPECT_EQ(a.Spinning, 0);
}

TEST_F(AvatarTest, TheShieldMakesInvulnerableAndSetsTheSharedTemplatesShockForce) {
  a.ShieldTimer = 0.02f;
  a.Update(0.01f);
  EXPECT_EQ(a.Invulnerable, 1);
  EXPECT_FLOAT_EQ(a.ShieldCooldown, 1.99f);
  EXPECT_EQ(f.templates[0].ShockForce, 1.0f);  // every object of the template sees it
  // The 0.02 seconds are used up by now, and the third step shows the flag cleared and the force
  // back at 0.85. The cooldown still running does not protect the avatar from the damage below.
  a.Update(0.01f);
  a.Update(0.01f);
  EXPECT_EQ(a.Invulnerable, 0);
  EXPECT_EQ(f.templates[0].ShockForce, 0.85f);
  a.DamageByKey(10.0f);
  EXPECT_EQ(a.Health, 90.0f);
}

TEST_F(AvatarTest, DamageCountsOncePerOneAndAHalfSeconds) {
  ZRObject& aggressor = Touching(36);
  Touch(aggressor);
  EXPECT_EQ(a.Health, 90.0f);
  EXPECT_EQ(a.Hurt, 1);
  EXPECT_EQ(a.HitThisStep, 1);
  EXPECT_EQ(a.HurtTimer, 1.5f);
  EXPECT_EQ(a.HealthFlash, 1.5f);
  EXPECT_EQ(a.LoopSound.Sound, f.CategorySlot(kSoundPlayerDamaged));
  EXPECT_TRUE(f.IsPlaying(a.LoopSound));

  Touch(aggressor);
  EXPECT_EQ(a.Health, 90.0f);
  // 1.5 seconds are 150 steps. After 149 the avatar is still hurt and a touch costs nothing; two
  // further steps instead of one leave room for float rounding in the timer.
  for (int i = 0; i < 149; ++i) a.Update(0.01f);
  EXPECT_EQ(a.Hurt, 1);
  Touch(aggressor);
  EXPECT_EQ(a.Health, 90.0f);
  a.Update(0.01f);
  a.Update(0.01f);
  EXPECT_EQ(a.Hurt, 0);
  a.DamageFactor = 0.5f;
  Touch(aggressor);
  // The factor scales the hit: 90 - 10 * 0.5 = 85.
  EXPECT_EQ(a.Health, 85.0f);
}

TEST_F(AvatarTest, ContactsIgnoreBeingCaughtButTheRoomsDamageDoesNot) {
  struct Case {
    const char* what;
    int32_t invulnerable, blinking, hurt, caught, damage_on;
    bool contact, room;
  };
  const Case cases[] = {
      {"free", 0, 0, 0, 0, 1, true, true},   {"caught", 0, 0, 0, 1, 1, true, false},
      {"shielded", 1, 0, 0, 0, 1, false, false}, {"blinking", 0, 1, 0, 0, 1, false, false},
      {"hurt", 0, 0, 1, 0, 1, false, false}, {"damage off", 0, 0, 0, 0, 0, false, false},
  };
  // One avatar serves all rows, so every flag is set anew each time. Only the "caught" row tells
  // the two rules apart.
  for (const Case& c : cases) {
    a.Invulnerable = c.invulnerable;
    a.Blinking = c.blinking;
    a.Hurt = c.hurt;
    a.Caught = c.caught;
    SetDamageOn(c.damage_on);
    EXPECT_EQ(a.IsContactDamageAllowed(), c.contact) << c.what;
    EXPECT_EQ(a.IsDamageAllowed(), c.room) << c.what;
  }
}

TEST_F(AvatarTest, AGuyClingsSlowBouncesOffMediumAndIsSquashedFast) {
  struct Case {
    float speed;
    int32_t dead, cling;
  };
  // The avatar is at rest, so the guy's speed is the closing speed. Dead tells the outcomes apart:
  // 2 for clinging, 0 for bouncing off, 1 for squashed. Only the clinging guy loses his health as
  // well.
  for (const Case& c : {Case{28.0f, 2, 1}, Case{30.0f, 0, 0}, Case{95.0f, 1, 0}}) {
    ZRObject& guy = Touching(7, kKindGuy);
    guy.Body.Velocity = {-c.speed, 0.0f, 0.0f};
    a.ClingCount = 0;
    Touch(guy);
    EXPECT_EQ(guy.Dead, c.dead) << c.speed;
    EXPECT_EQ(a.ClingCount, c.cling) << c.speed;
    EXPECT_EQ(guy.Health, c.cling ? 0.0f : 10.0f) << c.speed;
  }
}

TEST_F(AvatarTest, NoGuyClingsToAFullOrShieldedAvatarAndABurningOneTurnsToDust) {
  // This guy is at rest, slow enough to cling, so only the full count and then the shield can be
  // what turns him away.
  ZRObject& guy = Touching(7, kKindGuy);
  a.ClingCount = ZRAvatar::kMaxClingCount;
  Touch(guy);
  EXPECT_EQ(a.ClingCount, 13);
  EXPECT_EQ(guy.Dead, 0);
  a.ClingCount = 0;
  a.Invulnerable = 1;
  Touch(guy);
  EXPECT_EQ(a.ClingCount, 0);
  // The shield is still on here, so burning to dust does not depend on it being down.
  guy.ActionState = 85;
  Touch(guy);
  EXPECT_EQ(guy.Dead, 3);
}

TEST_F(AvatarTest, HardBumpsKnockClingingGuysOff) {
  // Against an object: closing speed above 37. Against a wall or beam: speed above 29.
  ZRObject& rock = Touching(1);
  a.ClingCount = 2;
  a.Body.Velocity = {36.9f, 0.0f, 0.0f};
  Touch(rock);
  EXPECT_EQ(a.ClingCount, 2);
  // One bump costs one guy, however many cling.
  a.Body.Velocity = {37.5f, 0.0f, 0.0f};
  Touch(rock);
  EXPECT_EQ(a.ClingCount, 1);
  EXPECT_EQ(a.ClingLost, 1);
  // Cleared by hand so that the next check sees only what the wall contact does. Exactly 29 is not
  // enough; the speed must be above it.
  a.ClingLost = 0;
  a.Body.Velocity = {0.0f, 29.0f, 0.0f};
  a.OnCollide(nullptr, &f.queue);
  EXPECT_EQ(a.ClingLost, 0);
  a.Body.Velocity = {0.0f, 29.5f, 0.0f};
  a.OnCollide(nullptr, &f.queue);
  EXPECT_EQ(a.ClingCount, 0);
  EXPECT_EQ(a.ClingLost, 1);
}

TEST_F(AvatarTest, PickupsAreCapped) {
  a.MaxHealth = 950.0f;
  a.Health = 900.0f;
  // The same maximum is expected twice: the first pickup lifts 950 to 1050 and the second changes
  // nothing.
  for (float max : {1050.0f, 1050.0f}) {
    Touch(Touching(82));
    EXPECT_EQ(a.MaxHealth, max);
  }
  EXPECT_EQ(a.Health, 1050.0f);
  Touch(Touching(18));
  EXPECT_EQ(a.Health, 1050.0f);  // never above MaxHealth

  a.Energy = 5.0f;
  ZRObject& energy = Touching(149);
  Touch(energy);
  EXPECT_EQ(a.Energy, 9.0f);
  EXPECT_EQ(energy.Health, 0.0f);
  EXPECT_EQ(a.LoopSound.Sound, f.ListedSlot(0));

  a.PulseCharges = 8;
  Touch(Touching(17));
  Touch(Touching(17));
  EXPECT_EQ(a.PulseCharges, 9);
  EXPECT_EQ(a.LoopSound.Sound, f.ListedSlot(6));
}

TEST_F(AvatarTest, ArmourAndSpikesChangeTheAvatarType) {
  struct Case {
    int32_t from, pickup, to;
    float factor;
  };
  // The factor is reset to 1 before each row, so 0.5 appears only where the type changes to 87 or
  // 88. A row whose type stays the same keeps 1, yet its pickup is still used up.
  const Case cases[] = {{0, 66, 96, 1.0f},  {87, 66, 88, 0.5f}, {88, 66, 88, 1.0f},
                        {0, 81, 87, 0.5f},  {96, 81, 88, 0.5f}, {89, 81, 89, 1.0f}};
  for (const Case& c : cases) {
    a.AvatarType = c.from;
    a.DamageFactor = 1.0f;
    ZRObject& pickup = Touching(c.pickup);
    Touch(pickup);
    EXPECT_EQ(a.AvatarType, c.to) << c.from << " + " << c.pickup;
    EXPECT_EQ(a.DamageFactor, c.factor) << c.from << " + " << c.pickup;
    EXPECT_EQ(pickup.Health, 0.0f);
    EXPECT_EQ(a.LoopSound.Sound, f.ListedSlot(15));
  }
}

TEST_F(AvatarTest, BladesKickTheAvatarSidewaysAndHurtIt) {
  ZRObject& saw = Touching(2);  // to the avatar's right
  Touch(saw);
  EXPECT_FLOAT_EQ(a.Body.Velocity.x, 0.0f);
  // The saw lies along +x and the kick is at a right angle to that, so a resting avatar gets speed
  // along y alone.
  EXPECT_FLOAT_EQ(a.Body.Velocity.y, -20.0f);
  EXPECT_EQ(a.Health, 93.0f);
  EXPECT_EQ(saw.LoopSound.Sound, f.CategorySlot(kSoundBuzzsawHit));
}

TEST_F(AvatarTest, DoomBallsSpinTheAvatarOnceAndTheFirstKindDies) {
  auto* light = new ZRLight;
  light->Intensity = 50.0f;
  f.room.Lights = light;
  ZRObject& ball = Touching(10);
  ball.AttachedLight = light;
  ball.LoopSound = {3, 3};
  // The first ball goes out completely: its sound slot becomes -1, its health 0 and its light
  // dark.
  Touch(ball);
  EXPECT_EQ(a.Spinning, 1);
  EXPECT_EQ(a.SpinTimer, 2.5f);
  EXPECT_EQ(ball.LoopSound.Sound, -1);
  EXPECT_EQ(ball.Health, 0.0f);
  EXPECT_EQ(light->Intensity, 0.0f);

  ZRObject& other = Touching(33);
  other.LoopSound = {3, 3};
  // A value other than the full 2.5 seconds, so a restarted spin would show. The second ball also
  // keeps its sound and health, as a spinning avatar does not set it off.
  a.SpinTimer = 1.0f;
  Touch(other);
  EXPECT_EQ(a.SpinTimer, 1.0f);  // already spinning
  EXPECT_EQ(other.LoopSound.Sound, 3);
  EXPECT_EQ(other.Health, 10.0f);
}

TEST_F(AvatarTest, ASavePointSavesOnceAndStopsTheAvatar) {
  ZRObject& point = Touching(115);
  std::snprintf(point.Name, sizeof point.Name, "Checkpoint A");
  a.Body.Velocity = {3.0f, 4.0f, 0.0f};
  Touch(point);
  ASSERT_NE(f.queue.Head, nullptr);
  EXPECT_STREQ(f.queue.Head->Name, "SaveGame");
  EXPECT_STREQ(f.queue.Head->Argument, "Checkpoint A");
  EXPECT_EQ(point.FadeState, kFadeOut);
  EXPECT_EQ(point.Timer, 1.0f);
  EXPECT_EQ(a.Body.Velocity.x, 0.0f);
  // Emptied so that a second request could not hide behind the first; the point's fade state is
  // what blocks it.
  f.queue.Clear();
  Touch(point);  // fading: nothing more
  EXPECT_EQ(f.queue.Head, nullptr);
  // Shown again, so the fade no longer stops the contact and the missing queue is really met.
  point.FadeState = kFadeShown;
  a.OnCollide(&point, nullptr);  // no queue: nothing is posted, nothing breaks
}

TEST_F(AvatarTest, AGrabberTakesHoldOnlyOfAFreeAvatar) {
  ZRObject& grabber = Touching(48);
  grabber.Body.Fixed = 1;
  Touch(grabber);
  EXPECT_EQ(a.GrabbedBy, &grabber);
  EXPECT_EQ(grabber.ActionState, 79);
  EXPECT_EQ(grabber.Body.Fixed, 0);
  EXPECT_EQ(grabber.LoopSound.Sound, f.ListedSlot(25));
  // Set by hand: with this flag up, the second grabber must leave the first one's hold alone.
  a.Grabbed = 1;
  ZRObject& second = Touching(48);
  Touch(second);
  EXPECT_EQ(a.GrabbedBy, &grabber);
}

TEST_F(AvatarTest, StorePreviousPositionClearsTheStepsWords) {
  a.GravityStrength = -1.0f;
  a.ShowGoober = 1;
  std::snprintf(a.TouchedWall, sizeof a.TouchedWall, "Switch");
  a.Body.Position = {3.0f, 4.0f, 0.0f};
  // Copies the position to both the body's and the avatar's own record, and resets what contacts
  // and forces noted, so nothing carries over into the next step.
  a.StorePreviousPosition();
  EXPECT_EQ(a.GravityStrength, 0.0f);
  EXPECT_EQ(a.ShowGoober, 0);
  EXPECT_STREQ(a.TouchedWall, "");
  EXPECT_EQ(a.Body.PreviousPosition.x, 3.0f);
  EXPECT_EQ(a.LastPosition.y, 4.0f);
}

}  // namespace
