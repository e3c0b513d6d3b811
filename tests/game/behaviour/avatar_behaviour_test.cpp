// Template 0: the avatar's own behaviours in the objects phase (drag, the alarm, the charge
// arcs, the blade, the pickup magnet).
#include <gtest/gtest.h>

#include <cmath>

#include "PhaseFixture.h"
#include "objects/ZRGuy.h"
#include "objects/ZRObjectTriShatter.h"
#include "room/ZRLight.h"
#include "room/ZRRoomSounds.h"

namespace {

using zrtest::PhaseTest;

class CountingShatter : public ZRObjectTriShatter {
 public:
  void Shatter() override { ++shatters; }
  int shatters = 0;
};

class AvatarBehaviourTest : public PhaseTest {
 protected:
  AvatarBehaviourTest() { AvatarAlarmLevel() = 0.0f; }
  ~AvatarBehaviourTest() override { AvatarAlarmLevel() = 0.0f; }

  ZRObject* Add(int32_t template_index, Vec3 offset, int32_t kind = kKindObject) {
    return f.AddObject(template_index, kCentre + offset, kind);
  }
  static void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(AvatarBehaviourTest, TheAlarmRisesWhileHealthIsLowAndDecaysAfterwards) {
  ASSERT_TRUE(PlayListedSound(2, 255, &f.room.AmbientSound));
  avatar().Health = 25.0f;
  Objects();
  EXPECT_FLOAT_EQ(AvatarAlarmLevel(), 1.2f);
  for (int step = 2; step < 29; ++step) Objects();
  EXPECT_LT(AvatarAlarmLevel(), 180.0f);
  Objects();  // the 29th step reaches the top
  EXPECT_EQ(AvatarAlarmLevel(), 180.0f);
  Objects();
  EXPECT_EQ(AvatarAlarmLevel(), 180.0f);

  avatar().Health = 26.0f;
  Objects();
  EXPECT_FLOAT_EQ(AvatarAlarmLevel(), 162.0f);
  // The room's ambient loop plays at the alarm's level.
  int32_t copy = f.sound.PlaySound(f.ListedSlot(4));
  f.sound.SetSoundVolume(f.ListedSlot(4), copy, 162);
  EXPECT_EQ(f.VoiceOf(f.room.AmbientSound)->volume, f.VoiceOf(ZRPlayingSound{copy, f.ListedSlot(4)})->volume);
}

TEST_F(AvatarBehaviourTest, TheBladeStrikeAddsUpItsPushInListOrder) {
  avatar().BladeTimer = 0.3f;
  avatar().BladeActive = 1;
  ZRObject* b = Add(51, {0, 2, 0});
  ZRObject* a = Add(50, {2, 0, 0});
  ZRObject* guy = Add(ZRGuy::kTemplate, {-2, 0, 0}, kKindGuy);
  ZRObject* chaser = Add(17, {0, -2, 0});
  ZRObject* far = Add(52, {5, 0, 0});  // 5 is beyond radius 1 + 3.15
  f.templates[53].Fixed = 1;
  ZRObject* fixed = Add(53, {-1, -1, 0});  // a fixed template is not thrown
  // List order: fixed, far, chaser, guy, a, b, then the avatar.

  Objects();

  EXPECT_EQ(guy->Dead, 1);
  EXPECT_EQ(chaser->Body.Velocity, Vec3(0, 2.5f, 0));  // its own chase toward the avatar, no blade push
  EXPECT_EQ(far->Body.Velocity, Vec3());
  EXPECT_EQ(fixed->Body.Velocity, Vec3());
  // The fixed one still adds to the sum, unit (1, 1) / sqrt 2; a gets three times that, then
  // adds (-1, 0); b gets three times the running sum.
  const float h = std::sqrt(0.5f);
  ExpectNear(a->Body.Velocity, Vec3(3 * h, 3 * h, 0));
  ExpectNear(b->Body.Velocity, Vec3(3 * (h - 1), 3 * h, 0));
  // The avatar is pushed along the whole sum, (h - 1, h - 1), and only by it.
  ExpectNear(avatar().Body.Velocity, Normalize(Vec3(h - 1, h - 1, 0)) * 5.0f);
  EXPECT_EQ(avatar().BladeActive, 0);

  // Without a strike only guys and the electriped's head are cut.
  ZRObject* head = Add(31, {0, 1, 0});
  a->Body.Velocity = b->Body.Velocity = Vec3();
  Objects();
  EXPECT_EQ(a->Body.Velocity, Vec3());
  EXPECT_NEAR(head->Health, 10.0f - 15.0f * kDt, 1e-5f);
}

TEST_F(AvatarBehaviourTest, TheBladeShattersBreakablesItStrikes) {
  avatar().BladeTimer = 0.3f;
  avatar().BladeActive = 1;
  auto* breakable = new CountingShatter;
  Vec3 p = kCentre + Vec3(2, 0, 0);
  breakable->Init(36, p.x, p.y, p.z, 0, 0, 0);
  breakable->Next = f.room.Objects;
  f.room.Objects = breakable;
  Objects();
  EXPECT_EQ(breakable->shatters, 1);
  EXPECT_EQ(breakable->ActionState, 77);
  EXPECT_EQ(breakable->Timer, 0.75f);
  ExpectNear(breakable->Body.Velocity, Vec3(-3, 0, 0));
  ExpectNear(avatar().Body.Velocity, Vec3(-5, 0, 0));
  EXPECT_EQ(avatar().LoopSound.Sound, f.CategorySlot(kSoundFodShatter));
}

TEST_F(AvatarBehaviourTest, ACaughtAvatarCracklesAndBurnsTheGuysAroundIt) {
  avatar().Caught = 1;
  avatar().CaughtColor = 2;
  const float color[4] = {0.1f, 0.2f, 0.3f, 0.9f};
  std::copy(color, color + 4, res().GraphicsColors[2]);
  ZRObject* near = Add(ZRGuy::kTemplate, {4, 0, 0}, kKindGuy);
  ZRObject* weak = Add(ZRGuy::kTemplate, {0, 4, 0}, kKindGuy);
  weak->Health = 0.05f;
  ZRObject* far = Add(ZRGuy::kTemplate, {8, 0, 0}, kKindGuy);

  Objects();

  EXPECT_NEAR(near->Health, 10.0f - 7.0f * kDt, 1e-5f);
  EXPECT_EQ(weak->Dead, 3);
  EXPECT_EQ(far->Health, 10.0f);
  int to_guys = 0;
  for (const ZRLightning& beam : res().Lightning) {
    if (!beam.Active) continue;
    EXPECT_EQ(beam.Kind, 2);
    EXPECT_EQ(beam.EndObjectA, &avatar());
    EXPECT_EQ(beam.EndObjectB, &avatar());
    EXPECT_EQ(beam.Color[2], 0.3f);
    EXPECT_EQ(beam.Color[3], 0.5f);
    ASSERT_NE(beam.Light, nullptr);
    bool to_guy = beam.End == near->Body.Position || beam.End == weak->Body.Position;
    to_guys += to_guy;
    if (!to_guy) {
      EXPECT_LT(beam.Length, 1.65f);  // arcs join only close orbit points
    }
  }
  EXPECT_EQ(to_guys, 2);
  // Every orbit point lies on the sphere around the avatar.
  for (const Vec3& point : avatar().OrbitPoints)
    EXPECT_NEAR(Distance(point, avatar().Body.Position), avatar().Body.Radius + 0.3f, 1e-4f);

  // With every beam lit nothing more is drawn (and no light made), and the charge still burns.
  for (ZRLightning& beam : res().Lightning) beam.Active = 1;
  int lights = 0;
  for (ZRLight* l = f.room.Lights; l; l = l->NextLight()) ++lights;
  Objects();
  int lights_after = 0;
  for (ZRLight* l = f.room.Lights; l; l = l->NextLight()) ++lights_after;
  EXPECT_EQ(lights_after, lights);
  EXPECT_NEAR(near->Health, 10.0f - 2 * 7.0f * kDt, 1e-5f);
}

TEST_F(AvatarBehaviourTest, TheMagnetDrawsInPickupsItSees) {
  avatar().Energy = 5.0f;
  avatar().Body.Velocity = Vec3(10, 0, 0);
  ZRObject* seen = Add(116, {0, 4, 0});
  ZRObject* drawn = Add(140, {0, -8, 0});
  drawn->ActionState = 110;  // already drawn in: out of range it keeps coming
  ZRObject* out_of_range = Add(142, {8, 0, 0});
  Objects();
  EXPECT_EQ(seen->ActionState, 110);
  EXPECT_EQ(out_of_range->ActionState, 78);
  EXPECT_EQ(out_of_range->Body.Velocity, Vec3());
  // The avatar's own velocity (after its drag, 0.995) is what the pull closes on.
  const float va = 10.0f * 0.995f;
  ExpectNear(seen->Body.Velocity, Vec3(0.035f * va, -100.0f, 0));
  ExpectNear(drawn->Body.Velocity, Vec3(0.035f * va, 200.0f, 0));
  ExpectNear(avatar().Body.Velocity, Vec3(va, 0, 0));

  res().Difficulty = 4;  // no magnet on Insane
  Vec3 before = seen->Body.Velocity;
  avatar().Body.Velocity = Vec3();
  Objects();
  ExpectNear(seen->Body.Velocity, before);
}

}  // namespace
