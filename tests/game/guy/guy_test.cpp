// The guy's own class: its contacts, its steering, its timers and laser frame, the laser's
// drawing on the recording device, the laser mesh it finds, its editor panel, and the jet pack
// that lets it go when it is deleted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ZRGameResources.h"
#include "game/kinds/KindFixtures.h"
#include "game/rooms/RoomFixtures.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelMeshShaders.h"
#include "objects/ZRGuy.h"
#include "objects/particles/ZRPGFire.h"
#include "platform/random.h"
#include "support/room/RoomFixture.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayMenu.h"

namespace {

using zrtest::RoomFixture;

// The cast is unchecked, so it holds only as long as AddObject makes a ZRGuy for this template and
// kind.
ZRGuy* NewGuy(RoomFixture& f, Vec3 at = {50.0f, 50.0f, 0.0f}) {
  return static_cast<ZRGuy*>(f.AddObject(ZRGuy::kTemplate, at, kKindGuy));
}

// ---- contacts ----

TEST(GuyContacts, TheRulesOfAHit) {
  // The defaults describe a plain, unarmed object, so a row spells out just what sets its hit
  // apart.
  struct Other {
    int32_t template_index;  // -1: a wall
    int32_t kind = kKindObject;
    int32_t armed = 0;
  };
  // Speed and state are given to the guy before the hits, dead and health are what must be left
  // after them. The guy starts each row with 10 health.
  struct Case {
    const char* what;
    float speed;
    int32_t state;
    std::vector<Other> hits;
    int32_t dead;
    float health;
  };
  const Other wall{-1};
  const Other ball{3};
  const Other barrier{120, kKindBarrier};
  // The rows stand in pairs around a limit. At speed 30 a wall does nothing, at 30.01 it kills, so
  // the limit itself is still survived. Two hits kill even at speed 5, but a barrier followed by a
  // ball counts as one. An armed dart takes 25 health (10 to -15) and a spent one 5 (10 to 5),
  // both without touching Dead. A guy already in kGuyDying ends with Dead at 3 instead of 1.
  const Case cases[] = {
      {"one slow hit", 5.0f, 0, {ball}, 0, 10.0f},
      {"two hits in one step crush it", 5.0f, 0, {ball, wall}, 1, 10.0f},
      {"a barrier does not count", 5.0f, 0, {barrier, ball}, 0, 10.0f},
      {"a wall at 30", 30.0f, 0, {wall}, 0, 10.0f},
      {"a wall at 30.01", 30.01f, 0, {wall}, 1, 10.0f},
      {"an object at 31", 31.0f, 0, {ball}, 1, 10.0f},
      {"the avatar at 31", 31.0f, 0, {{0, kKindAvatar}}, 0, 10.0f},
      {"an armed dart", 5.0f, 0, {{3100, kKindObject, 1}}, 0, -15.0f},
      {"a spent dart", 5.0f, 0, {{3100, kKindObject, 0}}, 0, 5.0f},
      {"a saw", 5.0f, 0, {{2}}, 1, 10.0f},
      {"the other saw", 5.0f, 0, {{74}}, 1, 10.0f},
      {"the blade wheel", 5.0f, 0, {{111}}, 1, 10.0f},
      {"a burning guy burns up", 5.0f, kGuyDying, {wall}, 3, 10.0f},
  };
  for (const Case& c : cases) {
    // Each row needs a new guy, because hits within a step add up and Dead, Health and InControl
    // would carry over into the next row.
    ZRGuy guy;
    guy.Health = 10.0f;
    guy.ActionState = c.state;
    guy.Body.Velocity = Vec3(c.speed, 0.0f, 0.0f);
    for (const Other& o : c.hits) {
      if (o.template_index < 0) {
        // A wall reaches OnCollide as a null object, so the method has to test the pointer before
        // it looks at the template or kind.
        guy.OnCollide(nullptr, nullptr);
        continue;
      }
      ZRObject other;
      other.TemplateIndex = o.template_index;
      other.Kind = o.kind;
      other.Armed = o.armed;
      // StepFlag is not cleared between the hits of a row, which is what makes them hits of one
      // and the same step.
      guy.OnCollide(&other, nullptr);
    }
    EXPECT_EQ(guy.Dead, c.dead) << c.what;
    EXPECT_FLOAT_EQ(guy.Health, c.health) << c.what;
    // Losing control is separate from being hurt: the guy is out of control after every row, also
    // those that leave Dead and Health as they were.
    EXPECT_EQ(guy.InControl, 0) << c.what;
  }
}

// Only the hit that finds the guy in control sets the timer. The second hit, at speed 20, would
// give 0.05 x 20 = 1.0 if it set it again, so the unchanged 0.5 tells the two apart. Clearing
// StepFlag matters too: without it the second hit would count as two in one step and crush the
// guy.
TEST(GuyContacts, TheTumbleTimerIsSetByTheHitThatTakesControl) {
  ZRGuy guy;
  guy.Body.Velocity = Vec3(0.0f, 10.0f, 0.0f);
  guy.OnCollide(nullptr, nullptr);
  EXPECT_EQ(guy.InControl, 0);
  EXPECT_FLOAT_EQ(guy.TumbleTimer, 0.5f);  // 0.05 x the speed
  guy.StepFlag = 0;                        // a later step
  guy.Body.Velocity = Vec3(0.0f, 20.0f, 0.0f);
  guy.OnCollide(nullptr, nullptr);
  EXPECT_FLOAT_EQ(guy.TumbleTimer, 0.5f);
  EXPECT_EQ(guy.Dead, 0);
}

// ---- steering ----

TEST(GuySteering, TurnsUpToFourDegreesTowardThePointDuringTheStroke) {
  struct Case {
    const char* what;
    Vec3 target;
    // The largest turn is in degrees, like the expected turn. The timer is the guy's Timer, which
    // decides whether the stroke is still in its steering part: 1.0 is, 0.85 is not.
    float max_turn, timer;
    float turn;  // degrees about the third axis, as the transform turns
  };
  // The turn grows with 1 minus the cosine of the angle to the target, times 4 degrees, and stops
  // at 4. For a target 45 degrees to the right that is 4 x (1 - 0.7071), about 1.17 degrees,
  // negative because right turns are. At 90 degrees it is already the full 4.
  const float quarter = -4.0f * (1.0f - std::sqrt(0.5f));
  // A target straight behind has no nearer side and is taken as a right turn. The guy's own
  // position gives a direction of length zero, which must end in no turn and not in a NaN.
  const Case cases[] = {
      {"straight ahead", {50, 60, 0}, 300, 1.0f, 0.0f},
      {"straight behind", {50, 40, 0}, 300, 1.0f, -4.0f},
      {"behind on the left", {40, 40, 0}, 300, 1.0f, 4.0f},
      {"behind on the left, at most 2", {40, 40, 0}, 2, 1.0f, 2.0f},
      {"on the right", {60, 50, 0}, 300, 1.0f, -4.0f},
      {"on the right, at most 1", {60, 50, 0}, 1, 1.0f, -1.0f},
      {"ahead on the right", {60, 60, 0}, 300, 1.0f, quarter},
      {"its own position", {50, 50, 0}, 300, 1.0f, 0.0f},
      {"after the steering part of the stroke", {40, 40, 0}, 300, 0.85f, 0.0f},
  };
  for (const Case& c : cases) {
    ZRGuy guy;
    guy.Body.Position = Vec3(50, 50, 0);
    guy.Timer = c.timer;
    guy.SteerTowards(c.target.x, c.target.y, c.target.z, c.max_turn);
    // The expected heading comes from the same rotation code the game uses, so the table needs
    // just a signed angle and no sine or cosine of its own.
    TavrelTransform expected;
    expected.RotateAngles(Vec3(0, 0, c.turn));
    EXPECT_NEAR(guy.Transform.Up.x, expected.Up.x, 1e-5f) << c.what;
    EXPECT_NEAR(guy.Transform.Up.y, expected.Up.y, 1e-5f) << c.what;
    EXPECT_FALSE(std::isnan(guy.Transform.Up.x)) << c.what;
  }
}

// ---- the step's timers and the laser's frame ----

TEST(GuyUpdate, TimersRunDownAndTheLaserSpansFromItsSideToItsEnd) {
  RoomFixture f;
  ZRGuy* guy = NewGuy(f, {10, 20, 0});
  guy->TumbleTimer = guy->FireCooldown = guy->BeamTimer = 1.0f;
  guy->BeamEnd = Vec3(10, 30, 0);
  // The length is set by hand and differs slightly from the real distance between the ends, about
  // 10.012. The scale checked below is exactly 10, so Update takes BeamLength as it stands and
  // does not measure again.
  guy->BeamLength = 10.0f;
  guy->Update(0.01f);
  EXPECT_FLOAT_EQ(guy->TumbleTimer, 0.99f);
  EXPECT_FLOAT_EQ(guy->FireCooldown, 0.99f);
  EXPECT_FLOAT_EQ(guy->BeamTimer, 0.99f);
  // The laser leaves from half a unit to the guy's left.
  EXPECT_EQ(guy->BeamStart, Vec3(9.5f, 20, 0));
  const TavrelTransform& beam = guy->BeamTransform;
  // The beam's mesh is centred on its origin, so it is placed halfway between its ends, here at
  // (9.75, 25, 0), and stretched along its second axis.
  EXPECT_EQ(beam.Position, (Vec3(9.5f, 20, 0) + Vec3(10, 30, 0)) * 0.5f);
  EXPECT_EQ(beam.Scale, Vec3(0.07f, 10.0f, 1.0f));
  Vec3 along = Normalize(Vec3(10, 30, 0.001f) - Vec3(9.5f, 20, 0));
  // The dot product of two unit vectors is 1 when they point the same way. The tolerance of 1e-5
  // lets the beam be off by about a quarter of a degree.
  EXPECT_NEAR(Dot(beam.Up, along), 1.0f, 1e-5f);
}

TEST(GuyUpdate, AllGuysShareOneWobblePhaseThatEachUpdateAdvances) {
  RoomFixture f;
  ZRGuy* a = NewGuy(f);
  ZRGuy* b = NewGuy(f);
  // After the reset the next Update draws a new starting phase from the random numbers. The test
  // reads that number ahead and seeds again with 7, so that the first Update gets the same one.
  ZRGuy::ResetSharedPhase();
  platform::Srand(7);
  const float start = static_cast<float>(platform::Rand()) / 32767.0f;
  platform::Srand(7);
  a->Update(0.01f);
  b->Update(0.01f);
  auto wobble = [](float phase) { return Vec3(3 * std::cos(phase / 4), 3 * std::sin(phase / 4), 0); };
  // Each guy is updated once, yet the second one stands two steps into the phase, because the
  // first one's update has already moved it on by 0.01.
  const Vec3 wa = wobble(start + 0.01f), wb = wobble(start + 0.01f + 0.01f);
  EXPECT_NEAR(a->Wobble.x, wa.x, 1e-5f);
  EXPECT_NEAR(a->Wobble.y, wa.y, 1e-5f);
  EXPECT_NEAR(b->Wobble.x, wb.x, 1e-5f);
  EXPECT_NEAR(b->Wobble.y, wb.y, 1e-5f);
}

// ---- the laser ----

class GuyLaserTest : public kindtest::KindTest {
 protected:
  // A guy with a new laser mesh at the end of the mesh list (the last of the name is the
  // laser's): one node of that name with a part to draw and an animation on the node that runs
  // from frame 0 to 40.
  TavrelMesh* MakeLaser(const char* node_name) {
    TavrelMesh* mesh = AddMesh("Linear1.tvm", 1, node_name);
    // Both keys hold 0, so the node stays in place and the track merely gives the animation its
    // time. The keys lie one frame late: frame 0 is at 1/30 second and frame 40 at 41/30.
    meshtest::AddTransform(&mesh->Model.Root)
        .Tracks.push_back(meshtest::MakeTrack(kTrackTranslateX, {{1.0f / 30, 0.0f}, {41.0f / 30, 0.0f}}));
    TavrelMayaAnimation grow;
    std::snprintf(grow.Name, sizeof grow.Name, "Grow");
    // The animation names the node it moves, so this has to be the same name the mesh's node was
    // given.
    std::snprintf(grow.MayaNode, sizeof grow.MayaNode, "%s", node_name);
    grow.StartFrame = 0;
    grow.EndFrame = 40;
    grow.PlayAtStart = 1;
    mesh->Model.Animations = {grow};
    mesh->Model.AnimationCount = 1;
    // The guy is made after the mesh is in the list, since it looks its laser up by name. A test
    // that calls this repeatedly gets a new guy that finds the newest mesh.
    guy = std::make_unique<ZRGuy>();
    guy->Init(ZRGuy::kTemplate, 0, 0, 0, 0, 0, 0);
    return mesh;
  }
  // An empty result means the value was never set on the wall shader, which keeps it apart from a
  // value set to zero.
  std::vector<float> PixelValues(const char* name) {
    auto* fake = static_cast<platform::FakeShader*>(GetMeshPixelShader(kMeshModeWall));
    auto it = fake->values.find(name);
    return it == fake->values.end() ? std::vector<float>{} : it->second;
  }
  void TearDown() override {
    // The guy goes first, as it still points at a laser mesh from the fixture's list.
    guy.reset();
    KindTest::TearDown();
  }

  std::unique_ptr<ZRGuy> guy;
};

TEST_F(GuyLaserTest, TheLastMeshOfTheNameIsTheLaserAlsoAfterReading) {
  AddMesh("LINEAR1.TVM", 1);  // the name in other letters, earlier in the list
  TavrelMesh* laser = MakeLaser("StaticPlain");
  EXPECT_EQ(guy->BeamMesh, laser);
  EXPECT_EQ(guy->BeamAnimation.Count, 1);
  // Version 1022 is the first to carry Stupid. At 1021 the flag is lost and the guy that is read
  // keeps 0, though 1 was set on the one written.
  for (int32_t version : {1021, 1022}) {
    ZRGuy written;
    written.Init(ZRGuy::kTemplate, 3, 4, 0, 0, 0, 0);
    written.Stupid = 1;
    std::string bytes = roomtest::WriteBytes([&](TavrelBinaryWriter& w) { written.Write(w, version); });
    ZRGuy read;
    roomtest::ReadBytes(bytes, [&](TavrelBinaryReader& r) { read.Read(r, version); });
    // The guy that is read gets no Init here, yet must find the same laser mesh.
    EXPECT_EQ(read.BeamMesh, laser) << version;
    EXPECT_EQ(read.Stupid, version >= 1022 ? 1 : 0) << version;
    EXPECT_EQ(read.Body.Position, Vec3(3, 4, 0)) << version;
  }
}

TEST_F(GuyLaserTest, ShowsOnlyWhileItsTimerIsInTheWindowAsAnAdditiveRedWall) {
  MakeLaser("CylinderWall");
  // The window is open at both ends: at 0.14 and at 0.0 nothing is drawn, while 0.1 further down
  // draws.
  for (float timer : {0.15f, 0.14f, 0.0f, -0.01f}) {
    guy->BeamTimer = timer;
    device->draws.clear();
    guy->RenderLaser(&eye);
    EXPECT_TRUE(device->draws.empty()) << timer;
  }
  // The resources' linear-wall alpha texture is the laser's.
  ZRGameResources resources;
  SetZRGameResources(&resources);
  platform::Texture* alpha = device->CreateTexture(4, 4, 1, 0, platform::Format::A8R8G8B8, platform::Pool::Managed);
  resources.LinearWallAlphaTexture.Wrap(alpha);
  resources.LinearWallAlphaTexture.InitDev(device.get());
  guy->BeamTimer = 0.1f;
  guy->RenderLaser(&eye);
  // The global pointer is taken back before the first ASSERT, which returns from the test when it
  // fails and would leave the pointer at a local that is gone.
  SetZRGameResources(nullptr);
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].textures[0], alpha);
  EXPECT_EQ(device->draws[0].pixel_shader, GetMeshPixelShader(kMeshModeWall));
  EXPECT_EQ(PixelValues("WallColor"), (std::vector<float>{1.0f, 0.0f, 0.05f, 1.0f}));
  // With One as the destination factor the wall is added to what is already on the screen.
  EXPECT_EQ(device->draws[0].state.render[static_cast<int>(platform::RenderState::DestBlend)],
            static_cast<uint32_t>(platform::Blend::One));

  guy->BeamMesh = nullptr;  // no laser mesh: never drawn
  device->draws.clear();
  guy->RenderLaser(&eye);
  EXPECT_TRUE(device->draws.empty());
}

TEST_F(GuyLaserTest, ItsPlanesFadeOverTheirFramesAndTheRestNever) {
  struct Case {
    const char* node;
    float frame;
    float fade;
  };
  // The two scaling planes fade at different frames: the first is at half at 26, the second at
  // 11.5, and both are back at full later. The other nodes are tried at those same frames and stay
  // at 1.
  const Case cases[] = {
      {"Bone_ScalingPlane1", 20.0f, 1.0f},  {"Bone_ScalingPlane1", 26.0f, 0.5f},
      {"Bone_ScalingPlane1", 31.5f, 1.0f},  {"Bone_ScalingPlane2", 11.5f, 0.5f},
      {"Bone_ScalingPlane2", 17.5f, 1.0f},  {"StaticPlain", 26.0f, 1.0f},
      {"CylinderWall", 11.5f, 1.0f},        {"SomethingElse", 26.0f, 1.0f},
  };
  for (const Case& c : cases) {
    MakeLaser(c.node);
    guy->BeamTimer = 0.1f;
    // The animation's time is in seconds at 30 frames a second, so frame 26 is about 0.867.
    guy->BeamAnimation.Time[0] = c.frame / 30.0f;
    guy->RenderLaser(&eye);
    ASSERT_FALSE(PixelValues("fade").empty());
    EXPECT_NEAR(PixelValues("fade")[0], c.fade, 1e-4f) << c.node << " at " << c.frame;
  }
}

// ---- the editor panel ----

TEST(GuyEditor, ThePanelAddsTheStupidBoxBelowTheObjectsControls) {
  for (int32_t stupid : {0, 1}) {
    ZRGuy guy;
    guy.Stupid = stupid;
    TavrelDisplayMenu menu;
    guy.AddEditorControls(&menu);
    EXPECT_NE(menu.FindDynamicItem("NameEB"), nullptr);
    EXPECT_NE(menu.FindDynamicItem("CheckFixed"), nullptr);
    // The cast gives null both for a missing item and for one of another class, so the ASSERT
    // covers either.
    auto* box = dynamic_cast<TavrelDisplayItemCheckBox*>(menu.FindDynamicItem("CheckStupid"));
    ASSERT_TRUE(box);
    EXPECT_STREQ(box->Label, "Stupid");
    EXPECT_EQ(box->X, 750.0f);
    EXPECT_EQ(box->Y, 540.0f);
    EXPECT_EQ(box->Checked, stupid);
  }
}

// ---- generators that follow a guy ----

TEST(GuyEffects, AGuyThatIsDeletedIsForgottenByItsJetPack) {
  RoomFixture f;
  f.resources.ParticleManager.CreatePool(1024);
  // This guy is made with plain new and not added to the room, so the test itself may delete it.
  auto* guy = new ZRGuy;
  guy->Init(ZRGuy::kTemplate, 5, 5, 0, 0, 0, 0);
  auto* jet = f.resources.ParticleManager.GetFree<ZRPG_JetPack>();
  ASSERT_TRUE(jet);
  jet->Configure(20, guy);
  jet->Start();
  // The guy has to know its jet pack as well as the other way round: its destructor reaches the
  // generator through this pointer to clear Source and end the emission.
  guy->EffectGenerator = jet;
  delete guy;  // whichever way it leaves
  EXPECT_EQ(jet->Source, nullptr);
  EXPECT_EQ(jet->EmitDone, 1);
  f.resources.ParticleManager.Update(0.01f);  // reads no deleted guy
}

}  // namespace
