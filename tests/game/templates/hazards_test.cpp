// Saws, attractors, pylons, bombs and mines, flamers and shape changers.
#include <gtest/gtest.h>

#include <cstring>

#include "TemplateFixture.h"
#include "objects/ZRFlamer.h"
#include "objects/particles/ZRPGFire.h"
#include "room/ZRLight.h"

namespace templatetest {
namespace {

// Fixture for the hazard templates. Its helpers read the shared shockwave and lightning pools, so
// a test sees everything lit at that moment, whichever object lit it.
class Hazards : public TemplateTest {
 protected:
  int ActiveWaves() const {
    int n = 0;
    for (const ZRShockwave& w : f.resources.Shockwaves) n += w.Active;
    return n;
  }
  // The pointers lead into the pool itself, so they are good only until the next step: Steps
  // switches every beam off first, and a slot may then hold another beam.
  std::vector<const ZRLightning*> Beams() const {
    std::vector<const ZRLightning*> out;
    for (const ZRLightning& b : f.resources.Lightning)
      if (b.Active) out.push_back(&b);
    return out;
  }
};

// The figures fit a gain of a tenth a step from 1: 1.1 after one step, 1.1^58 = about 252 after
// 58, and 1.1^59 = about 277, held to 255, on the next.
TEST_F(Hazards, ASawFadesItsLoopInOverAbout58StepsAndSpinsAsItFacesTheAvatar) {
  ZRObject* saw = Add(2, {0, -10, 0});  // its up axis faces the avatar
  ZRObject* side = Add(74, {-10, 0, 0});
  Steps();
  EXPECT_EQ(saw->ActionLatch, 1);
  EXPECT_NEAR(saw->Alpha255, 1.1f, 1e-6f);
  EXPECT_NEAR(saw->Body.Spin.z, 60.0f, 1e-4f);
  // The avatar lies along this saw's right axis, at a right angle to its up axis, so it gets no
  // spin.
  EXPECT_NEAR(side->Body.Spin.z, 0.0f, 1e-4f);
  Steps(57);
  EXPECT_LT(saw->Alpha255, 255.0f);
  Steps();
  EXPECT_EQ(saw->Alpha255, 255.0f);
}

TEST_F(Hazards, AttractorsPullByTheirStateAndSwitchTheirSpray) {
  struct Case {
    int32_t state;
    float pull, alpha;
    int32_t emit_done;
    bool moves_avatar;
  };
  const Case cases[] = {{112, 1, 255, 0, true}, {114, -1, 255, 0, true}, {78, 0, 0, 1, false}, {100, 0, 255, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ZRObject* a = Add(4, {10, 0, 0});
    TavrelParticleGeneratorInstance spray;
    a->EffectGenerator = &spray;
    // Starts as done, so a 0 afterwards proves that the step itself switched the spray on.
    spray.EmitDone = 1;
    a->ActionState = c.state;
    avatar().Body.Position = kCentre;
    avatar().Body.Velocity = Vec3();
    Steps();
    EXPECT_EQ(a->PullStrength, c.pull);
    EXPECT_EQ(a->Alpha255, c.alpha);
    EXPECT_EQ(spray.EmitDone, c.emit_done);
    EXPECT_EQ(avatar().Body.Velocity.x != 0.0f, c.moves_avatar);
    // The attractor stands at +x of the avatar, so a pull gives a positive x velocity and a push a
    // negative one.
    if (c.pull != 0.0f) EXPECT_EQ(avatar().Body.Velocity.x > 0.0f, c.pull > 0.0f);
    a->Health = 0.0f;
    // The spray is local to this pass of the loop; the object stays in the room and must not keep
    // a pointer to it.
    a->EffectGenerator = nullptr;
  }
}

TEST_F(Hazards, FixedSameNamedPylonsFormOneSolidBarEachWayAndLoosePylonsArcNearby) {
  const float* bar = res().GraphicsColors[12];
  const float* arc = res().GraphicsColors[13];
  // Different reds tell a bar from an arc; `bar` and `arc` point into this same table and see the
  // new values.
  res().GraphicsColors[12][0] = 0.9f;
  res().GraphicsColors[13][0] = 0.2f;
  ZRObject* p = Add(34, {-40, 0, 0});
  ZRObject* q = Add(34, {40, 0, 0});
  ZRObject* lone = Add(34, {-40, 10, 0});  // fixed, unnamed: no link however near
  for (ZRObject* o : {p, q, lone}) o->Body.Fixed = 1;
  std::strcpy(p->Name, "Gate");
  std::strcpy(q->Name, "Gate");
  // Called directly because Steps would switch the beams off between the two walks and hide a
  // double lighting.
  Objects();
  Objects();  // the beams of the first walk are still lit: none is lit twice
  auto beams = Beams();
  ASSERT_EQ(beams.size(), 2u);
  for (const ZRLightning* b : beams) {
    EXPECT_EQ(b->Solid, 1);
    EXPECT_EQ(b->Kind, 1);
    EXPECT_EQ(b->Color[0], bar[0]);
    EXPECT_EQ(b->Length, 78.0f);  // 80 less both radii
    EXPECT_EQ(b->Jitter, 1.0f);
    EXPECT_TRUE((b->EndObjectA == p && b->EndObjectB == q) || (b->EndObjectA == q && b->EndObjectB == p));
  }

  // A loose pylon arcs to every pylon or partner within 25; the fixed ones do not arc back.
  lone->Health = 0.0f;
  ZRObject* loose = Add(34, {-40, -20, 0});
  ZRObject* partner = Add(1900, {-40, -40, 0});
  partner->Health = 1.0f;  // numbers beyond the table come with no hit points
  // Only 10 units from the loose pylon, well within reach, so the count of two arcs shows that a
  // hidden pylon is passed over.
  ZRObject* hidden = Add(34, {-30, -20, 0});
  hidden->FadeState = kFadeHidden;
  Steps();
  int arcs = 0;
  for (const ZRLightning* b : Beams()) {
    // The bars between the fixed pair are lit in this step too; only beams that start at the loose
    // pylon count.
    if (b->EndObjectA != loose) continue;
    ++arcs;
    EXPECT_TRUE(b->EndObjectB == p || b->EndObjectB == partner);
    EXPECT_EQ(b->Solid, 0);
    EXPECT_EQ(b->Color[0], arc[0]);
    // Both ends stand 20 away, 18 less the radii, which gives 0.72.
    EXPECT_NEAR(b->Jitter, 0.04f * 18.0f, 1e-6f);
  }
  EXPECT_EQ(arcs, 2);
}

TEST_F(Hazards, ATrippedBombOpensAndGoesOffAndARestingMineSettlesAndGoesOff) {
  ZRObject* bomb = Add(21, {30, 0, 0});
  bomb->ActionState = 88;
  bomb->Timer = 0.5f;
  const int bang = StepsUntil([&] { return !(bomb->Health > 0.0f); });
  // Half a second at 0.01 a step is 50 steps, and one more to go off.
  EXPECT_NEAR(bang, 51, 1);
  EXPECT_EQ(ActiveWaves(), 1);
  EXPECT_EQ(res().Shockwaves[0].Center, bomb->Body.Position);

  ZRObject* mine = Add(95, {-30, 0, 0});
  mine->Health = 10.0f;
  mine->Body.Velocity = Vec3(5, 0, 0);
  const int rest = StepsUntil([&] { return mine->ActionState == 5; });
  // The limit is crossed at n = 44.5, hence about 45 steps.
  EXPECT_NEAR(rest, 45, 2);  // 5 x 0.995^n below 4
  EXPECT_NEAR(StepsUntil([&] { return !(mine->Health > 0.0f); }), 101, 1);
  EXPECT_EQ(mine->ActionState, 78);
  // The bomb's wave is still spreading, so the mine's makes two.
  EXPECT_EQ(ActiveWaves(), 2);
}

TEST_F(Hazards, AFlamerTurnsToTheAvatarAndFadesItsLightWithItsFire) {
  auto* flamer = Add<ZRFlamer>(23, {0, -10, 0}, kKindFlamer);
  flamer->Light = new ZRLight;
  flamer->Light->FadeState = kFadeHidden;
  flamer->Light->Next = f.room.Lights;
  f.room.Lights = flamer->Light;
  auto* fire = res().ParticleManager.GetFree<ZRPG_Flamer>();
  flamer->FlameGenerator = fire;
  flamer->Transform.Rotate(0, 0, 30);  // its right axis turned toward the avatar's side
  Steps();  // the flamer's own Update finds the avatar within 30
  EXPECT_EQ(flamer->AimPoint, avatar().Body.Position);
  EXPECT_LT(flamer->Body.Spin.z, 0.0f);
  EXPECT_EQ(flamer->Active, 1);
  // The first step only marks the flamer active; fire and light are checked after a second one.
  Steps();
  EXPECT_EQ(fire->EmitDone, 0);
  EXPECT_EQ(flamer->Light->FadeState, kFadeIn);
  EXPECT_EQ(flamer->Alpha255, 255.0f);

  avatar().Body.Position = kCentre + Vec3(0, 40, 0);
  // The avatar is now 50 away. One step finds it gone and the next fades once, to about 248.6.
  Steps(2);
  EXPECT_EQ(fire->EmitDone, 1);
  EXPECT_NEAR(flamer->Alpha255, 255.0f * 0.975f, 1e-3f);
}

TEST_F(Hazards, AShapeChangerHuntsOnlyWhileThePlayersGravityPullsIt) {
  ZRObject* o = Add(107, {10, 0, 0});
  // Set apart from the object's own radius, to show that the change of shape takes the new
  // template's size.
  f.templates[106].Radius = 2.0f;
  o->PullTotal = 1.0f;
  Steps();
  EXPECT_EQ(o->TemplateIndex, 106);
  EXPECT_EQ(o->Body.Radius, 2.0f);
  // Set again before the step, so that the hunt does not hang on what the last step left here.
  o->PullTotal = 1.0f;
  o->Timer = 0.0f;
  Steps();
  EXPECT_NEAR(o->Body.Velocity.x, -30.0f, 1e-4f);  // a dash at the avatar
  EXPECT_EQ(o->TemplateIndex, 106);
  o->PullTotal = 0.0f;
  Steps();
  EXPECT_EQ(o->TemplateIndex, 107);
  EXPECT_EQ(o->Health, 10.0f);
}

}  // namespace
}  // namespace templatetest
