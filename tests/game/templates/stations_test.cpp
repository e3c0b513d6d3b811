// The charge station's catch, charge and release, the health station's heal, and the portal
// while it closes and while it is open.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "objects/ZRChargeStation.h"
#include "objects/ZRGuy.h"
#include "objects/ZRHealthStation.h"
#include "objects/ZRPortal.h"
#include "objects/particles/ZRPGSwirls.h"

namespace templatetest {
namespace {

class ChargeStations : public TemplateTest {
 protected:
  ZRChargeStation* Station(int32_t template_index, Vec3 offset) {
    auto* s = Add<ZRChargeStation>(template_index, offset, kKindChargeStation);
    s->FadeState = kFadeShown;
    for (int k = 0; k < ZRChargeStation::kProngCount; ++k)
      s->ProngEnds[k] = s->Body.Position + Vec3(k < 2 ? 5.0f : -5.0f, k % 2 ? 5.0f : -5.0f, 0.0f);
    return s;
  }
  // A step with the avatar pulling.
  void PullingStep() {
    avatar().PullTotal = 1.0f;
    Steps();
  }
  int BeamsTo(const Vec3& end) const {
    int n = 0;
    for (const ZRLightning& b : f.resources.Lightning) n += b.Active && b.End == end;
    return n;
  }
};

TEST_F(ChargeStations, APullingAvatarIsDrawnInCaughtChargedAndThrownOutOfAUsedUpStation) {
  ZRChargeStation* station = Station(59, {3, 0, 0});  // colour 3
  Steps(3);
  EXPECT_EQ(avatar().Body.Position, kCentre);  // not pulling: left alone
  int steps = 0;
  while (station->ActionState == 4 && steps < 50) {
    PullingStep();
    ++steps;
  }
  EXPECT_EQ(steps, 6);  // 0.5 units a step until within 0.71
  EXPECT_EQ(station->ActionState, 1);
  EXPECT_EQ(avatar().Body.Position, station->Body.Position);
  EXPECT_EQ(avatar().Body.Velocity, Vec3());

  EXPECT_NEAR(StepsUntil([&] { return station->ActionState != 1; }), 42, 1);
  Steps();  // holding: it carries no colour yet, so the charge starts
  ASSERT_EQ(station->ActionState, 5);
  EXPECT_TRUE(f.IsPlaying(station->LoopSound));
  Steps();
  for (const Vec3& end : station->ProngEnds) EXPECT_EQ(BeamsTo(end), 2);  // to each of the four ends
  avatar().Body.Velocity = Vec3(10, 0, 0);
  const int charge = StepsUntil([&] { return station->ActionState != 5; });
  EXPECT_NEAR(charge, 298, 2);
  EXPECT_EQ(avatar().Caught, 1);
  EXPECT_EQ(avatar().CaughtColor, 3);
  EXPECT_EQ(avatar().Body.Position, station->Body.Position);  // held all along

  Steps();  // now of its colour: the release
  ASSERT_EQ(station->ActionState, 2);
  Steps(20);
  EXPECT_NEAR(station->Alpha, 2.38f * (station->Timer + 0.01f), 1e-5f);  // set before its Update counted down
  StepsUntil([&] { return station->ActionState != 2; });
  EXPECT_EQ(station->ActionState, 4);
  const float speed = Length(avatar().Body.Velocity);
  EXPECT_GE(speed, 5.0f);
  EXPECT_LE(speed, 10.0f);
  EXPECT_EQ(avatar().Body.Velocity.z, 0.0f);
  // Used up: hidden, weightless, and it catches no more.
  EXPECT_EQ(station->FadeState, kFadeHidden);
  EXPECT_EQ(station->Body.Mass, 0.0f);
  avatar().Caught = 0;
  avatar().Body.Velocity = Vec3();
  avatar().Body.Position = station->Body.Position + Vec3(1, 0, 0);
  for (int i = 0; i < 10; ++i) PullingStep();
  EXPECT_EQ(station->ActionState, 4);
  EXPECT_EQ(avatar().Body.Position, station->Body.Position + Vec3(1, 0, 0));
}

TEST_F(ChargeStations, AStationOfTheColourTheAvatarCarriesLetsItGoWithoutCharging) {
  ZRChargeStation* station = Station(11, {0.5f, 0, 0});  // colour 1
  avatar().CaughtColor = 1;
  PullingStep();
  ASSERT_EQ(station->ActionState, 1);
  StepsUntil([&] { return station->ActionState != 1; });
  Steps();
  EXPECT_EQ(station->ActionState, 2);
  EXPECT_FALSE(f.IsPlaying(station->LoopSound));

  // An avatar already caught by a colour is not caught again.
  ZRChargeStation* other = Station(60, {-20, 0, 0});
  avatar().Caught = 1;
  avatar().Body.Position = other->Body.Position;
  PullingStep();
  EXPECT_EQ(other->ActionState, 4);
}

class HealthStations : public TemplateTest {};

TEST_F(HealthStations, AHurtAvatarIsHealedToItsMostAndLetGoForGood) {
  // The template allows more hit points than the avatar can have: once healed it must not be
  // caught again and again.
  f.templates[0].MaxHP = 200;
  auto* station = Add<ZRHealthStation>(12, {2, 0, 0}, kKindHealthStation);
  avatar().Health = 100.0f;
  avatar().MaxHealth = 150.0f;
  Steps(3);
  avatar().Health = 40.0f;
  StepsUntil([&] { return station->ActionState != 4; });
  EXPECT_EQ(avatar().Body.Position, station->Body.Position);
  EXPECT_NEAR(StepsUntil([&] { return station->ActionState == 5; }), 134, 2);
  EXPECT_NEAR(StepsUntil([&] { return station->ActionState != 5; }), 150, 2);
  EXPECT_EQ(avatar().Health, 150.0f);
  Steps();
  EXPECT_EQ(station->ActionState, 2);
  StepsUntil([&] { return station->ActionState != 2; });
  EXPECT_EQ(avatar().Body.Velocity, Vec3(0, 5, 0));
  // The avatar drifts off at 5 units a second and is left alone.
  Steps(100);
  EXPECT_EQ(station->ActionState, 4);
  EXPECT_GT(avatar().Body.Position.y, station->Body.Position.y + 3.0f);
}

TEST_F(HealthStations, AnAvatarAtItsTemplatesHitPointsIsIgnored) {
  auto* station = Add<ZRHealthStation>(12, {2, 0, 0}, kKindHealthStation);
  avatar().Health = 100.0f;  // the template's 100
  avatar().MaxHealth = 300.0f;
  Steps(10);
  EXPECT_EQ(station->ActionState, 4);
  EXPECT_EQ(avatar().Body.Position, kCentre);
}

class Portals : public TemplateTest {
 protected:
  ZRPortal* Portal(int32_t state, float timer) {
    auto* p = Add<ZRPortal>(27, {0, 0, 0}, kKindPortal);
    p->PortalState = state;
    p->Timer = timer;
    return p;
  }
  // A guy that only the portal moves.
  ZRObject* Guy(Vec3 offset) {
    ZRObject* g = Add(ZRGuy::kTemplate, offset, kKindGuy);
    g->Frozen = 1;
    return g;
  }
  void PlaceAvatar(Vec3 offset) {
    avatar().Body.Position = kCentre + offset;
    avatar().Body.Velocity = Vec3();
  }
};

TEST_F(Portals, AClosingPortalRumblesByItsTimerAndStopsPullingGuysBelow055) {
  struct Case {
    float timer, distance, shake;
    uint16_t motor;
    bool pulls_guys;
  };
  const Case cases[] = {
      {0.75f, 200.0f, 0.75f, 21675, true},  // 200 x 0.75 / 200, two thirds of 43350 per unit
      {0.6f, 300.0f, 0.4f, 11560, true},
      {1.2f, 20.0f, 1.5f, 43350, true},     // 12 held to an open portal's greatest shake
      {0.54f, 108.0f, 1.0f, 28900, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    ZRPortal* portal = Portal(kPortalClosing, c.timer);
    PlaceAvatar(Vec3(c.distance, 0, 0));
    ZRObject* guy = Guy({0, 30, 0});
    f.input.Pads[0].Vibration.left_motor = 0;
    f.room.PadRumbleLeft[0] = 0.0f;
    Steps();
    EXPECT_NEAR(f.room.ShakeTime, c.shake, 1e-5f);
    EXPECT_NEAR(f.input.Pads[0].Vibration.left_motor, c.motor, 1);
    EXPECT_EQ(f.room.PadRumbleLeft[0], 0.1f);
    EXPECT_NEAR(avatar().Body.Velocity.x, -100.0f * c.timer / c.distance, 1e-4f);
    if (c.pulls_guys) {
      EXPECT_NEAR(guy->Body.Velocity.y, -10.0f, 1e-4f);  // 300 / 30 toward the portal
    } else {
      EXPECT_EQ(guy->Body.Velocity, Vec3());
    }
    portal->Health = 0.0f;
    guy->Health = 0.0f;
  }
}

TEST_F(Portals, APadBeyondTheFourIsNotRumbledAndANearAvatarIsPulledAsIfHalfAUnitAway) {
  ZRPortal* portal = Portal(kPortalClosing, 0.3f);
  avatar().Tint = -1;
  PlaceAvatar(Vec3(0.01f, 0, 0));
  for (float& r : f.room.PadRumbleLeft) r = 0.0f;
  Steps();
  for (float r : f.room.PadRumbleLeft) EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(f.room.ShakeTime, 1.5f);
  EXPECT_NEAR(avatar().Body.Velocity.x, -60.0f, 1e-3f);  // 100 x 0.3 / 0.5
  EXPECT_EQ(portal->PortalState, kPortalClosing);
}

TEST_F(Portals, AnOpenPortalSwallowsGuysWithin16AndKeepsOneSwirlUntilItCloses) {
  ZRPortal* portal = Portal(kPortalOpening, -0.005f);  // the opening's last step
  ZRObject* near = Guy({15.9f, 0, 0});
  ZRObject* far = Guy({0, 16.5f, 0});
  PlaceAvatar(Vec3(0, -50, 0));
  Steps();
  ASSERT_NE(portal->EffectGenerator, nullptr);
  auto* swirl = portal->EffectGenerator;
  EXPECT_EQ(swirl->TypeCode, ZRPG_Portal::kType);
  EXPECT_EQ(near->Dead, 2);
  EXPECT_EQ(far->Dead, 0);
  EXPECT_EQ(portal->PortalState, kPortalOpen);

  far->Dead = 0;
  Steps();
  EXPECT_EQ(portal->Alpha255, 255.0f);
  EXPECT_NEAR(avatar().Body.Velocity.y, 2.0f * 125.0f / 50.0f, 0.02f);  // two steps of 125 / d
  EXPECT_NEAR(f.room.ShakeTime, 1.5f, 1e-6f);  // 250 / 50 held to 1.5
  EXPECT_EQ(far->Dead, 0);
  EXPECT_EQ(portal->EffectGenerator, swirl);

  portal->DoAction("Close");
  StepsUntil([&] { return portal->Timer < 0.55f; });
  Steps();
  EXPECT_EQ(portal->EffectGenerator, nullptr);
  EXPECT_EQ(swirl->EmitDone, 1);
}

}  // namespace
}  // namespace templatetest
